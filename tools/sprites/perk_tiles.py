#!/usr/bin/env python3
"""Draws the pictures of the desktop perk screen's 3D tiles into data/PC/perktiles/: the tile's face (a pale card
with a dark frame and a lighter well for the perk's picture), the red wax seal stamped on a chosen tile (a scalloped
disc, a raised ring and a tick), and the star badges by star count (Stars1.png to Stars3.png: one to three gold
stars on a dark plate).

Usage: tools/sprites/perk_tiles.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import pngwh  # noqa: E402

FACE = (256, 320)
SEAL = 128
BADGE = (128, 48)


def cover(distance):
    """How much of a pixel an edge at that signed distance (positive inside) covers."""
    return max(0.0, min(1.0, distance + 0.5))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def finish(colour, alpha):
    return tuple(int(math.floor(c + 0.5)) for c in colour) + (int(math.floor(alpha * 255 + 0.5)),)


def face():
    width, height = FACE
    paper, frame, well = (236, 228, 208), (58, 52, 44), (214, 204, 180)

    def pixel(x, y):
        edge = min(x + 0.5, y + 0.5, width - x - 0.5, height - y - 0.5)
        colour = mix(frame, paper, cover(edge - 8))
        # The well the perk's picture sits in, above the foot where the badge goes.
        inside = min(x + 0.5 - 24, y + 0.5 - 24, width - 24 - x - 0.5, height - 88 - y - 0.5)
        colour = mix(colour, well, cover(inside))
        return finish(colour, 1.0)

    return pixel


def star_distance(px, py, cx, cy, outer):
    """Signed distance (positive inside) to a five-pointed star, by its ten corners."""
    inner = outer * 0.45
    points = []
    for k in range(10):
        angle = -math.pi / 2 + k * math.pi / 5
        r = outer if k % 2 == 0 else inner
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    hit = False
    nearest = 1e9
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy)))
        nearest = min(nearest, math.hypot(px - x1 - t * dx, py - y1 - t * dy))
    return nearest if hit else -nearest


def badge(stars):
    width, height = BADGE
    plate, gold = (40, 44, 56), (240, 196, 70)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        edge = min(px, py, width - px, height - py)
        alpha = cover(edge - 1)
        colour = plate
        for k in range(stars):
            cx = width / 2 + (k - (stars - 1) / 2) * 38
            colour = mix(colour, gold, cover(star_distance(px, py, cx, height / 2 + 1, 18)))
        return finish(colour, alpha)

    return pixel


def seal():
    wax, dark, light = (168, 26, 30), (112, 14, 18), (214, 80, 76)
    c = SEAL / 2

    def pixel(x, y):
        px, py = x + 0.5 - c, y + 0.5 - c
        d = math.hypot(px, py)
        angle = math.atan2(py, px)
        # A scalloped rim, as wax pressed out under the stamp.
        rim = c - 6 + 3 * math.cos(angle * 14)
        alpha = cover(rim - d)
        colour = mix(wax, dark, 0.6 * (d / c) ** 3)
        ring = abs(d - (c - 20))
        colour = mix(colour, light, cover(3 - ring) * 0.8)
        # The tick across the middle.
        tick = [(-22, 2), (-6, 18), (24, -16)]
        near = 1e9
        for (x1, y1), (x2, y2) in zip(tick, tick[1:]):
            dx, dy = x2 - x1, y2 - y1
            t = max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy)))
            near = min(near, math.hypot(px - x1 - t * dx, py - y1 - t * dy))
        colour = mix(colour, light, cover(6 - near))
        return finish(colour, alpha)

    return pixel


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    out = data / "PC" / "perktiles"
    pngwh(out / "Face.png", FACE[0], FACE[1], face())
    pngwh(out / "Seal.png", SEAL, SEAL, seal())
    for stars in (1, 2, 3):
        pngwh(out / f"Stars{stars}.png", BADGE[0], BADGE[1], badge(stars))


if __name__ == "__main__":
    main()
