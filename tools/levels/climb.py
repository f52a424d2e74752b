#!/usr/bin/env python3
"""Proposes boards, as shapes.py code to paste into a level script where the designer names its idea. It
draws small layouts of the shipped plank shapes (or a named picture's fixed planks) and judges them on the
quick model (board_model.py), in one of two ways:
- by the players' shares (this command): it walks to neighbouring layouts while the model says the novice's
  and the one-move greedy player's win shares come nearer the wanted ones, and prints each board that also
  has a short trap and wins in the real physics (`levelcheck`);
- by an idea (`propose`, the command line of propose.py): it keeps the random layouts on which the model
  finds the idea the only way through (hidden, park, order, cover, breather, hard).

    tools/levels/climb.py --number 52 --planks 6 --opening 2 --novice 0.45 0.7 [--keys 1] [--seed 7]
    tools/levels/propose.py IDEA [--planks 3] [--free 1] [--hidden 1] [--tries 4000] [--seed 1]

It only proposes: a board earns its place in a level script when its idea reads and `levelcheck` passes it.
"""
import argparse
import json
import os
import subprocess
import tempfile
import math
import random
import sys
import time

import board_model as bm
import palette
import shapes

GRID_X = [-1.8, -1.2, -0.6, 0.0, 0.6, 1.2, 1.8]
GRID_Y = [-2.6, -2.0, -1.4, -0.8, -0.2, 0.4, 1.0, 1.6, 2.2, 2.8, 3.4]


def slot_ok(p):
    """Clear of the HUD with room to spare, and of the figure's corners."""
    x, y = p
    if y > 1.5 and abs(x) > 1.3:
        return False
    if y < -2.2 and abs(x) > 1.2:
        return False
    return abs(x) <= 1.9 and -2.7 <= y <= 3.5


def _holes(spec):
    return {"bar": lambda: spec[3], "hanging": lambda: [spec[1]], "tri": lambda: spec[4], "quad": lambda: spec[2],
            "disc": lambda: spec[3]}[spec[0]]()


def _outline(spec):
    kind = spec[0]
    if kind == "quad":
        return spec[1]
    if kind == "bar":
        return shapes.bar_outline(spec[1], spec[2])
    if kind == "hanging":
        p = spec[1]
        return shapes.bar_outline(p, (p[0], p[1] - spec[2]), 0.45, 0.3)
    if kind == "tri":
        return shapes.triangle_outline(spec[1], spec[2], spec[3], *spec[5:])
    return shapes.polygon_outline(spec[1], spec[2], 8, 22.5)


def _edge(outline, holes, q):
    """Whether a slot at q would lie on the plank's edge, neither clearly free nor covered (shapes.py's rule)."""
    if any(math.dist(h, q) < 0.3 for h in holes):
        return False
    return shapes.inside(outline, q, -0.16) and not shapes.inside(outline, q, 0.07)


def _fits(outline, holes, placed):
    """Whether a new plank can join the placed ones: inside the view, no hole of it under another's wood and
    no screw of theirs under its wood, at most two planks over any point; returns its layer or None."""
    if any(not (-2.45 <= x <= 2.45 and -2.95 <= y <= 3.7) for x, y in outline):
        return None
    # The figure's corners stay clear.
    if any(y < -2.2 and abs(x) > 1.25 for x, y in outline):
        return None
    plank = {"outline": outline, "holes": holes}
    for q_outline, q_holes, _ in placed:
        if any(_edge(outline, holes, h) for h in q_holes) or any(_edge(q_outline, q_holes, h) for h in holes):
            return None
        q = {"outline": q_outline, "holes": q_holes}
        if any(shapes.under_wood(q, h) for h in holes) or any(shapes.under_wood(plank, h) for h in q_holes):
            return None
    xs = [x for x, _ in outline]
    ys = [y for _, y in outline]
    for gx in range(int(min(xs) * 10), int(max(xs) * 10) + 1):
        for gy in range(int(min(ys) * 10), int(max(ys) * 10) + 1):
            p = (gx / 10, gy / 10)
            if shapes.inside(outline, p, 0.01) and sum(shapes.inside(q, p, 0.01) for q, _, _ in placed) >= 2:
                return None
    taken = {layer for q, _, layer in placed if palette.gap(q, outline) < 0.3}
    free = [k for k in range(8) if k not in taken]
    return free[0] if free else None


