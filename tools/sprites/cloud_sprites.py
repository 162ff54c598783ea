#!/usr/bin/env python3
"""Draws the pictures of the map's clouds and of the land beyond its border:
- "clouds/cloud_quart_01" to "_07": the phone map's drifting clouds, white puffs made of a few overlapping soft
  discs, each a different shape, fading at their rims;
- "clouds/hinterland_clouds": the cloud frame over the map's edges: puffs of cloud, clear at v = 0 (over the map),
  a thin haze at 0.2 (the map's edge), thickest halfway out and thinning away to nothing at the outer rim and at
  both ends across, so the frame never ends in a hard edge where the camera sees past it;
- "clouds/cloud_layer": the desktop map's cloud layer, a seamless tile of soft cloud cover whose alpha the
  layer's shader cuts by its softness;
- "maps/hinterland_land": the land around the region, a seamless tile of muted fields, scrub and bare hills.

Usage: tools/sprites/cloud_sprites.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import math
import random
import sys
from pathlib import Path

from token_placeholders import pngwh


def tile_noise(size, cells, seed):
    """Smooth value noise on a size x size tile that wraps, with `cells` lattice cells across."""
    rand = random.Random(seed)
    lattice = [[rand.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx, fy = x * cells / size, y * cells / size
        x0, y0 = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = fx - x0, fy - y0
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a = lattice[y0 % cells][x0 % cells]
        b = lattice[y0 % cells][(x0 + 1) % cells]
        c = lattice[(y0 + 1) % cells][x0 % cells]
        d = lattice[(y0 + 1) % cells][(x0 + 1) % cells]
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty

    return at


def fractal(size, seed, octaves):
    layers = [tile_noise(size, 4 << k, seed + k) for k in range(octaves)]

    def at(x, y):
        total, weight, w = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer(x, y) * w
            weight += w
            w *= 0.5
        return total / weight

    return at


def puff(seed, width, height):
    rand = random.Random(seed)
    discs = []
    for _ in range(5 + seed % 3):
        r = rand.uniform(0.22, 0.34) * height
        cx = rand.uniform(r + 2, width - r - 2)
        cy = rand.uniform(r + 2, height - r - 2)
        discs.append((cx, cy, r))

    def pixel(x, y):
        cover = 0.0
        for cx, cy, r in discs:
            d = math.hypot(x - cx, y - cy) / r
            if d < 1:
                cover = max(cover, 1 - d * d)
        shade = int(232 + 20 * cover)
        return (shade, shade, min(255, shade + 3), int(255 * min(1.0, cover * 1.6) * 0.85))

    return pixel


def frame_clouds(width, height):
    noise = fractal(width, 71, 5)

    def pixel(x, y):
        v = 1 - y / (height - 1)  # rows are given from the top: the top row is the outer rim
        n = noise(x, (y * width) // height)
        if v <= 0.2:
            a = 0.25 * (v / 0.2) ** 2 * (0.5 + n)
        else:
            t = (v - 0.2) / 0.8
            a = (0.25 * (1 - t) + 0.75 * math.sin(math.pi * t)) * (0.35 + 1.3 * n)
        # The bands fade out at both ends across, so where one ends past the corners it leaves no edge.
        u = x / (width - 1)
        a *= min(1.0, u / 0.1, (1 - u) / 0.1)
        shade = int(228 + 24 * n)
        return (shade, shade, min(255, shade + 4), int(255 * max(0.0, min(1.0, a))))

    return pixel


def cloud_layer(size):
    noise = fractal(size, 19, 5)

    def pixel(x, y):
        n = noise(x, y)
        cover = max(0.0, min(1.0, (n - 0.3) / 0.4))
        shade = int(226 + 28 * cover)
        return (shade, shade, min(255, shade + 4), int(255 * cover))

    return pixel


def land(size):
    ground = fractal(size, 5, 5)
    fields = tile_noise(size, 32, 11)

    def pixel(x, y):
        g = ground(x, y)
        f = fields(x, y)
        dry = (168, 152, 112)
        scrub = (124, 136, 88)
        hill = (150, 128, 100)
        t = max(0.0, min(1.0, (g - 0.35) / 0.3))
        base = [dry[i] * (1 - t) + scrub[i] * t for i in range(3)]
        if g > 0.62:
            h = min(1.0, (g - 0.62) / 0.2)
            base = [base[i] * (1 - h) + hill[i] * h for i in range(3)]
        if f > 0.72:
            base = [base[i] * 0.9 + (110, 140, 76)[i] * 0.1 for i in range(3)]
        return (int(base[0]), int(base[1]), int(base[2]), 255)

    return pixel


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    for k in range(1, 8):
        name = "cloud_quart_{0:02d}".format(k)
        pngwh(data / "clouds" / (name + ".png"), 96, 64, puff(k, 96, 64))
        (data / "clouds" / (name + ".json")).write_text('{ "pixelsPerUnit": 1.2 }\n')
    pngwh(data / "clouds" / "hinterland_clouds.png", 256, 256, frame_clouds(256, 256))
    pngwh(data / "clouds" / "cloud_layer.png", 128, 128, cloud_layer(128))
    pngwh(data / "maps" / "hinterland_land.png", 384, 384, land(384))


if __name__ == "__main__":
    main()
