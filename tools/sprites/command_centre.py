#!/usr/bin/env python3
"""Draws the command centre's small scene that the command window films, for both layouts, from one list of
building groups: each group stands on its plot around the headquarters and has four levels (a bare plot, then
three stages of its buildings), each level a few flat-roofed blocks and round pieces.

- Phone: one top-down sprite per level (blocks with their roofs, outlines and a shadow to the lower right), the
  three floors (grass and sand, which the map's kind picks, and the concrete that spreads over them as the centre
  grows) and the template "prefabs/hud/CommandCentre".
- Desktop: one mesh per level (blocks and prisms with their faces shaded as if lit from above and the left), the
  four floors (grass, sand, stone and concrete), the drop shadows and the template "PC/prefabs/hud/CommandCentre"
  with its drone and overview cameras.

Usage: tools/sprites/command_centre.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed files can be compared with a fresh run.
"""
import json
import math
import sys
from pathlib import Path

from token_placeholders import pngwh

# ---- The groups: name, precedence, and for each level above the bare plot its pieces. A piece is a block
# ("box", x0, z0, x1, z1, height, colour) or a round piece ("disc", cx, cz, radius, height, colour) on the plot's
# square from -1 to 1 (x to the right, z away from the viewer).

CANVAS = (196, 180, 150)
OLIVE = (108, 120, 78)
KHAKI = (176, 160, 110)
STEEL = (150, 156, 164)
DARK = (70, 74, 80)
WHITE = (236, 236, 230)
RED = (200, 52, 44)
ROOF = (120, 112, 100)
CRATE = (150, 110, 62)
SANDBAG = (190, 170, 120)
TARMAC = (84, 86, 90)
MARK = (230, 210, 80)


def tents(count):
    spots = [(-0.55, -0.45), (0.1, -0.45), (-0.55, 0.35), (0.1, 0.35)]
    return [("box", x, z, x + 0.5, z + 0.65, 0.35, OLIVE) for x, z in spots[:count]]


