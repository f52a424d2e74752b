#!/usr/bin/env python3
"""Levels 1-40, the teaching half: each mechanic is shown on a small board that cannot be won without it, then
tested with little else, then combined with an earlier one.

    tools/levels/levels_01_40.py [N...]          writes content/Levels/Level_N.json (all forty by default)
    tools/levels/levels_01_40.py --sketch [N...] prints the geometric model's figures instead (sketch.py)

The plan. Novice is the target win share of the novice player (docs/level-tools.md); "open" the free slots at
the start; B a breather (novice >= 85%); T a teaching level (its walkthrough starts by itself); G the gift offer
opens at its start (never a teaching level); R the rate offer follows its win (a win that feels good).

| #  | idea                                                              | mechanics              | planks | open | novice | notes |
|----|-------------------------------------------------------------------|------------------------|--------|------|--------|-------|
| 1  | tap a screw, then a free slot; a plank no screw holds falls       | screws                 | 1      | 2    | 100    | T     |
| 2  | planks on different layers pass through each other                | layers                 | 2      | 3    | 95     | T     |
| 3  | a little house: the roof comes off first                          | triangle, picture      | 3      | 3    | 95     | G B   |
| 4  | a plank on its last screw swings down and covers what is below it  | swinging cover         | 2      | 1    | 85     | T     |
| 5  | the slot behind the hanging bar opens once the bar falls          | hidden slot, long bar  | 2      | 1    | 90     | T     |
| 6  | a sailing boat, hull last                                         | triangle, picture      | 3      | 3    | 95     | R B   |
| 7  | a three-hole bar keeps hold with two screws: it needs a slot apart | multi-hole bar         | 3      | 2    | 85     | T     |
| 8  | a footbridge on two posts                                         | picture                | 4      | 2    | 95     | G B   |
| 9  | free the lower plank before the upper one swings over its screws  | swinging cover, order  | 3      | 1    | 80     |       |
| 10 | two hidden slots, each opened by the plank before                 | hidden slot, long bar  | 4      | 1    | 80     |       |
| 11 | the falling plank opens the lock                                  | key                    | 3      | 2    | 80     | T     |
| 12 | drop the plank over the key first, or the locked screw stays shut | key, order             | 4      | 1    | 75     |       |
| 13 | a tree of three triangles                                         | triangle, picture      | 4      | 3    | 90     | G B   |
| 14 | park a screw in the spare slot, then bring it back                | parking                | 3      | 1    | 75     | T     |
| 15 | a disc turns on its last screw and covers the slot beside it      | round plank            | 3      | 2    | 75     | T     |
| 16 | a flower of discs                                                 | round plank, picture   | 4      | 3    | 85     | R B   |
| 17 | drive a screw through the hanging plank's hole to hold it         | re-pin                 | 3      | 1    | 75     | T     |
| 18 | a wide shelf of short bars                                        | screws                 | 5      | 3    | 90     | G B   |
| 19 | the moving block pushes the hanging plank off the slot            | mover                  | 3      | 1    | 75     | T     |
| 20 | wait for nothing: the block only ever helps                       | mover, order           | 4      | 2    | 70     |       |
| 21 | the locked slot is a shortcut, never the only way                 | locked slot, order     | 5      | 1    | 70     |       |
| 22 | drop the wall and the block rolls on                              | wall, mover            | 4      | 2    | 70     | T     |
| 23 | a rope bridge                                                     | rope, picture          | 4      | 3    | 90     | G B   |
| 24 | the spinner stops once its key is hit                             | spinner, key           | 4      | 2    | 70     | T     |
| 25 | work round the spinner                                            | spinner                | 5      | 2    | 65     |       |
| 26 | the swinging plank must fall on the key                           | key, swinging cover    | 5      | 1    | 65     |       |
| 27 | park in the hidden slot, then reuse it                            | hidden slot, parking   | 5      | 2    | 65     |       |
| 28 | a kite with its tail (the star is a bonus)                        | item, picture          | 5      | 3    | 90     | G B   |
| 29 | a plank of the same layer catches the falling one                 | layers, cover          | 4      | 2    | 65     | T     |
| 30 | two keys, one order                                               | key                    | 6      | 1    | 60     |       |
| 31 | the triangles must go top first                                   | triangle, order        | 6      | 2    | 60     |       |
| 32 | re-pin the long bar, then empty its slot                          | re-pin, long bar       | 6      | 1    | 60     |       |
| 33 | a garland on a wire                                               | curve                  | 5      | 3    | 90     | G B   |
| 34 | the block and the hidden slot                                     | mover, hidden slot     | 6      | 2    | 60     |       |
| 35 | the disc drops onto the key                                       | round plank, key       | 6      | 1    | 55     |       |
| 36 | park twice                                                        | multi-hole bar, parking| 7      | 3    | 55     |       |
| 37 | the spinner and the swinging cover                                | spinner, swinging cover| 7      | 2    | 55     |       |
| 38 | a windmill                                                        | picture                | 6      | 3    | 90     | G B   |
| 39 | keys behind covers                                                | key, hidden slot, cover| 8      | 1    | 50     |       |
| 40 | the castle gate                                                   | key, parking, picture  | 9      | 2    | 50     |       |

Openings over the forty: 1 free slot in 13 levels, 2 in 13, 3 in 14.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

from shapes import ROOT, Board

LEVELS = {}


def level(fn):
    LEVELS[int(fn.__name__[1:])] = fn
    return fn


@level
def L1():
    b = Board(1, "tap a screw, then a free slot; a plank no screw holds falls", ["screws"], walkthrough=True)
    b.bar((-1.2, 0.6), (1.2, 0.6))
    b.slot(-0.6, 2.2)
    b.slot(0.6, 2.2)
    b.solution(((-1.2, 0.6), (-0.6, 2.2)), ((1.2, 0.6), (0.6, 2.2)))
    return b


@level
def L2():
    b = Board(2, "planks on different layers pass through each other", ["layers"])
    b.bar((-1.3, 1.6), (1.3, -0.4), layer=0)
    b.bar((-1.3, -0.4), (1.3, 1.6), layer=1)
    for x in (-0.9, 0, 0.9):
        b.slot(x, 2.9)
    b.solution(((-1.3, 1.6), (-0.9, 2.9)), ((1.3, -0.4), (0, 2.9)),
               ((1.3, 1.6), (0.9, 2.9)), ((-1.3, -0.4), (1.3, 1.6)))
    return b


@level
def L3():
    b = Board(3, "a little house: lift the roof off, then the walls", ["triangle", "picture: house"])
    b.box(-1.2, -1.8, 1.2, 0.1, [(-0.8, -0.25), (0.8, -0.25)], layer=0)
    b.triangle((-1.3, 0.7), (1.3, 0.7), (0, 1.9), layer=1)
    b.bar((0.9, 2.3), (0.9, 2.9), width=0.4, layer=0)
    for p in ((-1.0, 2.9), (-1.9, -0.6), (1.9, -0.6)):
        b.slot(*p)
    return b


@level
def L4():
    b = Board(4, "a plank on its last screw swings down and covers what is below it", ["swinging cover"], walkthrough=True)
    b.bar((-1.3, 2.0), (1.3, 2.0), layer=0)
    b.bar((-1.3, -0.3), (0.7, -0.3), layer=1)
    b.slot(1.3, 0.1)
    b.solution(((-1.3, 2.0), (1.3, 0.1)), ((1.3, 2.0), (-1.3, 2.0)),
               ((-1.3, -0.3), (1.3, 2.0)), ((0.7, -0.3), (-1.3, -0.3)))
    b.trap(((1.3, 2.0), (1.3, 0.1)), ((-1.3, -0.3), (1.3, 2.0)))
    return b


@level
def L5():
    b = Board(5, "the slot behind the hanging bar opens once the bar falls", ["hidden slot", "long bar", "triangle"], walkthrough=True)
    b.hanging((-1.0, 3.0), 2.1, layer=0)
    b.triangle((-1.2, -1.0), (0.2, -1.0), (-0.5, -2.1), margin=0.34, layer=1)
    b.bar((-1.2, -1.0), (0.4, 0.0), layer=2)
    b.slot(0.2, 3.0)
    b.slot(-1.0, 1.9)
    return b


@level
def L6():
    b = Board(6, "a sailing boat: the sail and the mast come off before the hull", ["triangle", "picture: boat"])
    b.plank([(-1.9, -0.6), (1.9, -0.6), (1.3, -1.6), (-1.3, -1.6)], [(-1.2, -1.0), (0, -1.0), (1.2, -1.0)], layer=0)
    b.bar((0, -1.0), (0, 2.6), width=0.35, layer=1)
    b.triangle((0.5, 0.6), (0.5, 2.1), (1.6, 0.6), margin=0.3, layer=2)
    b.slot(1.4, 3.0)
    b.slot(1.8, -0.2)
    return b


@level
def L7():
    b = Board(7, "a three-hole bar keeps hold while two screws remain: it needs a slot apart", ["multi-hole bar", "triangle"], walkthrough=True)
    b.bar((-1.6, 1.2), (1.6, 1.2), holes=[(-1.6, 1.2), (0, 1.2), (1.6, 1.2)], layer=0)
    b.triangle((-0.8, -1.0), (0.8, -1.0), (0, 0.1), margin=0.34, layer=1)
    b.slot(1.6, 0.2)
    b.slot(1.6, -1.0)
    return b


@level
def L8():
    b = Board(8, "a footbridge: the deck holds its two legs", ["multi-hole bar", "picture: bridge"])
    b.bar((-1.4, 0.0), (1.4, 0.0), holes=[(-1.4, 0.0), (0, 0.0), (1.4, 0.0)], margin=0.5, layer=0)
    b.hanging((-1.4, 0.0), 1.8, width=0.4, layer=1)
    b.hanging((1.4, 0.0), 1.8, width=0.4, layer=2)
    b.bar((-0.9, 1.0), (0.9, 1.0), layer=1)
    b.slot(-0.9, 0.5)
    b.slot(1.4, -1.2)
    return b


@level
def L9():
    b = Board(9, "free the lower planks before the top one swings over their screws", ["swinging cover", "order"])
    b.bar((-1.3, 2.4), (1.3, 2.4), layer=0)
    b.bar((-1.3, 0.6), (0.2, 0.6), layer=1)
    b.bar((1.3, 0.0), (-0.3, -1.0), layer=2)
    b.slot(0, 3.2)
    b.solution()
    return b


@level
def L10():
    b = Board(10, "drop the long bar first: the three-hole bar needs the slot behind it", ["hidden slot", "long bar", "multi-hole bar"])
    b.hanging((1.2, 1.4), 2.8, layer=0)
    b.bar((-1.8, -0.2), (0.0, -0.2), holes=[(-1.8, -0.2), (-0.9, -0.2), (0.0, -0.2)], layer=1)
    b.bar((-1.8, 1.4), (0.6, 2.2), layer=2)
    b.slot(-1.2, -1.0)
    b.slot(1.2, -0.2)
    return b


@level
def L11():
    b = Board(11, "the falling plank opens the lock", ["keys and locks", "long bar", "swinging cover"], walkthrough=True)
    b.bar((-1.3, 3.0), (1.3, 3.0), layer=0)
    b.hanging((-1.3, 1.2), 1.4, layer=1)
    b.bar((0.4, -0.4), (1.6, -1.4), layer=2)
    b.key((-1.3, -1.2), (0.4, -0.4))
    b.slot(0, 2.0)
    return b


@level
def L12():
    b = Board(12, "let the plank hang over the key before it drops, or the lock stays shut", ["keys and locks", "order"])
    b.bar((-1.4, 1.2), (0.6, 1.2), layer=0)
    b.bar((0.6, -0.6), (1.6, -0.6), layer=1)
    b.bar((-1.0, -1.8), (1.2, -1.2), layer=2)
    b.key((-1.4, -0.5), (1.6, -0.6))
    b.slot(0.0, 2.6)
    return b


@level
def L13():
    b = Board(13, "a fir tree of three triangles on its trunk", ["triangle", "picture: tree"])
    b.hanging((0, -0.9), 1.3, width=0.45, layer=0)
    b.triangle((-1.2, -0.5), (1.2, -0.5), (0, 0.5), holes=[(-1.2, -0.5), (1.2, -0.5)], margin=0.32, layer=1)
    b.triangle((-0.9, 0.9), (0.9, 0.9), (0, 1.8), holes=[(-0.9, 0.9), (0.9, 0.9)], margin=0.32, layer=0)
    b.triangle((-0.6, 2.2), (0.6, 2.2), (0, 2.9), holes=[(0, 2.9)], margin=0.3, layer=1)
    b.slot(-1.5, 1.5)
    b.slot(1.6, -1.4)
    return b


@level
def L19():
    b = Board(19, "the moving block pushes the hanging bar off the slot the three-hole bar needs", ["mover", "long bar", "keys and locks"], walkthrough=True)
    b.hanging((-0.4, 2.4), 2.4, layer=0)
    b.slot(-0.4, 0.7)
    b.mover([(-0.2, -0.2), (0.2, -0.2), (0.2, 0.2), (-0.2, 0.2)], [(-1.7, -0.1), (0.3, -0.1)], speed=3.0,
            delay=0.0, no_repeat=True)
    b.bar((0.3, 1.4), (1.6, 1.4), holes=[(0.3, 1.4), (0.95, 1.4), (1.6, 1.4)], layer=1)
    b.key((1.6, -0.9), (-0.4, 2.4))
    b.slot(0.3, 3.0)
    b.solution(((0.3, 1.4), (0.3, 3.0)), ((0.95, 1.4), (-0.4, 0.7)), ((1.6, 1.4), (0.95, 1.4)),
               ((-0.4, 2.4), (1.6, 1.4)))
    return b


@level
def L15():
    b = Board(15, "a disc turns on its last screw and covers the slot the other one left", ["round plank"], walkthrough=True)
    b.disc((0, 1.0), 1.4, holes=[(-0.5, 1.0), (0.5, 1.0)], layer=0)
    b.bar((-1.5, -1.3), (0.9, -1.3), layer=1)
    b.slot(1.6, -0.4)
    b.slot(-1.7, -0.3)
    return b


@level
def L14():
    b = Board(14, "the slot behind the long bar is the one to keep for last", ["hidden slot", "long bar", "swinging cover"])
    b.bar((-1.4, 2.4), (1.2, 2.4), layer=0)
    b.hanging((0.3, 1.4), 2.2, layer=1)
    b.slot(0.3, 0.0)
    b.bar((-1.4, 0.2), (-0.5, -1.0), layer=2)
    b.bar((1.2, 0.4), (1.6, -1.2), layer=3)
    b.slot(-0.4, 3.2)
    return b


@level
def L16():
    b = Board(16, "three shelves: each top shelf swings over the screws of the one below", ["swinging cover", "order"])
    b.bar((-1.5, 2.6), (0.9, 2.6), layer=0)
    b.bar((-1.5, 0.6), (0.3, 0.6), layer=1)
    b.bar((0.9, 0.9), (1.7, -0.7), layer=2)
    b.bar((-0.9, -0.9), (0.3, -0.9), layer=3)
    b.slot(-0.3, 3.2)
    b.slot(1.5, 2.6)
    return b


@level
def L18():
    b = Board(18, "the lower bar must fall before the upper one hangs over its screw", ["order", "swinging cover"])
    b.bar((-1.2, 2.8), (1.2, 2.8), layer=0)
    b.bar((1.2, 1.0), (-0.6, 0.2), layer=1)
    b.bar((-1.2, 0.9), (-1.2, -1.4), layer=2)
    b.bar((0.1, -1.2), (1.5, -1.9), layer=0)
    b.slot(0, 3.3)
    b.slot(1.7, 0.2)
    return b


@level
def L17():
    b = Board(17, "a ladder: take the rungs from the top down, or a hanging rung covers the screws below", ["order", "swinging cover", "picture: ladder"])
    for k, y in enumerate((2.2, 1.2, 0.2, -0.8)):
        b.bar((-0.9, y), (0.9, y), width=0.4, layer=k % 2)
    b.slot(-1.2, 3.0)
    b.slot(1.2, 3.0)
    return b


# Traps found by `--verify` in the checkers' own physics where the model's pace-proof traps were none, kept
# so that writing the levels again gives the same files.
TRAPS = {
    13: [((0, -0.9), (-1.5, 1.5)), ((0.9, 0.9), (0, -0.9)), ((-1.2, -0.5), (0.9, 0.9))],
    15: [((0.5, 1.0), (1.6, -0.4))],
    17: [((-0.9, 2.2), (-1.2, 3.0)), ((0.9, 1.2), (-0.9, 2.2)), ((0.9, 0.2), (1.2, 3.0))],
}


def places(b, moves):
    """Model moves (screw, slot) as the builder's (from place, to place)."""
    where = list(b.screw_slots)
    out = []
    for k, slot in moves:
        a, z = b.slots[where[k]], b.slots[slot]
        out.append(((a["x"], a["y"]), (z["x"], z["y"])))
        where[k] = slot
    return out


