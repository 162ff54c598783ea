#!/usr/bin/env python3
"""Draws the placeholder pictures of the map's town overlays: "town_level_{n}" for the levels 0 to 8 that a
zone's security and support give its town. Levels 0 to 2 are a small, a middling and a large town of tidy
houses with red roofs; 3 to 5 the same towns damaged (some roofs gone grey, a burnt house); 6 to 8 the same
towns heavily damaged (most houses burnt, rubble between them). Seen from above, like the rest of the map.

Usage: tools/sprites/overlay_sprites.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import sys
from pathlib import Path

from token_placeholders import png

SIZE = 36
# House centres (x, y) and half sizes, in the order towns add them; a larger town shows more of the list.
HOUSES = [(18, 18, 5), (10, 12, 4), (26, 12, 4), (11, 26, 4), (25, 26, 4), (18, 7, 3), (6, 19, 3), (30, 19, 3),
          (18, 30, 3)]
HOUSES_PER_SIZE = (3, 6, 9)
ROOF = (196, 74, 58)
ROOF_EDGE = (140, 48, 40)
WALL = (236, 226, 204)
GREY_ROOF = (128, 122, 116)
BURNT = (58, 50, 46)
RUBBLE = (104, 92, 80)
STREET = (188, 176, 150)


def ruined(level, index):
    """Whether the house is damaged (grey roof) or burnt at this level: damage spreads from the outer houses."""
    damage = level // 3
    if damage == 0:
        return None
    order = (index * 5) % len(HOUSES)
    if damage == 1:
        return "burnt" if order == 2 else ("grey" if order % 3 == 0 else None)
    return "grey" if order % 4 == 0 else "burnt"


def town(level):
    size = level % 3
    shown = HOUSES[:HOUSES_PER_SIZE[size]]

    def pixel(x, y):
        for index, (cx, cy, h) in enumerate(shown):
            dx, dy = abs(x - cx), abs(y - cy)
            if dx <= h and dy <= h:
                state = ruined(level, index)
                if state == "burnt":
                    return (BURNT if (x + y) % 3 else RUBBLE) + (255,)
                edge = dx == h or dy == h
                if state == "grey":
                    return (ROOF_EDGE if edge else GREY_ROOF) + (255,)
                if edge:
                    return ROOF_EDGE + (255,)
                # a ridge across the roof
                return (WALL if dx == 0 and h > 3 else ROOF) + (255,)
        # streets join the houses to the middle one
        if size > 0 and (abs(x - 18) <= 1 or abs(y - 18) <= 1) and 5 <= x <= 31 and 5 <= y <= 31:
            if level // 3 == 2 and (x * 7 + y * 3) % 5 == 0:
                return RUBBLE + (255,)
            return STREET + (200,)
        return (0, 0, 0, 0)

    return pixel


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    for level in range(9):
        name = "town_level_{0}".format(level)
        png(data / "sprites" / "overlays" / (name + ".png"), SIZE, town(level))
        (data / "sprites" / "overlays" / (name + ".json")).write_text('{ "pixelsPerUnit": 0.75 }\n')


if __name__ == "__main__":
    main()
