#!/usr/bin/env python3
"""Draws the perk pictures the perk sheet names (data/PC/techicons/): each perk's icon from one of the glyphs in
content/perks/glyphs/ as content/perks/icons.txt assigns them, and the overlays and corner badges from
content/perks/frames/. Like the interface's sprites (hud_icons.py, whose small SVG subset they use) the pictures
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


def write(path, source):
    width, height, alpha = draw(source)
    pngwh(path, width, height, lambda x, y: (255, 255, 255, int(math.floor(alpha[y][x] * 255 + 0.5))))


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
        name, glyph = line.split()
        write(out / (name + ".png"), sources / "glyphs" / (glyph + ".svg"))


if __name__ == "__main__":
    main()
