#!/usr/bin/env python3
"""Draws the placeholder pictures of the map's town overlays: "town_level_{n}" for the levels 0 to 8 that a
zone's security and support give its town. Levels 0 to 2 are a small, a middling and a large town of tidy
houses with red roofs; 3 to 5 the same towns damaged (some roofs gone grey, a burnt house); 6 to 8 the same
towns heavily damaged (most houses burnt, rubble between them). Seen from above, like the rest of the map.

Also the icons of the floating values over the map, drawn white so that a notice tints them: "notification
icons/icon_peace" (an olive sprig) and "notification icons/icon_authority_white" (a shield).

And "textures/SupportLine", one step of a support arrow's strip: a chevron pointing along the strip (up the
picture), repeated along the arrow by its shader.

Usage: tools/sprites/overlay_sprites.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import sys
from pathlib import Path

from token_placeholders import png, pngwh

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


ICON = 32


def peace(x, y):
    """An olive sprig: a curved stem with leaves on both sides."""
    cx = 16 + 5 * ((y - 16) / 16.0) ** 2 * 2
    if abs(x - cx) <= 1.2 and 4 <= y <= 28:
        return (255, 255, 255, 255)
    for ly in (8, 13, 18, 23):
        for side in (-1, 1):
            lx = cx + side * 5
            dx, dy = (x - lx) / 4.2, (y - ly + side * 1.5) / 2.2
            if dx * dx + dy * dy <= 1.0:
                return (255, 255, 255, 255)
    return (0, 0, 0, 0)


def authority(x, y):
    """A shield: straight top, sides curving to a point at the bottom, with a band across."""
    if y < 4 or y > 29:
        return (0, 0, 0, 0)
    half = 12 if y < 16 else 12 * (1 - ((y - 16) / 13.0) ** 1.6)
    inside = abs(x - 15.5) <= half
    if not inside:
        return (0, 0, 0, 0)
    edge = abs(x - 15.5) > half - 2.2 or y < 6
    band = 13 <= y <= 15
    return (255, 255, 255, 255 if edge or band else 150)


def chevron(x, y):
    """A chevron 12 wide, its tip at the top of a 16-pixel step (y from the top)."""
    dx = abs(x - 5.5)
    v = y - 2 - dx * 0.9
    return (255, 255, 255, 255) if 0 <= v <= 4 else (0, 0, 0, 0)


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    for level in range(9):
        name = "town_level_{0}".format(level)
        png(data / "sprites" / "overlays" / (name + ".png"), SIZE, town(level))
        (data / "sprites" / "overlays" / (name + ".json")).write_text('{ "pixelsPerUnit": 0.75 }\n')
    pngwh(data / "textures" / "SupportLine.png", 12, 16, chevron)
    for name, pixel in (("icon_peace", peace), ("icon_authority_white", authority)):
        png(data / "notification icons" / (name + ".png"), ICON, pixel)


if __name__ == "__main__":
    main()