def random_design(rng, planks, opening, hidden, keys, kinds, start=()):
    points = [(x, y) for x in GRID_X for y in GRID_Y if slot_ok((x, y))]
    design = {"planks": list(start)}
    placed = [(_outline(spec), _holes(spec), layer) for spec, layer, _ in start]
    holes_so_far = [h for _, hs, _ in placed for h in hs if h in points]
    for i in range(planks):
        for _ in range(60):
            kind = rng.choice(kinds)
            # Planks join at screws: most start from a hole already there.
            a = rng.choice(holes_so_far) if holes_so_far and rng.random() < 0.6 else rng.choice(points)
            if kind in ("bar", "bar3"):
                b = rng.choice([p for p in points if 1.1 <= math.dist(a, p) <= 3.2] or [a])
                if b == a:
                    continue
                holes = [a, b]
                if kind == "bar3":
                    m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
                    if math.dist(a, b) < 2.0:
                        continue
                    holes = [a, m, b]
                spec = ("bar", a, b, holes)
            elif kind == "hanging":
                length = rng.choice([1.2, 1.6, 2.0, 2.4])
                spec = ("hanging", a, length)
                holes = [a]
            elif kind == "tri":
                b = rng.choice([p for p in points if 0.9 <= math.dist(a, p) <= 1.9] or [a])
                c = rng.choice([p for p in points if 0.9 <= math.dist(a, p) <= 1.9 and 0.9 <= math.dist(b, p) <= 1.9]
                               or [a])
                if len({a, b, c}) < 3:
                    continue
                area = abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]))
                if area < 0.6:
                    continue
                holes = [a, b, c] if rng.random() < 0.5 else [a, b]
                spec = ("tri", a, b, c, holes)
            else:  # disc
                r = rng.choice([0.45, 0.55, 0.65])
                if rng.random() < 0.5:
                    holes = [a]
                else:
                    d = r - 0.22
                    holes = [(a[0] - d, a[1]), (a[0] + d, a[1])]
                spec = ("disc", a, r, holes)
            outline = _outline(spec)
            centre = bm.centroid(outline)
            if any(math.dist(centre, bm.centroid(q)) < 0.3 for q, _, _ in placed):
                continue
            layer = _fits(outline, holes, placed)
            if layer is None:
                continue
            placed.append((outline, holes, layer))
            holes_so_far += [h for h in holes if h in points]
            design["planks"].append((spec, layer, []))
            break
    design["opening"] = opening
    design["hidden"] = hidden
    design["nkeys"] = keys
    return design


def _quad(points, holes):
    return ("quad", points, holes)


