#!/usr/bin/env python3
"""Draws the placeholder pictures of the interface kit: the head of an interface arrow (a white wedge pointing
up, tinted by the arrow's colour, with soft edges) and the status chip of the overviews (a white disc, tinted
by each state's colour).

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


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    png(data / "sprites" / "ui" / "ArrowHead.png", SIZE, arrow_head)
    png(data / "sprites" / "ui" / "Chip.png", SIZE, chip)


if __name__ == "__main__":
    main()
