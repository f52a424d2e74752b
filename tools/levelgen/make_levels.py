#!/usr/bin/env python3
"""Generates content/Levels/Level_N.json for the levels this script owns (5, 6 and 11..80).

Each level is drawn from a seeded layout family on a grid of points: bars between two or three points, triangles
on three, discs on one or two, long bars hanging from one. Every screwed point stays clear of other planks'
solid wood; empty points become slots, some of them covered until the plank over them is gone. The real rules
decide the rest: `levelcheck --solve` finds a winning move list through the game's physics, and
`levelcheck --json` checks the finished file and reports how often random players end stuck. Of a few
candidates per level the one nearest the level's target difficulty is kept, with the first stuck playout stored
as its trap (or, with the debug preset built too, the shortest stuck playout that both builds reproduce, from
find_traps.py). Run from the repository root after building the release preset:

    tools/levelgen/make_levels.py [--levels 11-80] [--candidates 4] [--jobs 6]
"""
import argparse
import concurrent.futures as futures
import json
import math
import os
import random
import subprocess
import sys
import tempfile

import find_traps

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))
import palette  # noqa: E402
from shapes import figure  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "build", "release", "bin", "levelcheck")
OUT = os.path.join(ROOT, "content", "Levels")
OWNED = [5, 6] + list(range(11, 81))

MARGIN = 0.34      # plank outline beyond its end holes
HOLE_CLEAR = 0.36  # a screwed point must be this far inside no other plank's wood


def r3(v):
    return round(v, 3)


def bar(points, width):
    """A straight bar through collinear hole points (first and last are the ends)."""
    (ax, ay), (bx, by) = points[0], points[-1]
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    nx, ny = -uy * width / 2, ux * width / 2
    sx, sy = ax - ux * MARGIN, ay - uy * MARGIN
    ex, ey = bx + ux * MARGIN, by + uy * MARGIN
    return [(sx + nx, sy + ny), (sx - nx, sy - ny), (ex - nx, ey - ny), (ex + nx, ey + ny)]


def hanging_bar(top, length, width):
    """A long bar hanging straight down from one hole near its top: it rests as authored."""
    x, y = top
    return [(x - width / 2, y + MARGIN), (x - width / 2, y - length), (x + width / 2, y - length),
            (x + width / 2, y + MARGIN)]


def disc(centre, radius):
    return [(centre[0] + radius * math.cos(math.pi / 8 + k * math.pi / 4),
             centre[1] + radius * math.sin(math.pi / 8 + k * math.pi / 4)) for k in range(8)]


def triangle(points, margin=0.42):
    """Each edge of the hole triangle pushed out by `margin`: a convex hexagon."""
    cx = sum(p[0] for p in points) / 3
    cy = sum(p[1] for p in points) / 3
    out = []
    for i in range(3):
        a, b = points[i], points[(i + 1) % 3]
        ex, ey = b[0] - a[0], b[1] - a[1]
        length = math.hypot(ex, ey)
        nx, ny = ey / length, -ex / length
        if (a[0] - cx) * nx + (a[1] - cy) * ny < 0:
            nx, ny = -nx, -ny
        out += [(a[0] + nx * margin, a[1] + ny * margin), (b[0] + nx * margin, b[1] + ny * margin)]
    return out


