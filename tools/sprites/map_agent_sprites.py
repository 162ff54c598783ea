#!/usr/bin/env python3
"""Draws the placeholder pictures of the map's small moving things: the population dot (a white disc with a
dark rim, which the map tints per population and fades by its own alpha), the insurgents' dot (a red diamond
with a dark rim, shown untinted: the tutorial tells the player to look for red diamonds), the flock of birds (three dark
chevrons in a V, flying up the picture), a goat seen from above (a pale body with a dark head, walking up the
picture), the carrier plane (broad straight wings, flying up the picture) and the soft puff the map's
particle effects are made of (white, fading to its rim, tinted by each effect).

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


REBEL = (214, 40, 36)
REBEL_SIZE = 32  # twice the disc: a few insurgents must still read as a red diamond at the phone's zoom


def rebel_dot(x, y):
    """A diamond standing on its point, its tips at the picture's edges, in the insurgents' red with a dark rim."""
    middle = (REBEL_SIZE - 1) / 2
    d = abs(x - middle) + abs(y - middle)
    if d <= middle - 2.0:
        return REBEL + (255,)
    if d <= middle:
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


GOAT = 16


def goat(x, y):
    if ((x - 7.5) / 3.2) ** 2 + ((y - 8.5) / 5.2) ** 2 <= 1.0:
        return (226, 218, 196, 255)
    if (x - 7.5) ** 2 + (y - 2.5) ** 2 <= 2.2 ** 2:
        return (70, 58, 48, 255)
    return (0, 0, 0, 0)


PLANE = 48


def carrier_plane(x, y):
    body = abs(x - 23.5) <= 3 and 4 <= y <= 43
    wings = abs(y - 18) <= 4 and 3 <= x <= 44
    tail = abs(y - 39) <= 2 and 15 <= x <= 32
    if body or wings or tail:
        return (92, 104, 86, 255)
    return (0, 0, 0, 0)


PUFF = 32


def puff(x, y):
    d = (((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5) / 15.5
    if d >= 1.0:
        return (0, 0, 0, 0)
    return (255, 255, 255, int(round(255 * (1.0 - d) ** 1.5)))


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    png(data / "sprites" / "dots" / "dot.png", SIZE, dot)
    png(data / "sprites" / "dots" / "rebel.png", REBEL_SIZE, rebel_dot)
    png(data / "sprites" / "tokens" / "Flock.png", FLOCK, flock)
    png(data / "sprites" / "tokens" / "Goat.png", GOAT, goat)
    png(data / "sprites" / "tokens" / "CarrierPlane.png", PLANE, carrier_plane)
    png(data / "sprites" / "particles" / "puff.png", PUFF, puff)


if __name__ == "__main__":
    main()
