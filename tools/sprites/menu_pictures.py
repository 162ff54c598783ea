#!/usr/bin/env python3
"""Draws the front end's pictures: the advisors' and governors' portraits, the governors' desktop photographs
(each with a locked twin: grey, dimmed, a padlock over the medallion), the advisors' desktop photographs, the home
screen's news flags, the weekly challenges' badges, the desktop tutorials' thumbnails, the game modifiers' badges
and the rings of the players' pins. Each but a ring is a backdrop in the mood of its subject with a ringed medallion
holding a white glyph from a hand-written SVG source in content/, drawn as the event pictures are
(event_pictures.py). The list is content/menus/pictures.txt.

Usage: tools/sprites/menu_pictures.py [data folder] [content folder]   (defaults: data, content)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from event_pictures import accent_of, mix, picture  # noqa: E402
from hud_icons import draw  # noqa: E402
from token_placeholders import pngwh  # noqa: E402

# Width, height, glyph side and medallion radius of each shape.
SHAPES = {
    "portrait": (128, 128, 64, 50),
    "polaroid": (192, 192, 90, 70),
    "photo": (192, 192, 90, 70),
    "flag": (96, 64, 34, 27),
    "badge": (64, 64, 36, 28),
    "thumbnail": (144, 96, 52, 40),
    "ring": (64, 64, 0, 0),
}
PADLOCK = "hud/Padlock"


def locked(scene, glyph, padlock, width, height, side, radius):
    """The locked twin: the picture in grey and dimmed, the padlock drawn over its medallion."""
    base = picture(scene, glyph, (150, 150, 150), width, height, side, radius)
    left, top = int(width / 2 - side / 2), int(height / 2 - side / 2)

    def pixel(x, y):
        r, g, b, a = base(x, y)
        grey = 0.3 * r + 0.59 * g + 0.11 * b
        colour = mix((grey, grey, grey), (0, 0, 0), 0.45)
        gx, gy = x - left, y - top
        if 0 <= gx < side and 0 <= gy < side:
            colour = mix(colour, (230, 200, 120), padlock[gy][gx])
        return tuple(int(c + 0.5) for c in colour) + (a,)

    return pixel


def ring(accent, width, height):
    """A ring in the accent colour, soft at both edges, clear inside and out: the frame of a player's pin."""
    cx, cy = width / 2, height / 2
    outer, inner = width / 2 - 1, width / 2 - 7

    def pixel(x, y):
        d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
        cover = max(0.0, min(1.0, outer - d + 0.5)) * max(0.0, min(1.0, d - inner + 0.5))
        return tuple(accent) + (int(255 * cover + 0.5),)

    return pixel


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    content = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(__file__).resolve().parents[2] / "content"
    glyphs = {}

    def glyph_of(name, side):
        if (name, side) not in glyphs:
            glyphs[(name, side)] = draw(content / (name + ".svg"), side)[2]
        return glyphs[(name, side)]

    for line in (content / "menus" / "pictures.txt").read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, shape, scene, glyph, accent = (field.strip() for field in line.split("|"))
        width, height, side, radius = SHAPES[shape]
        target = data / (name + ".png")
        target.parent.mkdir(parents=True, exist_ok=True)
        if shape == "ring":
            pngwh(target, width, height, ring(accent_of(accent), width, height))
            continue
        pngwh(target, width, height, picture(scene, glyph_of(glyph, side), accent_of(accent), width, height, side, radius))
        if shape == "polaroid":
            twin = locked(scene, glyph_of(glyph, side), glyph_of(PADLOCK, side), width, height, side, radius)
            pngwh(data / (name + "_Locked.png"), width, height, twin)


if __name__ == "__main__":
    main()