# Named pictures: fixed planks (kind, ...); the proposer only picks which holes start screwed and where the
# free and hidden slots go.
PICTURES = {
    "house": [("tri", (-1.2, 1.2), (1.2, 1.2), (0, 2.4), [(-1.2, 1.2), (1.2, 1.2), (0, 2.4)]),
              ("bar", (-1.2, 1.2), (-1.2, -1.6), [(-1.2, 1.2), (-1.2, -1.6)]),
              ("bar", (1.2, 1.2), (1.2, -1.6), [(1.2, 1.2), (1.2, -1.6)]),
              ("bar", (-1.2, -1.6), (1.2, -1.6), [(-1.2, -1.6), (1.2, -1.6)]),
              ("hanging", (0, -0.2), 1.0),
              ("disc", (0.0, 0.6), 0.4, [(0.0, 0.6)])],
    "boat": [("quad", [(-2.0, -0.6), (2.0, -0.6), (1.3, -1.7), (-1.3, -1.7)], [(-1.4, -1.0), (1.4, -1.0)]),
             ("bar", (0.0, -1.2), (0.0, 2.6), [(0.0, -1.2), (0.0, 2.6)]),
             ("tri", (0.6, 2.4), (0.6, 0.0), (1.8, 0.0), [(0.6, 2.4), (0.6, 0.0), (1.8, 0.0)]),
             ("tri", (-0.6, 2.0), (-0.6, 0.0), (-1.6, 0.0), [(-0.6, 2.0), (-0.6, 0.0)]),
             ("disc", (0.0, 3.3), 0.35, [(0.0, 3.3)])],
    "tree": [("bar", (0.0, -2.5), (0.0, -1.0), [(0.0, -2.5), (0.0, -1.0)]),
             ("tri", (-1.5, -0.8), (1.5, -0.8), (0.0, 0.4), [(-1.5, -0.8), (1.5, -0.8)], 0.34),
             ("tri", (-1.1, 0.5), (1.1, 0.5), (0.0, 1.6), [(-1.1, 0.5), (1.1, 0.5), (0.0, 1.6)], 0.34),
             ("tri", (-0.7, 1.9), (0.7, 1.9), (0.0, 2.8), [(-0.7, 1.9), (0.7, 1.9)], 0.3),
             ("disc", (-1.8, -1.8), 0.32, [(-1.8, -1.8)]),
             ("disc", (1.6, -2.0), 0.35, [(1.6, -2.0)])],
    "bridge": [("bar", (-2.0, 0.4), (2.0, 0.4), [(-1.8, 0.4), (-0.5, 0.4), (0.5, 0.4), (1.8, 0.4)]),
               ("bar", (-1.2, 0.4), (-1.2, -2.4), [(-1.2, 0.4), (-1.2, -2.4)]),
               ("bar", (1.2, 0.4), (1.2, -2.4), [(1.2, 0.4), (1.2, -2.4)]),
               ("bar", (-1.2, -1.0), (-0.5, 0.4), [(-1.2, -1.0), (-0.5, 0.4)]),
               ("bar", (0.5, 0.4), (1.2, -1.0), [(0.5, 0.4), (1.2, -1.0)]),
               ("bar", (-1.8, 1.8), (1.8, 1.8), [(-1.2, 1.8), (1.2, 1.8)]),
               ("hanging", (-0.6, 1.8), 1.0), ("hanging", (0.6, 1.8), 1.0)],
    "rocket": [("quad", [(-0.6, -1.0), (0.6, -1.0), (0.6, 2.0), (-0.6, 2.0)], [(0.0, 1.6), (0.0, -0.6), (0.0, 0.5)]),
               ("tri", (-0.6, 2.3), (0.6, 2.3), (0.0, 3.2), [(-0.6, 2.3), (0.6, 2.3), (0.0, 3.2)], 0.3),
               ("tri", (-0.6, 0.0), (-0.6, -1.4), (-1.2, -1.4), [(-0.6, 0.0), (-0.6, -1.4)], 0.3),
               ("tri", (0.6, 0.0), (0.6, -1.4), (1.2, -1.4), [(0.6, 0.0), (0.6, -1.4)], 0.3),
               ("hanging", (0.0, -1.3), 1.0)],
}


def picture_design(rng, name, opening, hidden, keys):
    design = {"planks": [], "opening": opening, "hidden": hidden, "nkeys": keys, "picture": name}
    placed = []
    for spec in PICTURES[name]:
        outline = _outline(spec)
        holes = _holes(spec)
        taken = {layer for q, layer in placed if palette.gap(q, outline) < 0.3}
        layer = min(k for k in range(8) if k not in taken)
        placed.append((outline, layer))
        free = [h for h in holes if len(holes) > 2 and rng.random() < 0.3][:1]
        design["planks"].append((spec, layer, free))
    return design


def _planks(b, design):
    for spec, layer, free in design["planks"]:
        kind = spec[0]
        if kind == "bar":
            b.bar(spec[1], spec[2], holes=spec[3], layer=layer, free=free)
        elif kind == "hanging":
            b.hanging(spec[1], spec[2], layer=layer)
        elif kind == "tri":
            b.triangle(spec[1], spec[2], spec[3], holes=spec[4], margin=(spec[5:] or [0.42])[0], layer=layer,
                       free=free)
        elif kind == "quad":
            b.plank(spec[1], spec[2], layer=layer, free=free)
        else:
            b.disc(spec[1], spec[2], holes=spec[3], layer=layer)


POINTS = [(x, y) for x in GRID_X for y in GRID_Y if slot_ok((x, y))]


def _far(b, p):
    return all(math.hypot(p[0] - s["x"], p[1] - s["y"]) >= 0.55 for s in b.slots)


def _wood(b, p):
    return any(shapes.under_wood(pl, p) for pl in b.planks)


