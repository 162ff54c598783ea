#!/usr/bin/env python3
"""Draws the icons of the official scenarios: a rounded badge in each scenario's colour with its own emblem
(256x256, into the scenario's "images" folder), and the portraits of the custom governors (128x128).

Usage: tools/sprites/official_scenario_icons.py [data folder ...]   (default: data)
The output is the same bytes on every run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import png  # noqa: E402

# Shapes in the unit square, y up. Each answers whether the point lies inside.


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 < r * r


def ring(cx, cy, inner, outer):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 < outer * outer


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def polygon(*points):
    """Inside a closed polygon (even-odd rule)."""
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def segment(ax, ay, bx, by, width):
    """A stroke of the given width from a to b."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 < (width / 2) ** 2
    return inside


def minus(shape, cut):
    return lambda x, y: shape(x, y) and not cut(x, y)


def star(cx, cy, outer, inner, points=5):
    corners = []
    for i in range(points * 2):
        a = math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(*corners)


def bolt(x, y, s=1.0):
    """A lightning bolt whose top lies at (x, y)."""
    return polygon((x, y), (x - 0.12 * s, y - 0.2 * s), (x - 0.02 * s, y - 0.2 * s), (x - 0.1 * s, y - 0.4 * s),
                   (x + 0.1 * s, y - 0.14 * s), (x, y - 0.14 * s), (x + 0.08 * s, y))


def tank(cx, cy, s=1.0, hull="grey"):
    """A tank seen from the side: tracks, hull, turret and barrel."""
    return [
        (box(cx - 0.24 * s, cy - 0.1 * s, cx + 0.24 * s, cy - 0.02 * s), "black"),
        (polygon((cx - 0.2 * s, cy - 0.02 * s), (cx + 0.2 * s, cy - 0.02 * s), (cx + 0.16 * s, cy + 0.06 * s),
                 (cx - 0.18 * s, cy + 0.06 * s)), hull),
        (disc(cx - 0.02 * s, cy + 0.08 * s, 0.08 * s), hull),
        (box(cx + 0.04 * s, cy + 0.08 * s, cx + 0.3 * s, cy + 0.11 * s), "black"),
    ]


def wheels(cx, cy, s=1.0):
    return [(disc(cx + k * 0.1 * s, cy - 0.06 * s, 0.03 * s), "grey") for k in (-2, -1, 0, 1, 2)]


# The emblems: layers of (shape, colour name) drawn in order over the badge. "main", "dark" and "light" are the
# scenario's own tones; other names are fixed colours.
FIXED = {
    "white": (245, 243, 235, 255),
    "black": (30, 30, 34, 255),
    "gold": (240, 200, 70, 255),
    "red": (200, 45, 40, 255),
    "green": (80, 170, 80, 255),
    "blue": (70, 120, 200, 255),
    "sand": (220, 190, 130, 255),
    "grey": (130, 130, 135, 255),
}

