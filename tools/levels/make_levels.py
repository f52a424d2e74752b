#!/usr/bin/env python3
"""Writes content/Levels/Level_1..10.json from the compact layouts below (docs/level-format.md).

A plank is given by its two end points (holes at chosen points along it) and a width; the script turns it
into the convex outline. Run from the repository root: tools/levels/make_levels.py
"""
import json
import math
import os

WOOD = ["#d09a5c", "#c4834a", "#e0b27a", "#b8743e", "#d8a36a", "#c99157", "#e3bd8a", "#ad6b39"]


def plank(a, b, holes, layer=0, width=0.5, color=None, margin=0.32):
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
        "color": color or WOOD[layer % len(WOOD)],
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

# 3: two crossing planks on different layers sharing the centre screw.
s = [(-1.5, 1.5), (1.5, -1.5), (0, 0), (-1.5, -1.5), (1.5, 1.5)] + TOP[1:3]
LEVELS[3] = level(3, s, [
    plank(s[0], s[1], [s[0], s[2], s[1]], 0),
    plank(s[3], s[4], [s[3], s[2], s[4]], 1),
], [0, 1, 2, 3, 4], [(2, 5), (0, 6), (1, 0), (3, 2), (4, 1)])

# 4: a stack of three planks; the top free slots are few.
s = [(-1.6, 2.0), (1.6, 2.0), (-1.6, 0.6), (1.6, 0.6), (-1.6, -0.8), (1.6, -0.8)] + TOP[1:3]
LEVELS[4] = level(4, s, [
    plank(s[0], s[1], [s[0], s[1]], 0),
    plank(s[2], s[3], [s[2], s[3]], 1),
    plank(s[4], s[5], [s[4], s[5]], 2),
], [0, 1, 2, 3, 4, 5], [(0, 6), (1, 7), (2, 0), (3, 1), (4, 2), (5, 3)])

# 5: a wrong first move jams the board: a vertical plank hangs over the only free slot once its top screw
# goes first; freeing the slot under it first keeps the way open.
s = [(0, 2.6), (0, 0.2), (-1.6, 1.4), (1.6, 1.4), (0, -1.4)]
LEVELS[5] = level(5, s, [
    plank(s[0], s[1], [s[0], s[1]], 0),
    plank(s[2], s[3], [s[2], s[3]], 1),
], [0, 1, 2, 3], [(1, 4), (0, 1), (2, 0), (3, 2)])

# 6: a slanted plank and two flat ones.
s = [(-1.8, 2.2), (1.0, 0.8), (-1.4, -0.2), (1.8, -0.2), (-0.6, -1.8), (1.8, -1.8)] + TOP[1:3]
LEVELS[6] = level(6, s, [
    plank(s[0], s[1], [s[0], s[1]], 0),
    plank(s[2], s[3], [s[2], s[3]], 1),
    plank(s[4], s[5], [s[4], s[5]], 2),
], [0, 1, 2, 3, 4, 5], [(0, 6), (1, 7), (2, 0), (3, 1), (4, 2), (5, 3)])

# 7: a frame: four planks around a centre, corners shared across layers.
c = [(-1.6, 2.0), (1.6, 2.0), (1.6, -1.2), (-1.6, -1.2)]
s = c + TOP[1:3]
LEVELS[7] = level(7, s, [
    plank(c[0], c[1], [c[0], c[1]], 0),
    plank(c[1], c[2], [c[1], c[2]], 1),
    plank(c[2], c[3], [c[2], c[3]], 0),
    plank(c[3], c[0], [c[3], c[0]], 1),
], [0, 1, 2, 3], [(0, 4), (2, 5), (1, 0), (3, 2)])

# 8: five planks on three layers with a locked extra slot.
s = [(-1.8, 2.4), (0, 2.4), (1.8, 2.4), (-1.8, 0.6), (1.8, 0.6), (-1.0, -1.2), (1.0, -1.2)] + [TOP[0], TOP[3], (0, -3.0)]
LEVELS[8] = level(8, s, [
    plank(s[0], s[1], [s[0], s[1]], 0),
    plank(s[1], s[2], [s[1], s[2]], 1),
    plank(s[0], s[3], [s[0], s[3]], 2),
    plank(s[2], s[4], [s[2], s[4]], 2),
    plank(s[5], s[6], [s[5], s[6]], 0),
], [0, 1, 2, 3, 4, 5, 6], [(1, 7), (0, 8), (2, 0), (3, 1), (4, 2), (5, 3), (6, 4)], locked=(9,))

# 9: six planks, a ladder of rungs hanging from two rails.
s = [(-1.6, 2.6), (1.6, 2.6), (-1.6, 1.2), (1.6, 1.2), (-1.6, -0.2), (1.6, -0.2), (-1.6, -1.6), (1.6, -1.6)] + TOP[1:3]
LEVELS[9] = level(9, s, [
    plank(s[0], s[6], [s[0], s[2], s[4], s[6]], 0, width=0.45),
    plank(s[1], s[7], [s[1], s[3], s[5], s[7]], 0, width=0.45),
    plank(s[0], s[1], [s[0], s[1]], 1),
    plank(s[2], s[3], [s[2], s[3]], 2),
    plank(s[4], s[5], [s[4], s[5]], 3),
    plank(s[6], s[7], [s[6], s[7]], 4),
], [0, 1, 2, 3, 4, 5, 6, 7], [(0, 8), (1, 9), (2, 0), (3, 1), (4, 2), (5, 3), (6, 4), (7, 5)])

# 10: eight planks on four layers.
s = [(-1.8, 2.6), (0, 2.6), (1.8, 2.6), (-1.8, 1.0), (0, 1.0), (1.8, 1.0), (-1.8, -0.6), (0, -0.6), (1.8, -0.6),
     (-0.9, -2.2), (0.9, -2.2)] + [TOP[0], TOP[3]]
LEVELS[10] = level(10, s, [
    plank(s[0], s[1], [s[0], s[1]], 0),
    plank(s[1], s[2], [s[1], s[2]], 1),
    plank(s[3], s[4], [s[3], s[4]], 2),
    plank(s[4], s[5], [s[4], s[5]], 3),
    plank(s[0], s[3], [s[0], s[3]], 3),
    plank(s[2], s[5], [s[2], s[5]], 2),
    plank(s[6], s[8], [s[6], s[7], s[8]], 0),
    plank(s[9], s[10], [s[9], s[10]], 1),
], list(range(11)), [(0, 11), (2, 12), (1, 0), (3, 2), (4, 1), (5, 3), (6, 4), (7, 5), (8, 6), (9, 7), (10, 8)],
    scale=0.95)

if __name__ == "__main__":
    out = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Levels")
    os.makedirs(out, exist_ok=True)
    for n, data in LEVELS.items():
        with open(os.path.join(out, f"Level_{n}.json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
