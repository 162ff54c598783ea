#!/usr/bin/env python3
"""Placeholder sprites of the ability tokens and aircraft: flat 64x64 shapes, written as PNG under data/sprites.

Run from the repository root: python3 tools/sprites/token_sprites.py
"""
import math
import struct
import zlib
from pathlib import Path

SIZE = 64


def png(pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def draw(inside):
    """inside(x, y) answers an RGBA colour or None, in a unit square with y up."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            x, y = (i + 0.5) / SIZE, 1.0 - (j + 0.5) / SIZE
            row.append(inside(x, y) or (0, 0, 0, 0))
        rows.append(row)
    return rows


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


SPRITES = {"DevAidBuilder": aid_builder, "Drone": drone, "Helicopter": helicopter, "Jet": jet}

if __name__ == "__main__":
    folder = Path("data/sprites/tokens")
    folder.mkdir(parents=True, exist_ok=True)
    for name, shape in SPRITES.items():
        (folder / f"{name}.png").write_bytes(png(draw(shape)))
