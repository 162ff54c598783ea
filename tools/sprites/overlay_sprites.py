#!/usr/bin/env python3
"""Draws the placeholder pictures of the map's town overlays: "town_level_{n}" for the levels 0 to 8 that a
zone's security and support give its town. Levels 0 to 2 are a small, a middling and a large town of tidy
houses with red roofs; 3 to 5 the same towns damaged (some roofs gone grey, a burnt house); 6 to 8 the same
towns heavily damaged (most houses burnt, rubble between them). Seen from above, like the rest of the map.

Also the icons of the floating values over the map, drawn white so that a notice tints them: "notification
icons/icon_peace" (an olive sprig) and "notification icons/icon_authority_white" (a shield).

The bridges where roads cross the map's water, "bridge_basic", "bridge_standard" and "bridge_advanced" as the
zone grows secure: a narrow plank bridge, a stone bridge with low parapets, a wide concrete bridge with rails and a
marked carriageway. Each runs along the picture's width, the road's way across.

The large projects, four looks each as their health falls ("level_0" nearly built to "level_3" destroyed): the dam
of Azure Dam, "dam_level_{n}", a concrete wall across the picture holding back its lake (scaffolding and gaps in
the wall while it is being rebuilt, cracks when it fails, a breach with the water through it once it is
destroyed); and another map's project, "project_level_{n}", a power station in its compound (scaffolding, smoke
and broken roofs by turns).

The volcano of Eruption, "volcano": its cone of dark ash seen from above, darker down its gullies, round a crater
of glowing red; and "volcano_lava", the lava over it, drawn separately so that it fades in while the volcano
erupts: the crater brimming yellow and orange flows running down the gullies, clear elsewhere.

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


BRIDGE_W, BRIDGE_H = 40, 14
PLANK = (150, 108, 66)
PLANK_DARK = (104, 72, 44)
STONE = (170, 164, 150)
STONE_DARK = (118, 112, 100)
CONCRETE = (206, 204, 198)
RAIL = (84, 88, 96)
MARKING = (244, 240, 220)


def bridge(look):
    """A bridge seen from above, running along x; the three looks widen and firm up."""
    half = {"basic": 3, "standard": 4, "advanced": 6}[look]
    mid = (BRIDGE_H - 1) / 2.0

    def pixel(x, y):
        d = abs(y - mid)
        if d > half + 0.5:
            return (0, 0, 0, 0)
        edge = d > half - 0.5
        if look == "basic":
            if edge:
                return PLANK_DARK + (255,)
            return (PLANK_DARK if x % 4 == 0 else PLANK) + (255,)
        if look == "standard":
            if edge:
                return STONE_DARK + (255,)
            return (STONE_DARK if (x + (y // 3) * 2) % 7 == 0 else STONE) + (255,)
        if edge:
            return RAIL + (255,)
        if d < 0.6 and x % 6 < 3:
            return MARKING + (255,)
        return CONCRETE + (255,)

    return pixel


PROJECT_W, PROJECT_H = 48, 28
LAKE = (70, 120, 176)
SPILL = (150, 190, 226)
WALL_LIGHT = (196, 194, 186)
WALL_DARK = (120, 118, 112)
SCAFFOLD = (214, 170, 60)
CRACK = (52, 48, 44)


def dam(level):
    """The dam across the picture: its lake above (upstream), the wall, and below it the river's bed."""
    def pixel(x, y):
        wall = 11 <= y <= 16
        lake = y < 11 and 8 <= x <= 39
        breach = level == 3 and 18 <= x <= 29
        gaps = level == 1 and x in (12, 13, 30, 31, 32)
        if wall:
            if breach:
                return (SPILL if (x + y) % 3 else LAKE) + (255,)
            if gaps:
                return SCAFFOLD + (255,)
            if level >= 2 and (x * 3 + y * 5) % 11 == 0:
                return CRACK + (255,)
            if level == 1 and y in (11, 16) and x % 4 == 0:
                return SCAFFOLD + (255,)
            return (WALL_DARK if y in (11, 16) else WALL_LIGHT) + (255,)
        if lake:
            return LAKE + (230,)
        if breach and y > 16 and abs(x - 23.5) <= 6 + (y - 16) * 0.6:
            return (SPILL if (x + y * 2) % 4 else LAKE) + (220,)
        if level == 3 and y > 16 and (x * 7 + y * 3) % 13 == 0 and 6 <= x <= 41:
            return RUBBLE + (255,)
        return (0, 0, 0, 0)

    return pixel


STATION = (184, 180, 170)
STATION_ROOF = (92, 104, 120)
FENCE = (110, 104, 96)
TOWER = (220, 218, 212)
SMOKE = (90, 86, 84)