def complete(b):
    """Fills a design's missing solution with the model's shortest win and its missing trap with the model's
    shortest stuck line (a designer's own choice always wins)."""
    import sketch
    if not b.trap_moves and b.number in TRAPS:
        b.trap(*TRAPS[b.number])
    if b.moves and (b.trap_moves or b.number < 4):
        return b
    m = sketch.Model(b.build_unchecked())
    if not b.moves:
        win = m.search()[0]
        if win:
            b.solution(*places(b, win))
    if not b.trap_moves and b.number >= 4:
        traps = m.traps(6)
        if traps:
            # The natural mistake: a screw sent back where it came from is no mistake anyone makes.
            def silly(t):
                where, back = dict(enumerate(b.screw_slots)), 0
                seen = {}
                for k, slot in t:
                    back += slot in seen.get(k, ())
                    seen.setdefault(k, set()).add(where[k])
                    where[k] = slot
                return back
            b.trap(*places(b, min(traps, key=lambda t: (silly(t), len(t)))))
    return b


CHECKERS = [os.path.join(ROOT, "build", preset, "bin", "levelcheck") for preset in ("release", "debug")]


def stuck_playouts(b, seeds=6):
    """The checker's first stuck random playout for each of a few seeds, shortest first, as model moves."""
    found = []
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, f"Level_{b.number}.json")
        with open(path, "w") as f:
            json.dump(b.build(), f)
        for seed in range(1, seeds + 1):
            out = subprocess.run([CHECKERS[0], "--json", "--playouts", "8", "--players", "random", "--seed",
                                  str(seed), path], capture_output=True, text=True).stdout
            taps = json.loads(out.splitlines()[0]).get("stuckPlayout") or []
            if taps and len(taps) % 2 == 0:
                found.append([(taps[i]["screw"], taps[i + 1]["slot"]) for i in range(0, len(taps), 2)])
    return sorted(found, key=len)