def open_point(b, p):
    return _far(b, p) and not any(shapes.inside(pl["outline"], p, -0.17) for pl in b.planks)


def hidden_point(b, p):
    return (_far(b, p) and _wood(b, p) and all(math.dist(p, h) > 0.45 for pl in b.planks for h in pl["holes"])
            and not any(_edge(pl["outline"], pl["holes"], p) for pl in b.planks))


def build(design, number, rng):
    """The board of a design; the first time, its free and hidden slots and keys are drawn and kept in it."""
    b = shapes.Board(number, idea="", mechanics=[])
    b.design = design
    _planks(b, design)
    if "extra" not in design:
        points = list(POINTS)
        rng.shuffle(points)
        extra = [p for p in points if open_point(b, p)][:design["opening"]]
        if len(extra) < design["opening"]:
            return None
        extra += [p for p in points if hidden_point(b, p)][:design["hidden"]]
        design["extra"] = extra
        keys = []
        for _ in range(design["nkeys"]):
            if len(b.screw_slots) < 2:
                return None
            s = rng.randrange(len(b.screw_slots))
            slot = b.slots[b.screw_slots[s]]
            kp = [p for p in points if not _wood(b, p) and p[1] < slot["y"] and _far(b, p)]
            if not kp:
                return None
            keys.append((rng.choice(kp), (slot["x"], slot["y"])))
        design["keys"] = keys
    for p in design["extra"]:
        b.slot(*p)
    for at, screw_at in design["keys"]:
        if b.slot(*screw_at) not in b.screw_slots:
            return None
        b.key(at, screw_at)
    return b


def mutate(design, rng, kinds):
    """A neighbour of the design: one plank drawn again, or a free or hidden slot added, moved or taken away."""
    d = {k: (list(v) if isinstance(v, list) else v) for k, v in design.items()}
    roll = rng.random()
    if roll < 0.35 and d["planks"] and "picture" not in d:
        i = rng.randrange(len(d["planks"]))
        others = d["planks"][:i] + d["planks"][i + 1:]
        trial = random_design(rng, 1, 0, 0, 0, kinds, start=others)
        if len(trial["planks"]) == len(others) + 1:
            d["planks"] = trial["planks"][:i] + [trial["planks"][-1]] + trial["planks"][i:-1]
    elif roll < 0.55:
        d["extra"].append(rng.choice(POINTS))
    elif roll < 0.75 and d["extra"]:
        d["extra"].pop(rng.randrange(len(d["extra"])))
    elif d["extra"]:
        i = rng.randrange(len(d["extra"]))
        x, y = d["extra"][i]
        d["extra"][i] = (round(x + rng.choice([-0.6, 0, 0.6]), 2), round(y + rng.choice([-0.6, 0, 0.6]), 2))
    return d


def _players(board, cap):
    nov = sum(bm.playout(board, "novice", 1000 + i, cap)[0] == "won" for i in range(16)) / 16
    gr = sum(bm.playout(board, "greedy", 1000 + i, cap)[0] == "won" for i in range(8)) / 8
    return nov, gr


def _data(b):
    try:
        b.moves = []
        return b.build()
    except (ValueError, ZeroDivisionError):
        return None


def _steady(board):
    return all(ps is not None and ps[1] == (0.0, 0.0, 0.0) for ps in board.start()[1])


CHECKER = os.environ.get("LEVELCHECK") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build",
                                                        "release", "bin", "levelcheck")


def _taps(moves):
    return [tap for k, s in moves for tap in ({"screw": k}, {"slot": s})]


def real_check(d, sol, trap):
    """The checker's verdict through the real physics, or None when the solution or the trap fails there."""
    d = dict(d, solution=_taps(sol), trap=_taps(trap))
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, f"Level_{int(d['clip_win_normal'][2:])}.json")
        with open(path, "w") as f:
            json.dump(d, f)
        out = subprocess.run([CHECKER, "--json", "--playouts", "16", path], capture_output=True, text=True)
    for line in out.stdout.splitlines():
        if line.startswith("{"):
            r = json.loads(line)
            return r if r["passed"] else None
    return None