def project(level):
    """A power station in its fenced compound: a hall, a cooling tower, a yard."""
    def pixel(x, y):
        if x in (2, 45) and 2 <= y <= 25 or y in (2, 25) and 2 <= x <= 45:
            if level == 3 and x % 3 == 0:
                return (0, 0, 0, 0)
            return FENCE + (255,)
        hall = 6 <= x <= 26 and 8 <= y <= 21
        tower_d = math_hypot(x - 36, y - 13)
        if hall:
            if level == 1 and (x - y) % 4 == 0:
                return SCAFFOLD + (255,)
            if level == 2 and (x * 5 + y * 3) % 9 == 0:
                return SMOKE + (255,)
            if level == 3:
                return (BURNT if (x + y) % 3 else RUBBLE) + (255,)
            edge = x in (6, 26) or y in (8, 21)
            return (STATION if edge else STATION_ROOF) + (255,)
        if tower_d <= 7.5:
            if level == 3:
                return (RUBBLE if (x * 3 + y) % 4 else BURNT) + (255,)
            if level == 1 and x < 36:
                return SCAFFOLD + (255,) if (x + y) % 3 == 0 else (0, 0, 0, 0)
            if tower_d <= 4.0:
                return (SMOKE if level == 2 else STATION_ROOF) + (255,)
            return TOWER + (255,)
        if 3 <= x <= 44 and 3 <= y <= 24:
            return STREET + (150,)
        return (0, 0, 0, 0)

    return pixel


VOLCANO = 48
ASH = (92, 84, 78)
ASH_DARK = (58, 52, 48)
CRATER = (120, 34, 20)
GULLIES = 7


def volcano_shape(x, y):
    """The distance from the cone's middle (0 to 1 at its foot) and how near a gully the point lies (1 on it)."""
    import math
    half = VOLCANO / 2
    dx, dy = x + 0.5 - half, y + 0.5 - half
    d = math_hypot(dx, dy) / half
    angle = math.atan2(dy, dx)
    gully = max(0.0, math.cos(angle * GULLIES + d * 2.0)) ** 8
    return d, gully


def volcano(x, y):
    d, gully = volcano_shape(x, y)
    if d > 1.0:
        return (0, 0, 0, 0)
    if d < 0.2:
        return CRATER + (255,)
    # Lit from the north-west, as the map is: the cone's far side darker.
    light = 0.85 + 0.25 * ((VOLCANO / 2 - x) + (VOLCANO / 2 - y)) / VOLCANO
    shade = tuple(int(min(255, (a + (b - a) * gully) * light)) for a, b in zip(ASH, ASH_DARK))
    return shade + (int(255 * min(1.0, (1.0 - d) * 6)),)


def volcano_lava(x, y):
    d, gully = volcano_shape(x, y)
    if d < 0.22:
        return (255, 214, 64, 255)
    if d > 0.95 or gully < 0.35:
        return (0, 0, 0, 0)
    heat = max(0.0, 1.0 - d)
    return (255, int(90 + 120 * heat), int(20 + 30 * heat), int(255 * min(1.0, gully * 1.4)))


def math_hypot(dx, dy):
    return (dx * dx + dy * dy) ** 0.5


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    for level in range(9):
        name = "town_level_{0}".format(level)
        png(data / "sprites" / "overlays" / (name + ".png"), SIZE, town(level))
        (data / "sprites" / "overlays" / (name + ".json")).write_text('{ "pixelsPerUnit": 0.75 }\n')
    for look in ("basic", "standard", "advanced"):
        name = "bridge_" + look
        pngwh(data / "sprites" / "overlays" / (name + ".png"), BRIDGE_W, BRIDGE_H, bridge(look))
        (data / "sprites" / "overlays" / (name + ".json")).write_text('{ "pixelsPerUnit": 1.0 }\n')
    for level in range(4):
        for kind, pixel in (("dam", dam), ("project", project)):
            name = "{0}_level_{1}".format(kind, level)
            pngwh(data / "sprites" / "overlays" / (name + ".png"), PROJECT_W, PROJECT_H, pixel(level))
            (data / "sprites" / "overlays" / (name + ".json")).write_text('{ "pixelsPerUnit": 0.8 }\n')
    for name, pixel in (("volcano", volcano), ("volcano_lava", volcano_lava)):
        png(data / "sprites" / "overlays" / (name + ".png"), VOLCANO, pixel)
        (data / "sprites" / "overlays" / (name + ".json")).write_text('{ "pixelsPerUnit": 0.5 }\n')
    pngwh(data / "textures" / "SupportLine.png", 12, 16, chevron)
    for name, pixel in (("icon_peace", peace), ("icon_authority_white", authority)):
        png(data / "notification icons" / (name + ".png"), ICON, pixel)


if __name__ == "__main__":
    main()
