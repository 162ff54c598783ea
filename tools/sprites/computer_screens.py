#!/usr/bin/env python3
"""Draws the pictures of the desktop map select's computer screen: one per map from the map's preview (green
phosphor, with a locked twin in dim red behind bars and a padlock), the standby picture shown while no map is
chosen and the bare grid a campaign's minimap is drawn over. They land in data/PC/computer/ as
T_Map_Computer_<Map>.png, T_Map_Computer_<Map>_locked.png, T_Map_Computer_Default.png and
T_Map_Computer_Campaign.png.

Usage: tools/sprites/computer_screens.py [data folder [output data folder]]   (default: data, the same folder)
The output is the same bytes on every run.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import pngwh  # noqa: E402

WIDTH = 384
HEIGHT = 256

# The map's preview sprite and the name of its computer picture (its desktop level without "3d").
MAPS = [
    ("floodplains_preview", "FloodPlains"),
    ("khost_preview", "Khost"),
    ("herat_preview", "Herat"),
    ("badghis_preview", "Badghis"),
    ("nangahar_preview", "Nangahar"),
    ("asadabad_preview", "Asadabad"),
    ("azuredam_preview", "AzureDam"),
    ("opiummap_preview", "Opium"),
    ("blackgold_preview", "BlackGold"),
    ("eruption_preview", "Eruption"),
]

BACKGROUND = (6, 18, 12)


def read_png(path):
    """The pixels of an 8-bit RGBA or RGB PNG without interlacing, as rows of (r, g, b, a) from the top."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos = 8
    idat = b""
    width = height = channels = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        previous = line
    return rows


def lum(pixel):
    r, g, b, a = pixel
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255 * (a / 255)


def padlock(x, y, cx, cy, s):
    """Inside a padlock of height s around (cx, cy): a body and a shackle."""
    bx, by = (x - cx) / s, (y - cy) / s
    if -0.32 < bx < 0.32 and -0.05 < by < 0.45:
        return not (abs(bx) < 0.05 and 0.1 < by < 0.3)
    d = math.hypot(bx, by + 0.05)
    return by < -0.05 and 0.18 < d < 0.28


def screen(preview, locked):
    """The computer picture of one map: its preview, fitted to the screen's height, on the phosphor."""
    ph = len(preview)
    pw = len(preview[0])
    scale = (HEIGHT - 24) / ph
    w = pw * scale
    left = (WIDTH - w) / 2

    def pixel(x, y):
        u = (x - left) / scale
        v = (y - 12) / scale
        base = BACKGROUND
        if 0 <= u < pw and 0 <= v < ph:
            level = lum(preview[int(v)][int(u)])
            if locked:
                base = (int(30 + 120 * level), int(12 + 30 * level), int(12 + 26 * level))
            else:
                base = (int(10 + 60 * level), int(40 + 200 * level), int(24 + 96 * level))
        # The tube's rows, and a faint glow at the middle.
        glow = 1.0 - 0.35 * math.hypot((x - WIDTH / 2) / WIDTH, (y - HEIGHT / 2) / HEIGHT)
        rowlight = 0.82 if y % 3 == 0 else 1.0
        r, g, b = (min(255, int(c * glow * rowlight)) for c in base)
        if locked:
            if (x + y) % 24 < 3:
                r, g, b = r // 2, g // 2, b // 2
            if padlock(x, y, WIDTH / 2, HEIGHT / 2, 110):
                r, g, b = 210, 70, 60
        return (r, g, b, 255)
    return pixel


def standby(x, y, ring=True):
    """The screen with no map chosen: a grid and a ring around the middle, waiting; without the ring, the grid a
    campaign's minimap is drawn over."""
    glow = 1.0 - 0.35 * math.hypot((x - WIDTH / 2) / WIDTH, (y - HEIGHT / 2) / HEIGHT)
    r, g, b = BACKGROUND
    if x % 32 == 0 or y % 32 == 0:
        r, g, b = 14, 48, 30
    d = math.hypot(x - WIDTH / 2, y - HEIGHT / 2)
    if ring and (54 < d < 60 or (d < 60 and (abs(x - WIDTH / 2) < 2 or abs(y - HEIGHT / 2) < 2))):
        r, g, b = 60, 190, 110
    rowlight = 0.82 if y % 3 == 0 else 1.0
    return (int(r * glow * rowlight), int(g * glow * rowlight), int(b * glow * rowlight), 255)


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    out = (Path(sys.argv[2]) if len(sys.argv) > 2 else data) / "PC" / "computer"
    for sprite, name in MAPS:
        preview = read_png(data / f"{sprite}.png")
        pngwh(out / f"T_Map_Computer_{name}.png", WIDTH, HEIGHT, screen(preview, False))
        pngwh(out / f"T_Map_Computer_{name}_locked.png", WIDTH, HEIGHT, screen(preview, True))
    pngwh(out / "T_Map_Computer_Default.png", WIDTH, HEIGHT, standby)
    pngwh(out / "T_Map_Computer_Campaign.png", WIDTH, HEIGHT, lambda x, y: standby(x, y, False))


if __name__ == "__main__":
    main()
