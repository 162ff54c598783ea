#!/usr/bin/env python3
"""Draws the placeholder sprites of the experts, the depots, the embassy and the attachment drag icons:
flat shapes in the pieces' colours, drawn with the token placeholders' helpers.

Usage: tools/sprites/site_placeholders.py [data folder ...]   (default: data)
The output is the same bytes on every run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import ability_token, png, unit_square  # noqa: E402


def pentagon(x, y, r=0.42):
    """Inside a pentagon standing on its base around the middle."""
    a = math.atan2(y - 0.5, x - 0.5)
    d = math.hypot(x - 0.5, y - 0.5)
    sector = math.pi * 2 / 5
    local = (a - math.pi / 2) % sector - sector / 2
    return d * math.cos(local) < r * math.cos(sector / 2)


def expert_with(mark):
    """A civilian expert: a pale pentagon with a head and shoulders, and its own mark on the chest."""
    def drawn(x, y):
        if not pentagon(x, y):
            return None
        if math.hypot(x - 0.5, y - 0.62) < 0.1:
            return (60, 60, 60, 255)
        if 0.3 < x < 0.7 and 0.28 < y < 0.5 and abs(x - 0.5) < 0.2 - (y - 0.5) * 0.4:
            return mark(x, y) or (60, 60, 60, 255)
        if not pentagon(x, y, 0.37):
            return (40, 90, 60, 255)
        return (235, 232, 214, 255)
    return drawn


def plain_mark(x, y):
    return None


def archaeologist_mark(x, y):
    # A brown hat brim across the head.
    return (150, 100, 50, 255) if abs(x - 0.5) < 0.06 else None


def field_operative_mark(x, y):
    # A red cross.
    if abs(x - 0.5) < 0.04 or abs(y - 0.39) < 0.04:
        return (200, 40, 40, 255)
    return None


def crate_with(mark):
    """A wooden crate with the depot's mark on its face."""
    def drawn(x, y):
        if not (0.15 < x < 0.85 and 0.15 < y < 0.85):
            return None
        inner = mark(x, y)
        if inner:
            return inner
        if x < 0.2 or x > 0.8 or y < 0.2 or y > 0.8 or abs(x - y) < 0.03:
            return (110, 75, 40, 255)
        return (175, 130, 80, 255)
    return drawn


def star_mark(x, y):
    # A five-pointed star: the specialist.
    a = math.atan2(y - 0.5, x - 0.5) - math.pi / 2
    d = math.hypot(x - 0.5, y - 0.5)
    spike = 0.12 + 0.1 * abs(math.cos(a * 2.5))
    return (245, 215, 70, 255) if d < spike else None


def tank(x, y):
    # A dark green hull with a turret and a barrel.
    if 0.2 < x < 0.8 and 0.3 < y < 0.45:
        return (60, 80, 50, 255)
    if math.hypot(x - 0.45, y - 0.52) < 0.1:
        return (70, 95, 55, 255)
    if 0.5 < x < 0.78 and abs(y - 0.54) < 0.025:
        return (40, 50, 35, 255)
    return None


def lamp(x, y):
    # A golden oil lamp with a flame.
    if ((x - 0.45) / 0.25) ** 2 + ((y - 0.4) / 0.1) ** 2 < 1:
        return (220, 175, 60, 255)
    if 0.62 < x < 0.78 and abs(y - 0.45 - (x - 0.62) * 0.5) < 0.03:
        return (220, 175, 60, 255)
    if ((x - 0.45) / 0.05) ** 2 + ((y - 0.6) / 0.09) ** 2 < 1:
        return (240, 110, 40, 255)
    return None


def embassy(x, y):
    # A white building with columns under a flag.
    if 0.2 < x < 0.8 and 0.15 < y < 0.55:
        if y < 0.2 or y > 0.5 or int((x - 0.2) / 0.075) % 2 == 0:
            return (240, 240, 235, 255)
        return (120, 130, 150, 255)
    if 0.55 <= y < 0.68 and abs(x - 0.5) < 0.32 - (y - 0.55) * 2.2:
        return (240, 240, 235, 255)
    if abs(x - 0.5) < 0.015 and 0.68 <= y < 0.9:
        return (60, 60, 60, 255)
    if 0.515 <= x < 0.68 and 0.8 < y < 0.9:
        return (50, 90, 200, 255)
    return None


def gift_box(x, y):
    # A red box with a golden ribbon and bow.
    if 0.2 < x < 0.8 and 0.15 < y < 0.65:
        if abs(x - 0.5) < 0.05 or abs(y - 0.45) < 0.04:
            return (240, 200, 60, 255)
        return (200, 50, 50, 255)
    if 0.65 <= y < 0.8 and (abs(x - 0.42) < 0.07 or abs(x - 0.58) < 0.07):
        return (240, 200, 60, 255)
    return None


def specialist_kind(colour):
    """The dragged picture of a specialist: a star in the colour of its terrain."""
    def drawn(x, y):
        a = math.atan2(y - 0.5, x - 0.5) - math.pi / 2
        d = math.hypot(x - 0.5, y - 0.5)
        return colour if d < 0.2 + 0.18 * abs(math.cos(a * 2.5)) else None
    return drawn


SPRITES = {
    "tokens/Expert": expert_with(plain_mark),
    "tokens/Archaeologist": expert_with(archaeologist_mark),
    "tokens/FieldOperative": expert_with(field_operative_mark),
    "tokens/SpecialistDepot": crate_with(star_mark),
    "tokens/TankDepot": crate_with(tank),
    "tokens/LampDepot": crate_with(lamp),
    "tokens/VIP": embassy,
    "tokens/GiftToken": gift_box,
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
