#!/usr/bin/env python3
"""Draws the desktop maps' ground decals on one atlas, "textures/decals/GroundDecals": four cells side by side,
each a picture laid flat on the terrain and seen from above, with soft edges so it fades into the ground:

  0  a scorch mark: a black burn with a charred brown ring and a few splinters of soot, where fighting was;
  1  tyre tracks: two rutted lines of darker earth running along the cell's height, along a dirt road;
  2  a field patch: a rounded plot of green furrows with a hedge, beside a village;
  3  a shell crater: a dark pit with a lighter rim of thrown-up earth, on the mountain passes.

The material "materials/decals/GroundDecals" draws the atlas and "decals/GroundDecals" names the two together; the
map generator gives each decal its cell by "uvRect". Usage: tools/sprites/ground_decals.py [data folder]
(default: data). The output is the same bytes on every run, so the committed files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

from token_placeholders import pngwh

CELL = 64
CELLS = 4


def smooth(edge0, edge1, x):
    t = min(max((x - edge0) / (edge1 - edge0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def noise(x, y, seed):
    """A repeatable value in [0, 1) for a pixel."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def scorch(x, y):
    c = (CELL - 1) / 2
    dx, dy = x - c, y - c
    angle = math.atan2(dy, dx)
    # The burn's edge wobbles with the angle, so it never reads as a drawn circle.
    edge = 24 + 3.5 * math.sin(angle * 5 + 1.3) + 2.0 * math.sin(angle * 11)
    d = math.hypot(dx, dy) / edge
    if d >= 1:
        return (0, 0, 0, 0)
    grain = noise(x, y, 1) * 0.25
    if d < 0.55:
        shade = 22 + int(grain * 40)
        return (shade, shade - 4, shade - 8, 235)
    # Charred earth out to the edge, fading.
    fade = 1 - smooth(0.55, 1.0, d)
    return (62 + int(grain * 60), 46 + int(grain * 40), 30, int(60 + 170 * fade))


def tracks(x, y):
    c = (CELL - 1) / 2
    dx = abs(x - c)
    # Two ruts 22 pixels apart, each 6 wide, fading at the cell's ends.
    rut = abs(dx - 11)
    if rut > 3.5:
        return (0, 0, 0, 0)
    ends = smooth(0, 10, y) * smooth(0, 10, CELL - 1 - y)
    tread = 0.75 if (y // 3) % 2 == 0 else 1.0
    depth = 1 - smooth(2.0, 3.5, rut)
    shade = noise(x, y, 2) * 18
    return (78 + int(shade), 60 + int(shade), 40, int(200 * ends * depth * tread))


def field(x, y):
    c = (CELL - 1) / 2
    dx, dy = x - c, y - c
    d = (abs(dx) / 29) ** 4 + (abs(dy) / 24) ** 4
    if d > 1:
        return (0, 0, 0, 0)
    alpha = int(230 * (1 - smooth(0.8, 1.0, d)))
    if d > 0.62:
        return (70, 108, 50, alpha)
    across = dx * -0.5 + dy * 0.866
    if int(math.floor(across + 100)) % 4 < 2:
        return (104, 150, 64, alpha)
    return (128, 108, 70, alpha)


def crater(x, y):
    c = (CELL - 1) / 2
    d = math.hypot(x - c, y - c)
    if d > 27:
        return (0, 0, 0, 0)
    grain = noise(x, y, 4) * 20
    if d < 13:
        return (58 + int(grain), 48 + int(grain), 38, 225)
    if d < 19:
        return (150 + int(grain), 130 + int(grain), 96, 215)
    return (120 + int(grain), 100 + int(grain), 72, int(200 * (1 - smooth(19, 27, d))))


PICTURES = [scorch, tracks, field, crater]


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")

    def pixel(x, y):
        return PICTURES[x // CELL](x % CELL, y)

    pngwh(data / "textures" / "decals" / "GroundDecals.png", CELL * CELLS, CELL, pixel)
    (data / "materials" / "decals").mkdir(parents=True, exist_ok=True)
    (data / "materials" / "decals" / "GroundDecals.json").write_text(
        '{\n  "shader": "Sprites/Default",\n  "properties": {\n    "_MainTex": "textures/decals/GroundDecals",\n'
        '    "_Color": { "r": 1, "g": 1, "b": 1, "a": 1 }\n  }\n}\n'
    )
    (data / "decals").mkdir(parents=True, exist_ok=True)
    (data / "decals" / "GroundDecals.json").write_text('{ "material": "materials/decals/GroundDecals" }\n')


if __name__ == "__main__":
    main()
