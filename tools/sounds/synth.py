"""The synthesizer's building blocks: tones, noise, envelopes and the WAV writer the sound scripts share.

Every sound is a list of float samples in [-1, 1] at RATE. Noise comes from a seeded generator, so a script
writes the same bytes on every run.
"""
import math
import struct
import wave

RATE = 44100


class Noise:
    """White noise from a linear congruential generator: the same seed gives the same samples."""

    def __init__(self, seed):
        self.seed = seed

    def next(self):
        """A sample in [-0.5, 0.5)."""
        self.seed = (self.seed * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.seed / 0x7FFFFFFF) - 0.5


def write_wav(path, samples, gain=1.0, rate=RATE):
    """Writes the samples as a mono 16-bit WAV, clipping at full scale."""
    frames = bytearray()
    for sample in samples:
        frames += struct.pack("<h", int(max(-1.0, min(1.0, sample * gain)) * 32767))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def count(seconds):
    return int(RATE * seconds)


def silence(seconds):
    return [0.0] * count(seconds)


def tone(start, end, seconds, partials=((1, 1.0),), vibrato=(0.0, 0.0)):
    """A tone gliding exponentially from `start` to `end` Hz, built of (multiple, amplitude) partials; vibrato is
    (rate in Hz, depth as a fraction of the pitch)."""
    n = count(seconds)
    samples = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        frequency = start * (end / start) ** (i / max(1, n - 1))
        frequency *= 1.0 + vibrato[1] * math.sin(2 * math.pi * vibrato[0] * t)
        phase += frequency / RATE
        samples.append(sum(a * math.sin(2 * math.pi * m * phase) for m, a in partials))
    return samples


def noise(seconds, seed, smoothing=0.0):
    """White noise, low-passed by a one-pole filter when `smoothing` (0..1, higher is darker) is given."""
    source = Noise(seed)
    samples = []
    held = 0.0
    for _ in range(count(seconds)):
        held = held * smoothing + source.next() * 2 * (1 - smoothing)
        samples.append(held)
    return samples


def band(seconds, seed, low, high):
    """Noise between two one-pole corners: the darker filter taken from the brighter one."""
    bright = noise(seconds, seed, low)
    dark = noise(seconds, seed, high)
    return [a - b for a, b in zip(bright, dark)]


def shape(samples, attack, decay, hold=0.0):
    """A linear attack over `attack` seconds, held `hold` seconds, then an exponential decay at rate `decay`."""
    rise = max(1, count(attack))
    steady = count(hold)
    out = []
    for i, sample in enumerate(samples):
        if i < rise:
            level = i / rise
        elif i < rise + steady:
            level = 1.0
        else:
            level = math.exp(-(i - rise - steady) / RATE * decay)
        out.append(sample * level)
    return out


def swell(samples, peak=0.5):
    """Rises to full at the fraction `peak` of the sound and falls away after: something passing by."""
    n = max(1, len(samples) - 1)
    out = []
    for i, sample in enumerate(samples):
        x = i / n
        level = x / peak if x < peak else (1 - x) / (1 - peak)
        out.append(sample * level * level)
    return out