def evaluate(b, band, moves_range, need_one_free=2, greedy_most=0.5, rng=None):
    d = _data(b)
    if d is None:
        return None
    board = bm.Board(d)
    # Every plank must start still: two pins, or one pin with the plank hanging or balanced.
    if not _steady(board):
        return None
    cap = 2 * moves_range[1] + 10
    nov, gr = _players(board, cap)
    # A board the greedy player loses but the novice finds too hard gets a little more room: a free slot more.
    tries = 0
    while rng and gr <= greedy_most and 0 < nov < band[0] and tries < 8:
        tries += 1
        x, y = rng.choice(GRID_X), rng.choice(GRID_Y)
        if not slot_ok((x, y)) or any(math.hypot(x - s["x"], y - s["y"]) < 0.55 for s in b.slots):
            continue
        if any(shapes.inside(pl["outline"], (x, y), -0.12) for pl in b.planks):
            continue
        b.slot(x, y)
        d2 = _data(b)
        if d2 is None:
            b.slots.pop()
            continue
        n2, g2 = _players(bm.Board(d2), cap)
        if g2 > greedy_most or n2 > band[1]:
            b.slots.pop()
            continue
        d, nov, gr = d2, n2, g2
        board = bm.Board(d)
    if not band[0] <= nov <= band[1] or gr > greedy_most:
        return None
    sol = bm.solve(board, limit=moves_range[1], max_states=80000)
    if not sol or len(sol) < moves_range[0]:
        return None
    counts = bm.free_counts(board, sol)
    if sum(1 for c in counts[1:] if c == 1) < need_one_free:
        return None
    trap = bm.shortest_trap(board, limit=6, max_states=20000)
    if not trap:
        return None
    once = sorted(k for k, _ in sol) == list(range(len(d["screws"])))
    real = real_check(d, sol, trap)
    if real is None:
        return None
    # The checker's own players have the last word on the shares.
    players = real.get("players", {})
    if players:
        nov = players["novice"]["won"] / players["novice"]["playouts"]
        gr = players["greedy"]["won"] / players["greedy"]["playouts"]
        if not band[0] <= nov <= band[1] or gr > greedy_most:
            return None
    return {"real": real, "data": d, "solution": sol, "novice": nov, "greedy": gr, "trap": trap, "counts": counts,
            "once": once}


def _score(b, band, greedy_most, cap):
    """How far the board's players are from the wanted shares (0: inside), or None for a board not to use."""
    d = _data(b)
    if d is None:
        return None
    board = bm.Board(d)
    if not _steady(board):
        return None
    nov = sum(bm.playout(board, "novice", 1000 + i, cap)[0] == "won" for i in range(16)) / 16
    miss = max(0, band[0] - nov) + max(0, nov - band[1]) + (0.5 if nov == 0 else 0)
    if miss > 0.2:
        return miss + 1.5  # far off: the greedy player is not worth asking
    gr = sum(bm.playout(board, "greedy", 1000 + i, cap)[0] == "won" for i in range(8)) / 8
    return miss + 1.5 * max(0, gr - greedy_most)


def climb(args, rng, kinds):
    """One walk: a random board, then neighbours kept while they come no further from the wanted shares."""
    cap = 2 * args.moves[1] + 10
    n = rng.randint(*args.planks)
    if args.picture:
        design = picture_design(rng, args.picture, args.opening, args.hidden, args.keys)
    else:
        design = random_design(rng, n, args.opening, args.hidden, args.keys, kinds)
    b = build(design, args.number, rng)
    if b is None:
        return None
    here = _score(b, args.novice, args.greedy, cap)
    if here is None:
        return None
    judged = 0
    fresh = True
    for step in range(args.steps + 1):
        if here == 0 and fresh:
            judged += 1
            fresh = False
            r = evaluate(b, args.novice, args.moves, need_one_free=args.one_free, greedy_most=args.greedy)
            if r:
                return b, r
            if judged >= 3:
                return None
        if step == args.steps:
            break
        trial = mutate(design, rng, kinds)
        b2 = build(trial, args.number, rng)
        if b2 is None:
            continue
        s2 = _score(b2, args.novice, args.greedy, cap)
        if s2 is not None and (s2 < here or s2 == here):
            design, b, here, fresh = trial, b2, s2, True
    return None


IDEAS = ("hidden", "hidden+trap", "park", "order", "cover", "breather", "hard")


def _share(board, player, n, cap):
    return sum(bm.playout(board, player, 1000 + i, cap)[0] == "won" for i in range(n)) / n


