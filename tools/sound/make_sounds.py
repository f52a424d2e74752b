#!/usr/bin/env python3
"""Synthesises every sound of the game into WAV files (16-bit PCM, 44.1 kHz, mono) under OUT_DIR.

Usage: make_sounds.py OUT_DIR [--only NAME ...]
Effects and clips land at Sounds/<name>.wav, win jingles at Sounds/LV<n>.wav, music at Music/<name>.wav.
Output is deterministic: every random choice comes from a generator seeded by the sound's name.
"""

import argparse
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
from synth import fade_edges, normalise, write_wav  # noqa: E402

LEVELS = 80


def jobs():
    out = [("music", name) for name in music.TRACKS]  # longest first, so the pool ends evenly
    out += [("jingle", "LV%d" % n) for n in range(1, LEVELS + 1)]
    out += [("effect", name) for name in effects.EFFECTS]
    return out


def trim_tail(samples):
    """Cuts the inaudible end of a one-shot (below -60 dB of its peak) and fades the new end."""
    floor = 1e-3 * max(abs(v) for v in samples)
    end = len(samples)
    while end > 1 and abs(samples[end - 1]) < floor:
        end -= 1
    return fade_edges(samples[:end], 0.0, 0.01)


def run(job_and_dir):
    (kind, name), out_dir = job_and_dir
    if kind == "music":
        samples, peak = music.render_track(name)
    elif kind == "jingle":
        samples, peak = music.render_jingle(int(name[2:]))
    else:
        samples, peak = effects.render(name)
    if kind != "music":
        samples = trim_tail(samples)
    path = os.path.join(out_dir, name + ".wav" if kind == "music" else os.path.join("Sounds", name + ".wav"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_wav(path + ".tmp", normalise(samples, peak))
    os.replace(path + ".tmp", path)
    return name


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir")
    parser.add_argument("--only", nargs="*")
    args = parser.parse_args()
    todo = [j for j in jobs() if not args.only or j[1] in args.only]
    workers = max(1, min(len(os.sched_getaffinity(0)), 6))
    with multiprocessing.Pool(workers) as pool:
        for _ in pool.imap_unordered(run, [(j, args.out_dir) for j in todo]):
            pass


if __name__ == "__main__":
    main()
