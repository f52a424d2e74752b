#!/usr/bin/env python3
"""Synthesises every sound of the game (16-bit PCM, 44.1 kHz, mono) into OUT_DIR.

Usage: make_sounds.py OUT_DIR --work WORK_DIR [--sox SOX] [--only NAME ...]
Effects and clips land at Sounds/<name>.wav, win jingles at Sounds/LV<n>.wav. Music is written as WAV to
WORK_DIR/Music/<name>.wav and encoded by sox to Ogg Vorbis at OUT_DIR/Music/<name>.ogg, which the game
streams instead of holding megabytes of samples. Output is deterministic: every random choice comes from a
generator seeded by the sound's name, and sox runs in its repeatable mode (a fixed stream serial number).
"""

import argparse
import multiprocessing
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
from synth import fade_edges, normalise, write_wav  # noqa: E402

LEVELS = 80
# Vorbis quality 5 (about 48 kbit/s for mono): the synthesised music shows no audible loss at it.
MUSIC_QUALITY = "5"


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


def encode_music(wav, ogg, sox):
    """The track as Ogg Vorbis, with no WAV of the same name beside it: one left by an older build would be
    found first."""
    os.makedirs(os.path.dirname(ogg), exist_ok=True)
    subprocess.run([sox, "-R", wav, "-C", MUSIC_QUALITY, ogg + ".tmp.ogg"], check=True)
    os.replace(ogg + ".tmp.ogg", ogg)
    stale = os.path.splitext(ogg)[0] + ".wav"
    if os.path.exists(stale):
        os.remove(stale)


def run(job):
    (kind, name), out_dir, work_dir, sox = job
    if kind == "music":
        samples, peak = music.render_track(name)
    elif kind == "jingle":
        samples, peak = music.render_jingle(int(name[2:]))
    else:
        samples, peak = effects.render(name)
    if kind != "music":
        samples = trim_tail(samples)
    if kind == "music":
        path = os.path.join(work_dir, name + ".wav")
    else:
        path = os.path.join(out_dir, "Sounds", name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_wav(path + ".tmp", normalise(samples, peak))
    os.replace(path + ".tmp", path)
    if kind == "music":
        encode_music(path, os.path.join(out_dir, name + ".ogg"), sox)
    return name


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir")
    parser.add_argument("--work", required=True, help="folder for the music's WAV before encoding")
    parser.add_argument("--sox", default="sox")
    parser.add_argument("--only", nargs="*")
    args = parser.parse_args()
    todo = [j for j in jobs() if not args.only or j[1] in args.only]
    workers = max(1, min(len(os.sched_getaffinity(0)), 6))
    with multiprocessing.Pool(workers) as pool:
        for _ in pool.imap_unordered(run, [(j, args.out_dir, args.work, args.sox) for j in todo]):
            pass


if __name__ == "__main__":
    main()
