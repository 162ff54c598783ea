#!/usr/bin/env python3
"""Draws the placeholder pictures of the interface kit: the head of an interface arrow (a white wedge pointing
up, tinted by the arrow's colour, with soft edges), the status chip of the overviews (a white disc, tinted
by each state's colour) and the rating popup's thumbs (a white fist with its thumb up, and the same turned down).

Usage: tools/sprites/interface_sprites.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import png  # noqa: E402

SIZE = 32


def arrow_head(x, y):
    # y from the top: the tip at the top middle, the base across the bottom.
    cx = (SIZE - 1) / 2
    depth = (y + 0.5) / SIZE
    half = depth * (SIZE / 2 - 1)
    inside = abs(x - cx) - half
    if inside > 1 or y < 1 or y > SIZE - 3:
        return (255, 255, 255, 0)
    alpha = 255 if inside <= 0 else int(255 * (1 - inside))
    return (255, 255, 255, alpha)


def chip(x, y):
    # A disc filling the square, its rim one pixel soft.
    c = (SIZE - 1) / 2
    outside = ((x - c) ** 2 + (y - c) ** 2) ** 0.5 - (SIZE / 2 - 1.5)
    if outside >= 1:
        return (255, 255, 255, 0)
    alpha = 255 if outside <= 0 else int(255 * (1 - outside))
    return (255, 255, 255, alpha)


THUMB = 64


def thumb_up(x, y):
    # y from the top: a rounded fist in the lower half and the thumb standing up from its left.
    u, v = (x + 0.5) / THUMB, (y + 0.5) / THUMB
    fist = 0.3 < u < 0.82 and 0.45 < v < 0.9 and not (u > 0.78 and (v < 0.5 or v > 0.86))
    knuckles = 0.3 < u < 0.82 and any(abs(v - k) < 0.012 for k in (0.56, 0.67, 0.78)) and u > 0.5
    thumb = 0.32 < u < 0.5 and 0.1 < v <= 0.47 and ((u - 0.41) ** 2 + (v - 0.13) ** 2 < 0.0081 or v > 0.13)
    cuff = 0.14 < u < 0.27 and 0.5 < v < 0.9
    if knuckles:
        return (255, 255, 255, 90)
    return (255, 255, 255, 255) if fist or thumb or cuff else (255, 255, 255, 0)


def thumb_down(x, y):
    return thumb_up(x, THUMB - 1 - y)


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    png(data / "sprites" / "ui" / "ArrowHead.png", SIZE, arrow_head)
    png(data / "sprites" / "ui" / "Chip.png", SIZE, chip)
    png(data / "sprites" / "ui" / "ThumbUp.png", THUMB, thumb_up)
    png(data / "sprites" / "ui" / "ThumbDown.png", THUMB, thumb_down)


if __name__ == "__main__":
    main()