EMBLEMS = {
    "airdrop": [
        (minus(disc(0.5, 0.6, 0.26), box(0, 0, 1, 0.6)), "white"),
        (segment(0.25, 0.6, 0.45, 0.36, 0.02), "light"),
        (segment(0.75, 0.6, 0.55, 0.36, 0.02), "light"),
        (segment(0.5, 0.6, 0.5, 0.36, 0.02), "light"),
        (box(0.4, 0.2, 0.6, 0.37), "sand"),
        (segment(0.4, 0.2, 0.6, 0.37, 0.025), "dark"),
    ],
    "storm": [
        (disc(0.38, 0.6, 0.13), "grey"), (disc(0.54, 0.66, 0.16), "grey"), (disc(0.67, 0.58, 0.11), "grey"),
        (box(0.25, 0.47, 0.75, 0.6), "grey"),
        (bolt(0.55, 0.5), "gold"),
    ],
    "sentry": [
        (ring(0.5, 0.5, 0.3, 0.33), "light"),
        (box(0.48, 0.72, 0.52, 0.84), "light"), (box(0.48, 0.16, 0.52, 0.28), "light"),
        (box(0.16, 0.48, 0.28, 0.52), "light"), (box(0.72, 0.48, 0.84, 0.52), "light"),
        (polygon((0.36, 0.3), (0.64, 0.3), (0.58, 0.42), (0.42, 0.42)), "grey"),
        (disc(0.5, 0.46, 0.1), "grey"),
        (box(0.5, 0.44, 0.72, 0.49), "black"),
    ],
    "tunnels": [
        (polygon((0.12, 0.22), (0.5, 0.8), (0.88, 0.22)), "sand"),
        (minus(disc(0.5, 0.22, 0.18), box(0, 0, 1, 0.22)), "black"),
        (segment(0.32, 0.22, 0.68, 0.22, 0.03), "dark"),
    ],
    "fields": [
        (box(0.14, 0.2, 0.86, 0.36), "sand"),
        (minus(disc(0.5, 0.36, 0.14), box(0, 0, 1, 0.36)), "gold"),
        (segment(0.3, 0.3, 0.3, 0.62, 0.025), "dark"), (segment(0.3, 0.62, 0.22, 0.54, 0.025), "dark"),
        (segment(0.5, 0.3, 0.5, 0.7, 0.025), "dark"), (segment(0.5, 0.7, 0.6, 0.6, 0.025), "dark"),
        (segment(0.7, 0.3, 0.7, 0.58, 0.025), "dark"), (segment(0.7, 0.58, 0.62, 0.5, 0.025), "dark"),
    ],
    "drought": [
        (disc(0.5, 0.62, 0.13), "gold"),
        *[(segment(0.5 + 0.17 * math.cos(k * math.pi / 4), 0.62 + 0.17 * math.sin(k * math.pi / 4),
                   0.5 + 0.24 * math.cos(k * math.pi / 4), 0.62 + 0.24 * math.sin(k * math.pi / 4), 0.03), "gold")
          for k in range(8)],
        (box(0.14, 0.16, 0.86, 0.34), "sand"),
        (segment(0.3, 0.34, 0.36, 0.24, 0.02), "dark"), (segment(0.36, 0.24, 0.32, 0.16, 0.02), "dark"),
        (segment(0.62, 0.34, 0.58, 0.26, 0.02), "dark"), (segment(0.58, 0.26, 0.68, 0.16, 0.02), "dark"),
    ],
    "embassy": [
        (polygon((0.22, 0.56), (0.5, 0.7), (0.78, 0.56)), "white"),
        (box(0.24, 0.2, 0.76, 0.26), "white"), (box(0.24, 0.5, 0.76, 0.56), "white"),
        *[(box(0.28 + k * 0.12, 0.26, 0.34 + k * 0.12, 0.5), "white") for k in range(4)],
        (box(0.495, 0.7, 0.51, 0.86), "black"),
        (box(0.51, 0.78, 0.66, 0.86), "blue"),
    ],
    "evolution": [
        (polygon((0.3, 0.2), (0.5, 0.32), (0.7, 0.2), (0.7, 0.28), (0.5, 0.4), (0.3, 0.28)), "light"),
        (polygon((0.26, 0.38), (0.5, 0.52), (0.74, 0.38), (0.74, 0.48), (0.5, 0.62), (0.26, 0.48)), "white"),
        (polygon((0.2, 0.58), (0.5, 0.76), (0.8, 0.58), (0.8, 0.7), (0.5, 0.88), (0.2, 0.7)), "red"),
    ],
    "drone": [
        (segment(0.3, 0.3, 0.7, 0.7, 0.05), "grey"), (segment(0.3, 0.7, 0.7, 0.3, 0.05), "grey"),
        *[(ring(cx, cy, 0.07, 0.1), "light") for cx, cy in ((0.3, 0.3), (0.7, 0.7), (0.3, 0.7), (0.7, 0.3))],
        (disc(0.5, 0.5, 0.09), "black"),
        (disc(0.5, 0.5, 0.04), "red"),
    ],
    "lamp": [
        (polygon((0.22, 0.34), (0.64, 0.34), (0.58, 0.26), (0.3, 0.26)), "gold"),
        (minus(disc(0.44, 0.34, 0.2), box(0, 0, 1, 0.34)), "gold"),
        (segment(0.62, 0.4, 0.8, 0.5, 0.04), "gold"),
        (box(0.38, 0.2, 0.52, 0.26), "gold"),
        (disc(0.44, 0.6, 0.05), "light"), (disc(0.5, 0.7, 0.07), "light"), (disc(0.6, 0.8, 0.09), "light"),
    ],
    "fortress": [
        (box(0.3, 0.18, 0.7, 0.64), "grey"),
        *[(box(0.3 + k * 0.1, 0.64, 0.36 + k * 0.1, 0.72), "grey") for k in range(4)],
        (minus(disc(0.5, 0.18, 0.09), box(0, 0, 1, 0.18)), "black"),
        (box(0.41, 0.1, 0.59, 0.18), "black"),
        (box(0.46, 0.44, 0.54, 0.54), "black"),
        (box(0.495, 0.72, 0.51, 0.88), "black"), (polygon((0.51, 0.88), (0.66, 0.84), (0.51, 0.8)), "red"),
    ],
    "tank": [*tank(0.48, 0.46, 1.3), *wheels(0.48, 0.46, 1.3),
             (star(0.45, 0.55, 0.06, 0.025), "red")],
    "tide": [
        (lambda x, y: 0.62 < y - 0.05 * math.sin(x * 4 * math.pi) < 0.7 and 0.14 < x < 0.86, "white"),
        (lambda x, y: 0.44 < y - 0.05 * math.sin(x * 4 * math.pi + 1.5) < 0.54 and 0.14 < x < 0.86, "light"),
        (lambda x, y: 0.26 < y - 0.05 * math.sin(x * 4 * math.pi + 3.0) < 0.38 and 0.14 < x < 0.86, "red"),
    ],
    "madtanx": [*tank(0.44, 0.36, 1.2, "sand"), *wheels(0.44, 0.36, 1.2),
                (disc(0.66, 0.64, 0.09), "black"), (polygon((0.6, 0.68), (0.66, 0.84), (0.72, 0.68)), "black"),
                (polygon((0.2, 0.5), (0.28, 0.7), (0.34, 0.56), (0.4, 0.74), (0.44, 0.5)), "gold")],
    "nopause": [
        (ring(0.5, 0.5, 0.26, 0.31), "white"),
        (polygon((0.42, 0.34), (0.42, 0.66), (0.68, 0.5)), "white"),
        (segment(0.26, 0.26, 0.74, 0.74, 0.04), "red"),
    ],
    "oil": [
        (segment(0.5, 0.78, 0.3, 0.2, 0.04), "black"), (segment(0.5, 0.78, 0.7, 0.2, 0.04), "black"),
        (segment(0.38, 0.44, 0.62, 0.44, 0.03), "black"), (segment(0.42, 0.56, 0.58, 0.56, 0.03), "black"),
        (segment(0.36, 0.44, 0.58, 0.56, 0.02), "black"), (segment(0.64, 0.44, 0.42, 0.56, 0.02), "black"),
        (box(0.22, 0.16, 0.78, 0.22), "black"),
        (bolt(0.78, 0.86, 0.7), "gold"),
    ],
    "omni": [
        (polygon((0.24, 0.3), (0.24, 0.62), (0.37, 0.48), (0.5, 0.7), (0.63, 0.48), (0.76, 0.62), (0.76, 0.3)),
         "gold"),
        (box(0.24, 0.22, 0.76, 0.3), "gold"),
        *[(disc(0.5 + 0.3 * math.cos(math.pi / 2 + k * math.pi / 4.5),
                0.46 + 0.3 * math.sin(math.pi / 2 + k * math.pi / 4.5), 0.035), "white") for k in range(-4, 5)],
        (star(0.5, 0.36, 0.06, 0.025), "red"),
    ],
    "experts": [
        (disc(0.5, 0.62, 0.12), "sand"),
        (minus(disc(0.5, 0.3, 0.24), box(0, 0, 1, 0.18)), "white"),
        (minus(disc(0.5, 0.66, 0.14), box(0, 0, 1, 0.7)), "gold"),
        (box(0.34, 0.68, 0.66, 0.71), "gold"),
        (star(0.5, 0.32, 0.08, 0.035), "dark"),
    ],
    "plague": [
        *[(ring(0.5 + 0.12 * math.cos(a), 0.5 + 0.12 * math.sin(a), 0.08, 0.12), "green")
          for a in (math.pi / 2, math.pi / 2 + 2 * math.pi / 3, math.pi / 2 + 4 * math.pi / 3)],
        (ring(0.5, 0.5, 0.2, 0.24), "green"),
        (disc(0.5, 0.5, 0.05), "green"),
    ],
    "route": [
        (lambda x, y: abs(y - 0.5 - 0.18 * math.sin((x - 0.14) * 2.2 * math.pi)) < 0.09 and 0.12 < x < 0.88, "grey"),
        (lambda x, y: (abs(y - 0.5 - 0.18 * math.sin((x - 0.14) * 2.2 * math.pi)) < 0.018 and 0.12 < x < 0.88
                       and int(x * 20) % 2 == 0), "red"),
        (disc(0.68, 0.76, 0.06), "red"), (segment(0.68, 0.7, 0.68, 0.6, 0.02), "black"),
    ],
    "secret": [
        (lambda x, y: abs(y - 0.5) < 0.18 * math.cos((x - 0.5) * math.pi / 0.62) and abs(x - 0.5) < 0.31, "white"),
        (disc(0.5, 0.5, 0.1), "dark"), (disc(0.5, 0.5, 0.045), "black"),
        (box(0.14, 0.5, 0.86, 0.7), "black"),
        (disc(0.34, 0.6, 0.025), "light"), (disc(0.66, 0.6, 0.025), "light"),
    ],
    "fever": [
        (disc(0.5, 0.5, 0.28), "white"),
        (box(0.44, 0.3, 0.56, 0.7), "red"), (box(0.3, 0.44, 0.7, 0.56), "red"),
        (ring(0.5, 0.5, 0.28, 0.31), "dark"),
        (segment(0.76, 0.18, 0.76, 0.42, 0.04), "white"), (disc(0.76, 0.18, 0.045), "red"),
    ],
    "skull": [
        (disc(0.5, 0.56, 0.22), "white"),
        (box(0.38, 0.26, 0.62, 0.42), "white"),
        (disc(0.42, 0.56, 0.06), "black"), (disc(0.58, 0.56, 0.06), "black"),
        (polygon((0.5, 0.48), (0.46, 0.42), (0.54, 0.42)), "black"),
        *[(box(0.42 + k * 0.05, 0.26, 0.435 + k * 0.05, 0.34), "black") for k in range(4)],
        (segment(0.2, 0.14, 0.8, 0.86, 0.035), "red"), (segment(0.2, 0.86, 0.8, 0.14, 0.035), "red"),
    ],
    "satellite": [
        (polygon((0.5, 0.5), (0.36, 0.12), (0.64, 0.12)), "light"),
        (box(0.42, 0.52, 0.58, 0.72), "grey"),
        (box(0.14, 0.56, 0.38, 0.68), "blue"), (box(0.62, 0.56, 0.86, 0.68), "blue"),
        (box(0.38, 0.61, 0.42, 0.63), "black"), (box(0.58, 0.61, 0.62, 0.63), "black"),
        (disc(0.5, 0.5, 0.04), "red"),
    ],
}