def fade(samples, seconds=0.05):
    """Soft edges at both ends, so a loop or a cut-off sound does not click."""
    edge = max(1, min(count(seconds), len(samples) // 2))
    out = list(samples)
    for i in range(edge):
        out[i] *= i / edge
        out[-1 - i] *= i / edge
    return out


def pulse(samples, rate, depth, sharpness=2):
    """Chops the sound `rate` times a second (rotor blades, engine strokes, treads); depth 1 silences the gaps,
    a higher sharpness makes each stroke shorter."""
    out = []
    for i, sample in enumerate(samples):
        stroke = 0.5 * (1 + math.cos(2 * math.pi * rate * i / RATE))
        out.append(sample * (1 - depth + depth * stroke**sharpness))
    return out


def wobble(samples, rate, depth, offset=0.0):
    """A slow sinusoidal swell of the level: syllables of a voice, a drifting wind."""
    return [
        s * (1 - depth + depth * 0.5 * (1 + math.sin(2 * math.pi * rate * i / RATE + offset)))
        for i, s in enumerate(samples)
    ]


def mix(*parts):
    """Sums (start in seconds, samples, level) parts into one sound long enough for all of them."""
    length = max(count(start) + len(samples) for start, samples, _ in parts)
    out = [0.0] * length
    for start, samples, level in parts:
        at = count(start)
        for i, sample in enumerate(samples):
            out[at + i] += sample * level
    return out


def echo(samples, delay, feedback, repeats):
    """Repeats of the sound, each quieter: a cave or a street throwing it back."""
    return mix(*[(delay * k, samples, feedback**k) for k in range(repeats + 1)])


def note(frequency, seconds, decay=6.0, partials=((1, 1.0), (2, 0.3), (3, 0.1))):
    """A struck or blown note: a quick attack and a decay."""
    return shape(tone(frequency, frequency, seconds, partials), 0.005, decay)


def beep(frequency, seconds, partials=((1, 1.0),)):
    """An electronic beep: flat level with soft edges."""
    return fade(tone(frequency, frequency, seconds, partials), 0.004)


def melody(notes, step, seconds, decay=6.0, partials=((1, 1.0), (2, 0.3), (3, 0.1))):
    """Notes `step` seconds apart, each ringing `seconds`."""
    return mix(*[(k * step, note(frequency, seconds, decay, partials), 1.0) for k, frequency in enumerate(notes)])


def thud(seconds, seed, high=160.0, low=45.0, decay=12.0):
    """Something heavy landing: a falling low sine and a dark noise knock."""
    body = shape(tone(high, low, seconds, ((1, 1.0), (2, 0.2))), 0.002, decay)
    knock = shape(noise(seconds, seed, 0.9), 0.001, decay * 3)
    return mix((0, body, 0.9), (0, knock, 0.8))


def blast(seconds, seed, decay=3.0):
    """An explosion: a bright crack, a dark roar and a falling sub boom."""
    crack = shape(noise(seconds, seed, 0.3), 0.001, decay * 8)
    roar = shape(noise(seconds, seed + 1, 0.97), 0.004, decay)
    boom = shape(tone(90, 30, seconds), 0.003, decay * 1.5)
    return mix((0, crack, 0.5), (0, roar, 3.0), (0, boom, 0.8))


def shot(seconds, seed):
    """One gunshot: a sharp noise crack with a short dark tail."""
    crack = shape(noise(seconds, seed, 0.2), 0.0005, 60)
    tail = shape(noise(seconds, seed + 7, 0.9), 0.001, 18)
    return mix((0, crack, 0.8), (0, tail, 1.4))


def chirp(low, high, seconds):
    """A bird's short call: a fast upward glide with a quick fall."""
    return shape(tone(low, high, seconds), 0.004, 3 / seconds)




# How loud a sound is heard: the mean level of its loudest tenth of 50 ms windows (all of it when shorter), in dB
# of full scale. The game's sounds are matched on this measure; the packaged-sound test measures it alike.
LOUDNESS_WINDOW = 0.05
# Every effect and interface sound is brought to this loudness, unless its peak would pass the ceiling first.
EFFECT_LOUDNESS = -15.0
PEAK_CEILING = 0.98


def loudness(samples, rate=RATE):
    window = max(1, int(rate * LOUDNESS_WINDOW))
    levels = []
    for start in range(0, max(1, len(samples) - window + 1), window):
        part = samples[start:start + window]
        levels.append(math.sqrt(sum(s * s for s in part) / max(1, len(part))))
    levels.sort(reverse=True)
    loudest = levels[:max(1, len(levels) // 10)]
    return 20 * math.log10(max(1e-9, sum(loudest) / len(loudest)))


def match_loudness(samples, target=EFFECT_LOUDNESS, rate=RATE):
    """Scales the sound to the target loudness, or as near as its peak allows under the ceiling."""
    gain = 10 ** ((target - loudness(samples, rate)) / 20)
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(gain, PEAK_CEILING / peak)
    return [s * gain for s in samples]