GROUPS = [
    ("Barracks", 300, [
        tents(2),
        tents(4),
        [("box", -0.8, -0.7, 0.8, -0.15, 0.45, KHAKI), ("box", -0.8, 0.15, 0.8, 0.7, 0.45, KHAKI),
         ("box", -0.1, -0.15, 0.1, 0.15, 0.2, ROOF)],
    ]),
    ("Helipad", 250, [
        [("disc", 0.0, 0.0, 0.75, 0.04, TARMAC), ("box", -0.3, -0.05, 0.3, 0.05, 0.06, MARK)],
        [("disc", 0.0, 0.0, 0.75, 0.04, TARMAC), ("box", -0.12, -0.55, 0.12, 0.4, 0.3, OLIVE),
         ("box", -0.7, -0.04, 0.7, 0.04, 0.34, DARK), ("box", -0.05, 0.4, 0.05, 0.8, 0.22, OLIVE)],
        [("disc", -0.45, 0.0, 0.5, 0.04, TARMAC), ("disc", 0.5, 0.0, 0.45, 0.04, TARMAC),
         ("box", -0.55, -0.4, -0.35, 0.3, 0.3, OLIVE), ("box", -0.95, -0.04, 0.05, 0.04, 0.34, DARK),
         ("box", 0.42, -0.35, 0.58, 0.3, 0.28, OLIVE), ("box", 0.1, -0.04, 0.9, 0.04, 0.32, DARK)],
    ]),
    ("Comms", 200, [
        [("box", -0.08, -0.08, 0.08, 0.08, 1.6, STEEL), ("box", -0.45, 0.3, 0.0, 0.7, 0.35, ROOF)],
        [("box", -0.08, -0.08, 0.08, 0.08, 1.6, STEEL), ("box", -0.45, 0.3, 0.0, 0.7, 0.35, ROOF),
         ("disc", 0.5, -0.4, 0.32, 0.5, WHITE)],
        [("box", -0.08, -0.08, 0.08, 0.08, 1.9, STEEL), ("box", -0.75, 0.3, 0.0, 0.8, 0.45, ROOF),
         ("disc", 0.5, -0.45, 0.32, 0.5, WHITE), ("disc", 0.5, 0.45, 0.3, 0.5, WHITE),
         ("box", -0.7, -0.7, -0.58, -0.58, 1.2, STEEL)],
    ]),
    ("Depot", 150, [
        [("box", -0.6, -0.5, -0.2, -0.1, 0.3, CRATE), ("box", 0.0, -0.5, 0.4, -0.1, 0.3, CRATE),
         ("box", -0.3, 0.1, 0.1, 0.5, 0.3, CRATE)],
        [("box", -0.8, 0.0, 0.3, 0.8, 0.5, ROOF), ("box", 0.4, -0.6, 0.75, -0.25, 0.3, CRATE),
         ("box", -0.5, -0.6, -0.15, -0.25, 0.3, CRATE)],
        [("box", -0.85, -0.3, 0.85, 0.85, 0.7, STEEL), ("box", -0.7, -0.75, -0.35, -0.45, 0.3, CRATE),
         ("box", -0.2, -0.75, 0.15, -0.45, 0.3, CRATE), ("box", 0.35, -0.75, 0.7, -0.45, 0.3, CRATE)],
    ]),
    ("Clinic", 120, [
        [("box", -0.4, -0.35, 0.4, 0.35, 0.35, WHITE), ("box", -0.06, -0.22, 0.06, 0.22, 0.37, RED),
         ("box", -0.22, -0.06, 0.22, 0.06, 0.37, RED)],
        [("box", -0.7, -0.45, 0.7, 0.45, 0.5, WHITE), ("box", -0.07, -0.3, 0.07, 0.3, 0.52, RED),
         ("box", -0.3, -0.07, 0.3, 0.07, 0.52, RED)],
        [("box", -0.85, -0.7, 0.85, 0.5, 0.75, WHITE), ("box", -0.08, -0.4, 0.08, 0.2, 0.77, RED),
         ("box", -0.38, -0.18, 0.22, -0.02, 0.77, RED), ("disc", 0.55, 0.72, 0.22, 0.04, TARMAC)],
    ]),
    ("MotorPool", 100, [
        [("box", -0.2, -0.55, 0.2, 0.35, 0.35, OLIVE), ("box", -0.18, 0.35, 0.18, 0.6, 0.45, DARK)],
        [("box", -0.85, 0.1, 0.4, 0.85, 0.55, ROOF), ("box", 0.45, -0.7, 0.8, 0.1, 0.35, OLIVE),
         ("box", 0.47, 0.1, 0.78, 0.3, 0.45, DARK)],
        [("box", -0.85, 0.1, 0.4, 0.85, 0.55, ROOF), ("box", 0.45, -0.7, 0.8, 0.1, 0.35, OLIVE),
         ("box", -0.75, -0.8, -0.4, 0.0, 0.35, OLIVE), ("box", -0.25, -0.8, 0.1, 0.0, 0.35, OLIVE)],
    ]),
    ("Watchtower", 80, [
        [("disc", 0.0, 0.0, 0.4, 0.25, SANDBAG), ("disc", 0.0, 0.0, 0.25, 0.05, CANVAS)],
        [("disc", 0.0, 0.0, 0.4, 0.25, SANDBAG), ("box", -0.2, -0.2, 0.2, 0.2, 1.3, ROOF)],
        [("box", -0.95, -0.95, 0.95, -0.8, 0.4, SANDBAG), ("box", -0.95, -0.8, -0.8, 0.95, 0.4, SANDBAG),
         ("box", -0.25, -0.25, 0.25, 0.25, 1.5, ROOF), ("box", 0.5, 0.5, 0.8, 0.8, 1.1, ROOF)],
    ]),
    ("Training", 60, [
        [("box", -0.6, 0.55, -0.45, 0.7, 0.35, WHITE), ("box", -0.05, 0.55, 0.1, 0.7, 0.35, WHITE),
         ("box", 0.45, 0.55, 0.6, 0.7, 0.35, WHITE)],
        [("box", -0.6, 0.55, -0.45, 0.7, 0.35, WHITE), ("box", -0.05, 0.55, 0.1, 0.7, 0.35, WHITE),
         ("box", 0.45, 0.55, 0.6, 0.7, 0.35, WHITE), ("box", -0.8, -0.5, -0.5, -0.35, 0.2, CRATE),
         ("box", -0.2, -0.5, 0.1, -0.35, 0.3, CRATE), ("box", 0.4, -0.5, 0.7, -0.35, 0.4, CRATE)],
        [("box", -0.85, 0.2, 0.85, 0.85, 0.45, KHAKI), ("box", -0.8, -0.5, -0.5, -0.35, 0.2, CRATE),
         ("box", -0.2, -0.5, 0.1, -0.35, 0.3, CRATE), ("box", 0.4, -0.5, 0.7, -0.35, 0.4, CRATE)],
    ]),
]

