"""Music loops and the per-level win jingles, composed from seeded random choices over fixed progressions.

A loop is rendered into a circular buffer: notes that ring past the end continue at the start, so the loop
has no click at its seam and lasts exactly a whole number of bars.
"""

import functools
import random

from synth import (RATE, adsr, decay, fade_edges, gain, highpass, lowpass, midi_hz, mix_into, modal, noise,
                   silence, sweep, tone)

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]


@functools.lru_cache(maxsize=None)
def _note(instrument, midi, seconds):
    """One note, faded out over its last 40 ms so that cutting it short never clicks."""
    return tuple(fade_edges(list(_raw_note(instrument, midi, seconds)), 0.0, 0.04))


def _raw_note(instrument, midi, seconds):
    f = midi_hz(midi)
    if instrument == "marimba":
        return tuple(modal([f, f * 3.93, f * 9.2], seconds, [0.45, 0.06, 0.02], [1.0, 0.35, 0.1]))
    if instrument == "kalimba":
        return tuple(modal([f, f * 5.4, f * 2.0], seconds, [0.7, 0.04, 0.2], [1.0, 0.25, 0.15]))
    if instrument == "epiano":
        body = modal([f, f * 2.0, f * 3.0], seconds, [0.9, 0.3, 0.1], [1.0, 0.25, 0.08])
        return tuple(mix_into(body, gain(decay(tone(f * 7.0, seconds), 0.02), 0.08)))
    if instrument == "bass":
        v = mix_into(gain(tone(f, seconds, "tri"), 0.6), tone(f, seconds))
        return tuple(decay(lowpass(v, 900), 0.35, attack=0.005))
    if instrument == "pad":
        v = mix_into(tone(f, seconds), gain(tone(f * 1.004, seconds), 0.7))
        v = mix_into(v, gain(tone(f * 2.003, seconds), 0.25))
        return tuple(adsr(v, seconds * 0.3, seconds * 0.2, 0.7, seconds * 0.4))
    if instrument == "shaker":
        return tuple(decay(highpass(noise(seconds, random.Random(midi)), 5000), 0.025, attack=0.004))
    if instrument == "kick":
        return tuple(decay(sweep(110, 45, seconds), 0.09))
    raise ValueError(instrument)