def _wins_without(d, slot):
    """Whether the board still wins with `slot` taken away (moved far off and locked, so indices stay)."""
    d = json.loads(json.dumps(d))
    d["slots"][slot] = {"x": 50.0, "y": 50.0, "locked": True}
    return bm.solve(bm.Board(d), max_states=20000) is not None


def idea_holds(idea, d, novice=(0, 1)):
    """The model's shortest win when the board of `d` is a small puzzle of `idea` (3 to 10 moves, a trap within
    5, the novice's share in `novice`), else None. hidden: every win uses a slot that starts under wood; park:
    the shortest win moves some screw twice; order: a third or more of the novice's first moves leave no win;
    cover: a trap within 3 moves; breather: the novice wins 90% or more; hard: it wins at most 70% and the
    greedy player at most half."""
    board = bm.Board(d)
    win = bm.solve(board, limit=10, max_states=20000)
    if not win or len(win) < 3 or not bm.traps(board, 5, first=True):
        return None
    cap = 2 * len(win) + 10
    share = _share(board, "novice", 30, cap)
    if not novice[0] <= share <= novice[1]:
        return None
    if novice[1] < 0.85 and (_share(board, "greedy", 20, cap) > 0.5 or
                             sorted(bm.free_counts(board, win)[1:]).count(1) < 2):
        return None
    screwed = {sc["slot"] for sc in d["screws"]}
    hidden = [i for i, s in enumerate(d["slots"])
              if i not in screwed and any(shapes.under_wood(p, (s["x"], s["y"])) for p in d["planks"])]
    holds = {
        "hidden": lambda: hidden and not any(_wins_without(d, s) for s in hidden),
        "hidden+trap": lambda: hidden and not any(_wins_without(d, s) for s in hidden)
        and bm.traps(board, 4, first=True),
        "park": lambda: len({k for k, _ in win}) < len(win),
        "order": lambda: bm.first_move_ruin(board) >= 0.34,
        "cover": lambda: bm.traps(board, 3, first=True),
        "breather": lambda: _share(board, "novice", 40, cap) >= 0.9,
        "hard": lambda: share <= 0.7 and _share(board, "greedy", 20, cap) <= 0.5,
    }[idea]
    return win if holds() else None