HQ = [("box", -0.9, -0.9, 0.9, 0.9, 0.6, (96, 104, 80)), ("box", -0.5, -0.5, 0.5, 0.5, 0.9, (128, 136, 108)),
      ("box", 0.55, 0.55, 0.62, 0.62, 1.6, STEEL), ("box", 0.62, 0.5, 0.85, 0.62, 1.55, (60, 120, 200))]
PLOT = [("box", -0.9, -0.9, 0.9, 0.9, 0.02, (150, 126, 92))]

# The plots around the headquarters, in the plot grid's steps (x to the right, z away from the viewer).
SPOTS = [(-1, 1), (0, 1), (1, 1), (-1, 0), (1, 0), (-1, -1), (0, -1), (1, -1)]


def shade(colour, factor):
    return tuple(max(0, min(255, int(round(c * factor)))) for c in colour)


# ---- Phone: top-down sprites.

LEVEL_PX = 112  # one plot's picture; 100 pixels a unit
GROUND_PX = 512
SHADOW = 18  # pixels of shadow offset per unit of height


def draw(pieces, size):
    """The pieces seen from above: shadows first, then the roofs from the lowest to the highest."""
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    half = size / 2.0
    inner = half * 0.85  # the plot's square leaves room for shadows

    def cover(piece, dx=0.0, dy=0.0):
        kind = piece[0]
        if kind == "box":
            _, x0, z0, x1, z1 = piece[:5]
            left, right = half + x0 * inner + dx, half + x1 * inner + dx
            top, bottom = half - z1 * inner + dy, half - z0 * inner + dy
            return lambda x, y: left <= x + 0.5 < right and top <= y + 0.5 < bottom, (left, top, right, bottom)
        _, cx, cz, r = piece[:4]
        px, py, pr = half + cx * inner + dx, half - cz * inner + dy, r * inner
        return lambda x, y: (x + 0.5 - px) ** 2 + (y + 0.5 - py) ** 2 < pr * pr, (px - pr, py - pr, px + pr, py + pr)

    def blend(x, y, colour, alpha):
        r, g, b, a = pixels[y][x]
        out_a = alpha + a / 255.0 * (1 - alpha)
        if out_a <= 0:
            return
        mix = [(colour[i] * alpha + (r, g, b)[i] * a / 255.0 * (1 - alpha)) / out_a for i in range(3)]
        pixels[y][x] = (int(round(mix[0])), int(round(mix[1])), int(round(mix[2])), int(round(out_a * 255)))

    def each(box):
        left, top, right, bottom = box
        for y in range(max(0, int(top) - 1), min(size, int(bottom) + 2)):
            for x in range(max(0, int(left) - 1), min(size, int(right) + 2)):
                yield x, y

    for piece in pieces:
        height = piece[-2]
        inside, box = cover(piece, height * SHADOW * 0.6, height * SHADOW * 0.6)
        for x, y in each(box):
            if inside(x, y):
                blend(x, y, (20, 20, 24), 0.35)
    for piece in sorted(pieces, key=lambda p: p[-2]):
        inside, box = cover(piece)
        colour = piece[-1]
        for x, y in each(box):
            if not inside(x, y):
                continue
            edge = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            pixels[y][x] = shade(colour, 0.55 if edge else 1.0) + (255,)
    return lambda x, y: pixels[y][x]


