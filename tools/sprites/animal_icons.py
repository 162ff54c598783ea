#!/usr/bin/env python3
"""Draws the avatar animals two players pick to stand for them in a match: one round badge per animal, the
animal's face drawn from a few parts (head, ears or horns, muzzle, eyes, nose and the markings that tell it
apart), in its own colours on a ring of the animal's accent. They land in data/PC/AnimalIcons/ as
Multiplayer_<animal>.png, the names the game's animal table gives.

Usage: tools/sprites/animal_icons.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import pngwh  # noqa: E402

SIZE = 128

# name: head colour, muzzle colour, ring colour, ears, markings
ANIMALS = [
    ("bat", (70, 60, 80), (110, 95, 120), (150, 120, 200), "bat", "fangs"),
    ("beaver", (140, 90, 50), (200, 160, 120), (90, 150, 200), "round", "teeth"),
    ("cat", (230, 150, 60), (250, 230, 200), (240, 200, 90), "point", "whiskers"),
    ("elephant", (150, 150, 160), (170, 170, 180), (110, 180, 220), "wide", "trunk"),
    ("hedgehog", (120, 90, 60), (230, 200, 170), (200, 140, 80), "spines", "none"),
    ("hippo", (160, 120, 160), (200, 160, 190), (100, 170, 200), "small", "nostrils"),
    ("kangaroo", (190, 130, 80), (230, 190, 150), (220, 120, 60), "long", "none"),
    ("lion", (220, 170, 70), (245, 220, 170), (200, 80, 40), "round", "mane"),
    ("lobster", (210, 60, 50), (240, 110, 90), (60, 140, 200), "antennae", "claws"),
    ("meercat", (200, 160, 110), (235, 210, 170), (220, 180, 80), "small", "mask"),
    ("panda", (245, 245, 245), (255, 255, 255), (80, 160, 90), "black", "patches"),
    ("pig", (240, 170, 180), (250, 200, 205), (200, 100, 140), "point", "snout"),
    ("rhino", (130, 130, 130), (165, 165, 165), (190, 150, 90), "small", "horn"),
    ("seal", (110, 120, 130), (160, 170, 180), (70, 130, 200), "none", "whiskers"),
    ("sheep", (245, 240, 225), (60, 55, 55), (140, 190, 90), "wool", "none"),
    ("skunk", (40, 40, 45), (70, 70, 75), (170, 110, 190), "round", "stripe"),
    ("sloth", (150, 120, 90), (220, 200, 170), (120, 170, 90), "none", "mask"),
    ("spider", (50, 40, 40), (80, 65, 60), (170, 60, 60), "legs", "eyes"),
    ("tiger", (235, 140, 40), (250, 235, 215), (230, 90, 40), "round", "stripes"),
    ("unicorn", (250, 245, 255), (255, 230, 245), (230, 140, 220), "point", "horn_gold"),
    ("wolf", (130, 135, 145), (215, 215, 220), (90, 110, 170), "point", "none"),
    ("anteater", (150, 120, 90), (120, 95, 70), (190, 140, 90), "small", "long_snout"),
    ("bee", (245, 200, 40), (250, 215, 80), (240, 170, 30), "antennae", "stripes_dark"),
    ("goat", (225, 215, 195), (240, 235, 220), (150, 170, 110), "long", "horns"),
    ("honeybadger", (60, 55, 50), (240, 240, 235), (200, 160, 60), "small", "cap"),
    ("monkey", (140, 95, 60), (230, 190, 150), (210, 140, 60), "side", "none"),
    ("mouse", (170, 170, 175), (230, 200, 205), (200, 150, 170), "big_round", "whiskers"),
    ("newt", (240, 140, 50), (250, 180, 90), (90, 180, 110), "none", "spots"),
    ("pelican", (245, 245, 240), (245, 190, 70), (80, 160, 210), "none", "beak"),
    ("racoon", (140, 140, 145), (220, 220, 225), (110, 120, 150), "point", "mask"),
    ("shark", (110, 140, 170), (225, 235, 240), (50, 110, 180), "fin", "teeth"),
]

DARK = (30, 28, 32)
WHITE = (250, 250, 250)


def ellipse(cx, cy, rx, ry):
    """Coverage of an ellipse, softened over about a pixel at its rim."""

    def cover(x, y):
        dx, dy = (x - cx) / rx, (y - cy) / ry
        d = (math.sqrt(dx * dx + dy * dy) - 1.0) * min(rx, ry)
        return max(0.0, min(1.0, 0.5 - d))

    return cover


def triangle(a, b, c):
    """Coverage of a triangle, softened over a pixel at its edges."""

    def edge(p, q, x, y):
        ex, ey = q[0] - p[0], q[1] - p[1]
        length = math.hypot(ex, ey)
        return ((x - p[0]) * ey - (y - p[1]) * ex) / length

    sign = 1.0 if edge(a, b, c[0], c[1]) > 0 else -1.0

    def cover(x, y):
        d = min(sign * edge(a, b, x, y), sign * edge(b, c, x, y), sign * edge(c, a, x, y))
        return max(0.0, min(1.0, 0.5 + d))

    return cover


def band(x0, y0, x1, y1, width):
    """Coverage of a straight stroke of that width from (x0, y0) to (x1, y1)."""

    def cover(x, y):
        vx, vy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy)))
        d = math.hypot(x - (x0 + t * vx), y - (y0 + t * vy)) - width / 2
        return max(0.0, min(1.0, 0.5 - d))

    return cover


def mirrored(make, *args):
    """The part and its twin across the face's middle: make(x offset sign) for each side."""
    left, right = make(-1, *args), make(1, *args)
    return lambda x, y: max(left(x, y), right(x, y))


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


