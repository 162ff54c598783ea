#!/usr/bin/env python3
"""Draws the placeholder pictures of the map's small moving things: the population dot (a white disc with a
dark rim, which the map tints per population and fades by its own alpha) and the flock of birds (three dark
chevrons in a V, flying up the picture).

Usage: tools/sprites/map_agent_sprites.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import sys
from pathlib import Path

from token_placeholders import png

SIZE = 16
RIM = (40, 40, 44)


def dot(x, y):
    d2 = (x - 7.5) ** 2 + (y - 7.5) ** 2
    if d2 <= 5.0 ** 2:
        return (255, 255, 255, 255)
    if d2 <= 6.5 ** 2:
        return RIM + (255,)
    return (0, 0, 0, 0)


FLOCK = 48
BIRDS = ((24, 12), (12, 28), (36, 28))


def chevron(x, y, cx, cy):
    """A bird seen from above: two wings swept back from its head at (cx, cy)."""
    dx = abs(x - cx)
    return dx <= 8 and abs((y - cy) - dx * 0.6) <= 1.5


def flock(x, y):
    if any(chevron(x, y, cx, cy) for cx, cy in BIRDS):
        return (36, 34, 40, 255)
    return (0, 0, 0, 0)


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    png(data / "sprites" / "dots" / "dot.png", SIZE, dot)
    png(data / "sprites" / "tokens" / "Flock.png", FLOCK, flock)


if __name__ == "__main__":
    main()
