#!/usr/bin/env python3
"""Draws the small pictures of a two-player match: the other player's units and abilities on the multiplayer map
(sprites/minimap/), which the co-operative hand of cards beside that map shows too, and the ability buttons over it
(sprites/minimap/abilities/), the insurgent deployment's in four, for the one to four insurgents it sends.

They follow the map's markers (map_markers.py): a plate in the side's shape and colour (the coalition's units blue
and round, the national army's green and round, specialists orange, the insurgents' red and pointed, support from
the air a grey diamond) with a dark outline, a lit upper half and a drop shadow, and a pale picture of what it is.
A unit with an attachment carries the attachment's mark (a town, a field, a mountain) in a pale corner disc, so the
kinds stay apart when the map draws them sixteen pixels wide.

Usage: tools/sprites/match_icons.py [data folder ...]   (default: data)
The output is the same bytes on every run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from map_markers import (  # noqa: E402
    diamond_plate, expert, marker, pointed_plate, round_plate, soldier, tank, tent)
from token_placeholders import inside_polygon, png  # noqa: E402

ICON = 48
COALITION = (52, 96, 170)
NATIONAL = (62, 120, 56)
SPECIALIST = (214, 120, 40)
INSURGENT = (178, 46, 42)
AIR = (92, 100, 112)
SIGNAL = (210, 160, 50)


# Attachment marks, cut in the plate's colour out of a pale disc at the plate's lower right, in unit coordinates of
# the disc.
def town(x, y):
    left = 0.18 < x < 0.48 and 0.38 < y < 0.82
    right = 0.52 < x < 0.82 and 0.2 < y < 0.82
    return left or right


def field(x, y):
    return any(abs(x - cx) < 0.07 and 0.3 < y < 0.82 for cx in (0.3, 0.5, 0.7))


def mountain(x, y):
    return 0.2 < y < 0.82 and abs(x - 0.5) < (y - 0.2) * 0.62


CORNER_CENTRE = (0.66, 0.66)
CORNER_RADIUS = 0.17
CORNER_GAP = 0.04


def with_attachment(picture, mark):
    """The unit's picture, moved aside, with the attachment's disc over its lower right."""
    cx, cy = CORNER_CENTRE

    def look(x, y):
        d = math.hypot(x - cx, y - cy)
        if d < CORNER_RADIUS:
            return not mark((x - cx) / (2 * CORNER_RADIUS) + 0.5, (y - cy) / (2 * CORNER_RADIUS) + 0.5)
        if d < CORNER_RADIUS + CORNER_GAP:
            return False
        return picture(x + 0.07, y + 0.02)

    return look


def plane(x, y):
    body = abs(x - 0.5) < 0.045 and 0.24 < y < 0.76
    wings = 0.44 < y < 0.54 and abs(x - 0.5) < 0.27 - (0.54 - y) * 0.9
    tail = 0.66 < y < 0.72 and abs(x - 0.5) < 0.12
    return body or wings or tail


def drone(x, y):
    arms = (abs((x - 0.5) - (y - 0.5)) < 0.04 or abs((x - 0.5) + (y - 0.5)) < 0.04) and math.hypot(x - 0.5, y - 0.5) < 0.22
    rotors = any(math.hypot(x - 0.5 - dx, y - 0.5 - dy) < 0.08 for dx in (-0.17, 0.17) for dy in (-0.17, 0.17))
    body = math.hypot(x - 0.5, y - 0.5) < 0.07
    return arms or rotors or body


def arrow(x, y):
    return inside_polygon(x, y, [(0.26, 0.44), (0.5, 0.44), (0.5, 0.32), (0.74, 0.52), (0.5, 0.72), (0.5, 0.6),
                                 (0.26, 0.6)])


def two_arrows(x, y):
    return arrow(x + 0.04, y + 0.1) or arrow(x - 0.04, y - 0.12)


def fighter(x, y):
    # An insurgent in a head scarf.
    head = math.hypot(x - 0.5, y - 0.34) < 0.1
    tail = 0.36 < y < 0.5 and 0.56 < x < 0.64
    body = 0.36 < x < 0.64 and 0.46 < y < 0.72
    return head or tail or body


# Where the insurgents of a deployment stand in its picture (centres) and how large each is drawn, for one to four:
# a crowd a player counts at a glance, each figure kept apart from the next by a strip of the plate.
DEPLOYMENT_FORMATIONS = {
    1: ([(0.5, 0.5)], 1.0),
    2: ([(0.36, 0.5), (0.64, 0.5)], 0.8),
    3: ([(0.27, 0.5), (0.5, 0.5), (0.73, 0.5)], 0.6),
    4: ([(0.36, 0.36), (0.64, 0.36), (0.36, 0.645), (0.64, 0.645)], 0.52),
}


def fighters(count):
    centres, scale = DEPLOYMENT_FORMATIONS[count]

    def look(x, y):
        return any(fighter((x - cx) / scale + 0.5, (y - cy) / scale + 0.5) for cx, cy in centres)

    return look


def crosshair(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    ring = 0.15 < d < 0.21
    cross = (abs(x - 0.5) < 0.03 or abs(y - 0.5) < 0.03) and 0.06 < d < 0.28
    return ring or cross


def unit(colour, picture, mark=None):
    return (round_plate, colour, with_attachment(picture, mark) if mark else picture)


# Name: (plate, colour, picture), the picture true where the pale mark is drawn.
ICONS = {
    "IntSoldier": unit(COALITION, soldier),
    "IntUrban": unit(COALITION, soldier, town),
    "IntRural": unit(COALITION, soldier, field),
    "IntRemote": unit(COALITION, soldier, mountain),
    "IntTank": unit(COALITION, tank),
    "NatSoldier": unit(NATIONAL, soldier),
    "NatUrban": unit(NATIONAL, soldier, town),
    "NatRural": unit(NATIONAL, soldier, field),
    "NatRemote": unit(NATIONAL, soldier, mountain),
    "NatTank": unit(NATIONAL, tank),
    "Expert": unit(SPECIALIST, expert),
    "Airstrike": (diamond_plate, AIR, plane),
    "Drone": (diamond_plate, AIR, drone),
    "Move1": (pointed_plate, INSURGENT, arrow),
    "Move2": (pointed_plate, INSURGENT, two_arrows),
}

# The ability buttons over the multiplayer map that no icon above shows.
ABILITIES = {
    "Ping": (diamond_plate, SIGNAL, crosshair),
    "RebelCamp": (pointed_plate, INSURGENT, tent),
}
# The deployment button shows as many insurgents as a deployment sends, one to four.
ABILITIES.update({f"RebelSpawn{n}": (pointed_plate, INSURGENT, fighters(n)) for n in DEPLOYMENT_FORMATIONS})


def main():
    for folder in sys.argv[1:] or ["data"]:
        minimap = Path(folder) / "sprites" / "minimap"
        for name, (plate, colour, picture) in ICONS.items():
            png(minimap / f"{name}.png", ICON, marker(plate, colour, picture, ICON, False))
        for name, (plate, colour, picture) in ABILITIES.items():
            png(minimap / "abilities" / f"{name}.png", ICON, marker(plate, colour, picture, ICON, False))


if __name__ == "__main__":
    main()