def ears(kind, head):
    """The parts behind the head, drawn before it, and the parts over it, drawn after."""
    c = SIZE / 2
    inner = shade(head, 0.8)
    behind, over = [], []
    if kind == "point":
        behind.append((mirrored(lambda s: triangle((c + s * 16, 44), (c + s * 40, 30), (c + s * 40, 14))), head))
    elif kind == "round":
        behind.append((mirrored(lambda s: ellipse(c + s * 30, 40, 13, 13)), head))
        over.append((mirrored(lambda s: ellipse(c + s * 30, 40, 7, 7)), inner))
    elif kind == "black":
        behind.append((mirrored(lambda s: ellipse(c + s * 29, 38, 13, 13)), DARK))
    elif kind == "small":
        behind.append((mirrored(lambda s: ellipse(c + s * 27, 42, 8, 8)), head))
    elif kind == "big_round":
        behind.append((mirrored(lambda s: ellipse(c + s * 32, 36, 19, 19)), head))
        behind.append((mirrored(lambda s: ellipse(c + s * 32, 36, 12, 12)), (235, 180, 190)))
    elif kind == "long":
        behind.append((mirrored(lambda s: ellipse(c + s * 22, 24, 8, 22)), head))
        behind.append((mirrored(lambda s: ellipse(c + s * 22, 26, 4, 15)), inner))
    elif kind == "wide":
        behind.append((mirrored(lambda s: ellipse(c + s * 36, 60, 20, 26)), shade(head, 0.9)))
    elif kind == "bat":
        behind.append((mirrored(lambda s: triangle((c + s * 10, 46), (c + s * 42, 46), (c + s * 36, 12))), head))
        over.append((mirrored(lambda s: triangle((c + s * 18, 44), (c + s * 36, 44), (c + s * 33, 22))), inner))
    elif kind == "spines":
        for angle in range(-80, 81, 20):
            a = math.radians(angle)
            tip = (c + 48 * math.sin(a), 66 - 48 * math.cos(a))
            behind.append((triangle((c + 22 * math.sin(a - 0.3), 66 - 22 * math.cos(a - 0.3)),
                                    (c + 22 * math.sin(a + 0.3), 66 - 22 * math.cos(a + 0.3)), tip),
                           (175, 145, 110)))
    elif kind == "antennae":
        behind.append((mirrored(lambda s: band(c + s * 8, 40, c + s * 26, 14, 3)), DARK))
        behind.append((mirrored(lambda s: ellipse(c + s * 26, 14, 4, 4)), DARK))
    elif kind == "wool":
        for angle in range(0, 360, 30):
            a = math.radians(angle)
            behind.append((ellipse(c + 30 * math.cos(a), 64 + 28 * math.sin(a), 13, 13), head))
    elif kind == "legs":
        for s in (-1, 1):
            for k in range(4):
                y0 = 56 + k * 8
                behind.append((band(c + s * 20, y0, c + s * 50, y0 - 18 + k * 12, 3), DARK))
    elif kind == "side":
        behind.append((mirrored(lambda s: ellipse(c + s * 34, 64, 10, 12)), head))
        over.append((mirrored(lambda s: ellipse(c + s * 34, 64, 6, 7)), (230, 190, 150)))
    elif kind == "fin":
        behind.append((triangle((c - 14, 40), (c + 14, 40), (c + 6, 10)), shade(head, 0.85)))
    return behind, over


