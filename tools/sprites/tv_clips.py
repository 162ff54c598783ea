#!/usr/bin/env python3
"""Draws the desktop game screen's television clips as frame sequences (the engine plays pictures, not video):
each clip is a folder data/PC/Videos/TV/NAME/ of frame_00.png, frame_01.png, ... at 160 x 90. A news clip is a
backdrop in the mood of its subject (the event pictures' scenes) with its glyph moving across it, a red news band
at the foot whose ticker runs, and a blinking "LIVE" mark; the transition is the station's static between clips.
The list is content/menus/tv_clips.txt.

Usage: tools/sprites/tv_clips.py [data folder] [content folder]   (defaults: data, content)
The output is the same bytes on every run, so the committed PNG files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from event_pictures import accent_of, backdrop, mix  # noqa: E402
from hud_icons import draw  # noqa: E402
from token_placeholders import pngwh  # noqa: E402

WIDTH, HEIGHT = 160, 90
FRAMES = 8
GLYPH = 40
BAND = 14  # the news band's height at the foot


def news_frame(scene, glyph, accent, motion, frame):
    """One frame of a news clip: the glyph placed along its motion, the band's ticker moved on by the frame."""
    t = frame / FRAMES
    if motion == "across":  # from left to right over the clip
        gx, gy = 12 + t * (WIDTH - GLYPH - 24), 18
    elif motion == "bob":  # a presenter's small sway
        gx, gy = WIDTH / 2 - GLYPH / 2 + 3 * math.sin(t * 2 * math.pi), 16 + 2 * math.cos(t * 2 * math.pi)
    else:  # "shake": action on the ground
        gx, gy = WIDTH / 2 - GLYPH / 2 + (3 if frame % 2 else -3), 20 + (frame % 3) - 1
    gx, gy = int(gx), int(gy)
    flash = motion == "shake" and frame % 3 == 0

    def pixel(x, y):
        colour = backdrop(scene, x, y, WIDTH, HEIGHT)
        if flash:
            colour = mix(colour, (255, 230, 160), 0.25)
        lx, ly = x - gx, y - gy
        if 0 <= lx < GLYPH and 0 <= ly < GLYPH:
            colour = mix(colour, mix((255, 255, 255), accent, 0.3), glyph[ly][lx])
        if y >= HEIGHT - BAND:
            # The band: the accent at its left end, then a ticker of light dashes running to the left.
            if x < 28:
                colour = accent
            else:
                ticker = (x + frame * 6) % 18
                colour = (170, 30, 30) if ticker > 11 or abs(y - (HEIGHT - BAND / 2)) > 2 else (240, 220, 220)
        if frame % 4 < 2 and 6 <= x < 12 and 6 <= y < 12:  # the blinking mark of a live report
            colour = (230, 40, 40)
        return tuple(int(math.floor(c + 0.5)) for c in colour) + (255,)

    return pixel


def static_frame(frame):
    """The station's static: grey snow from a fixed hash, a rolling bar of light."""
    bar = (frame * HEIGHT // FRAMES + HEIGHT // 3) % HEIGHT

    def pixel(x, y):
        h = ((x // 2) * 73856093) ^ ((y // 2) * 19349663) ^ (frame * 83492791)
        h = (h ^ (h >> 13)) * 1274126177 & 0xFFFFFFFF
        grey = 60 + (h >> 24) % 150
        if abs(y - bar) < 5:
            grey = min(255, grey + 60)
        return (grey, grey, grey, 255)

    return pixel


def main():
    data = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("data")
    content = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(__file__).resolve().parents[2] / "content"
    glyphs = {}
    for line in (content / "menus" / "tv_clips.txt").read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, scene, glyph, accent, motion = (field.strip() for field in line.split("|"))
        folder = data / "PC" / "Videos" / "TV" / name
        for frame in range(FRAMES):
            target = folder / f"frame_{frame:02d}.png"
            if scene == "static":
                pngwh(target, WIDTH, HEIGHT, static_frame(frame))
                continue
            if glyph not in glyphs:
                glyphs[glyph] = draw(content / (glyph + ".svg"), GLYPH)[2]
            pngwh(target, WIDTH, HEIGHT, news_frame(scene, glyphs[glyph], accent_of(accent), motion, frame))


if __name__ == "__main__":
    main()
