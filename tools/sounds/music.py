#!/usr/bin/env python3
"""Synthesises the menus' music, "music/Cure": a calm loop of sixteen seconds in D dorian, 90 beats a minute. A
low drone of D and A, slow pads moving Dm - C - Bb - C, a plucked lute-like tune over them and a soft frame drum
on the first and third beats. Whatever still rings at the loop's end is folded back onto its start, so the loop
plays on without a seam. Written at 22,050 samples a second to keep the file small; quieter than the effects, so
the menus' clicks stand out over it.

Usage: tools/sounds/music.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed WAV file can be compared with a fresh run.
"""
import sys
from pathlib import Path

from synth import RATE, count, match_loudness, mix, note, shape, swell, thud, tone, write_wav

BEAT = 60 / 90
BEATS = 24
LOOP = BEAT * BEATS
MUSIC_LOUDNESS = -21.0
OUT_RATE = RATE // 2

# Pitches: each a whole number of cycles in the loop, so the drone joins itself at the seam.
D2, A2 = 73.4375, 110.0
D3, E3, F3, G3, A3, BB3, C4 = 146.8, 164.8, 174.6, 196.0, 220.0, 233.1, 261.6
D4, E4, F4, G4, A4, C5, D5 = 293.7, 329.6, 349.2, 392.0, 440.0, 523.3, 587.3

WARM = ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05))
PLUCK = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12), (5, 0.06))


def drone():
    low = tone(D2, D2, LOOP, WARM)
    fifth = tone(A2, A2, LOOP, ((1, 1.0), (2, 0.2)))
    return mix((0, low, 0.5), (0, fifth, 0.25))


def pads():
    chords = ((D3, F3, A3), (E3, G3, C4), (D3, F3, BB3), (E3, G3, C4))
    length = LOOP / len(chords)
    parts = []
    for k, chord in enumerate(chords):
        for pitch in chord:
            # A slow swell a little longer than its share, so one chord leans into the next.
            voice = swell(tone(pitch, pitch, length * 1.2, WARM, vibrato=(4.5, 0.002)), 0.45)
            parts.append((k * length, voice, 0.16))
    return mix(*parts)


# The tune: (beat, pitch, beats it rings); rests are beats left out.
TUNE = (
    (0, D4, 2), (2, F4, 1), (3, G4, 1), (4, A4, 3), (7, G4, 1),
    (8, E4, 2), (10, G4, 1), (11, A4, 1), (12, C5, 2), (14, A4, 2),
    (16, F4, 2), (18, G4, 1), (19, A4, 1), (20, D5, 2), (22, C5, 1), (23, A4, 1),
)


def tune():
    parts = []
    for beat, pitch, ring in TUNE:
        parts.append((beat * BEAT, note(pitch, ring * BEAT + 0.6, decay=3.2, partials=PLUCK), 0.3))
        # A quiet echo an eighth later, an octave down: the lute's lower course.
        parts.append((beat * BEAT + BEAT / 2, note(pitch / 2, ring * BEAT, decay=4.0, partials=PLUCK), 0.08))
    return mix(*parts)


def drum():
    hit = thud(0.5, 77, high=110.0, low=55.0, decay=9.0)
    soft = shape(hit, 0.004, 10.0)
    return mix(*[(beat * BEAT, soft if beat % 4 == 0 else hit, 0.22 if beat % 4 == 0 else 0.12)
                 for beat in range(0, BEATS, 2)])


def folded(samples, length):
    """The loop of `length` samples with whatever rings past its end added back onto its start."""
    out = list(samples[:length]) + [0.0] * max(0, length - len(samples))
    for i in range(length, len(samples)):
        out[i % length] += samples[i]
    return out


def main():
    music = Path(sys.argv[1] if len(sys.argv) > 1 else "data") / "music"
    music.mkdir(parents=True, exist_ok=True)
    loop = folded(mix((0, drone(), 1.0), (0, pads(), 1.0), (0, tune(), 1.0), (0, drum(), 1.0)), count(LOOP))
    # Half the rate: each pair of samples averaged, which also softens what lies above the new limit.
    halved = [(loop[i] + loop[i + 1]) / 2 for i in range(0, len(loop) - 1, 2)]
    write_wav(music / "Cure.wav", match_loudness(halved, MUSIC_LOUDNESS, OUT_RATE), rate=OUT_RATE)


if __name__ == "__main__":
    main()