def check(b, trap=None):
    """The level through both builds' checkers: (passed in both, reason, release report)."""
    d = b.build()
    if trap is not None:
        d["trap"] = trap
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, f"Level_{b.number}.json")
        with open(path, "w") as f:
            json.dump(d, f)
        reports = []
        for binary in CHECKERS:
            out = subprocess.run([binary, "--json", "--playouts", "8", path], capture_output=True, text=True).stdout
            reports.append(json.loads(out.splitlines()[0]))
    bad = [r["reason"] for r in reports if not r["passed"]]
    return not bad, "; ".join(bad), reports[0]


def verify(b):
    """Writes the level once both checkers pass it, trying other traps when the stored one fails: the model's
    sure traps, then its unsure ones, then the checker's own stuck playout when it is short."""
    import sketch
    ok, reason, report = check(b)
    if ok and b.trap_moves:
        return True, reason
    if not ok and "trap" not in reason:
        return False, reason
    m = sketch.Model(b.build_unchecked())
    candidates = [places(b, t) for t in m.traps(6) + m.traps(6, sure=False)]
    b.trap()
    candidates += [t for t in stuck_playouts(b) if len(t) <= 6]
    for c in candidates[:40]:
        if c and isinstance(c[0][0], int):
            c = places(b, c)
        b.trap(*c)
        ok2, reason2, _ = check(b)
        if ok2:
            return True, "trap " + str(c)
    if ok:
        b.trap()
        return True, "passed, but with no stored trap"
    return False, reason


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sketch", action="store_true")
    ap.add_argument("--dir")
    ap.add_argument("--png", help="a picture of each level's start (and its solution with --moves) in this file")
    ap.add_argument("--moves", action="store_true")
    ap.add_argument("--verify", action="store_true", help="write a level only once both builds' checkers pass it")
    ap.add_argument("levels", nargs="*", type=int)
    a = ap.parse_args()
    for n in a.levels or sorted(LEVELS):
        b = complete(LEVELS[n]())
        if a.png:
            import sketch
            d = b.build()
            moves = sketch.Model(d).search()[0] if a.moves else ()
            sketch.picture(d, a.png.replace(".png", f"_{n}.png"), moves or (), str(n))
        elif a.verify:
            try:
                ok, why = verify(b)
            except (ValueError, IndexError) as e:
                ok, why = False, str(e)
            print(n, "ok" if ok else "FAILED", why)
            if ok:
                b.write(a.dir) if a.dir else b.write()
        elif a.sketch:
            import sketch
            try:
                d = b.build()
            except ValueError as e:
                print(n, e)
                continue
            out, win, traps = sketch.report(d)
            print(n, out)
            print("   win", win, "trap", traps[:3])
        else:
            print(b.write(a.dir) if a.dir else b.write())


if __name__ == "__main__":
    sys.exit(main())
