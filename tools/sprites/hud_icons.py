#!/usr/bin/env python3
"""Draws the in-game interface's sprites (panel frames, buttons, arrows, check marks, the icons of money,
reputation, stability, corruption and soldiers, the consoles' terrain, road, intel and zone status marks, the
padlock) from their hand-written SVG sources in content/hud/, and the initiatives' hex icons from content/hud/techicons/
into data/techicons/ (with the zones' project icons that content/hud/techicons/aliases.txt draws again from
them). The pictures are white with shades of alpha, so one sprite takes
any colour of the palette the layouts tint it with.

The sources use a small part of SVG: the root's viewBox; polygon, polyline (stroke, stroke-width), circle,
ellipse and rect (rx) elements; opacity; and the attribute data-cut="1", which erases what is under the shape
(holes and notches). Every shape is white.

Usage: tools/sprites/hud_icons.py [data folder] [source folder]   (defaults: data, content/hud)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import math
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from token_placeholders import pngwh  # noqa: E402

SAMPLES = 4  # per axis and pixel


def numbers(text):
    return [float(v) for v in text.replace(",", " ").split()]


def point_pairs(text):
    values = numbers(text)
    return list(zip(values[0::2], values[1::2]))


def inside_polygon(points, x, y):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def near_polyline(points, half_width, x, y):
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        if px * px + py * py <= half_width * half_width:
            return True
    return False


def inside_rect(x0, y0, w, h, r, x, y):
    if x < x0 or y < y0 or x > x0 + w or y > y0 + h:
        return False
    cx = min(max(x, x0 + r), x0 + w - r)
    cy = min(max(y, y0 + r), y0 + h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def shape_test(element):
    """The shape's hit test in viewBox units and its box (x0, y0, x1, y1)."""
    tag = element.tag.split("}")[-1]
    a = element.attrib
    if tag == "polygon":
        pts = point_pairs(a["points"])
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return (lambda x, y: inside_polygon(pts, x, y)), (min(xs), min(ys), max(xs), max(ys))
    if tag == "polyline":
        pts = point_pairs(a["points"])
        half = float(a.get("stroke-width", "2")) / 2
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return (lambda x, y: near_polyline(pts, half, x, y)), (min(xs) - half, min(ys) - half, max(xs) + half,
                                                              max(ys) + half)
    if tag == "circle":
        cx, cy, r = float(a["cx"]), float(a["cy"]), float(a["r"])
        return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r), (cx - r, cy - r, cx + r, cy + r)
    if tag == "ellipse":
        cx, cy, rx, ry = float(a["cx"]), float(a["cy"]), float(a["rx"]), float(a["ry"])
        return (lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1), (cx - rx, cy - ry, cx + rx, cy + ry)
    if tag == "rect":
        x0, y0 = float(a.get("x", "0")), float(a.get("y", "0"))
        w, h, r = float(a["width"]), float(a["height"]), float(a.get("rx", "0"))
        return (lambda x, y: inside_rect(x0, y0, w, h, r, x, y)), (x0, y0, x0 + w, y0 + h)
    raise ValueError(f"unsupported element <{tag}>")


def draw(source, size=None):
    """The source's alpha, row by row from the top, at its own size or `size` pixels square."""
    root = ET.parse(source).getroot()
    vx, vy, vw, vh = numbers(root.attrib["viewBox"])
    width, height = (size, size) if size else (int(root.attrib["width"]), int(root.attrib["height"]))
    shapes = []
    for element in root.iter():
        if element is root or element.tag.split("}")[-1] in ("g", "title", "desc"):
            continue
        test, box = shape_test(element)
        shapes.append((test, box, float(element.attrib.get("opacity", "1")), element.attrib.get("data-cut") == "1"))
    alpha = [[0.0] * width for _ in range(height)]
    for py in range(height):
        for px in range(width):
            total = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = vx + (px + (sx + 0.5) / SAMPLES) * vw / width
                    y = vy + (py + (sy + 0.5) / SAMPLES) * vh / height
                    a = 0.0
                    for test, (x0, y0, x1, y1), opacity, cut in shapes:
                        if x < x0 or x > x1 or y < y0 or y > y1 or not test(x, y):
                            continue
                        a = 0.0 if cut else opacity + a * (1 - opacity)
                    total += a
            alpha[py][px] = total / (SAMPLES * SAMPLES)
    return width, height, alpha


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    sources = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(__file__).resolve().parents[2] / "content" / "hud"
    # The initiatives' icons are named by the sheet's tech_icon column ("techicons/water"), so they live apart.
    for folder, out in ((sources, data / "sprites" / "hud"), (sources / "techicons", data / "techicons")):
        for source in sorted(folder.glob("*.svg")):
            width, height, alpha = draw(source)
            pngwh(out / (source.stem + ".png"), width, height,
                  lambda x, y: (255, 255, 255, int(math.floor(alpha[y][x] * 255 + 0.5))))
    aliases = sources / "techicons" / "aliases.txt"
    for line in aliases.read_text().splitlines() if aliases.exists() else []:
        if not line.strip() or line.startswith("#"):
            continue
        name, source, *rest = line.split()
        opacity = float(rest[0]) if rest else 1.0
        width, height, alpha = draw(sources / "techicons" / (source + ".svg"))
        pngwh(data / "techicons" / (name + ".png"), width, height,
              lambda x, y: (255, 255, 255, int(math.floor(alpha[y][x] * opacity * 255 + 0.5))))


if __name__ == "__main__":
    main()
