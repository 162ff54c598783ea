#!/usr/bin/env python3
"""Draws the interface's skin and the desktop menus' backdrop:
  sprites/ui/Button, sprites/ui/ButtonPressed: a plain button's two faces, nine-sliced (the manifest beside each
    gives the cut), near white so the button's own colour tints them: a dark rim, a lit top edge, a face shaded
    from top to bottom and a drop shadow under it; pressed, the face sinks into the shadow's place, its top in shade;
  sprites/ui/Panel: a window's or card's frame, nine-sliced and tinted alike: a dark rim, a thin lit line inside it
    and a face a shade darker towards its foot;
  sprites/menu/Backdrop3d: the desktop menus' 16:9 picture of the region at dusk: mountains under a warm sky, the
    valley's terraced fields and orchards, a river winding through it past two towns and the road between them.

Usage: tools/sprites/interface_skin.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import pngwh  # noqa: E402

SKIN = 32
# Where the nine slices are cut, in pixels from each edge; a pixel is an interface unit.
CUT = 10
SHADOW = 3
RADIUS = 6


def rounded_distance(x, y, left, top, right, bottom, radius):
    """Signed distance of a pixel centre from a rounded rectangle's edge, negative inside."""
    px, py = x + 0.5, y + 0.5
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def cover(distance):
    """How much of a pixel an edge at that distance covers, for soft edges."""
    return max(0.0, min(1.0, 0.5 - distance))


def grey(value, alpha):
    v = int(round(max(0, min(255, value))))
    return (v, v, v, int(round(max(0.0, min(1.0, alpha)) * 255)))


def button_face(pressed):
    def draw(x, y):
        top = SHADOW if pressed else 0
        bottom = SKIN if pressed else SKIN - SHADOW
        face = rounded_distance(x, y, 0, top, SKIN, bottom, RADIUS)
        if face > 0.5:
            if pressed:
                return (0, 0, 0, 0)
            shadow = rounded_distance(x, y, 0, SHADOW, SKIN, SKIN, RADIUS)
            return (0, 0, 0, int(110 * cover(shadow)))
        depth = -face
        from_top = y + 0.5 - top
        from_bottom = bottom - (y + 0.5)
        if depth < 1.6:
            value = 58
        elif pressed and from_top < 4:
            value = 150 + 18 * from_top
        elif not pressed and from_top < 3.2:
            value = 255
        elif not pressed and from_bottom < 3.2:
            value = 150
        else:
            t = (y - top) / max(1, bottom - top)
            value = 206 + 22 * t if pressed else 240 - 36 * t
        alpha = cover(face)
        if alpha < 1 and not pressed:
            # The rim's soft edge lies over the shadow.
            shadow_alpha = 110 / 255
            return grey(value * alpha / (alpha + shadow_alpha * (1 - alpha)), alpha + shadow_alpha * (1 - alpha))
        return grey(value, alpha)

    return draw


def panel(x, y):
    face = rounded_distance(x, y, 0, 0, SKIN, SKIN, RADIUS)
    if face > 0.5:
        return (0, 0, 0, 0)
    depth = -face
    if depth < 1.6:
        value = 96
    elif 2.6 < depth < 3.6:
        value = 255
    else:
        value = 236 - 20 * (y / SKIN)
    return grey(value, cover(face))


def write_manifest(path):
    path.write_text(
        '{ "border": { "left": %d, "bottom": %d, "right": %d, "top": %d } }\n' % (CUT, CUT, CUT, CUT)
    )


# The backdrop: 640 x 360, y from the top.
BW, BH = 640, 360


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(colour, factor):
    return tuple(c * factor for c in colour)


def ridge(x, base, amp, freq, phase):
    return base + amp * (math.sin(x * freq + phase) * 0.6 + math.sin(x * freq * 2.3 + phase * 1.7) * 0.3
                         + math.sin(x * freq * 5.1 + phase * 0.4) * 0.1)


def river_x(y):
    """The river's middle at a row of the valley, winding from the mountains' foot to the screen's bottom."""
    return 360 + 70 * math.sin(y * 0.028 + 0.6) + 40 * math.sin(y * 0.011 + 2.1)


TOWNS = ((200, 262, 34), (470, 214, 26))
HORIZON = 150


def house(x, y):
    """Whether a town's houses cover the pixel, and the house's colour."""
    for tx, ty, r in TOWNS:
        if abs(x - tx) > r + 6 or abs(y - ty) > r * 0.6 + 8:
            continue
        # Blocks of houses on a lattice, left out where a hash says so, inside the town's oval.
        cell_w, cell_h = 9, 7
        gx, gy = (x - tx + 200) // cell_w, (y - ty + 200) // cell_h
        if ((gx - 200 / cell_w) ** 2 / (r / cell_w) ** 2 + (gy - 200 / cell_h) ** 2 / (0.6 * r / cell_h) ** 2) > 1:
            continue
        if (gx * 73 + gy * 151) % 5 == 0:
            continue
        lx, ly = (x - tx + 200) % cell_w, (y - ty + 200) % cell_h
        if lx < 7 and 2 <= ly < 7:
            if ly < 4:
                roof = (150, 74, 52) if (gx + gy) % 3 else (118, 96, 80)
                return roof
            return (214, 196, 160) if lx < 5 else (170, 150, 120)
    return None


