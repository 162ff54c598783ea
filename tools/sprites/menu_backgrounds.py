#!/usr/bin/env python3
"""Draws the phone menus' four backgrounds, one per corner of the play screen, each a 320 x 240 panorama as tall as
the screen, which the menus pan across (the home looks at its right part, every other screen at its middle):
  0 the play screen: a dusk valley, hill ridges under a warm sky;
  1 the campaign: a map table, a grid of region cells with a route of pins across it;
  2 the scenarios: a planner's blueprint, fine and coarse grid lines with drafted zone outlines;
  3 the weekly challenge: a sunrise behind a mountain, rays over the dark.

Usage: tools/sprites/menu_backgrounds.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import pngwh  # noqa: E402

W, H = 320, 240
# Where an upright screen's share of the panorama starts when it looks at the middle.
MIDDLE = (W - 135) // 2


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def valley(x, y):
    sky = mix((34, 42, 70), (150, 96, 70), y / (H * 0.55))
    ridges = [
        (0.52, 10, 0.07, (58, 62, 70)),
        (0.62, 14, 0.05, (44, 52, 52)),
        (0.74, 9, 0.09, (32, 44, 40)),
        (0.86, 6, 0.13, (24, 34, 30)),
    ]
    colour = sky
    for base, amp, freq, shade in ridges:
        top = H * base + amp * math.sin(x * freq + base * 20) + amp * 0.5 * math.sin(x * freq * 2.7 + base * 7)
        if y >= top:
            colour = shade
    return colour + (255,)


def map_table(x, y):
    colour = (46, 52, 40)
    cell = 27
    cx, cy = x // cell, y // cell
    # The cells of the region, every other one a shade lighter, as a printed map's zones.
    if (cx * 7 + cy * 3) % 4 == 0:
        colour = (58, 66, 48)
    if x % cell == 0 or y % cell == 0:
        colour = (74, 82, 62)
    # The route: a line through five pins from the bottom left to the top right.
    pins = [(MIDDLE + px, py) for px, py in ((20, 210), (44, 160), (88, 130), (70, 80), (112, 36))]
    for (ax, ay), (bx, by) in zip(pins, pins[1:]):
        length = math.hypot(bx - ax, by - ay)
        t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / (length * length)))
        if math.hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) < 1.2:
            colour = (170, 70, 56)
    for px, py in pins:
        d = math.hypot(x - px, y - py)
        if d < 4.5:
            colour = (214, 180, 96) if d < 3 else (120, 40, 32)
    return colour + (255,)


def blueprint(x, y):
    colour = (22, 52, 92)
    if x % 9 == 0 or y % 9 == 0:
        colour = (30, 64, 108)
    if x % 45 == 0 or y % 45 == 0:
        colour = (58, 98, 148)
    # Two drafted zone outlines.
    for cx, cy, r, sides in ((MIDDLE + 48, 80, 30, 6), (MIDDLE + 92, 170, 36, 5), (MIDDLE + 190, 120, 28, 7)):
        angle = math.atan2(y - cy, x - cx)
        sector = 2 * math.pi / sides
        edge = r * math.cos(sector / 2) / math.cos((angle % sector) - sector / 2)
        if abs(math.hypot(x - cx, y - cy) - edge) < 0.8:
            colour = (190, 214, 236)
    return colour + (255,)


def sunrise(x, y):
    sun_x, sun_y = W / 2, H * 0.62
    d = math.hypot(x - sun_x, y - sun_y)
    colour = mix((120, 60, 40), (20, 18, 30), (d - 20) / 110)
    angle = math.atan2(y - sun_y, x - sun_x)
    if y < sun_y and int((angle + math.pi) / (math.pi / 12)) % 2 == 0:
        colour = mix(colour, (170, 100, 56), 0.25 * max(0.0, 1 - d / 160))
    if d < 18:
        colour = (236, 190, 110)
    # The mountain in front of the sun.
    peak = H * 0.58 + abs(x - W * 0.45) * 0.9
    if y > peak:
        colour = mix((30, 28, 36), (14, 14, 20), (y - peak) / 60)
    return colour + (255,)


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    for index, draw in enumerate((valley, map_table, blueprint, sunrise)):
        pngwh(data / "sprites" / "menu" / f"Background{index}.png", W, H, draw)


if __name__ == "__main__":
    main()
