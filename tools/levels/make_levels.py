#!/usr/bin/env python3
"""Writes content/Levels/Level_1..10.json from the compact layouts below (docs/level-format.md).

A plank is given by its two end points (holes at chosen points along it) and a width; the script turns it
into the convex outline. Run from the repository root: tools/levels/make_levels.py
"""
import json
import math
import os

from figure import figure
import palette


def plank(a, b, holes, layer=0, width=0.5, margin=0.32):
    """A straight plank from a to b (the outline reaches `margin` beyond each end point)."""
    (ax, ay), (bx, by) = a, b
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    nx, ny = -uy * width / 2, ux * width / 2
    sx, sy = ax - ux * margin, ay - uy * margin
    ex, ey = bx + ux * margin, by + uy * margin
    outline = [[sx + nx, sy + ny], [sx - nx, sy - ny], [ex - nx, ey - ny], [ex + nx, ey + ny]]
    return {
        "outline": [[round(x, 3), round(y, 3)] for x, y in outline],
        "holes": [list(h) for h in holes],
        "layer": layer,
    }


def level(n, slots, planks, screws, solution, scale=1.0, locked=()):
    taps = []
    for screw, slot in solution:
        taps += [{"screw": screw}, {"slot": slot}]
    return {
        "scale": scale,
        "slots": [{"x": x, "y": y, **({"locked": True} if i in locked else {})} for i, (x, y) in enumerate(slots)],
        "planks": planks,
        "screws": [{"slot": s} for s in screws],
        "solution": taps,
        "poses": {
            "be": {"timeDelay": 0.2, "timeWait": 0},
            "win": {"timeDelay": 0, "timeWait": 1.0},
            "lose": {},
        },
        "winPos": [0, 0],
        "clip_win_normal": f"LV{n}",
    }


TOP = [(-1.8, 3.6), (-0.6, 3.6), (0.6, 3.6), (1.8, 3.6)]

LEVELS = {}

# 1: one plank on two screws, two free slots at the top.
s = [(-1.2, 1.0), (1.2, 1.0)] + TOP[1:3]
LEVELS[1] = level(1, s, [plank(s[0], s[1], [s[0], s[1]])], [0, 1], [(0, 2), (1, 3)])

# 2: two planks, each on its own two screws.
s = [(-1.5, 1.5), (1.5, 1.5), (-1.5, -0.5), (1.5, -0.5)] + TOP[:2]
LEVELS[2] = level(2, s, [plank(s[0], s[1], [s[0], s[1]], 0), plank(s[2], s[3], [s[2], s[3]], 1)],
                  [0, 1, 2, 3], [(0, 4), (1, 5), (2, 0), (3, 1)])

# 3: an L of two planks on different layers sharing the corner screw.
s = [(-1.6, 1.2), (1.6, 1.2), (1.6, -1.8)] + TOP[1:3]
LEVELS[3] = level(3, s, [
    plank(s[0], s[1], [s[0], s[1]], 0),
    plank(s[1], s[2], [s[1], s[2]], 1),
], [0, 1, 2], [(0, 3), (2, 4), (1, 0)])

# 4: a stack of three planks; the top free slots are few.
s = [(-1.6, 2.0), (1.6, 2.0), (-1.6, 0.6), (1.6, 0.6), (-1.6, -0.8), (1.6, -0.8)] + TOP[1:3]
LEVELS[4] = level(4, s, [
    plank(s[0], s[1], [s[0], s[1]], 0),
    plank(s[2], s[3], [s[2], s[3]], 1),
    plank(s[4], s[5], [s[4], s[5]], 2),
], [0, 1, 2, 3, 4, 5], [(0, 6), (1, 7), (2, 0), (3, 1), (4, 2), (5, 3)])

# 5: a wrong first move jams the board. Plank Q stands over slot 0 with solid wood; moving the screw of slot 0
# first into the only free slot leaves every empty slot covered. Lowering Q first keeps the way open.
s = [(-1.2, 1.6), (1.2, 1.6), (-1.0, 3.0), (-1.4, 0.6), (1.8, 3.4)]
LEVELS[5] = level(5, s, [
    plank(s[0], s[1], [s[0], s[1]], 0),
    plank(s[2], s[3], [s[2], s[3]], 1),
], [0, 1, 2, 3], [(2, 4), (3, 2), (0, 3), (1, 0)])

