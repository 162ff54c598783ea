#!/usr/bin/env python3
"""Draws the placeholder sprites of map tokens that have no art yet: flat shapes in the token's colours.

Usage: tools/sprites/token_placeholders.py [data folder ...]   (default: data)
The output is the same bytes on every run, so committed PNG files can be compared with a fresh run.
"""
import struct
import sys
import zlib
from pathlib import Path


def png(path, size, pixel):
    """Writes a size x size RGBA image; pixel(x, y) answers (r, g, b, a), y from the top."""
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows += bytes(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    data += chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def bubble(x, y, size=48):
    """A speech bubble: a pale disc with a dark ring and a small flag in the middle."""
    c = (size - 1) / 2
    d2 = (x - c) ** 2 + (y - c) ** 2
    r = size / 2 - 1
    if d2 > r * r:
        return (0, 0, 0, 0)
    if d2 > (r - 4) ** 2:
        return (40, 52, 44, 255)
    if 18 <= x <= 20 and 12 <= y <= 36:
        return (40, 52, 44, 255)
    if 21 <= x <= 32 and 12 <= y <= 21:
        return (200, 60, 50, 255)
    return (240, 236, 214, 255)


def soldier(colour):
    """A unit badge: a disc in the party's colour with a dark ring and a pale standing figure."""

    def pixel(x, y, size=48):
        c = (size - 1) / 2
        d2 = (x - c) ** 2 + (y - c) ** 2
        r = size / 2 - 1
        if d2 > r * r:
            return (0, 0, 0, 0)
        if d2 > (r - 3) ** 2:
            return (30, 34, 40, 255)
        head = (x - c) ** 2 + (y - 15) ** 2 <= 5 ** 2
        body = 17 <= x <= 30 and 21 <= y <= 33
        legs = (17 <= x <= 21 or 26 <= x <= 30) and 34 <= y <= 39
        if head or body or legs:
            return (236, 232, 220, 255)
        return colour + (255,)

    return pixel


def main():
    folders = sys.argv[1:] or ["data"]
    for folder in folders:
        tokens = Path(folder) / "sprites" / "tokens"
        png(tokens / "Bubble.png", 48, bubble)
        png(tokens / "IntSoldier.png", 48, soldier((52, 96, 170)))
        png(tokens / "NatSoldier.png", 48, soldier((70, 120, 60)))


if __name__ == "__main__":
    main()
