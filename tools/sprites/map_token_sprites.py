#!/usr/bin/env python3
"""Draws the placeholder sprites of the standing map tokens and the building icons: flat shapes in one palette
per side (insurgent red, government blue, neutral ochre, crop green), the "_empty" icons as the same shape in
outline on grey, so a fill between the two reads as the building's health.

Usage: tools/sprites/map_token_sprites.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

from token_placeholders import inside_polygon, png

SIZE = 64
REBEL = (178, 46, 42)
GOVERNMENT = (46, 92, 168)
NEUTRAL = (190, 146, 54)
CROP = (84, 150, 62)
DARK = (40, 40, 44)
GREY = (128, 128, 128)


SHAPES = {
    "circle": lambda x, y: (x - 32) ** 2 + (y - 32) ** 2 <= 26 ** 2,
    "square": lambda x, y: 8 <= x < 56 and 8 <= y < 56,
    "diamond": lambda x, y: abs(x - 32) + abs(y - 32) <= 28,
    "triangle": lambda x, y: inside_polygon(x, y, [(32, 5), (59, 57), (5, 57)]),
    "hexagon": lambda x, y: inside_polygon(x, y, [(32 + 27 * math.cos(math.pi / 3 * k + math.pi / 6),
                                                   32 + 27 * math.sin(math.pi / 3 * k + math.pi / 6)) for k in range(6)]),
    "shield": lambda x, y: (8 <= x < 56 and 8 <= y < 36) or ((x - 32) ** 2 / 24 ** 2 + (y - 36) ** 2 / 22 ** 2 <= 1 and y >= 36),
    # The sites drawn as what they are: a shed under its roof, a factory with its saw-tooth roof and chimney and a
    # road barrier on its legs.
    "shed": lambda x, y: (12 <= x < 52 and 30 <= y < 58) or inside_polygon(x, y, [(4, 33), (32, 7), (60, 33)]),
    "factory": lambda x, y: (6 <= x < 58 and 30 - (x - 6) % 17 <= y < 58) or (44 <= x < 52 and 6 <= y < 30),
    "barrier": lambda x, y: (3 <= x < 61 and 20 <= y < 38) or ((10 <= x < 17 or 47 <= x < 54) and 38 <= y < 60),
}

GLYPHS = {
    "dots": lambda x, y: any((x - cx) ** 2 + (y - cy) ** 2 <= 16 for cx, cy in ((22, 24), (42, 24), (32, 42))),
    "bar": lambda x, y: 18 <= x < 46 and 28 <= y < 36,
    "cross": lambda x, y: (28 <= x < 36 and 16 <= y < 48) or (16 <= x < 48 and 28 <= y < 36),
    "arch": lambda x, y: 18 <= x < 46 and 26 <= y < 48 and not ((x - 32) ** 2 + (y - 48) ** 2 <= 100),
    "tower": lambda x, y: (26 <= x < 38 and 14 <= y < 50) or (18 <= x < 46 and 44 <= y < 50),
    "star": lambda x, y: inside_polygon(x, y, [(32 + (16 if k % 2 == 0 else 7) * math.cos(math.pi / 5 * k - math.pi / 2),
                                                 32 + (16 if k % 2 == 0 else 7) * math.sin(math.pi / 5 * k - math.pi / 2)) for k in range(10)]),
    "ring": lambda x, y: 64 <= (x - 32) ** 2 + (y - 32) ** 2 <= 196,
    "flag": lambda x, y: (22 <= x < 26 and 14 <= y < 50) or (26 <= x < 44 and 14 <= y < 28),
    "drop": lambda x, y: (x - 32) ** 2 + (y - 38) ** 2 <= 100 or inside_polygon(x, y, [(32, 14), (41, 33), (23, 33)]),
    "door": lambda x, y: 27 <= x < 37 and 40 <= y < 58,
    "stripes": lambda x, y: 24 <= y < 34 and 7 <= x < 57 and (x + y) // 8 % 2 == 0,
    "stalks": lambda x, y: any(abs(x - cx) < 2 and 20 <= y < 50 for cx in (22, 32, 42)) or any((x - cx) ** 2 + (y - 18) ** 2 <= 20 for cx in (22, 32, 42)),
}


def draw(path, shape, colour, glyph, empty=False):
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            inner = SHAPES[shape](x, y)
            edge = inner and not all(SHAPES[shape](x + dx, y + dy) for dx, dy in ((3, 0), (-3, 0), (0, 3), (0, -3)))
            if not inner:
                row.append((0, 0, 0, 0))
            elif empty:
                row.append(GREY + (255,) if edge else GREY + (90,))
            elif GLYPHS[glyph](x, y):
                row.append(DARK + (255,))
            elif edge:
                row.append(tuple(c // 2 for c in colour) + (255,))
            else:
                row.append(colour + (255,))
        pixels.append(row)
    png(path, SIZE, lambda x, y: pixels[y][x])


# Icon name: (shape, side colour, glyph). Each gets its "_empty" companion unless the building has none.
ICONS = {
    "minefield": ("diamond", REBEL, "dots"),
    "rebel_stronghold": ("shield", REBEL, "tower"),
    "opium_building": ("shed", REBEL, "door"),
    "rebel_ambush": ("triangle", REBEL, "bar"),
    "rebel_largeambush": ("triangle", REBEL, "dots"),
    "rebel_armsfactory": ("factory", REBEL, "cross"),
    "rebel_trainingcomplex": ("hexagon", REBEL, "star"),
    "rebel_fanaticaloutpost": ("shield", REBEL, "flag"),
    "oilderrick": ("hexagon", NEUTRAL, "drop"),
    "rebel_rogueoutpost": ("hexagon", REBEL, "flag"),
    "rebel_smugglingpost": ("diamond", REBEL, "ring"),
    "blockade": ("barrier", GOVERNMENT, "stripes"),
    "rebel_controlpoint": ("circle", NEUTRAL, "flag"),
    "sentrygun": ("circle", GOVERNMENT, "tower"),
    "token_lava_fissure2d": ("triangle", (214, 96, 30), "bar"),
}


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    for name, (shape, colour, glyph) in ICONS.items():
        draw(data / "buildings" / f"{name}.png", shape, colour, glyph)
        empty = name.replace("2d", "_empty2d") if name.endswith("2d") else f"{name}_empty"
        draw(data / "buildings" / f"{empty}.png", shape, colour, glyph, empty=True)
    draw(data / "buildings" / "tunnel.png", "circle", NEUTRAL, "arch")
    draw(data / "buildings" / "oilderrick_rebel.png", "hexagon", REBEL, "drop")
    icons = data / "PC" / "BuildingIcons"
    draw(icons / "token_goldmine3d.png", "hexagon", (222, 184, 40), "star")
    # The competitive cards' notices on the other player's map: the building each card raises.
    draw(icons / "token_cave3d_minimap.png", "circle", (96, 84, 72), "arch")
    draw(icons / "token_minefield3d.png", "diamond", REBEL, "dots")
    draw(icons / "token_tunnel3d.png", "hexagon", (160, 82, 45), "arch")
    tokens = data / "sprites" / "tokens"
    draw(tokens / "PlagueBuildingToken.png", "circle", (120, 160, 40), "dots")
    draw(tokens / "MissionToken.png", "diamond", REBEL, "ring")
    draw(tokens / "lip_building_filled.png", "hexagon", GOVERNMENT, "cross")
    draw(tokens / "lip_building.png", "hexagon", GOVERNMENT, "cross", empty=True)
    # The cap over an insurgent-held zone at the end of its support line.
    draw(data / "tokens" / "support_rebel_cap.png", "circle", REBEL, "ring")


if __name__ == "__main__":
    main()