def backdrop(x, y):
    # The sky: deep blue above, warm over the mountains, the sun low on the left.
    colour = mix((30, 40, 72), (214, 134, 86), (y / HORIZON) ** 1.3)
    sun = math.hypot(x - 150, y - 118)
    colour = mix(colour, (250, 214, 150), max(0.0, 1 - sun / 90) ** 2)
    if sun < 13:
        colour = (252, 232, 180)
    # Thin clouds, bands lit from below.
    band = math.sin(y * 0.35 + math.sin(x * 0.02) * 3)
    if 40 < y < 110 and band > 0.93 and math.sin(x * 0.013 + y * 0.05) > 0.2:
        colour = mix(colour, (236, 170, 130), 0.45)
    # The mountain ranges, far to near, each a shade darker and greener.
    ranges = (
        (108, 26, 0.018, 0.3, (104, 98, 122)),
        (124, 20, 0.027, 2.0, (84, 86, 96)),
        (140, 16, 0.04, 4.1, (70, 80, 72)),
    )
    for base, amp, freq, phase, tint in ranges:
        top = ridge(x, base, amp, freq, phase)
        if y >= top:
            # Snow on the far range's peaks, light on the slopes facing the sun.
            colour = tint
            if base == 108 and y < top + 5 and top < 96:
                colour = (222, 214, 222)
            slope = ridge(x + 1, base, amp, freq, phase) - top
            if slope > 0.3:
                colour = shade(colour, 1.12)
    if y < HORIZON:
        return tuple(int(round(c)) for c in colour) + (255,)
    # The valley floor: fields in strips across the slope, greener near the river, darker to the front.
    depth = (y - HORIZON) / (BH - HORIZON)
    across = x + 18 * math.sin(y * 0.05)
    strip = int((across + depth * 40) / (26 + 40 * depth))
    row = int((y - HORIZON) / (6 + 22 * depth))
    palette = ((112, 132, 64), (150, 146, 72), (96, 118, 58), (170, 150, 88), (84, 108, 60), (132, 138, 70))
    colour = palette[(strip * 7 + row * 3) % len(palette)]
    # Orchards: rows of dark dots in some fields.
    if (strip * 5 + row) % 4 == 1:
        spacing = 4 + int(6 * depth)
        if (x % spacing) < 1 + depth * 2 and ((y - HORIZON) % spacing) < 1 + depth * 2:
            colour = (54, 78, 44)
    # The furrows between the fields.
    edge_x = (across + depth * 40) % (26 + 40 * depth)
    edge_y = (y - HORIZON) % (6 + 22 * depth)
    if edge_x < 1 or edge_y < 1:
        colour = shade(colour, 0.82)
    # The haze of distance, warm from the sky.
    colour = mix(colour, (176, 128, 100), 0.45 * (1 - depth) ** 2)
    colour = shade(colour, 1.0 - 0.35 * depth)
    # The road between the two towns, then down to the screen's foot.
    (ax, ay, _), (bx, by, _) = TOWNS
    for (px, py), (qx, qy) in (((ax, ay), (bx, by)), ((ax, ay), (120, BH))):
        length = math.hypot(qx - px, qy - py)
        t = max(0.0, min(1.0, ((x - px) * (qx - px) + (y - py) * (qy - py)) / (length * length)))
        bend = 10 * math.sin(t * math.pi)
        if math.hypot(x - (px + t * (qx - px)), y - (py + t * (qy - py)) - bend) < 0.8 + 1.6 * depth:
            colour = (196, 170, 124)
    # The river, widening to the front, with a lighter bank.
    middle = river_x(y)
    half = 2 + 10 * depth
    if abs(x - middle) < half:
        colour = mix((64, 104, 132), (150, 176, 190), 0.5 - 0.5 * math.sin(y * 0.4 + x * 0.1))
        colour = mix(colour, (214, 160, 120), 0.3 * (1 - depth))
    elif abs(x - middle) < half + 1.5 + depth * 2:
        colour = (120, 116, 76)
    roofs = house(x, y)
    if roofs is not None:
        colour = roofs
    return tuple(int(round(c)) for c in colour) + (255,)


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    ui = data / "sprites" / "ui"
    pngwh(ui / "Button.png", SKIN, SKIN, button_face(False))
    pngwh(ui / "ButtonPressed.png", SKIN, SKIN, button_face(True))
    pngwh(ui / "Panel.png", SKIN, SKIN, panel)
    for name in ("Button", "ButtonPressed", "Panel"):
        write_manifest(ui / f"{name}.json")
    pngwh(data / "sprites" / "menu" / "Backdrop3d.png", BW, BH, backdrop)


if __name__ == "__main__":
    main()
