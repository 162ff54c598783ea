#!/usr/bin/env python3
"""Draws the placeholder sprites of the attachment drag icons: flat shapes in the pieces' colours, drawn with the
token placeholders' helpers (the pieces themselves are drawn by map_markers.py).

Usage: tools/sprites/site_placeholders.py [data folder ...]   (default: data)
The output is the same bytes on every run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import ability_token, png, unit_square  # noqa: E402


def tank(x, y):
    # A dark green hull with a turret and a barrel.
    if 0.2 < x < 0.8 and 0.3 < y < 0.45:
        return (60, 80, 50, 255)
    if math.hypot(x - 0.45, y - 0.52) < 0.1:
        return (70, 95, 55, 255)
    if 0.5 < x < 0.78 and abs(y - 0.54) < 0.025:
        return (40, 50, 35, 255)
    return None


def specialist_kind(colour):
    """The dragged picture of a specialist: a star in the colour of its terrain."""
    def drawn(x, y):
        a = math.atan2(y - 0.5, x - 0.5) - math.pi / 2
        d = math.hypot(x - 0.5, y - 0.5)
        return colour if d < 0.2 + 0.18 * abs(math.cos(a * 2.5)) else None
    return drawn


SPRITES = {
    "attachments/drag_tank": ability_token(tank),
    "attachments/drag_rural": ability_token(specialist_kind((110, 160, 60, 255))),
    "attachments/drag_remote": ability_token(specialist_kind((150, 120, 90, 255))),
    "attachments/drag_urban": ability_token(specialist_kind((90, 110, 170, 255))),
}


def main():
    for folder in sys.argv[1:] or ["data"]:
        for name, shape in SPRITES.items():
            png(Path(folder) / "sprites" / f"{name}.png", 64, unit_square(shape))


if __name__ == "__main__":
    main()
