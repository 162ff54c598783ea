#!/usr/bin/env python3
"""Draws the perk and unit pictures the game names: each picture content/perks/icons.txt lists (the perk sheet's
icons under PC/techicons/, the scenario perks' and the governors' unit icons under techicons/, their overlays and
corner badges under techoverlays/) from one of the glyphs in content/perks/glyphs/, and the perk sheet's overlays
and corner badges from content/perks/frames/ into PC/techicons/. Like the interface's sprites (hud_icons.py, whose small SVG subset they use) the pictures
are white with shades of alpha: the perk interface tints and composes them by the perk's type.

Usage: tools/sprites/perk_icons.py [data folder] [perk source folder]   (defaults: data, content/perks)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from hud_icons import draw  # noqa: E402
from token_placeholders import pngwh  # noqa: E402


def write(path, source, opacity=1.0):
    width, height, alpha = draw(source)
    path.parent.mkdir(parents=True, exist_ok=True)
    pngwh(path, width, height, lambda x, y: (255, 255, 255, int(math.floor(alpha[y][x] * opacity * 255 + 0.5))))


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    sources = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(__file__).resolve().parents[2] / "content" / "perks"
    out = data / "PC" / "techicons"
    out.mkdir(parents=True, exist_ok=True)
    for frame in sorted((sources / "frames").glob("*.svg")):
        write(out / (frame.stem + ".png"), frame)
    for line in (sources / "icons.txt").read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, glyph, *rest = line.split()
        write(data / (name + ".png"), sources / "glyphs" / (glyph + ".svg"), float(rest[0]) if rest else 1.0)


if __name__ == "__main__":
    main()
