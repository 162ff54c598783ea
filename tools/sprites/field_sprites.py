#!/usr/bin/env python3
"""Draws the placeholder pictures of the phone map's farm fields: "field_{tier}_{variation}" for the tiers
basic, standard and advanced and the variations 1 to 5. A field is a rounded patch of furrows seen from
above: bare brown soil with a few shoots at basic, green rows at standard and ripe golden rows with a green
hedge at advanced. The variations turn the furrows and change the patch's shape, so that neighbouring fields
differ.

Usage: tools/sprites/field_sprites.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

from token_placeholders import png

SIZE = 24
TIERS = {
    # soil, row, rim
    "basic": ((150, 112, 74), (120, 150, 72), (112, 82, 54)),
    "standard": ((128, 110, 70), (92, 160, 66), (70, 118, 50)),
    "advanced": ((196, 160, 70), (226, 196, 92), (74, 128, 56)),
}
# Angle of the furrows (degrees) and the patch's half sizes, per variation.
SHAPES = {1: (0, 10.5, 8.5), 2: (90, 8.5, 10.5), 3: (45, 10.0, 10.0), 4: (-30, 10.5, 7.5), 5: (20, 9.0, 9.5)}


def field(tier, variation):
    soil, row, rim = TIERS[tier]
    angle, hx, hy = SHAPES[variation]
    c = (SIZE - 1) / 2
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    rows_every = 4 if tier == "basic" else 3

    def pixel(x, y):
        dx, dy = x - c, y - c
        # a rounded rectangle: superellipse of power 4
        d = (abs(dx) / hx) ** 4 + (abs(dy) / hy) ** 4
        if d > 1.0:
            return (0, 0, 0, 0)
        if d > 0.62:
            return rim + (255,)
        across = dx * -uy + dy * ux
        if int(math.floor(across + 100)) % rows_every == 0:
            if tier == "basic" and int(math.floor(dx * ux + dy * uy + 100)) % 3 != 0:
                return soil + (255,)
            return row + (255,)
        return soil + (255,)

    return pixel


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    for tier in TIERS:
        for variation in SHAPES:
            name = "field_{0}_{1}".format(tier, variation)
            png(data / "sprites" / "fields" / (name + ".png"), SIZE, field(tier, variation))
            (data / "sprites" / "fields" / (name + ".json")).write_text('{ "pixelsPerUnit": 0.6 }\n')


if __name__ == "__main__":
    main()
