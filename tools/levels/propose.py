#!/usr/bin/env python3
"""Proposes small boards for a level's idea: random planks on a grid, kept when the geometric model
(sketch.py) finds that the idea is the only way through. A designer then lays the proposal out by hand in a
design file; `levelcheck` judges it in the real physics.

    tools/levels/propose.py IDEA [--planks 3] [--free 1] [--hidden 1] [--tries 4000] [--seed 1]

IDEA is one of: hidden (every win uses a slot that starts under wood), park (every shortest win moves some
screw twice), order (a third or more of the first moves lose the board), cover (a two-move trap exists).
"""
import argparse
import math
import random

import shapes
import sketch

XS = [-1.8, -1.2, -0.6, 0.0, 0.6, 1.2, 1.8]
YS = [-1.8, -1.0, -0.2, 0.6, 1.4, 2.2, 3.0]


def _random_plank(rng, b_planks):
    kind = rng.choice(["bar", "bar", "bar", "long", "tri", "bar3"])
    p = lambda: (rng.choice(XS), rng.choice(YS))  # noqa: E731
    if kind == "long":
        x, y = p()
        length = rng.choice([1.6, 2.2, 2.8])
        return ("hanging", ((x, y), length))
    if kind == "tri":
        a = p()
        b = (a[0] + rng.choice([-1.2, 1.2]), a[1])
        c = ((a[0] + b[0]) / 2, a[1] + rng.choice([-1.0, 1.0]))
        return ("triangle", (a, b, c))
    a = p()
    dx, dy = rng.choice([(1.2, 0), (1.8, 0), (2.4, 0), (0, 1.6), (1.2, 0.8), (1.2, -0.8), (2.4, 0.8)])
    b = (a[0] + dx, a[1] + dy)
    if kind == "bar3" and dy == 0 and dx >= 1.8:
        return ("bar", (a, b, [a, ((a[0] + b[0]) / 2, a[1]), b]))
    return ("bar", (a, b, None))


def _board(rng, n_planks, n_free, n_hidden, n_keys=0):
    b = shapes.Board(0, "", [])
    specs = []
    for _ in range(n_planks):
        specs.append(_random_plank(rng, specs))
    b.specs = specs
    for i, (kind, args) in enumerate(specs):
        layer = i
        if kind == "hanging":
            b.hanging(args[0], args[1], layer=layer)
        elif kind == "triangle":
            b.triangle(*args, layer=layer)
        else:
            b.bar(args[0], args[1], holes=args[2], layer=layer)
    for xs in [p["outline"] for p in b.planks]:
        if any(abs(x) > 2.4 or abs(y) > 3.4 for x, y in xs):
            return None
    points = [(x, y) for x in XS for y in YS if not any(abs(s["x"] - x) < 0.01 and abs(s["y"] - y) < 0.01 for s in b.slots)]
    rng.shuffle(points)
    covered = lambda q: any(shapes.under_wood(p, q) for p in b.planks)  # noqa: E731
    open_points = [q for q in points if not covered(q)]
    hidden_points = [q for q in points if covered(q)]
    if len(open_points) < n_free or len(hidden_points) < n_hidden:
        return None
    for q in open_points[:n_free] + hidden_points[:n_hidden]:
        b.slot(*q)
    for _ in range(n_keys):
        # A key under one plank's hole (where it will hang from before it falls), locking a screw of another.
        i, j = rng.sample(range(len(b.planks)), 2)
        pivot = rng.choice(b.planks[i]["holes"])
        below = (pivot[0], pivot[1] - rng.choice([1.0, 1.4, 1.8]))
        if below[1] < -3.0 or any(shapes.inside(p["outline"], below, -0.25) for p in b.planks):
            return None
        target = rng.choice(b.planks[j]["holes"])
        if any(k["screw"] == b.screw(*target) for k in b.keys):
            return None
        b.key(below, target)
    try:
        return b, b.build()
    except ValueError:
        return None


def _wins_without(level, slot):
    import copy
    d = copy.deepcopy(level)
    # Move the slot far away where nothing can use it (keeps indices).
    d["slots"][slot] = {"x": 50.0, "y": 50.0, "locked": True}
    m = sketch.Model(d)
    return m.search(20000)[0] is not None


def judge(idea, level, hidden, novice=(0, 1)):
    m = sketch.Model(level)
    win, states, _ = m.search(20000)
    if not win or len(win) > 10 or len(win) < 3:
        return None
    if not m.traps(5):
        return None
    share = m.shares("novice", 30)[0]
    if not novice[0] <= share <= novice[1]:
        return None
    if novice[1] < 0.85 and (m.shares("greedy", 20)[0] > 0.5 or sorted(m.free_counts(win)[1:]).count(1) < 2):
        return None
    if level.get("keys") and idea != "breather":
        # The lock must matter: the key is hit on the way, and not by every plank's fall anyway.
        if m.search(20000)[0] is None:
            return None
    if idea in ("hidden", "hidden+trap"):
        if not hidden or any(_wins_without(level, s) for s in hidden):
            return None
        if idea == "hidden+trap" and not m.traps(4):
            return None
    elif idea == "park":
        screws = [k for k, _ in win]
        if len(set(screws)) == len(screws):
            return None
    elif idea == "order":
        if m.first_move_ruin() < 0.34:
            return None
    elif idea == "breather":
        if m.shares("novice")[0] < 0.9 or not m.traps(5):
            return None
    elif idea == "hard":
        if m.shares("novice")[0] > 0.7 or m.shares("greedy")[0] > 0.5 or not m.traps(5):
            return None
    elif idea == "cover":
        traps = m.traps(3)
        if not traps:
            return None
    return win


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("idea")
    ap.add_argument("--planks", type=int, default=3)
    ap.add_argument("--free", type=int, default=1)
    ap.add_argument("--hidden", type=int, default=1)
    ap.add_argument("--tries", type=int, default=4000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--keys", type=int, default=0)
    ap.add_argument("--novice", default="0,1", help="the model novice's win share must lie in this range")
    ap.add_argument("--show", type=int, default=3)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    shown = 0
    for t in range(a.tries):
        made = _board(rng, a.planks, a.free, a.hidden, a.keys)
        if not made:
            continue
        b, level = made
        hidden = [i for i, s in enumerate(level["slots"])
                  if i not in [sc["slot"] for sc in level["screws"]]
                  and any(shapes.under_wood(p, (s["x"], s["y"])) for p in level["planks"])]
        lo, hi = map(float, a.novice.split(","))
        win = judge(a.idea, level, hidden, (lo, hi))
        if not win:
            continue
        out, _, traps = sketch.report(level)
        print(f"try {t}: {out}")
        for i, (kind, args) in enumerate(b.specs):
            print(f"    b.{kind}{tuple(args)!r}  # layer {i}")
        taken = {sc["slot"] for sc in level["screws"]}
        for i, s in enumerate(level["slots"]):
            if i not in taken:
                print(f"    b.slot({s['x']}, {s['y']})")
        for k in level.get("keys", []):
            sl = level["slots"][level["screws"][k["screw"]]["slot"]]
            print(f"    b.key(({k['x']}, {k['y']}), ({sl['x']}, {sl['y']}))")
        print("  win", [(level["screws"][k]["slot"], s) for k, s in win], "traps", traps[:2])
        shown += 1
        if shown >= a.show:
            break


if __name__ == "__main__":
    main()