def inside_depth(poly, p):
    """Distance from p to the nearest edge when inside the convex polygon, negative outside."""
    n = len(poly)
    area = sum(poly[i][0] * poly[(i + 1) % n][1] - poly[(i + 1) % n][0] * poly[i][1] for i in range(n))
    sign = 1 if area > 0 else -1
    depth = float("inf")
    for i in range(n):
        (ax, ay), (bx, by) = poly[i], poly[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        d = sign * (ex * (p[1] - ay) - ey * (p[0] - ax)) / math.hypot(ex, ey)
        depth = min(depth, d)
    return depth


def hanging(outline, hole):
    """The outline turned about `hole` until its centre hangs straight below it: where a plank comes to rest
    when every other pin lets go."""
    cx = sum(x for x, _ in outline) / len(outline)
    cy = sum(y for _, y in outline) / len(outline)
    if math.hypot(cx - hole[0], cy - hole[1]) < 1e-6:
        return outline
    turn = -math.pi / 2 - math.atan2(cy - hole[1], cx - hole[0])
    c, s = math.cos(turn), math.sin(turn)
    return [(hole[0] + (x - hole[0]) * c - (y - hole[1]) * s, hole[1] + (x - hole[0]) * s + (y - hole[1]) * c)
            for x, y in outline]


def reach(outline, holes):
    return max(math.hypot(x - hx, y - hy) for x, y in outline for hx, hy in holes)


class Spec:
    """How big and how tight level n is: the difficulty curve."""

    def __init__(self, n):
        t = (n - 11) / 69 if n >= 11 else 0
        if n <= 6:
            self.planks, self.cols, self.rows, self.free = 3, 4, 5, 2
        elif n <= 20:
            self.planks, self.cols, self.rows, self.free = 5 + (n - 11) // 3, 4, 6, 2
        elif n <= 30:
            self.planks, self.cols, self.rows, self.free = 8 + (n - 21) // 4, 5, 7, 2
        else:
            self.planks, self.cols, self.rows = 10 + int(t * 6), 5, 8
            self.free = 1 if n > 40 else 2
        self.locked = 1 + (n % 3 == 0) if n % 4 == 2 or n % 7 == 0 else 0
        self.covered = 0.5 if n <= 30 else 0.35 if n <= 60 else 0.25  # share of covered points made slots
        self.target = min(0.97, 0.25 + 0.8 * t)  # share of random players that end stuck
        kinds = ["bar"] * 6 + ["bar3"] * 2 + ["tri"] * (1 if n > 14 else 0) + ["disc"] * (2 if n > 12 else 0)
        kinds += ["hang"] * (2 if n > 8 else 0) + ["long"] * (2 if n > 24 else 0)
        self.kinds = kinds


def grid_points(spec, rng, shape):
    sx = min(1.15, 4.2 / (spec.cols - 1))
    sy = min(1.0, 6.4 / (spec.rows - 1))
    pts = []
    for r in range(spec.rows):
        for c in range(spec.cols):
            x = (c - (spec.cols - 1) / 2) * sx
            y = 3.0 - r * sy
            if shape == "stagger" and r % 2:
                x += sx / 2 if c < spec.cols - 1 else -100
            if shape == "diamond" and abs(c - (spec.cols - 1) / 2) + abs(r - (spec.rows - 1) / 2) > \
                    (spec.cols + spec.rows) / 2.6:
                continue
            if shape == "hourglass" and abs(r - (spec.rows - 1) / 2) < 1.2 and c in (0, spec.cols - 1):
                continue
            if abs(x) > 2.2:
                continue
            pts.append((r3(x), r3(y)))
    return pts, sx, sy


def make_plank(kind, pts, sx, sy, rng):
    """A plank of `kind` on grid points: (outline, holes) or None when it does not fit."""
    p = rng.choice(pts)
    def near(dx, dy):
        q = (r3(p[0] + dx), r3(p[1] + dy))
        return q if q in pts else None
    dirs = [(1, 0), (0, -1), (1, -1), (1, 1), (2, 0), (0, -2), (2, -1), (1, -2), (3, 0)]
    if kind in ("bar", "bar3", "long"):
        steps = {"bar": [1, 1, 2, 2, 3], "bar3": [2], "long": [3, 4]}[kind]
        dx, dy = rng.choice(dirs[:4] if kind != "bar" else dirs)
        k = rng.choice(steps)
        if kind == "bar":
            end = near(dx * sx * (1 if k < 3 else 1.0), dy * sy)
            if dx in (0, 1) and abs(dy) <= 1 and k > 1:
                end = near(dx * sx * k, dy * sy * k)
            holes = [p, end] if end else None
        else:
            ends = [near(dx * sx * i, dy * sy * i) for i in range(k + 1)]
            if not all(ends):
                return None
            holes = ends if kind == "bar3" else [ends[0], ends[-1]]
        if not holes or holes[-1] == holes[0]:
            return None
        return bar(holes, rng.choice([0.42, 0.5, 0.56])), holes
    if kind == "tri":
        a, b = near(sx, 0), near(sx / 2 if rng.random() < 0.5 else 0, -sy)
        if not a or not b or b == p:
            return None
        return triangle([p, a, b]), [p, a, b]
    if kind == "disc":
        q = near(sx, 0) if rng.random() < 0.6 else None
        if q:
            c = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
            return disc(c, sx / 2 + 0.33), [p, q]
        return disc(p, rng.choice([0.5, 0.62])), [p]
    if kind == "hang":
        length = rng.choice([1.6, 2.2, 2.8])
        return hanging_bar(p, length, 0.46), [p]
    return None


def layout(n, seed):
    spec = Spec(n)
    rng = random.Random(seed)
    shape = rng.choice(["grid", "stagger", "diamond", "hourglass"] if n > 10 else ["grid"])
    pts, sx, sy = grid_points(spec, rng, shape)
    planks = []
    tries = 0
    while len(planks) < spec.planks and tries < 400:
        tries += 1
        made = make_plank(rng.choice(spec.kinds), pts, sx, sy, rng)
        if not made:
            continue
        outline, holes = made
        if any(abs(x) > 2.6 or abs(y) > 3.6 for x, y in outline):
            continue
        if any(inside_depth(outline, h) < 0.2 for h in holes):
            continue
        # A screwed point must lie clear of every other plank's wood, old and new; a shared point pins both.
        others = [(o, hs) for o, hs in planks]
        bad = False
        for o, hs in others:
            for h in holes:
                if h not in hs and inside_depth(o, h) > -HOLE_CLEAR:
                    bad = True
            for h in hs:
                if h not in holes and inside_depth(outline, h) > -HOLE_CLEAR:
                    bad = True
            shared = [h for h in holes if h in hs]
            if len(shared) > 1 or (shared and rng.random() < 0.7):
                bad = True
        if not bad:
            planks.append((outline, holes))
    if len(planks) < spec.planks:
        return None
    screwed = []
    for _, hs in planks:
        for h in hs:
            if h not in screwed:
                screwed.append(h)
    empty = [p for p in pts if p not in screwed]
    covered = [p for p in empty if any(inside_depth(o, p) > -0.12 for o, _ in planks)]
    open_ = [p for p in empty if p not in covered]
    # Open points must not sit in the margin of a plank's wood either (a slot there is blocked half the time).
    open_ = [p for p in open_ if all(inside_depth(o, p) < -0.3 for o, _ in planks)]
    rng.shuffle(open_)
    if len(open_) < spec.free + spec.locked:
        return None
    # The trap: a free point that a plank swinging on one of its screws would cover. Take the wrong screw
    # out first and the plank shuts the way.
    swing = [p for p in open_ if any(inside_depth(hanging(o, h), p) > 0.05 for o, hs in planks if len(hs) > 1
                                     for h in hs)]
    if n >= 4:
        if not swing:
            return None
        open_.remove(swing[0])
        open_.insert(0, swing[0])
    free = open_[:spec.free]
    locked = open_[spec.free:spec.free + spec.locked]
    slots = screwed + [p for p in covered if rng.random() < spec.covered] + free + locked
    rng.shuffle(slots)
    # Layers: planks that can reach each other take different layers while eight go round.
    layers = []
    for i, (o, hs) in enumerate(planks):
        used = set()
        for j in range(i):
            o2, hs2 = planks[j]
            d = min(math.hypot(a[0] - b[0], a[1] - b[1]) for a in hs for b in hs2)
            if d < reach(o, hs) + reach(o2, hs2):
                used.add(layers[j])
        choices = [k for k in range(8) if k not in used]
        layers.append(rng.choice(choices) if choices else rng.randrange(8))
    level = {
        "scale": 1.0,
        "slots": [dict({"x": x, "y": y}, **({"locked": True} if (x, y) in locked else {})) for x, y in slots],
        "planks": [{"outline": [[r3(x), r3(y)] for x, y in o], "holes": [list(h) for h in hs],
                    "layer": layers[i]} for i, (o, hs) in enumerate(planks)],
        "screws": [{"slot": slots.index(h)} for h in screwed],
        "solution": [{"screw": 0}, {"slot": slots.index(free[0])}],
        "poses": {"be": {"timeDelay": 0.2, "timeWait": 0}, "win": {"timeDelay": 0, "timeWait": 1.0}, "lose": {}},
        "winPos": [0, 0],
        "clip_win_normal": f"LV{n}",
    }
    palette.assign(level["planks"])
    return level


def run(args, cwd):
    done = subprocess.run([CHECK] + args, capture_output=True, text=True, cwd=cwd)
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]


