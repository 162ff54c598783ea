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


def main():
    folders = sys.argv[1:] or ["data"]
    for folder in folders:
        tokens = Path(folder) / "sprites" / "tokens"
        png(tokens / "Bubble.png", 48, bubble)


if __name__ == "__main__":
    main()
