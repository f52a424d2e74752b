"""Small sound-synthesis kit: oscillators, envelopes, filters and mixing on plain float lists.

Everything is deterministic (callers pass their own seeded random.Random) and uses only the standard library,
so the build needs nothing beyond python3. Lists are mono, 44.1 kHz, samples nominally in [-1, 1].
"""

import array
import cmath
import itertools
import functools
import math
import operator
import sys
import wave

RATE = 44100
TAU = 2.0 * math.pi


def n_samples(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def tone(freq, seconds, shape="sine", phase=0.0):
    """A fixed-pitch oscillator. Shapes: sine, tri, square, saw."""
    n = n_samples(seconds)
    step = freq / RATE
    if shape == "sine":
        return _rotating(freq, n, 1.0, phase)
    ph = [(phase / TAU + step * i) % 1.0 for i in range(n)]
    if shape == "tri":
        return [4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p for p in ph]
    if shape == "square":
        return [0.7 if p < 0.5 else -0.7 for p in ph]
    return [2.0 * p - 1.0 for p in ph]


def _rotating(freq, n, r, phase=0.0):
    """sin(w i + phase) * r^i by repeated complex multiplication: the loop runs in C, not in Python."""
    w = TAU * freq / RATE
    c = cmath.rect(r, w)
    z = itertools.accumulate(itertools.repeat(c, n - 1), operator.mul, initial=cmath.rect(1.0, phase))
    return list(map(_IMAG, z))


_IMAG = operator.attrgetter("imag")


def sweep(f0, f1, seconds, shape="sine", curve="exp", vibrato=(0.0, 0.0)):
    """An oscillator whose pitch glides from f0 to f1; vibrato is (rate Hz, depth as a frequency ratio)."""
    n = n_samples(seconds)
    out = [0.0] * n
    phase = 0.0
    vr, vd = vibrato
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t if curve == "exp" else f0 + (f1 - f0) * t
        if vd:
            f *= 1.0 + vd * math.sin(TAU * vr * i / RATE)
        phase = (phase + f / RATE) % 1.0
        if shape == "sine":
            out[i] = math.sin(TAU * phase)
        elif shape == "tri":
            out[i] = 4.0 * phase - 1.0 if phase < 0.5 else 3.0 - 4.0 * phase
        elif shape == "square":
            out[i] = 0.7 if phase < 0.5 else -0.7
        else:
            out[i] = 2.0 * phase - 1.0
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_samples(seconds))]


@functools.lru_cache(maxsize=256)
def _decay_envelope(tau, attack, n):
    a = max(1, int(attack * RATE))
    k = math.exp(-1.0 / (tau * RATE))
    env = [k**i for i in range(n)]
    for i in range(min(a, n)):
        env[i] *= i / a
    return env


def decay(x, tau, attack=0.002):
    """Multiplies by a short linear attack and an exponential decay of time constant tau seconds."""
    return list(map(operator.mul, x, _decay_envelope(tau, attack, len(x))))


def adsr(x, attack, decay_s, sustain, release):
    """Attack, decay to a sustain level, and a release over the last `release` seconds."""
    n = len(x)
    a, d, r = int(attack * RATE), int(decay_s * RATE), int(release * RATE)
    out = [0.0] * n
    for i, v in enumerate(x):
        if i < a:
            env = i / max(1, a)
        elif i < a + d:
            env = 1.0 - (1.0 - sustain) * (i - a) / max(1, d)
        else:
            env = sustain
        if i >= n - r:
            env *= (n - i) / max(1, r)
        out[i] = v * env
    return out


def lowpass(x, cutoff):
    """One-pole low-pass."""
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return list(map(operator.sub, x, low))


def bandpass(x, centre, q):
    """Two-pole resonant band-pass (biquad, constant peak gain)."""
    w = TAU * centre / RATE
    alpha = math.sin(w) / (2.0 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
    b0, b2, a1, a2 = b0 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def modal(freqs, seconds, taus, gains):
    """A struck object: a sum of decaying sine modes (wood, metal, glass depending on the ratios)."""
    n = n_samples(seconds)
    out = [0.0] * n
    for f, tau, g in zip(freqs, taus, gains):
        if f < RATE / 2:
            mode = _rotating(f, n, math.exp(-1.0 / (tau * RATE)))
            mix_into(out, mode if g == 1.0 else gain(mode, g))
    a = min(n, 22)  # 0.5 ms attack keeps the strike from clicking
    for i in range(a):
        out[i] *= i / a
    return out


def gain(x, g):
    return [v * g for v in x]


def mix_into(dst, src, at=0.0, wrap=False):
    """Adds src into dst starting at `at` seconds. With wrap, what runs past the end continues at the start
    (music loops are circular, so their seam has no click)."""
    start = int(round(at * RATE)) if isinstance(at, float) else at
    n = len(dst)
    pos = 0
    while pos < len(src):
        i = start + pos
        if i >= n:
            if not wrap:
                return dst
            i %= n
        take = min(len(src) - pos, n - i)
        dst[i:i + take] = map(operator.add, dst[i:i + take], src[pos:pos + take])
        pos += take
    return dst


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    """Removes clicks at the very start and end of a one-shot sound."""
    n = len(x)
    a, b = min(n, int(fade_in * RATE)), min(n, int(fade_out * RATE))
    for i in range(a):
        x[i] *= i / a
    for i in range(b):
        x[n - 1 - i] *= i / b
    return x


def normalise(x, peak_db=-1.0):
    peak = max(1e-9, max(abs(v) for v in x))
    return gain(x, 10.0 ** (peak_db / 20.0) / peak)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def write_wav(path, x, channels=1):
    """16-bit PCM little-endian. For stereo, x is interleaved."""
    pcm = array.array("h", (int(max(-32767, min(32767, round(v * 32767.0)))) for v in x))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