def noise(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFF) / 255.0


def floor(colour, seed, slabs=False):
    def pixel(x, y):
        n = noise(x // 3, y // 3, seed)
        tone = 0.92 + 0.16 * n
        if slabs and (x % 64 in (0, 63) or y % 64 in (0, 63)):
            tone = 0.78
        return shade(colour, tone) + (255,)
    return pixel


def sprite_manifest(path):
    path.with_suffix(".json").write_text('{ "pixelsPerUnit": 100 }\n')


# ---- Desktop: meshes, y up.

PLOT_UNITS = 10.0  # half a plot's side
STEP = 30.0  # between plot centres
HEIGHT_UNITS = 9.0  # per unit of piece height


def prism(points, bottom, top, colour):
    """A block or a round piece: its roof and its sides, each face its own shade."""
    vertices, colours, triangles = [], [], []

    def face(corners, tone):
        start = len(vertices)
        for c in corners:
            vertices.append({"x": round(c[0], 4), "y": round(c[1], 4), "z": round(c[2], 4)})
            colours.append(dict(zip("rgba", [round(v / 255.0, 4) for v in shade(colour, tone)] + [1])))
        for k in range(1, len(corners) - 1):
            triangles.extend([start, start + k, start + k + 1])

    face([(x, top, z) for x, z in points], 1.0)
    for k in range(len(points)):
        (ax, az), (bx, bz) = points[k], points[(k + 1) % len(points)]
        # Lit from above and the left: faces turned to the left and the viewer are lighter.
        nx, nz = bz - az, -(bx - ax)
        length = math.hypot(nx, nz) or 1.0
        tone = 0.62 + 0.2 * (-nx / length) * 0.5 + 0.2 * (-nz / length) * 0.5
        face([(ax, bottom, az), (bx, bottom, bz), (bx, top, bz), (ax, top, az)], tone)
    return vertices, colours, triangles


def piece_mesh(pieces, centre=(0.0, 0.0), scale=PLOT_UNITS, lift=0.0):
    vertices, colours, triangles = [], [], []
    for piece in pieces:
        if piece[0] == "box":
            _, x0, z0, x1, z1, height, colour = piece
            points = [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]
        else:
            _, cx, cz, r, height, colour = piece
            points = [(cx + r * math.cos(a * math.pi / 6), cz + r * math.sin(a * math.pi / 6)) for a in range(12)]
        points = [(centre[0] + x * scale, centre[1] + z * scale) for x, z in points]
        v, c, t = prism(points, lift, lift + max(height * HEIGHT_UNITS, 0.05), colour)
        triangles += [i + len(vertices) for i in t]
        vertices += v
        colours += c
    return {"vertices": vertices, "colors": colours, "submeshes": [triangles]}


def quad_mesh(half, colour, y, tone=1.0):
    return piece_mesh([("box", -1, -1, 1, 1, 0.0, shade(colour, tone))], scale=half, lift=y)


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def entity(name, components=(), children=(), **extra):
    node = {"name": name}
    node.update(extra)
    if components:
        node["components"] = list(components)
    if children:
        node["children"] = list(children)
    return node


def component(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def group_nodes(make_level):
    """The groups as entities, each with its levels as children, and each group's CommandTier naming them."""
    nodes = []
    for (name, precedence, levels), spot in zip(GROUPS, SPOTS):
        children = [make_level(name, k, spot) for k in range(len(levels) + 1)]
        # A new centre shows each group's bare plot alone.
        for child in children[1:]:
            child["active"] = False
        refs = [f"World/{name}/{child['name']}" for child in children]
        nodes.append((name, precedence, spot, children, refs))
    return nodes


def phone(data):
    sprites = data / "sprites" / "command"
    for name, colour, seed, slabs in (("floor_grass", (104, 140, 70), 1, False), ("floor_sand", (206, 184, 132), 2,
                                      False), ("floor_end", (168, 168, 164), 3, True)):
        path = sprites / f"{name}.png"
        pngwh(path, GROUND_PX, GROUND_PX, floor(colour, seed, slabs))
        sprite_manifest(path)
    for name, pieces in (("hq", HQ), ("plot", PLOT)):
        path = sprites / f"{name}.png"
        pngwh(path, 160 if name == "hq" else LEVEL_PX, 160 if name == "hq" else LEVEL_PX,
              draw(pieces, 160 if name == "hq" else LEVEL_PX))
        sprite_manifest(path)
    for name, _, levels in GROUPS:
        for k, pieces in enumerate(levels, start=1):
            path = sprites / f"{name.lower()}_{k}.png"
            pngwh(path, LEVEL_PX, LEVEL_PX, draw(PLOT + pieces, LEVEL_PX))
            sprite_manifest(path)

    def level(name, k, spot):
        picture = "plot" if k == 0 else f"{name.lower()}_{k}"
        return entity(f"Level {k}", [component("eng.SpriteRenderer", sprite=f"sprites/command/{picture}",
                                                sortingOrder=4 - spot[1])])

    groups = []
    for name, precedence, spot, children, refs in group_nodes(level):
        groups.append(entity(name, [component("korvun.game.CommandTier", precedence=precedence, tiers=refs)],
                             children, position={"x": spot[0] * 1.6, "y": spot[1] * 1.6, "z": 0}))
    world = entity("World", children=[
        entity("Grass", [component("eng.SpriteRenderer", sprite="sprites/command/floor_grass", sortingOrder=0)]),
        entity("Sand", [component("eng.SpriteRenderer", sprite="sprites/command/floor_sand", sortingOrder=0)],
               active=False),
        entity("Concrete", [component("eng.SpriteRenderer", sprite="sprites/command/floor_end", sortingOrder=1,
                                      color={"r": 1, "g": 1, "b": 1, "a": 0})]),
        entity("Headquarters", [component("eng.SpriteRenderer", sprite="sprites/command/hq", sortingOrder=5)]),
    ] + groups)
    camera = entity("Camera", [
        component("eng.Camera", orthographic=True, orthographicSize=2.2, nearClipPlane=0.1, farClipPlane=20,
                  depth=-10, clearFlags="SolidColor", backgroundColor={"r": 0.4, "g": 0.5, "b": 0.3, "a": 1},
                  sortMode="SortedByDepth"),
        component("korvun.engine.MiniCamera2d", camera="Camera#eng.Camera", world="World#Transform",
                  ground="World/Grass#eng.SpriteRenderer", movementSpeed=0.05),
    ], position={"x": 0, "y": 0, "z": -5})
    root = entity("CommandCentre", [
        component("korvun.game.CommandWorld2d", camera="Camera#korvun.engine.MiniCamera2d",
                  floor_end="World/Concrete#eng.SpriteRenderer",
                  floorSprites=["World/Sand#eng.SpriteRenderer", "World/Grass#eng.SpriteRenderer"]),
    ], [world, camera])
    write_json(data / "prefabs" / "hud" / "CommandCentre.json", root)


def desktop(data):
    meshes = data / "meshes" / "command"
    half = STEP * 1.5 + PLOT_UNITS
    for name, colour in (("floor_grass", (104, 140, 70)), ("floor_sand", (206, 184, 132)),
                         ("floor_stone", (150, 144, 136)), ("floor_concrete", (172, 172, 168))):
        write_json(meshes / f"{name}.json", quad_mesh(half, colour, 0.1 if name == "floor_concrete" else 0.0))
    write_json(meshes / "hq.json", piece_mesh(HQ, scale=PLOT_UNITS * 0.9))
    # Each building's shadow, a dark patch to its lower right on the ground.
    shadows = []
    for (name, _, levels), spot in zip(GROUPS, SPOTS):
        shadows.append(("box", spot[0] * STEP / PLOT_UNITS - 0.7, spot[1] * STEP / PLOT_UNITS - 1.0,
                        spot[0] * STEP / PLOT_UNITS + 1.0, spot[1] * STEP / PLOT_UNITS + 0.7, 0.0, (58, 62, 52)))
    shadows.append(("box", -0.8, -1.2, 1.2, 0.8, 0.0, (58, 62, 52)))
    write_json(meshes / "shadows.json", piece_mesh(shadows, lift=0.2))
    for name, _, levels in GROUPS:
        write_json(meshes / "plot.json", piece_mesh(PLOT, lift=0.15))
        for k, pieces in enumerate(levels, start=1):
            write_json(meshes / f"{name.lower()}_{k}.json", piece_mesh(PLOT + pieces, lift=0.15))

    material = ["materials/maps/DesktopMap"]

    def mesh_entity(name, mesh, order=0, **extra):
        return entity(name, [component("eng.MeshFilter", mesh=f"meshes/command/{mesh}"),
                             component("eng.MeshRenderer", materials=material, sortingOrder=order)], **extra)

    def level(name, k, spot):
        return mesh_entity(f"Level {k}", "plot" if k == 0 else f"{name.lower()}_{k}", 3)

    groups = []
    for name, precedence, spot, children, refs in group_nodes(level):
        groups.append(entity(name, [component("korvun.game.CommandTier", precedence=precedence, tiers=refs)],
                             children, position={"x": spot[0] * STEP, "y": 0, "z": spot[1] * STEP}))
    world = entity("World", children=[
        mesh_entity("Grass", "floor_grass"),
        mesh_entity("Sand", "floor_sand", active=False),
        mesh_entity("Stone", "floor_stone", active=False),
        mesh_entity("Concrete", "floor_concrete", 1),
        mesh_entity("Shadows", "shadows", 2),
        mesh_entity("Headquarters", "hq", 3),
    ] + groups)

    def eye(name):
        return entity(name, [component("eng.Camera", orthographic=False, fieldOfView=40.0, nearClipPlane=1.0,
                                       farClipPlane=1000.0, depth=-10, clearFlags="SolidColor",
                                       backgroundColor={"r": 0.62, "g": 0.72, "b": 0.8, "a": 1},
                                       sortMode="DepthTested")])

    cameras = entity("Cameras", [
        component("korvun.engine.MiniCamera3d", camera="Cameras/Overview Camera#eng.Camera", world="World#Transform",
                  drone="Cameras/Drone Camera#Transform", overview="Cameras/Overview Camera#Transform",
                  hq="World/Headquarters#Transform", droneRotateSpeed=2.0, overviewRotateSpeed=1.0,
                  axisOfRotation={"x": 0, "y": 15, "z": 0}),
    ], [eye("Drone Camera"), eye("Overview Camera")])
    root = entity("CommandCentre", [
        component("korvun.game.CommandWorld3d", camera="Cameras#korvun.engine.MiniCamera3d",
                  floorGrass="World/Grass#eng.MeshRenderer", floorSand="World/Sand#eng.MeshRenderer",
                  floorStone="World/Stone#eng.MeshRenderer", floorConcrete="World/Concrete#eng.MeshRenderer",
                  shadows="World/Shadows", droneZoomIn={"x": 22, "y": 26, "z": -34},
                  droneZoomOut={"x": 60, "y": 70, "z": -92}, overviewZoomIn={"x": 0, "y": 62, "z": -70},
                  overviewZoomOut={"x": 0, "y": 96, "z": -112}, droneZoomModifier=0.1, overviewZoomModifier=1.0),
    ], [world, cameras])
    write_json(data / "PC" / "prefabs" / "hud" / "CommandCentre.json", root)


def main():
    data = Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    phone(data)
    desktop(data)


if __name__ == "__main__":
    main()
