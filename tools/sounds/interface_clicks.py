#!/usr/bin/env python3
"""Synthesises the interface sounds: the button click, the closing click and the thud of a perk tile's seal being
stamped.

Usage: tools/sounds/interface_clicks.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed WAV files can be compared with a fresh run.
"""
import math
import sys
from pathlib import Path

from synth import RATE, Noise, match_loudness, write_wav


def click(path, tones, seconds, decay):
    """Partials (frequency, amplitude) under a fast exponential decay, with a short noise transient."""
    samples = []
    source = Noise(12345)
    for i in range(int(RATE * seconds)):
        t = i / RATE
        envelope = math.exp(-t * decay) * min(1.0, i / 40.0)
        tone = sum(amplitude * math.sin(2 * math.pi * frequency * t) for frequency, amplitude in tones)
        noise = source.next() * 0.15 * math.exp(-t * decay * 3)
        samples.append((tone + noise) * envelope * 0.6)
    write_wav(path, match_loudness(samples))


def main():
    audio = Path(sys.argv[1] if len(sys.argv) > 1 else "data") / "audio"
    audio.mkdir(parents=True, exist_ok=True)
    click(audio / "buttonclick.wav", [(1850, 0.7), (3700, 0.25)], 0.045, 110)
    click(audio / "buttonclose.wav", [(880, 0.6), (660, 0.35)], 0.08, 60)
    # A low body and a wooden knock: the stamp coming down on the tile.
    click(audio / "ImpactAndTool_mixdown.wav", [(95, 0.8), (190, 0.35), (1240, 0.12)], 0.35, 14)


if __name__ == "__main__":
    main()
