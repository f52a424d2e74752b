#!/usr/bin/env python3
"""Gives level files a trap that ends stuck in both the release and the debug build.

Debug and optimised floats part after a few hundred physics steps, so a trap found in one build can end a
move short of stuck in the other. Random playouts of the release build (several seeds) offer the candidates;
the shortest one that both builds' checkers see stuck is kept: short traps settle little and part least.
Run from the repository root after building both presets:

    tools/levelgen/find_traps.py [--write] N...

Without --write it prints the trap found per level as JSON; with it, it stores it in content/Levels/.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECKERS = [os.path.join(ROOT, "build", preset, "bin", "levelcheck") for preset in ("release", "debug")]
LEVELS = os.path.join(ROOT, "content", "Levels")


def report(checker, path, *flags):
    done = subprocess.run([checker, "--json", *flags, path], capture_output=True, text=True)
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    return lines[0] if lines else None


def candidates(level, n, seeds=8, playouts=20):
    """Distinct stuck playouts of the release build, shortest first."""
    found = []
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, f"Level_{n}.json")
        with open(path, "w") as f:
            json.dump({k: v for k, v in level.items() if k != "trap"}, f)
        for seed in range(1, seeds + 1):
            got = report(CHECKERS[0], path, "--playouts", str(playouts), "--search-moves", "0",
                         "--seed", str(seed))
            trap = got and got.get("stuckPlayout")
            if trap and trap not in found:
                found.append(trap)
    return sorted(found, key=len)


def holds(level, n, trap):
    """The trap ends stuck in every build's checker."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, f"Level_{n}.json")
        with open(path, "w") as f:
            json.dump(dict(level, trap=trap), f)
        for checker in CHECKERS:
            got = report(checker, path, "--playouts", "0", "--search-moves", "0")
            if not got or not got["trapShown"]:
                return False
    return True


def find_trap(level, n):
    for trap in candidates(level, n):
        if holds(level, n, trap):
            return trap
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--write", action="store_true")
    ap.add_argument("levels", type=int, nargs="+")
    a = ap.parse_args()
    missing = [c for c in CHECKERS if not os.path.exists(c)]
    if missing:
        sys.exit(f"build first: {', '.join(missing)} not found")
    for n in a.levels:
        path = os.path.join(LEVELS, f"Level_{n}.json")
        with open(path) as f:
            level = json.load(f)
        trap = find_trap(level, n)
        print(json.dumps({"level": n, "trap": trap}), flush=True)
        if trap and a.write:
            level["trap"] = trap
            with open(path, "w") as f:
                json.dump(level, f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