def candidate(n, seed, playouts):
    level = layout(n, seed)
    if not level:
        return None
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, f"Level_{n}.json")
        with open(path, "w") as f:
            json.dump(level, f)
        solved = run(["--solve", path], tmp)
        if not solved or not solved[0]["solution"]:
            return None
        level["solution"] = solved[0]["solution"]
        with open(path, "w") as f:
            json.dump(level, f)
        report = run(["--json", "--playouts", str(playouts), "--search-moves", "300", path], tmp)
        if not report or not report[0]["passed"]:
            return None
        report = report[0]
        if n >= 4 and report["stuckPlayout"]:
            level["trap"] = report["stuckPlayout"]
        return level, report


def make(n, candidates, playouts):
    spec = Spec(n)
    best = None
    seed = n * 1000
    found = 0
    while found < candidates and seed < n * 1000 + 40:
        seed += 1
        got = candidate(n, seed, playouts)
        if not got:
            continue
        found += 1
        level, report = got
        share = report["stuck"] / max(1, report["playouts"])
        score = abs(share - spec.target) - 0.01 * report["solutionMoves"] * (n > 60)
        if best is None or score < best[0]:
            best = (score, level, report, seed)
    return n, best


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--levels", default="owned")
    ap.add_argument("--candidates", type=int, default=4)
    ap.add_argument("--playouts", type=int, default=30)
    ap.add_argument("--jobs", type=int, default=6)
    a = ap.parse_args()
    if a.levels == "owned":
        wanted = OWNED
    else:
        lo, _, hi = a.levels.partition("-")
        wanted = [n for n in range(int(lo), int(hi or lo) + 1) if n in OWNED]
    with futures.ThreadPoolExecutor(a.jobs) as pool:
        for n, best in pool.map(lambda n: make(n, a.candidates, a.playouts), wanted):
            if not best:
                print(f"Level_{n}: no candidate passed", file=sys.stderr)
                continue
            _, level, report, seed = best
            # A trap that ends stuck in both builds, when both are built.
            if all(os.path.exists(c) for c in find_traps.CHECKERS):
                trap = find_traps.find_trap(level, n)
                if trap:
                    level["trap"] = trap
            level["characters"] = [figure(level)]
            with open(os.path.join(OUT, f"Level_{n}.json"), "w") as f:
                json.dump(level, f, indent=1)
                f.write("\n")
            print(f"Level_{n}: seed {seed}, {report['planks']} planks, {report['solutionMoves']} moves, "
                  f"stuck {report['stuck']}/{report['playouts']}", flush=True)


if __name__ == "__main__":
    main()
