#!/usr/bin/env python3
"""Draws the placeholder sprites of map tokens that have no art yet: flat shapes in the token's colours (the
markers of the standing pieces are drawn by map_markers.py).

Usage: tools/sprites/token_placeholders.py [data folder ...]   (default: data)
The output is the same bytes on every run, so committed PNG files can be compared with a fresh run.
"""
import math
import struct
import sys
import zlib
from pathlib import Path


def png(path, size, pixel):
    """Writes a size x size RGBA image; pixel(x, y) answers (r, g, b, a), y from the top."""
    pngwh(path, size, size, pixel)


def pngwh(path, width, height, pixel):
    """Writes a width x height RGBA image; pixel(x, y) answers (r, g, b, a), y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    data += chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def inside_polygon(x, y, points):
    """Whether the point lies inside the polygon (even-odd rule)."""
    hit = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def aid_builder(x, y):
    # A blue tent with a white cross.
    if abs(x - 0.5) < 0.07 and 0.35 < y < 0.75 or abs(y - 0.55) < 0.07 and 0.3 < x < 0.7:
        return (245, 245, 245, 255)
    if y < 0.85 - abs(x - 0.5) * 1.4 and y > 0.12:
        return (40, 110, 190, 255)
    return None


def drone(x, y):
    # Four rotors around a dark body.
    for cx, cy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
        if math.hypot(x - cx, y - cy) < 0.14:
            return (120, 130, 140, 255)
    if abs(x - y) < 0.06 or abs(x + y - 1) < 0.06:
        return (60, 65, 70, 255)
    if math.hypot(x - 0.5, y - 0.5) < 0.12:
        return (40, 45, 50, 255)
    return None


def helicopter(x, y):
    # A long rotor over an olive body with a tail.
    if abs(y - 0.78) < 0.035 and 0.08 < x < 0.92:
        return (50, 50, 50, 255)
    if ((x - 0.45) / 0.25) ** 2 + ((y - 0.5) / 0.17) ** 2 < 1:
        return (95, 110, 60, 255)
    if 0.65 < x < 0.92 and abs(y - 0.52) < 0.04:
        return (95, 110, 60, 255)
    return None


def jet(x, y):
    # A grey arrowhead pointing up.
    if 0.1 < y < 0.92 and abs(x - 0.5) < (0.92 - y) * 0.45:
        return (150, 155, 160, 255)
    return None


def fort(x, y):
    # A sand-coloured tower with battlements.
    if 0.25 < x < 0.75 and 0.15 < y < 0.7:
        return (170, 150, 100, 255)
    if 0.2 < x < 0.8 and 0.7 <= y < 0.85 and int((x - 0.2) / 0.12) % 2 == 0:
        return (170, 150, 100, 255)
    return None


def sentry_gun(x, y):
    # A dark turret with a barrel to the right.
    if math.hypot(x - 0.42, y - 0.42) < 0.22:
        return (70, 80, 85, 255)
    if 0.5 < x < 0.9 and abs(y - 0.5) < 0.05:
        return (40, 45, 50, 255)
    return None


def ping(x, y):
    # Two rings around a dot.
    d = math.hypot(x - 0.5, y - 0.5)
    if d < 0.08 or abs(d - 0.22) < 0.035 or abs(d - 0.38) < 0.035:
        return (250, 200, 40, 255)
    return None


def ability_token(shape):
    """The dragged picture of an ability: its shape on a pale disc."""
    def drawn(x, y):
        inner = shape(0.15 + x * 0.7, 0.15 + y * 0.7) if 0.0 <= x <= 1.0 else None
        if inner:
            return inner
        if math.hypot(x - 0.5, y - 0.5) < 0.48:
            return (235, 235, 225, 200)
        return None
    return drawn


ABILITY_TOKENS = {"ngo_builder": aid_builder, "drone": drone, "helicopter": helicopter, "fort": fort,
                  "sentrygun": sentry_gun, "airstrike": jet, "ping": ping}


def unit_square(shape, size=64):
    """A shape drawn in the unit square with y up, as a pixel function of a size x size image."""
    return lambda x, y: shape((x + 0.5) / size, 1.0 - (y + 0.5) / size) or (0, 0, 0, 0)


ABILITY_SPRITES = {"DevAidBuilder": aid_builder, "Drone": drone, "Helicopter": helicopter, "Jet": jet}
def footprint(colour):
    """A boot print pointing up (the route's direction once turned): a sole and a heel, in the party's colour."""

    def pixel(x, y, w=16, h=24):
        sole = ((x - 7.5) / 6.0) ** 2 + ((y - 7.0) / 7.0) ** 2 <= 1.0
        heel = ((x - 7.5) / 4.5) ** 2 + ((y - 18.5) / 4.5) ** 2 <= 1.0
        return colour + (220,) if sole or heel else (0, 0, 0, 0)

    return pixel


def migration_arrow(x, y):
    """People on the move: a pale arrow with a dark edge, pointing up (the map turns it toward where they go)."""

    def inside(px, py, inset):
        head = py >= 0.55 - inset * 0.3 and abs(px - 0.5) <= (0.95 - inset * 1.6 - py) * 0.85
        shaft = 0.08 + inset <= py < 0.6 and abs(px - 0.5) <= 0.14 - inset
        return head or shaft

    if not inside(x, y, 0.0):
        return None
    if not inside(x, y, 0.05):
        return (44, 40, 36, 255)
    return (238, 214, 150, 255)


def indicator_ring(colour):
    """A ring around a handle marking it as a drop target of a running drag (or a refused one)."""

    def pixel(x, y, size=32):
        c = (size - 1) / 2
        d = math.sqrt((x - c) ** 2 + (y - c) ** 2)
        if size / 2 - 4 <= d <= size / 2 - 1:
            return colour + (255,)
        return (0, 0, 0, 0)

    return pixel


FOOTPRINT_SPRITES = {"int_soldier": (52, 96, 170), "nat_soldier": (70, 120, 60), "expert": (190, 120, 40)}


def fill_bar(x, y, size=16):
    """The bright bar a handle lays over its pale fill slot, scaled to the token's fill."""
    if 6 <= y <= 9:
        return (120, 200, 110, 255)
    return (0, 0, 0, 0)


INDICATOR_SPRITES = {
    "ApplicableIndicator": (90, 200, 90),
    "InapplicableIndicator": (210, 60, 50),
    "SoldierGlow": (250, 226, 120),
}

def main():
    folders = sys.argv[1:] or ["data"]
    for folder in folders:
        tokens = Path(folder) / "sprites" / "tokens"
        for name, colour in FOOTPRINT_SPRITES.items():
            pngwh(Path(folder) / "sprites" / "footprints" / f"{name}.png", 16, 24, footprint(colour))
        png(tokens / "TokenArrow.png", 48, unit_square(migration_arrow, 48))
        png(Path(folder) / "sprites" / "handles" / "ScreenArrowToken.png", 24, unit_square(migration_arrow, 24))
        png(Path(folder) / "sprites" / "handles" / "HandleFill.png", 16, fill_bar)
        for name, colour in INDICATOR_SPRITES.items():
            png(Path(folder) / "sprites" / "handles" / f"{name}.png", 32, indicator_ring(colour))
        for name, shape in ABILITY_SPRITES.items():
            png(tokens / f"{name}.png", 64, unit_square(shape))
        for name, shape in ABILITY_TOKENS.items():
            png(Path(folder) / "sprites" / "abilities" / f"aa_uitoken_{name}.png", 64, unit_square(ability_token(shape)))


if __name__ == "__main__":
    main()