def markings(kind, head, muzzle):
    """The parts that tell the animal apart, drawn over the face: (coverage, colour) in drawing order."""
    c = SIZE / 2
    parts = []
    if kind == "stripes":
        for s in (-1, 1):
            for k in range(3):
                parts.append((band(c + s * (36 - k * 3), 48 + k * 10, c + s * (24 - k * 2), 52 + k * 10, 3), DARK))
        parts.append((band(c, 40, c, 50, 3), DARK))
    elif kind == "stripes_dark":
        for k in range(2):
            parts.append((band(c - 30, 70 + k * 10, c + 30, 70 + k * 10, 5), DARK))
    elif kind == "stripe":
        parts.append((ellipse(c, 50, 5, 16), WHITE))
    elif kind == "mask":
        parts.append((mirrored(lambda s: ellipse(c + s * 14, 60, 10, 7)), DARK))
    elif kind == "patches":
        parts.append((mirrored(lambda s: ellipse(c + s * 14, 60, 8, 10)), DARK))
    elif kind == "cap":
        parts.append((ellipse(c, 46, 30, 14), (235, 235, 230)))
    elif kind == "spots":
        for dx, dy in ((-18, 50), (20, 54), (-8, 82), (16, 80)):
            parts.append((ellipse(c + dx, dy, 4, 4), DARK))
    elif kind == "horn_gold":
        parts.append((triangle((c - 6, 46), (c + 6, 46), (c, 16)), (240, 200, 80)))
    elif kind == "horns":
        parts.append((mirrored(lambda s: band(c + s * 10, 44, c + s * 22, 26, 6)), (150, 130, 110)))
    return parts


def face(name, head, muzzle, ring, ear_kind, marking):
    """The badge's pixel function for one animal."""
    c = SIZE / 2
    behind, over = ears(ear_kind, head)
    layers = [(ellipse(c, c, 62, 62), ring), (ellipse(c, c, 56, 56), shade(ring, 0.45))]
    layers += behind
    if marking == "mane":
        for angle in range(0, 360, 24):
            a = math.radians(angle)
            layers.append((ellipse(c + 32 * math.cos(a), 66 + 32 * math.sin(a), 14, 14), (180, 110, 40)))
    head_shape = ellipse(c, 66, 34, 32) if ear_kind not in ("fin", "none") else ellipse(c, 66, 36, 34)
    layers.append((head_shape, head))
    layers += over
    layers += markings(marking, head, muzzle)
    # The muzzle and what grows from it.
    if marking == "trunk":
        layers.append((band(c, 74, c, 104, 12), shade(head, 0.95)))
    elif marking == "long_snout":
        layers.append((band(c, 74, c + 4, 108, 10), muzzle))
    elif marking == "beak":
        layers.append((triangle((c - 14, 74), (c + 14, 74), (c, 112)), muzzle))
    elif marking == "snout":
        layers.append((ellipse(c, 80, 14, 10), shade(head, 0.85)))
        layers.append((mirrored(lambda s: ellipse(c + s * 5, 80, 3, 4)), DARK))
    else:
        layers.append((ellipse(c, 80, 17, 12), muzzle))
    # The eyes: spiders have many.
    if marking == "eyes":
        for dx, dy, r in ((-12, 56, 5), (12, 56, 5), (-22, 50, 3), (22, 50, 3), (-6, 46, 3), (6, 46, 3)):
            layers.append((ellipse(c + dx, dy, r, r), (200, 40, 40)))
    else:
        layers.append((mirrored(lambda s: ellipse(c + s * 13, 60, 4.5, 5)), DARK))
        layers.append((mirrored(lambda s: ellipse(c + s * 12, 58.5, 1.5, 1.5)), WHITE))
    if marking not in ("beak", "trunk", "long_snout", "snout"):
        layers.append((ellipse(c, 75, 5, 3.5), DARK))
    if marking == "horn":
        layers.append((triangle((c - 8, 76), (c + 8, 76), (c + 2, 48)), (225, 220, 205)))
    if marking == "whiskers":
        for dy in (-2, 3):
            layers.append((mirrored(lambda s, dy=dy: band(c + s * 12, 80 + dy, c + s * 34, 76 + 2 * dy, 1.5)), DARK))
    elif marking == "teeth":
        layers.append((ellipse(c, 90, 6, 4), WHITE))
    elif marking == "fangs":
        layers.append((mirrored(lambda s: triangle((c + s * 3, 86), (c + s * 8, 86), (c + s * 5, 93))), WHITE))
    elif marking == "nostrils":
        layers.append((mirrored(lambda s: ellipse(c + s * 7, 82, 2.5, 2)), DARK))
    elif marking == "claws":
        layers.append((mirrored(lambda s: ellipse(c + s * 44, 96, 12, 9)), shade(head, 0.9)))
    disc = ellipse(c, c, 62, 62)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        r, g, b = 0.0, 0.0, 0.0
        for cover, colour in layers:
            k = cover(px, py)
            if k > 0.0:
                r, g, b = r + (colour[0] - r) * k, g + (colour[1] - g) * k, b + (colour[2] - b) * k
        return (int(r + 0.5), int(g + 0.5), int(b + 0.5), int(255 * disc(px, py) + 0.5))

    return pixel


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    for name, head, muzzle, ring, ear_kind, marking in ANIMALS:
        pngwh(data / "PC" / "AnimalIcons" / ("Multiplayer_" + name + ".png"), SIZE, SIZE,
              face(name, head, muzzle, ring, ear_kind, marking))


if __name__ == "__main__":
    main()