def shade(colour, factor):
    return tuple(min(255, max(0, int(c * factor))) for c in colour[:3]) + (255,)


def badge(colour, emblem):
    """A pixel function for a size x size badge: rounded square, lighter towards the top, with a dark frame."""
    tones = {"main": shade(colour, 1.0), "dark": shade(colour, 0.45), "light": shade(colour, 1.6)}
    tones.update(FIXED)
    layers = [(shape, tones[name]) for shape, name in emblem]

    def pixel(x, y):
        corner = 0.1
        qx = max(corner - x, x - (1 - corner), 0.0)
        qy = max(corner - y, y - (1 - corner), 0.0)
        edge = math.hypot(qx, qy)
        if edge > corner:
            return (0, 0, 0, 0)
        if edge > corner - 0.035 or min(x, y, 1 - x, 1 - y) < 0.035:
            return shade(colour, 0.3)
        for shape, tone in reversed(layers):
            if shape(x, y):
                return tone
        return shade(colour, 0.75 + 0.35 * y)
    return pixel


def portrait(suit, accent, headgear):
    """A governor's head and shoulders on a pale disc."""
    def pixel(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if d >= 0.49:
            return (0, 0, 0, 0)
        if d >= 0.45:
            return (40, 40, 48, 255)
        if y < 0.4 and abs(x - 0.5) < 0.22 + (0.4 - y) * 0.5:
            if abs(x - 0.5) < 0.05 and y > 0.18:
                return accent
            return suit
        if headgear(x, y):
            return accent
        if (x - 0.5) ** 2 + ((y - 0.58) / 1.15) ** 2 < 0.15 ** 2:
            return (225, 190, 150, 255)
        return (222, 226, 230, 255)
    return pixel


def helmet(x, y):
    return (x - 0.5) ** 2 + (y - 0.7) ** 2 < 0.17 ** 2 and y > 0.68


def cap_with_cross(x, y):
    return (0.36 < x < 0.64 and 0.68 < y < 0.76) and not (abs(x - 0.5) < 0.012 or abs(y - 0.72) < 0.012)


def crown(x, y):
    return 0.38 < x < 0.62 and 0.7 < y < 0.78 + 0.04 * abs(math.sin((x - 0.38) / 0.24 * 3 * math.pi))


def hard_hat(x, y):
    return ((x - 0.5) ** 2 + (y - 0.7) ** 2 < 0.15 ** 2 and y > 0.7) or (0.3 < x < 0.7 and 0.69 < y < 0.72)


def unit(pixel, size):
    """A pixel function of the unit square (y up) as one of a size x size image (y from the top)."""
    return lambda x, y: pixel((x + 0.5) / size, 1.0 - (y + 0.5) / size)


# folder: (picture name, badge colour, emblem)
SCENARIOS = {
    "AirDrop": ("scenario_airdrop", (70, 120, 170), "airdrop"),
    "BeforeTheStorm": ("scenario_beforethestorm", (60, 70, 100), "storm"),
    "CovertOps": ("preview", (40, 70, 60), "sentry"),
    "DarkTunnels": ("preview", (70, 55, 45), "tunnels"),
    "DesolateFields": ("preview", (150, 110, 60), "fields"),
    "Drought": ("scenario_drought", (190, 120, 50), "drought"),
    "EmbassyEvacuation": ("preview", (60, 90, 140), "embassy"),
    "EvolvingInsugency": ("preview", (120, 50, 50), "evolution"),
    "FlyingFortress": ("preview", (90, 120, 150), "drone"),
    "Genie": ("scenario_genie", (90, 50, 130), "lamp"),
    "ImmortalFortress": ("preview", (100, 90, 80), "fortress"),
    "InsurgentTank": ("preview", (110, 100, 60), "tank"),
    "InsurgentTide": ("preview", (40, 80, 120), "tide"),
    "MadTanx": ("preview", (150, 70, 30), "madtanx"),
    "NoPause": ("preview", (50, 110, 90), "nopause"),
    "OilAndThunder": ("preview", (110, 110, 40), "oil"),
    "Omnigovernor": ("preview", (100, 60, 120), "omni"),
    "Only Experts": ("preview", (60, 100, 70), "experts"),
    "Plague": ("scenario_plague", (50, 60, 45), "plague"),
    "RedRoute": ("preview", (140, 110, 80), "route"),
    "SecretInsurgents": ("preview", (80, 70, 90), "secret"),
    "SouthernFever": ("preview", (60, 130, 110), "fever"),
    "UltraMegaBrutal": ("preview", (120, 20, 30), "skull"),
    "WingCommander": ("scenario_satellitecommander", (30, 40, 80), "satellite"),
}

# folder: (picture name, suit, accent, headgear)
GOVERNORS = {
    "OilAndThunder": ("oilcontrol_governor", (35, 35, 40, 255), (230, 190, 60, 255), hard_hat),
    "Omnigovernor": ("governor_omnigovernor", (90, 50, 120, 255), (240, 200, 70, 255), crown),
    "Only Experts": ("governor_privatecontractor", (120, 110, 80, 255), (80, 90, 60, 255), helmet),
    "SouthernFever": ("medic_governor", (240, 240, 236, 255), (200, 45, 40, 255), cap_with_cross),
}


def main():
    for folder in sys.argv[1:] or ["data"]:
        base = Path(folder) / "officialscenarios"
        for scenario, (name, colour, emblem) in SCENARIOS.items():
            png(base / scenario / "images" / f"{name}.png", 256, unit(badge(colour, EMBLEMS[emblem]), 256))
        for scenario, (name, suit, accent, headgear) in GOVERNORS.items():
            png(base / scenario / "images" / f"{name}.png", 128, unit(portrait(suit, accent, headgear), 128))


if __name__ == "__main__":
    main()
