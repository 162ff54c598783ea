#!/usr/bin/env python3
"""Draws the map's markers: the desktop's screen badges of every standing piece, the pictures of the pieces on
the map itself (the headquarters, soldiers, specialists, forts, bases, caves, fields, depots, the embassy, gifts,
convoys, buildings, the infrastructure projects and the dam, the placement bubble and the decision marker), and the
other player's bases and sites on the multiplayer map that no piece of ours shows (sprites/minimap/).

Each marker is a plate in its kind's shape and colour (units round, the government's buildings square, the
insurgents' sites pointed, the markers to touch a diamond or a pin) with a dark outline, a lit upper half and a
drop shadow, so it stands out on any terrain, and a pale picture of what it is. A badge keeps a slot at its foot for
the fill bar its handle lays over it.

Usage: tools/sprites/map_markers.py [data folder ...]   (default: data)
The output is the same bytes on every run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import inside_polygon, png  # noqa: E402

BADGE = 48
PIECE = 64
OUTLINE = (24, 26, 30)
PALE = (244, 240, 226)
SHADOW_ALPHA = 120
SAMPLES = 3


# Plates in unit coordinates (y down), answering the distance inside their edge (negative outside).
def round_plate(x, y):
    return 0.42 - math.hypot(x - 0.5, y - 0.5)


def square_plate(x, y):
    # A square with rounded corners.
    dx, dy = max(abs(x - 0.5) - 0.3, 0.0), max(abs(y - 0.5) - 0.3, 0.0)
    inner = min(0.3 - abs(x - 0.5), 0.3 - abs(y - 0.5))
    return 0.11 - math.hypot(dx, dy) if dx > 0 or dy > 0 else 0.11 + inner


def pointed_plate(x, y):
    # A shield pointing down: the insurgents' sites.
    if y < 0.5:
        return min(0.4 - abs(x - 0.5), y - 0.1)
    return min(0.4 - abs(x - 0.5), 0.4 - math.hypot(x - 0.5, (y - 0.5) * 0.95) * 1.0 + 0.0)


def diamond_plate(x, y):
    return (0.46 - abs(x - 0.5) - abs(y - 0.5)) / math.sqrt(2)


def pin_plate(x, y):
    # A map pin: a disc over a point.
    disc = 0.3 - math.hypot(x - 0.5, y - 0.4)
    point = min(0.5 + 0.3 - y, 0.25 - abs(x - 0.5) - (y - 0.5) * 0.55) if 0.45 < y < 0.92 else -1.0
    return max(disc, point)


# Pictures in unit coordinates (y down), true where the pale mark is drawn.
def person(x, y):
    head = math.hypot(x - 0.5, y - 0.33) < 0.09
    body = 0.36 < x < 0.64 and 0.44 < y < 0.7 and abs(x - 0.5) < 0.14 - max(0.0, 0.5 - y) * 0.6
    return head or body


def soldier(x, y):
    helmet = math.hypot(x - 0.5, y - 0.34) < 0.13 and y < 0.36
    brim = abs(y - 0.36) < 0.025 and abs(x - 0.5) < 0.17
    face = math.hypot(x - 0.5, y - 0.42) < 0.06
    body = 0.34 < x < 0.66 and 0.5 < y < 0.72
    return helmet or brim or face or body


def expert(x, y):
    # A person carrying a case.
    case = 0.55 < x < 0.72 and 0.58 < y < 0.72 and not (0.59 < x < 0.68 and 0.61 < y < 0.69)
    return person(x - 0.06, y) or case


def headquarters(x, y):
    # A building with a flag on its roof.
    walls = 0.26 < x < 0.74 and 0.48 < y < 0.74 and not (0.44 < x < 0.56 and 0.6 < y < 0.74)
    roof = 0.36 <= y <= 0.48 and abs(x - 0.5) < 0.28 - (0.48 - y) * 1.6
    pole = 0.49 < x < 0.52 and 0.2 < y < 0.4
    flag = 0.52 <= x < 0.66 and 0.2 < y < 0.29
    return walls or roof or pole or flag


def tower(x, y):
    body = 0.34 < x < 0.66 and 0.36 < y < 0.74
    merlons = 0.28 < x < 0.72 and 0.26 < y <= 0.36 and int((x - 0.28) / 0.088) % 2 == 0
    door = 0.45 < x < 0.55 and 0.6 < y < 0.74
    return (body or merlons) and not door


def tent(x, y):
    cloth = 0.42 <= y < 0.74 and abs(x - 0.5) < (y - 0.42) * 0.9 + 0.02
    flap = 0.56 < y < 0.74 and abs(x - 0.5) < (y - 0.56) * 0.35
    pole = 0.49 < x < 0.52 and 0.2 < y < 0.44
    flag = 0.52 <= x < 0.66 and 0.2 < y < 0.29
    return (cloth and not flap) or pole or flag


def cave(x, y):
    rock = 0.4 < y < 0.74 and abs(x - 0.5) < 0.24 + (y - 0.4) * 0.2 and math.hypot(x - 0.5, (y - 0.74) * 0.8) < 0.3
    hole = math.hypot(x - 0.5, (y - 0.74) * 1.1) < 0.15
    return rock and not hole


def stalks(x, y):
    for cx in (0.36, 0.5, 0.64):
        if abs(x - cx) < 0.025 and 0.4 < y < 0.74:
            return True
        if math.hypot(x - cx, y - 0.36) < 0.06:
            return True
    return False


def crate(x, y, mark):
    box = 0.28 < x < 0.72 and 0.3 < y < 0.72
    rim = box and (x < 0.32 or x > 0.68 or y < 0.34 or y > 0.68)
    return rim or (box and mark(x, y))


def star(x, y):
    a = math.atan2(y - 0.51, x - 0.5) + math.pi / 2
    d = math.hypot(x - 0.5, y - 0.51)
    return d < 0.07 + 0.07 * abs(math.cos(a * 2.5))


def tank(x, y):
    hull = 0.3 < x < 0.7 and 0.52 < y < 0.62
    turret = math.hypot(x - 0.48, y - 0.48) < 0.07
    barrel = 0.5 < x < 0.7 and abs(y - 0.46) < 0.02
    return hull or turret or barrel


def lamp(x, y):
    bowl = ((x - 0.47) / 0.16) ** 2 + ((y - 0.56) / 0.07) ** 2 < 1
    spout = 0.58 < x < 0.68 and abs(y - 0.52 + (x - 0.58) * 0.5) < 0.02
    flame = ((x - 0.47) / 0.04) ** 2 + ((y - 0.43) / 0.07) ** 2 < 1
    return bowl or spout or flame


def truck(x, y):
    cargo = 0.24 < x < 0.56 and 0.38 < y < 0.62
    cab = 0.58 < x < 0.76 and 0.46 < y < 0.62 and not (0.62 < x < 0.72 and 0.49 < y < 0.54)
    wheels = any(math.hypot(x - cx, y - 0.66) < 0.06 for cx in (0.34, 0.66))
    return cargo or cab or wheels


def columns(x, y):
    roof = 0.3 <= y < 0.4 and abs(x - 0.5) < 0.26 - (0.4 - y) * 2.4
    beam = 0.4 <= y < 0.44 and abs(x - 0.5) < 0.24
    pillars = 0.44 <= y < 0.66 and abs(x - 0.5) < 0.22 and int((x - 0.28) / 0.073) % 2 == 0
    step = 0.66 <= y < 0.72 and abs(x - 0.5) < 0.26
    return roof or beam or pillars or step


def bolt(x, y):
    return inside_polygon(x, y, [(0.56, 0.24), (0.36, 0.52), (0.49, 0.52), (0.42, 0.76), (0.64, 0.44), (0.51, 0.44)])


def gift(x, y):
    box = 0.3 < x < 0.7 and 0.42 < y < 0.72
    ribbon = abs(x - 0.5) < 0.035 or abs(y - 0.54) < 0.03
    bow = 0.32 < y <= 0.42 and (math.hypot(x - 0.43, y - 0.37) < 0.06 or math.hypot(x - 0.57, y - 0.37) < 0.06)
    return (box and not ribbon) or bow


def building(x, y):
    walls = 0.3 < x < 0.7 and 0.32 < y < 0.74
    windows = 0.3 < x < 0.7 and 0.32 < y < 0.74 and (int((x - 0.3) / 0.08) % 2 == 1) and (int((y - 0.32) / 0.09) % 2 == 1)
    return walls and not windows


def exclamation(x, y):
    return (abs(x - 0.5) < 0.05 and 0.26 < y < 0.58) or math.hypot(x - 0.5, y - 0.68) < 0.055


def dam(x, y):
    # A dam's wall, wider at its foot, with the water let through its spillways.
    wall = 0.3 < y < 0.72 and abs(x - 0.5) < 0.2 + (y - 0.3) * 0.14
    spillways = 0.38 < y < 0.64 and any(abs(x - cx) < 0.025 for cx in (0.4, 0.5, 0.6))
    crest = 0.26 < y <= 0.3 and abs(x - 0.5) < 0.24
    return (wall and not spillways) or crest


def arch(x, y):
    # A tunnel's mouth in the rock.
    rock = 0.3 < y < 0.72 and abs(x - 0.5) < 0.24
    mouth = (0.5 <= y < 0.72 and abs(x - 0.5) < 0.12) or math.hypot(x - 0.5, y - 0.5) < 0.12
    return rock and not mouth


def mine(x, y):
    # A buried mine's dome with its trigger spikes.
    dome = 0.46 < y < 0.62 and math.hypot((x - 0.5) * 0.8, y - 0.62) < 0.16
    spikes = any(abs(x - cx) < 0.022 and 0.36 < y < 0.5 for cx in (0.42, 0.5, 0.58))
    ground = 0.62 <= y < 0.67 and abs(x - 0.5) < 0.24
    return dome or spikes or ground


def plus(x, y):
    return (abs(x - 0.5) < 0.05 and 0.26 < y < 0.54) or (abs(y - 0.4) < 0.05 and 0.36 < x < 0.64)


# Badge name: (plate, colour, picture, whether it keeps a fill slot).
BADGES = {
    "SoldierTokenHandle": (round_plate, (52, 96, 170), soldier, True),
    "NatSoldierTokenHandle": (round_plate, (62, 120, 56), soldier, True),
    "ExpertTokenHandle": (round_plate, (214, 120, 40), expert, True),
    "HeadquarterTokenHandle": (square_plate, (46, 92, 168), headquarters, True),
    "InfrastructureTokenHandle": (square_plate, (112, 118, 130), bolt, True),
    "LampDepotTokenHandle": (square_plate, (180, 140, 40), lambda x, y: crate(x, y, lamp), True),
    "SpecialistDepotTokenHandle": (square_plate, (150, 84, 150), lambda x, y: crate(x, y, star), True),
    "TankDepotTokenHandle": (square_plate, (84, 104, 60), lambda x, y: crate(x, y, tank), True),
    "ConvoyTokenHandle": (round_plate, (50, 132, 142), truck, True),
    "FortTokenHandle": (square_plate, (140, 106, 70), tower, True),
    "RebelBaseTokenHandle": (pointed_plate, (178, 46, 42), tent, True),
    "CaveTokenHandle": (pointed_plate, (104, 80, 66), cave, True),
    "OpiumFieldTokenHandle": (pointed_plate, (140, 56, 120), stalks, True),
    "VIPTokenHandle": (square_plate, (96, 104, 150), columns, True),
    "HQBubbleHandle": (pin_plate, (210, 160, 50), plus, False),
    "DecisionTokenHandle": (diamond_plate, (232, 148, 36), exclamation, False),
    "GenericBuildingHandle": (square_plate, (86, 130, 180), building, True),
    "GiftTokenHandle": (round_plate, (196, 70, 96), gift, True),
}


def marker(plate, colour, picture, size, slot, mark=PALE):
    """A pixel function of a size x size marker: shadow, outline, lit plate, picture and the fill slot."""
    edge = 2.2 / size
    shadow_shift = 2.5 / size

    def sample(u, v):
        inside = plate(u, v)
        if inside < 0:
            if plate(u - shadow_shift, v - shadow_shift * 1.4) >= 0:
                return (0, 0, 0, SHADOW_ALPHA)
            return (0, 0, 0, 0)
        if inside < edge:
            return OUTLINE + (255,)
        if slot and 0.78 < v < 0.86 and abs(u - 0.5) < 0.215:
            return OUTLINE + (255,) if abs(u - 0.5) > 0.195 or v < 0.795 or v > 0.845 else PALE + (255,)
        if picture(u, v):
            return mark + (255,)
        lit = 1.18 if v < 0.5 else 1.0
        return tuple(min(255, int(c * lit)) for c in colour) + (255,)

    def pixel(x, y):
        total = [0, 0, 0, 0]
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                r, g, b, a = sample((x + (sx + 0.5) / SAMPLES) / size, (y + (sy + 0.5) / SAMPLES) / size)
                total[0] += r * a
                total[1] += g * a
                total[2] += b * a
                total[3] += a
        n = SAMPLES * SAMPLES
        if total[3] == 0:
            return (0, 0, 0, 0)
        return (total[0] // total[3], total[1] // total[3], total[2] // total[3], total[3] // n)

    return pixel


# The pictures of the pieces drawn on the map itself (the phone's map, and under the desktop's badges when zoomed
# in): plate, colour, picture and the picture's colour, as their badges show them. The decision marker tints itself
# (white to orange to red as its deadline nears), so it is pale with a dark mark.
PIECES = {
    "Headquarter": ("HeadquarterTokenHandle", PALE),
    "IntSoldier": ("SoldierTokenHandle", PALE),
    "NatSoldier": ("NatSoldierTokenHandle", PALE),
    "Bubble": ("HQBubbleHandle", PALE),
    "Expert": ("ExpertTokenHandle", PALE),
    "Archaeologist": ((round_plate, (150, 100, 50), expert), PALE),
    "FieldOperative": ((round_plate, (196, 56, 52), expert), PALE),
    "Fort": ("FortTokenHandle", PALE),
    "RebelBase": ("RebelBaseTokenHandle", PALE),
    "CaveToken": ("CaveTokenHandle", PALE),
    "OpiumField": ("OpiumFieldTokenHandle", PALE),
    "LampDepot": ("LampDepotTokenHandle", PALE),
    "SpecialistDepot": ("SpecialistDepotTokenHandle", PALE),
    "TankDepot": ("TankDepotTokenHandle", PALE),
    "VIP": ("VIPTokenHandle", PALE),
    "GiftToken": ("GiftTokenHandle", PALE),
    "Convoy": ("ConvoyTokenHandle", PALE),
    "GenericBuildingToken": ("GenericBuildingHandle", PALE),
    "DecisionToken": ((diamond_plate, (236, 232, 220), exclamation), OUTLINE),
    "GenericLIP": ("InfrastructureTokenHandle", PALE),
    "Dam": ((square_plate, (48, 112, 170), dam), PALE),
}

# The other player's bases and sites that no piece above shows, as the multiplayer map draws them.
MINIMAP = {
    "ExpertFort": (square_plate, (140, 106, 70), expert),
    "Stronghold": (pointed_plate, (120, 30, 30), tower),
    "Mines": (pointed_plate, (178, 46, 42), mine),
    "Tunnel": (pointed_plate, (160, 82, 45), arch),
    "CaveOccupied": (pointed_plate, (178, 46, 42), cave),
}


def main():
    for folder in sys.argv[1:] or ["data"]:
        handles = Path(folder) / "sprites" / "handles"
        for name, (plate, colour, picture, slot) in BADGES.items():
            png(handles / f"{name}.png", BADGE, marker(plate, colour, picture, BADGE, slot))
        tokens = Path(folder) / "sprites" / "tokens"
        for name, (look, mark) in PIECES.items():
            plate, colour, picture = BADGES[look][:3] if isinstance(look, str) else look
            png(tokens / f"{name}.png", PIECE, marker(plate, colour, picture, PIECE, False, mark))
        minimap = Path(folder) / "sprites" / "minimap"
        for name, (plate, colour, picture) in MINIMAP.items():
            png(minimap / f"{name}.png", PIECE, marker(plate, colour, picture, PIECE, False))


if __name__ == "__main__":
    main()