# 6: a slanted plank and two flat ones.
s = [(-1.8, 2.2), (1.0, 0.8), (-1.4, -0.2), (1.8, -0.2), (-0.6, -1.8), (1.8, -1.8)] + TOP[1:3]
LEVELS[6] = level(6, s, [
    plank(s[0], s[1], [s[0], s[1]], 0),
    plank(s[2], s[3], [s[2], s[3]], 1),
    plank(s[4], s[5], [s[4], s[5]], 2),
], [0, 1, 2, 3, 4, 5], [(0, 6), (1, 7), (2, 0), (3, 1), (4, 2), (5, 3)])

# 7: a frame: four planks around a centre, corners shared across layers.
c = [(-1.4, 2.0), (1.4, 2.0), (1.8, -1.2), (-1.8, -1.2)]
s = c + TOP[1:3]
LEVELS[7] = level(7, s, [
    plank(c[0], c[1], [c[0], c[1]], 0),
    plank(c[1], c[2], [c[1], c[2]], 1),
    plank(c[2], c[3], [c[2], c[3]], 3),
    plank(c[3], c[0], [c[3], c[0]], 2),
], [0, 1, 2, 3], [(0, 4), (2, 5), (1, 0), (3, 2)])



def stack(n, rows, scale=1.0, locked_extra=False):
    """Rows of flat planks, row k on layer k, each on a left and a right screw; two free slots on top. Row k's
    screws move into the slots row k - 1 left when it fell."""
    slots, planks, screws, solution = [], [], [], []
    top = 2.9
    step = min(0.95, 6.2 / rows)
    for k in range(rows):
        y = round(top - 0.7 - k * step, 3)
        shift = 0.25 if k % 2 else -0.25
        left, right = (round(-1.5 + shift, 3), y), (round(1.5 + shift * 0.4, 3), y)
        slots += [left, right]
        planks.append(plank(left, right, [left, right], k % 8, width=0.42))
    slots += [(-1.2, top + 0.5), (1.2, top + 0.5)]
    if locked_extra:
        slots.append((0, top + 0.5))
    screws = list(range(2 * rows))
    free = [2 * rows, 2 * rows + 1]
    for k in range(rows):
        solution += [(2 * k, free[0]), (2 * k + 1, free[1])]
        free = [2 * k, 2 * k + 1]
    return level(n, slots, planks, screws, solution, scale=scale,
                 locked=(len(slots) - 1,) if locked_extra else ())


# 8: five rows on five layers, with a locked extra slot.
LEVELS[8] = stack(8, 5, locked_extra=True)
# 9: six rows.
LEVELS[9] = stack(9, 6)
# 10: eight rows on eight layers, the board a little smaller.
LEVELS[10] = stack(10, 8, scale=0.95)

# Levels 5 and 6 are made by tools/levelgen/make_levels.py, which tries its candidates through the game's
# physics and gives each a trap; the layouts above stay as the first sketches of them.
del LEVELS[5], LEVELS[6]

# Traps for the checker (docs/level-format.md): moves after which the board is stuck, found by
# tools/levelgen/find_traps.py so that both the release and the debug build end stuck.
TRAPS = {
    4: [(3, 7), (0, 3), (4, 0), (0, 6)],
    7: [(2, 4), (2, 5), (3, 4)],
    8: [(5, 11), (0, 5), (7, 0), (0, 10)],
    9: [(4, 13), (9, 4), (8, 12), (7, 8)],
    10: [(8, 16), (7, 8), (11, 17), (14, 7)],
}

if __name__ == "__main__":
    out = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Levels")
    os.makedirs(out, exist_ok=True)
    for n, data in LEVELS.items():
        palette.assign(data["planks"])
        if n in TRAPS:
            data["trap"] = [tap for screw, slot in TRAPS[n] for tap in ({"screw": screw}, {"slot": slot})]
        data["characters"] = [figure(data)]
        with open(os.path.join(out, f"Level_{n}.json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
