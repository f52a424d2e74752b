#!/usr/bin/env python3
"""Moves the levels whose slots lie under a HUD button so that none does, at every screen shape the game
supports. The HUD's world boxes come from `levelcheck --hud` (the real screen layout). A level is shifted as
a whole (slots, planks, holes, winPos): the smallest shift that clears every button while the board stays
in view; only when no shift does is the board also shrunk a little (its `scale`), as little as will do.
Shifting keeps the physics of every move; re-check the solutions and traps afterwards (levelcheck --all in
both builds, tools/levelgen/find_traps.py for a trap that no longer ends stuck).

    tools/levels/fit_hud.py build/release/bin/levelcheck [N...]
"""
import json
import math
import os
import subprocess
import sys

from shapes import figure

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SLOT_RADIUS = 0.3   # board units: a slot's ring and the screw head in it
MARGIN = 0.04       # world units of air between a slot and a button
VIEW = (-2.75, -4.9, 2.75, 4.9)  # world box every plank corner should stay in at 9:16


def clear(level, boxes, dx, dy, s):
    r = (SLOT_RADIUS * s + MARGIN)
    for slot in level["slots"]:
        x, y = slot["x"] * s + dx, slot["y"] * s + dy
        for x0, y0, x1, y1 in boxes:
            nx, ny = min(max(x, x0), x1), min(max(y, y0), y1)
            if math.hypot(nx - x, ny - y) < r:
                return False
    for plank in level["planks"]:
        for x, y in plank["outline"]:
            if not (VIEW[0] <= x * s + dx <= VIEW[2] and VIEW[1] <= y * s + dy <= VIEW[3]):
                return False
    return True


def fit(level, boxes):
    """(dx, dy, s) in world units and board scale factor, the least change that clears the HUD."""
    base = level.get("scale", 1.0)
    shifts = sorted(((i * 0.05, j * 0.05) for i in range(-12, 13) for j in range(-16, 17)),
                    key=lambda d: math.hypot(*d))
    for k in range(0, 16):
        s = base * (1 - 0.02 * k)
        for dx, dy in shifts:
            if clear(level, boxes, dx, dy, s):
                return dx, dy, s
    return None


def move(level, dx, dy, s):
    base = level.get("scale", 1.0)
    # Board units keep their size relative to the board: a shift of d world units is d / s board units,
    # and a smaller scale shrinks everything about the board's centre.
    ratio = s / base
    def at(x, y):
        return round((x * base * ratio + dx) / s, 3), round((y * base * ratio + dy) / s, 3)
    for slot in level["slots"]:
        slot["x"], slot["y"] = at(slot["x"], slot["y"])
    for plank in level["planks"]:
        plank["outline"] = [list(at(x, y)) for x, y in plank["outline"]]
        plank["holes"] = [list(at(x, y)) for x, y in plank["holes"]]
    for key in level.get("keys", []):
        key["x"], key["y"] = at(key["x"], key["y"])
    for lock in level.get("locks", []):
        if "x" in lock:
            lock["x"], lock["y"] = at(lock["x"], lock["y"])
    if "winPos" in level:
        level["winPos"] = list(at(*level["winPos"]))
    level["scale"] = round(s, 3)
    if level.get("characters"):
        level["characters"] = [figure(level)]  # the figure finds its corner on the moved board


def main():
    checker = sys.argv[1]
    wanted = [int(a) for a in sys.argv[2:]] or range(1, 81)
    out = subprocess.run([checker, "--hud"], capture_output=True, text=True, check=True).stdout
    boxes = [tuple(json.loads(line)["box"]) for line in out.splitlines() if line.startswith("{")]
    for n in wanted:
        path = os.path.join(ROOT, "content", "Levels", f"Level_{n}.json")
        with open(path) as f:
            level = json.load(f)
        s0 = level.get("scale", 1.0)
        if clear(level, boxes, 0, 0, s0):
            continue
        found = fit(level, boxes)
        if not found:
            print(f"Level_{n}: no shift or scale clears the HUD", file=sys.stderr)
            continue
        dx, dy, s = found
        move(level, dx, dy, s)
        with open(path, "w") as f:
            json.dump(level, f, indent=1)
            f.write("\n")
        print(f"Level_{n}: moved by ({dx:+.2f}, {dy:+.2f}), scale {s0:g} -> {s:g}")


if __name__ == "__main__":
    main()
