#!/usr/bin/env python3
"""Draws the pictures of the game's event dialogs and decisions: a backdrop of sky and land in the mood of the
news (day, dusk, night, smoke, desert, hills, green fields, water), and in its middle a dark medallion ringed in
the picture's accent colour holding a white glyph drawn from one of the hand-written SVG sources in content/.
The list of pictures is content/events/pictures.txt (name, scene, glyph, accent).

Usage: tools/sprites/event_pictures.py [data folder] [content folder]   (defaults: data, content)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from hud_icons import draw  # noqa: E402
from token_placeholders import pngwh  # noqa: E402

WIDTH, HEIGHT = 320, 160  # 2:1 suits both the dialogs' wide band and the decisions' taller box
GLYPH = 76  # the glyph's side in pixels
RING = 56  # the medallion's outer radius

# Sky at the top, sky at the horizon, near land, far land, and the horizon's height (a fraction from the top).
SCENES = {
    "day": ((86, 150, 214), (190, 220, 240), (96, 140, 70), (130, 160, 100), 0.62),
    "dusk": ((60, 50, 110), (236, 150, 90), (70, 60, 60), (110, 80, 70), 0.64),
    "night": ((12, 16, 40), (40, 50, 90), (24, 30, 36), (40, 46, 56), 0.66),
    "smoke": ((70, 64, 60), (150, 110, 80), (60, 50, 44), (90, 74, 60), 0.64),
    "desert": ((110, 170, 220), (236, 220, 180), (200, 160, 100), (220, 190, 130), 0.60),
    "hills": ((100, 150, 200), (200, 216, 226), (110, 100, 80), (140, 130, 100), 0.56),
    "green": ((110, 170, 220), (210, 230, 230), (70, 130, 60), (110, 160, 80), 0.58),
    "water": ((96, 160, 220), (200, 226, 240), (40, 100, 150), (70, 130, 170), 0.60),
}


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def backdrop(scene, x, y, width=WIDTH, height=HEIGHT):
    top, horizon, near, far, level = SCENES[scene]
    u, v = x / width, y / height
    # Two rows of rolling land; the far row is lighter, the near one dips lower.
    far_edge = level - 0.06 * math.sin(u * 7.0 + 1.3) - 0.04 * math.sin(u * 13.0)
    near_edge = level + 0.12 - 0.05 * math.sin(u * 5.0 + 0.4)
    if v >= near_edge:
        return mix(near, (0, 0, 0), min(0.35, (v - near_edge) * 0.8))
    if v >= far_edge:
        return far
    return mix(top, horizon, v / max(far_edge, 0.01))


def accent_of(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def picture(scene, glyph, accent, width=WIDTH, height=HEIGHT, glyph_side=GLYPH, ring_radius=RING):
    """The pixel function of one picture; the glyph is glyph_side pixels square, drawn in the middle."""
    cx, cy = width / 2, height / 2
    left, top = int(cx - glyph_side / 2), int(cy - glyph_side / 2)

    def pixel(x, y):
        colour = backdrop(scene, x, y, width, height)
        distance = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        # A soft shadow, the accent ring, then the dark face that the glyph stands on.
        if distance < ring_radius + 4:
            colour = mix(colour, (0, 0, 0), 0.35 * max(0.0, min(1.0, ring_radius + 4 - distance)))
        ring = max(0.0, min(1.0, ring_radius - distance + 0.5))
        colour = mix(colour, accent, ring)
        face = max(0.0, min(1.0, ring_radius - 5 - distance + 0.5))
        colour = mix(colour, (28, 32, 40), face)
        gx, gy = x - left, y - top
        if 0 <= gx < glyph_side and 0 <= gy < glyph_side:
            colour = mix(colour, mix((255, 255, 255), accent, 0.15), glyph[gy][gx])
        return tuple(int(math.floor(c + 0.5)) for c in colour) + (255,)

    return pixel


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    content = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(__file__).resolve().parents[2] / "content"
    glyphs = {}
    for line in (content / "events" / "pictures.txt").read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, scene, glyph, accent = line.split()
        if glyph not in glyphs:
            glyphs[glyph] = draw(content / (glyph + ".svg"), GLYPH)[2]
        pngwh(data / (name + ".png"), WIDTH, HEIGHT, picture(scene, glyphs[glyph], accent_of(accent)))


if __name__ == "__main__":
    main()