def _chord(root, scale, degree, octave):
    """Triad on a scale degree (0-based), as MIDI notes."""
    notes = []
    for k in (0, 2, 4):
        d = degree + k
        notes.append(root + 12 * (octave + d // 7) + scale[d % 7])
    return notes


def _scale_note(root, scale, step):
    return root + 12 * (step // 7) + scale[step % 7]


# Rhythms of one 4/4 bar in eighths: (start eighth, length in eighths).
RHYTHMS = [
    [(0, 2), (2, 2), (4, 2), (6, 2)],
    [(0, 3), (3, 1), (4, 2), (6, 2)],
    [(0, 2), (2, 1), (3, 1), (4, 4)],
    [(0, 1), (1, 1), (2, 2), (4, 1), (5, 1), (6, 2)],
    [(0, 4), (4, 2), (6, 2)],
    [(1, 1), (2, 2), (4, 3), (7, 1)],
]

TRACKS = {
    # name: bpm, root, scale, progression (degrees), bars, lead, accompaniment, drums, seed
    "Music/game_1": (100, 60, MAJOR, [0, 5, 3, 4], 12, "marimba", "bass", True, 11),
    "Music/game_2": (92, 65, MAJOR, [0, 2, 3, 4], 12, "kalimba", "bass", True, 12),
    "Music/menu_1": (84, 67, MAJOR, [0, 3, 5, 4], 8, "kalimba", "pad", False, 21),
    "Music/menu_2": (88, 62, MAJOR, [0, 4, 5, 3], 10, "epiano", "pad", False, 22),
    "Music/list_1": (108, 57, MINOR, [0, 5, 2, 6], 12, "marimba", "bass", True, 31),
    "Music/list_2": (96, 63, MAJOR, [0, 3, 1, 4], 12, "kalimba", "pad", True, 32),
}


def _melody(rng, root, scale, prog, bars):
    """A four-bar phrase repeated with its last bar varied; returns (bar, eighth, length, midi) tuples."""
    phrase = []
    step = 7 + rng.randrange(0, 5)
    for bar in range(4):
        chord_deg = prog[bar % len(prog)]
        rhythm = rng.choice(RHYTHMS)
        for k, (start, length) in enumerate(rhythm):
            if start % 4 == 0:  # strong beats land on a chord tone near the current step
                tones = [7 + chord_deg + o for o in (0, 2, 4, 7)]
                step = min(tones, key=lambda s: abs(s - step) + rng.random())
            else:
                step += rng.choice([-2, -1, -1, 1, 1, 2])
                step = max(5, min(14, step))
            phrase.append((bar, start, length, step))
    out = []
    for rep in range(bars // 4 + 1):
        for bar, start, length, st in phrase:
            b = rep * 4 + bar
            if b >= bars:
                continue
            if rep % 2 == 1 and bar == 3:
                st = st + rng.choice([-2, 0, 2])
            out.append((b, start, length, _scale_note(root, scale, st)))
    return out


def render_track(name):
    bpm, root, scale, prog, bars, lead, accomp, drums, seed = TRACKS[name]
    rng = random.Random(seed)
    beat = int(round(RATE * 60.0 / bpm))
    eighth = beat / 2.0
    total = bars * 4 * beat
    out = [0.0] * total

    def put(instrument, midi, start_samples, seconds, level):
        mix_into(out, gain(_note(instrument, midi, round(seconds, 3)), level), at=int(start_samples), wrap=True)

    for b, start, length, midi in _melody(rng, root, scale, prog, bars):
        put(lead, midi, (b * 8 + start) * eighth, max(0.6, length * eighth / RATE + 0.4), 0.45)
    for b in range(bars):
        deg = prog[b % len(prog)]
        chord = _chord(root, scale, deg, -1)
        if accomp == "pad":
            for m in chord:
                put("pad", m, b * 4 * beat, 4 * beat / RATE, 0.12)
            put("bass", chord[0] - 12, b * 4 * beat, 2 * beat / RATE, 0.35)
        else:
            for k, off in enumerate([0, 3, 4, 6]):
                m = chord[0] - 12 if k % 2 == 0 else chord[2] - 12
                put("bass", m, (b * 8 + off) * eighth, 0.5, 0.4)
            for m in chord:  # soft off-beat chord stabs on the lead instrument
                put(lead, m, (b * 8 + 2) * eighth, 0.6, 0.12)
                put(lead, m, (b * 8 + 6) * eighth, 0.6, 0.10)
        if drums:
            for e in range(8):
                put("shaker", e % 3, (b * 8 + e) * eighth, 0.08, 0.07 if e % 2 else 0.035)
            put("kick", 0, b * 4 * beat, 0.25, 0.35)
            put("kick", 0, (b * 4 + 2) * beat, 0.25, 0.25)
    return out, -3.0


# Win jingles: four motifs (scale steps, eighth lengths); each level takes one with its own key, instrument and
# tempo so consecutive levels sound different while the family stays recognisable.
MOTIFS = [
    ([0, 2, 4, 7], [1, 1, 1, 3]),
    ([4, 2, 4, 7, 9], [1, 1, 1, 1, 3]),
    ([0, 4, 2, 5, 7], [1, 1, 1, 1, 3]),
    ([7, 4, 5, 2, 0, 7], [1, 1, 1, 1, 1, 3]),
]
KEYS = [60, 62, 65, 67, 57]
JINGLE_VOICES = ["marimba", "kalimba", "epiano"]


def render_jingle(level):
    i = level - 1
    steps, lengths = MOTIFS[i % len(MOTIFS)]
    root = KEYS[(i // 4) % len(KEYS)]
    voice = JINGLE_VOICES[(i // 20 + i) % len(JINGLE_VOICES)]
    eighth = 60.0 / (132 + 8 * (i // 20)) / 2.0  # motif and key repeat every 20 levels; the tempo does not
    t = 0.0
    out = silence(sum(lengths) * eighth + 1.2)
    for st, ln in zip(steps, lengths):
        mix_into(out, gain(list(_note(voice, _scale_note(root, MAJOR, st + 7), 1.0)), 0.6), at=t)
        t += ln * eighth
    for m in _chord(root, MAJOR, 0, 0):  # the closing chord under the last note
        mix_into(out, gain(list(_note(voice, m, 1.2)), 0.3), at=t - 3 * eighth)
    mix_into(out, gain(list(_note("bass", root - 12, 1.0)), 0.4), at=t - 3 * eighth)
    return fade_edges(out, 0.001, 0.15), -2.0