def propose(argv=None):
    """The command line of propose.py: random boards kept when the model finds the idea in them."""
    ap = argparse.ArgumentParser(prog="propose.py")
    ap.add_argument("idea", choices=IDEAS)
    ap.add_argument("--planks", type=int, default=3)
    ap.add_argument("--free", type=int, default=1)
    ap.add_argument("--hidden", type=int, default=1)
    ap.add_argument("--tries", type=int, default=4000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--keys", type=int, default=0)
    ap.add_argument("--novice", default="0,1", help="the model novice's win share must lie in this range")
    ap.add_argument("--kinds", default="bar,bar,bar3,hanging,tri,disc")
    ap.add_argument("--show", type=int, default=3)
    a = ap.parse_args(argv)
    rng = random.Random(a.seed)
    novice = tuple(map(float, a.novice.split(",")))
    shown = 0
    for t in range(a.tries):
        b = build(random_design(rng, a.planks, a.free, a.hidden, a.keys, a.kinds.split(",")), 1, rng)
        d = _data(b) if b else None
        if d is None or not _steady(bm.Board(d)):
            continue
        win = idea_holds(a.idea, d, novice)
        if not win:
            continue
        board = bm.Board(d)
        trap = bm.shortest_trap(board, limit=6, max_states=20000) or []
        print(f"# try {t}: {a.idea}: moves {len(win)} free {bm.free_counts(board, win)} "
              f"novice {_share(board, 'novice', 30, 2 * len(win) + 10):.2f} trap {trap}")
        print(code(b, {"data": d, "solution": win, "trap": trap}))
        sys.stdout.flush()
        shown += 1
        if shown >= a.show:
            break


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--number", type=int, required=True)
    ap.add_argument("--planks", type=int, nargs=2, default=[5, 7])
    ap.add_argument("--opening", type=int, default=2)
    ap.add_argument("--hidden", type=int, default=1)
    ap.add_argument("--keys", type=int, default=0)
    ap.add_argument("--novice", type=float, nargs=2, default=[0.4, 0.7])
    ap.add_argument("--moves", type=int, nargs=2, default=[6, 11])
    ap.add_argument("--kinds", default="bar,bar,bar3,hanging,tri,disc")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--want", type=int, default=1)
    ap.add_argument("--greedy", type=float, default=0.5)
    ap.add_argument("--picture", choices=sorted(PICTURES))
    ap.add_argument("--one-free", type=int, default=2, help="solution steps after the first with one free slot")
    ap.add_argument("--steps", type=int, default=120, help="neighbours tried from each random board")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    kinds = args.kinds.split(",")
    t0 = time.time()
    found = 0
    tries = 0
    while time.time() - t0 < args.seconds and found < args.want:
        tries += 1
        if True:
            found_here = climb(args, rng, kinds)
            if found_here:
                b, r = found_here
                found += 1
                print(f"# walk {tries}: novice {r['novice']:.2f} greedy {r['greedy']:.2f} moves {len(r['solution'])} "
                      f"real random won {r['real']['won']}/16 stuck {r['real']['stuck']} "
                      f"free {r['counts']} once {r['once']} parks {len(r['solution']) - len({k for k, _ in r['solution']})} "
                      f"trap {r['trap']}")
                print(code(b, r))
                sys.stdout.flush()
            continue
        n = rng.randint(*args.planks)
        if args.picture:
            design = picture_design(rng, args.picture, args.opening, args.hidden, args.keys)
        else:
            design = random_design(rng, n, args.opening, args.hidden, args.keys, kinds)
        b = build(design, args.number, rng)
        if b is None:
            continue
        r = evaluate(b, args.novice, args.moves, need_one_free=args.one_free, greedy_most=args.greedy, rng=rng)
        if r is None:
            continue
        found += 1
        print(f"# try {tries}: novice {r['novice']:.2f} greedy {r['greedy']:.2f} moves {len(r['solution'])} "
              f"real random won {r['real']['won']}/16 stuck {r['real']['stuck']} "
              f"free {r['counts']} once {r['once']} trap {r['trap']}")
        print(code(b, r))
        sys.stdout.flush()
    print(f"# {tries} tries, {found} found, {time.time() - t0:.0f} s", file=sys.stderr)


def _call(spec, layer, free):
    kind = spec[0]
    extra = f", layer={layer}" + (f", free={free}" if free else "")
    if kind == "bar":
        holes = "" if spec[3] == [spec[1], spec[2]] else f", holes={spec[3]}"
        return f"b.bar({spec[1]}, {spec[2]}{holes}{extra})"
    if kind == "hanging":
        return f"b.hanging({spec[1]}, {spec[2]}{extra})"
    if kind == "tri":
        margin = f", margin={spec[5]}" if len(spec) > 5 else ""
        return f"b.triangle({spec[1]}, {spec[2]}, {spec[3]}, holes={spec[4]}{margin}{extra})"
    if kind == "quad":
        return f"b.plank({spec[1]}, {spec[2]}{extra})"
    return f"b.disc({spec[1]}, {spec[2]}, holes={spec[3]}{extra})"


def code(b, r):
    d = r["data"]
    slots = [(s["x"], s["y"]) for s in d["slots"]]
    lines = [f"    b = Board({b.number}, idea=\"\", mechanics=[])"]
    for spec, layer, free in b.design["planks"]:
        lines.append("    " + _call(spec, layer, free))
    screwed = {s["slot"] for s in d["screws"]}
    named = {tuple(h) for p in d["planks"] for h in p["holes"]}
    for i, s in enumerate(slots):
        if i not in screwed and s not in named:
            lines.append(f"    b.slot{s}")
    for k in d.get("keys", []):
        lines.append(f"    b.key(({k['x']}, {k['y']}), {slots[d['screws'][k['screw']]['slot']]})")
    where = [s["slot"] for s in d["screws"]]

    def places(moves):
        w = list(where)
        out = []
        for k, s in moves:
            out.append(f"({slots[w[k]]}, {slots[s]})")
            w[k] = s
        return ", ".join(out)
    lines.append(f"    b.solution({places(r['solution'])})")
    lines.append(f"    b.trap({places(r['trap'])})")
    return "\n".join(lines)


if __name__ == "__main__":
    main()
