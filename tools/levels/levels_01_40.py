#!/usr/bin/env python3
"""Levels 1-40, the teaching half: each mechanic is shown on a small board that cannot be won without it, then
tested with little else, then combined with an earlier one.

    tools/levels/levels_01_40.py [N...]          writes content/Levels/Level_N.json (all forty by default)
    tools/levels/levels_01_40.py --sketch [N...] prints the geometric model's figures instead (sketch.py)

The plan, as built. Novice is the novice player's win share measured by `levelcheck --playouts 8 --seed 1`
(docs/level-tools.md), "open" the free slots at the start; B a breather (novice >= 85%); T a teaching level (its
walkthrough starts by itself); G the gift offer opens at its start (never a teaching level); R the rate offer
follows its win; I an idle screw (`Board.idle`: it holds no wood and no win needs it moved). The real figures of
each level are in docs/levels.md.

| #  | idea (short)                                                  | mechanics                          | open | novice | notes |
|----|---------------------------------------------------------------|------------------------------------|------|--------|-------|
| 1  | tap a screw, then a free slot                                 | screws                             | 2    | 100    | T     |
| 2  | planks on different layers pass through each other            | layers                             | 3    | 100    | I     |
| 3  | a little house: roof first                                    | triangle, picture                  | 3    | 100    | G B   |
| 4  | a plank on its last screw swings over what is below           | swinging cover                     | 1    | 100    | T     |
| 5  | the slot behind the hanging bar opens once it falls           | hidden slot, long bar              | 1    | 87     | T     |
| 6  | a sailing boat: hull, mast, sail                              | triangle, picture                  | 2    | 100    | R B I |
| 7  | a three-hole bar needs slots apart                            | multi-hole bar                     | 2    | 100    | T     |
| 8  | a footbridge: the deck holds its legs                         | multi-hole bar, picture            | 1    | 100    | G B I |
| 9  | free the lower planks before the top one swings over them     | swinging cover, order              | 1    | 62     | I     |
| 10 | drop the long bar first: the three-hole bar needs its slot    | hidden slot, long bar              | 1    | 100    | B I   |
| 11 | the falling plank opens the lock                              | keys and locks                     | 1    | 100    | T B   |
| 12 | the bar must hang over the key before it drops                | keys and locks, hidden slot        | 1    | 62     | I     |
| 13 | a fir tree of three triangles                                 | triangle, picture                  | 2    | 87     | G B I |
| 14 | the slot behind the long bar is kept for last                 | hidden slot, swinging cover        | 2    | 100    | B I   |
| 15 | the disc turns to the side of its last screw                  | round plank                        | 2    | 87     | T B   |
| 16 | three shelves, each over the screws of the next               | swinging cover, order              | 2    | 100    | R B I |
| 17 | a ladder: rungs from the top down                             | order, swinging cover, picture     | 2    | 100    | B I   |
| 18 | the top bar reaches the key from its right end only           | keys and locks, hidden slot        | 1    | 62     | G I   |
| 19 | the moving block pushes the hanging bar off the slot          | mover, keys and locks              | 2    | 100    | T B   |
| 20 | the block pushes the long bar aside; the big disc turns       | mover, keys and locks, round plank | 1    | 87     | B I   |
| 21 | the locked slot is only a shortcut                            | locked slot, order                 | 1    | 100    | B I   |
| 22 | the shelf must not swing over the disc's screws               | swinging cover, round plank        | 3    | 100    | B I   |
| 23 | a swing on a rope                                             | rope, swinging cover               | 1    | 87     | G B I |
| 24 | two discs, each needs a slot of its own                       | round plank, order                 | 3    | 87     | B I   |
| 25 | the top bar reaches the key from its right end; a hidden slot | keys and locks, hidden slot        | 1    | 62     | I     |
| 26 | onto the key from the left end; the disc hides a slot         | keys and locks, round plank        | 2    | 50     | I     |
| 27 | the long bar hides the slot the shelf needs                   | hidden slot, swinging cover        | 1    | 100    | B I   |
| 28 | a kite on its string, the star a bonus                        | item, curve, picture               | 3    | 100    | G B I |
| 29 | onto the key from the left end; the long bar hides a slot     | keys and locks, hidden slot        | 1    | 62     | I     |
| 30 | two keys in a chain                                           | keys and locks, order              | 1    | 100    | B I   |
| 31-40 | combinations of the above (see each level's idea)          | keys, discs, hidden slots, movers  | 1-3  | 40-90  | 33, 38 G B |

Not built here (see the closing notes): walls, spinners, a re-pinning lesson and a level where moving the idle
screw is the idea; from 11 to 30 most levels are breathers (the one-move greedy player wins every cover, disc
and order board of this size; only the key-drop boards beat it).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

from shapes import ROOT, Board, hang_slot, key_swing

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
    b.solution(((1.3, -0.4), (-0.9, 2.9)), ((-1.3, -0.4), (0, 2.9)),
               ((-1.3, 1.6), (0.9, 2.9)), ((1.3, 1.6), (-1.3, -0.4)))
    b.idle(0.0, -1.2)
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
    b = Board(6, "a sailing boat: the hull sails off first, then the mast, then the sail", ["triangle", "picture: boat"])
    b.plank([(-1.9, -0.6), (1.9, -0.6), (1.3, -1.6), (-1.3, -1.6)], [(-1.4, -1.0), (0, -1.0), (1.4, -1.0)], layer=0)
    b.bar((0, -1.0), (0, 2.6), width=0.35, layer=1)
    b.triangle((0.5, 0.6), (0.5, 2.1), (1.6, 0.6), margin=0.3, layer=2)
    b.slot(1.4, 3.0)
    b.slot(1.8, -0.2)
    b.trap(((-1.4, -1.0), (1.4, 3.0)), ((0, -1.0), (1.8, -0.2)), ((0.5, 0.6), (-1.4, -1.0)),
           ((0.5, 2.1), (0, -1.0)), ((1.8, -0.2), (0.5, 0.6)), ((1.4, -1.0), (0.5, 2.1)))
    b.idle(-1.6, 0.8)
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
    b.solution(((1.4, 0.0), (-0.9, 0.5)), ((0, 0.0), (1.4, -1.2)), ((-1.4, 0.0), (0, 0.0)),
               ((-0.9, 1.0), (-1.4, 0.0)), ((0.9, 1.0), (-0.9, 1.0)))
    b.idle(-1.2, 2.8)
    return b


@level
def L9():
    b = Board(9, "free the lower planks before the top one swings over their screws", ["swinging cover", "order"])
    b.bar((-1.3, 2.4), (1.3, 2.4), layer=0)
    b.bar((-1.3, 0.6), (0.2, 0.6), layer=1)
    b.bar((1.3, 0.0), (-0.3, -1.0), layer=2)
    b.slot(0, 3.2)
    b.solution()
    b.idle(-1.6, -1.2)
    return b


@level
def L10():
    b = Board(10, "drop the long bar first: the three-hole bar needs the slot behind it", ["hidden slot", "long bar", "multi-hole bar"])
    b.hanging((1.2, 1.4), 2.8, layer=0)
    b.bar((-1.8, -0.2), (0.0, -0.2), holes=[(-1.8, -0.2), (-0.9, -0.2), (0.0, -0.2)], layer=1)
    b.bar((-1.8, 1.4), (0.6, 2.2), layer=2)
    b.slot(-1.2, -1.0)
    b.slot(1.2, -0.2)
    b.idle(-1.2, 3.2)
    return b


@level
def L11():
    b = Board(11, "the falling plank opens the lock", ["keys and locks", "long bar", "swinging cover"], walkthrough=True)
    b.bar((-1.3, 3.0), (1.3, 3.0), layer=0)
    b.hanging((-1.3, 1.2), 1.4, layer=1)
    b.bar((0.4, -0.4), (1.6, -1.4), layer=2)
    b.key((-1.3, -1.2), (0.4, -0.4))
    b.slot(0, 2.0)
    b.solution(((-1.3, 1.2), (0, 2.0)), ((-1.3, 3.0), (-1.3, 1.2)), ((1.3, 3.0), (-1.3, 3.0)),
               ((0.4, -0.4), (1.3, 3.0)), ((1.6, -1.4), (0.4, -0.4)))
    return b


@level
def L12():
    b = Board(12, "let the plank hang over the key before it drops, or the lock stays shut; the locked bar hides a slot",
              ["keys and locks", "order", "hidden slot"])
    b.bar((-1.4, 1.2), (0.6, 1.2), layer=0)
    b.bar((0.6, -0.6), (1.6, -0.6), layer=1)
    b.bar((-1.0, -1.8), (1.2, -1.2), layer=2)
    b.key((-1.4, -0.5), (1.6, -0.6))
    b.slot(0.0, 2.6)
    b.slot(1.1, -0.6)
    b.solution(((0.6, 1.2), (0.0, 2.6)), ((-1.4, 1.2), (0.6, 1.2)), ((0.6, -0.6), (-1.4, 1.2)),
               ((1.6, -0.6), (0.6, -0.6)), ((-1.0, -1.8), (1.1, -0.6)), ((1.2, -1.2), (1.6, -0.6)))
    b.trap(((-1.4, 1.2), (0.0, 2.6)), ((0.6, -0.6), (-1.4, 1.2)))
    b.idle(-1.6, -0.4)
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
    b.idle(-1.2, 3.2)
    return b


@level
def L19():
    b = Board(19, "the moving block pushes the hanging bar off the slot the three-hole bar needs", ["mover", "long bar", "keys and locks"],
              walkthrough=True)
    b.hanging((-0.4, 2.4), 2.4, layer=0)
    b.slot(-0.4, 0.7)
    b.mover([(-0.2, -0.2), (0.2, -0.2), (0.2, 0.2), (-0.2, 0.2)], [(-1.7, -0.1), (0.3, -0.1)], speed=3.0,
            delay=0.0, no_repeat=True)
    b.bar((0.3, 1.4), (1.6, 1.4), holes=[(0.3, 1.4), (0.95, 1.4), (1.6, 1.4)], layer=1)
    b.key((1.6, -0.5), (-0.4, 2.4))
    b.disc((1.1, -2.0), 0.9, holes=[(0.75, -2.0), (1.45, -2.0)], layer=2)
    b.slot(0.3, 3.0)
    b.slot(1.6, 0.4)
    b.solution(((0.3, 1.4), (0.3, 3.0)), ((0.95, 1.4), (-0.4, 0.7)), ((1.6, 1.4), (0.95, 1.4)),
               ((-0.4, 2.4), (1.6, 1.4)), ((0.75, -2.0), (-0.4, 2.4)), ((1.45, -2.0), (0.3, 1.4)))
    b.trap(((0.3, 1.4), (1.6, 0.4)), ((1.45, -2.0), (0.3, 3.0)), ((0.95, 1.4), (-0.4, 0.7)), ((1.6, 0.4), (0.95, 1.4)))
    return b


@level
def L15():
    b = Board(15, "a disc turns on its last screw and covers the slot the other one left", ["round plank"], walkthrough=True)
    b.disc((0, 1.0), 1.4, holes=[(-0.5, 1.0), (0.5, 1.0)], layer=0)
    b.bar((-1.5, -1.3), (0.9, -1.3), holes=[(-1.5, -1.3), (-0.3, -1.3), (0.9, -1.3)], layer=1)
    b.slot(1.6, -0.4)
    b.slot(-1.7, -0.3)
    b.trap(((0.5, 1.0), (1.6, -0.4)))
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
    b.slot(-1.6, 1.4)
    b.idle(-1.6, -1.2)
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
    b.idle(-0.8, 1.6)
    return b


@level
def L18():
    b = Board(18, "the top bar must hang from its right end to reach the key; the long bar on the left hides a slot",
              ["keys and locks", "hidden slot", "long bar"])
    key_drop(b, -0.3, 2.8, (0.2, -1.8), m=-1, layer=0, drop=1.6)
    hidden_bar(b, -1.5, 0.2, 1.9, layer=1)
    b.bar((0.2, -1.8), (1.6, -1.6), layer=2)
    b.bar((0.15, 0.6), (1.35, 0.2), layer=3)
    b.slot(0.0, -2.4)
    b.idle(0.0, 1.6)
    return b


@level
def L17():
    b = Board(17, "a ladder: take the rungs from the top down, or a hanging rung covers the screws below", ["order", "swinging cover", "picture: ladder"])
    for k, y in enumerate((2.0, 0.8, -0.4)):
        b.bar((-0.9, y), (0.9, y), width=0.4, layer=k)
    b.slot(-1.2, 3.0)
    b.slot(1.2, 3.0)
    b.idle(0.0, 3.2)
    return b


@level
def L20():
    b = Board(20, "the block pushes the long bar off its slot; the big disc must turn onto the key before the bar's lock opens",
              ["mover", "keys and locks", "hidden slot", "round plank"])
    b.hanging((1.4, 2.6), 2.3, layer=0)
    b.slot(1.4, 1.0)
    b.mover([(-0.2, -0.2), (0.2, -0.2), (0.2, 0.2), (-0.2, 0.2)], [(2.2, 0.1), (1.0, 0.1)], speed=3.0,
            delay=0.0, no_repeat=True)
    b.disc((-1.0, 1.3), 1.2, holes=[(-1.5, 1.3), (-0.5, 1.3)], layer=1)
    b.key((-2.0, 0.1), (1.4, 2.6))
    two_hole_disc(b, 0.0, -1.8, 0.9, layer=2)
    b.slot(0.3, 3.0)
    b.solution(((-0.5, 1.3), (0.3, 3.0)), ((-1.5, 1.3), (1.4, 1.0)), ((-0.35, -1.8), (-0.5, 1.3)),
               ((0.35, -1.8), (-1.5, 1.3)), ((1.4, 2.6), (-0.35, -1.8)))
    b.trap(((-1.5, 1.3), (0.3, 3.0)), ((-0.35, -1.8), (1.4, 1.0)))
    b.idle(-1.6, -0.8)
    return b


@level
def L21():
    b = Board(21, "the locked slot is only a shortcut: the bars come down in order without it",
              ["locked slot", "swinging cover", "order"])
    cover_pair(b, -0.3, 1.2, 1, layer=0)
    cover_pair(b, 0.3, -1.6, -1, layer=2)
    b.slot(1.6, 0.6)
    b.slot(0.0, -0.2)
    b.slot(-1.3, 3.2, locked=True)
    b.trap(((-1.4, 2.5), (1.6, 0.6)), ((0.8, 0.6), (-1.4, 2.5)))
    b.idle(-1.6, 1.2)
    return b


@level
def L22():
    b = Board(22, "the shelf must not swing over the disc's screws, and the disc needs a slot of its own", ["swinging cover", "round plank", "order"])
    cover_pair(b, -0.4, 1.4, -1, layer=0, width=2.0)
    two_hole_disc(b, 0.5, -1.4, 0.8, layer=2)
    b.slot(-1.5, -0.4)
    b.slot(1.5, 1.0)
    b.slot(1.6, -1.6)
    b.idle(1.6, 0.0)
    return b


@level
def L23():
    b = Board(23, "a swing on a rope: the seat comes down before the frame", ["rope", "swinging cover"])
    b.bar((-1.4, 2.4), (1.4, 2.4), layer=0)
    b.bar((-0.7, -0.4), (0.7, -0.4), width=0.45, layer=1)
    b.rope((-0.7, -0.4), (-0.7, 2.4))
    b.rope((0.7, -0.4), (0.7, 2.4))
    b.bar((-1.4, 0.9), (-1.0, -1.6), width=0.45, layer=2)
    b.slot(0, 3.2)
    b.idle(1.6, 0.8)
    return b


@level
def L24():
    b = Board(24, "two discs: each needs a slot of its own before it turns", ["round plank", "order"])
    two_hole_disc(b, -0.7, 1.6, 1.0, layer=0)
    two_hole_disc(b, 0.7, -0.8, 1.0, layer=1)
    b.slot(1.5, 2.4)
    b.slot(-1.6, -0.6)
    b.slot(-1.6, 0.8)
    b.trap(((-0.35, 1.6), (1.5, 2.4)), ((0.35, -0.8), (-1.6, -0.6)))
    b.idle(1.6, 1.2)
    return b


@level
def L25():
    b = Board(25, "the top bar must hang from its right end to reach the key; the long bar hides a slot below it",
              ["keys and locks", "hidden slot", "long bar"])
    key_drop(b, 0.0, 2.8, (0.2, -1.8), m=-1, layer=0, drop=1.6)
    hidden_bar(b, 1.5, -0.2, 1.6, layer=1)
    b.bar((0.2, -1.8), (1.6, -1.6), layer=2)
    b.bar((-1.35, 0.6), (-0.15, 0.2), layer=3)
    b.slot(0.0, -2.4)
    b.idle(-1.6, -1.2)
    return b


@level
def L26():
    b = Board(26, "hang the top bar from its left end onto the key; the disc hides the slot the locked bar needs",
              ["keys and locks", "round plank", "hidden slot", "order"])
    key_drop(b, 0.4, 2.5, (-1.0, -1.6), m=1, layer=0)
    two_hole_disc(b, 0.9, -0.4, 0.9, layer=1)
    b.bar((-1.0, -1.6), (-1.0, -0.2), layer=2)
    b.slot(1.6, 1.4)
    b.slot(-0.6, 1.3)
    b.slot(0.9, -0.9)
    b.solution(((1.2, 2.5), (1.6, 1.4)), ((-0.6, 2.5), (1.2, 2.5)), ((0.55, -0.4), (-0.6, 1.3)),
               ((1.25, -0.4), (-0.6, 2.5)), ((-1.0, -0.2), (0.9, -0.9)), ((-1.0, -1.6), (0.55, -0.4)))
    b.trap(((-0.6, 2.5), (-0.6, 1.3)), ((0.55, -0.4), (-0.6, 2.5)))
    b.idle(-1.6, 1.2)
    return b


@level
def L27():
    b = Board(27, "the long bar hides the slot the shelf needs: drop it before the shelf swings", ["hidden slot", "long bar", "swinging cover"])
    hidden_bar(b, 1.3, 1.4, 2.0, layer=0)
    cover_pair(b, -0.5, 1.0, 1, layer=1, width=1.8)
    b.bar((-1.5, -1.6), (0.5, -2.0), layer=3)
    b.slot(-1.2, 3.2)
    b.solution(((1.3, 2.6), (-1.2, 3.2)), ((0.4, 2.3), (1.3, 2.6)), ((-1.4, 2.3), (1.3, 1.5)),
               ((0.4, 0.4), (-1.4, 2.3)), ((-0.7, 0.4), (0.4, 2.3)), ((-1.5, -1.6), (0.4, 0.4)),
               ((0.5, -2.0), (-0.7, 0.4)))
    b.idle(1.6, -0.8)
    return b


@level
def L28():
    b = Board(28, "a kite on its string (the star is a bonus for the round piece)", ["item", "triangle", "curve", "picture: kite"])
    b.triangle((-0.9, 2.0), (0.9, 2.0), (0, 3.0), margin=0.3, layer=0)
    b.triangle((-0.9, 1.2), (0.9, 1.2), (0, 0.0), margin=0.32, layer=1)
    b.disc((0.9, -1.4), 0.35, holes=[(0.9, -1.4)], layer=2, tag="Player")
    b.item(0.9, -2.6)
    b.curve([(0, 0.0), (0.4, -0.6), (0.2, -1.0), (0.9, -1.4)])
    b.slot(1.5, 2.6)
    b.slot(-1.4, -0.6)
    b.slot(-1.5, 0.6)
    b.trap(((0, 3.0), (1.5, 2.6)), ((0.9, 2.0), (-1.4, -0.6)), ((0, 0.0), (0.9, 2.0)), ((-0.9, 1.2), (0, 3.0)))
    b.idle(1.6, 0.0)
    return b


@level
def L29():
    b = Board(29, "the top bar must hang from its left end onto the key; the long bar hides the slot the locked bar needs",
              ["keys and locks", "hidden slot", "long bar"])
    key_drop(b, 0.3, 2.4, (-1.4, -0.8), m=1, layer=0, drop=1.8)
    hidden_bar(b, -1.2, 0.6, 1.6, layer=1)
    b.bar((-1.4, -0.8), (0.0, -1.6), layer=2)
    b.bar((0.0, 0.6), (1.2, 0.2), layer=3)
    b.slot(-1.7, 0.8)
    b.idle(1.2, 1.4)
    return b


@level
def L30():
    b = Board(30, "two keys, one order: the top bar opens the middle bar, the middle bar opens the bottom one",
              ["keys and locks", "order"])
    key_drop(b, -0.2, 2.7, (1.4, 0.6), m=1, layer=0, drop=1.4)
    b.bar((1.4, 0.6), (0.0, 0.3), layer=1)
    b.key((1.4, -0.9), (-0.8, -1.6))
    b.bar((-0.8, -1.6), (0.8, -2.0), layer=2)
    b.slot(1.7, -0.2)
    b.trap(((0.0, 0.3), (1.7, -0.2)), ((1.7, -0.2), (0.0, 0.3)))
    b.idle(-1.6, 0.0)
    return b


@level
def L31():
    b = Board(31, "the triangles turn on their last screw: take their top screws last", ["triangle", "order"])
    b.triangle((-1.3, 1.4), (-0.1, 1.4), (-0.7, 2.5), margin=0.32, layer=0)
    b.triangle((0.1, -0.2), (1.3, -0.2), (0.7, 0.9), margin=0.32, layer=1)
    b.triangle((-1.3, -1.8), (-0.1, -1.8), (-0.7, -0.7), margin=0.32, layer=2)
    b.slot(1.2, 2.6)
    b.slot(0.7, -1.4)
    two_hole_disc(b, 0.9, 1.7, 0.6, layer=2)
    return b


@level
def L32():
    b = Board(32, "the beam swings onto the key only from its left screw; the ball drops while it swings",
              ["keys and locks", "order", "round plank", "decoy screw"])
    a, near, lock, u = key_swing(b, -0.3, 0.2, m=-1, u_radius=0.6, decoy=True)
    hang = hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.disc((1.2, 2.6), 0.4, layer=3)
    b.slot(-1.2, 2.0)
    b.solution((a, hang), ((1.2, 2.6), (-1.2, 2.0)), (lock, (1.2, 2.6)), (near, a), (u, lock))
    b.trap((near, hang), (a, (-1.2, 2.0)))
    return b


@level
def L33():
    b = Board(33, "a garland on a wire under a shelf: the shelf comes down first", ["round plank", "curve", "swinging cover", "picture: garland"])
    cover_pair(b, 0, 1.4, 1, layer=0, width=2.4)
    for k, x in enumerate((-1.3, 0.1, 1.5)):
        b.disc((x, -1.6 + 0.3 * (k % 2)), 0.4, holes=[(x, -1.5 + 0.3 * (k % 2))], layer=2 + k % 2)
    b.curve([(-2.0, -1.0), (-1.3, -1.5), (0.1, -1.2), (1.5, -1.5), (2.1, -1.0)])
    b.slot(-1.6, 0.6)
    b.slot(1.4, 0.2)
    b.trap(((1.2, 0.8), (-1.6, 0.6)), ((-1.2, 2.7), (1.4, 0.2)), ((1.4, 0.2), (-1.2, 2.7)))
    return b


@level
def L34():
    b = Board(34, "the block pushes the long bar aside; the bar above must not swing onto the slot it opens", ["mover", "hidden slot", "swinging cover"])
    b.hanging((0.8, 2.2), 2.3, layer=0)
    b.slot(0.8, 0.6)
    b.mover([(-0.2, -0.2), (0.2, -0.2), (0.2, 0.2), (-0.2, 0.2)], [(-1.8, -0.3), (0.4, -0.3)], speed=3.0,
            delay=0.0, no_repeat=True)
    b.bar((-1.5, 2.5), (-0.4, 2.5), layer=1)
    b.bar((-1.4, 1.0), (-0.4, 0.6), layer=2)
    b.bar((-1.2, -1.4), (1.2, -1.8), layer=3)
    b.slot(-0.7, 3.3)
    return b


@level
def L35():
    b = Board(35, "a big locked disc: the beam under it reaches the key only from its left screw; the wedge drops "
              "while it swings", ["keys and locks", "order", "round plank", "triangle", "decoy screw"])
    a, near, lock, u = key_swing(b, 0.3, -0.9, m=-1, reach=0.6, t_radius=0.95, decoy=True)
    hang = hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.triangle((0.8, 2.95), (1.6, 2.95), (1.2, 3.65), holes=[(1.2, 3.2)], margin=0.3, layer=3)
    b.slot(-1.2, 2.6)
    b.solution((a, hang), ((1.2, 3.2), (-1.2, 2.6)), (lock, (1.2, 3.2)), (near, a), (u, lock))
    b.trap((near, hang), (a, (-1.2, 2.6)))
    return b


@level
def L36():
    b = Board(36, "three three-hole bars, two free slots and a loose screw, and never a slot to spare", ["decoy screw", "multi-hole bar", "order"])
    three_hole(b, -0.5, 2.6, layer=0)
    three_hole(b, 0.5, 1.0, layer=1)
    three_hole(b, -0.4, -0.6, layer=2)
    b.slot(-1.6, 0.2)
    b.slot(1.3, -1.6)
    b.screw(1.5, 2.2)  # a loose screw that holds nothing: leave it
    return b


@level
def L37():
    b = Board(37, "two shelves and a key: the top shelf's far end goes last so it falls on the key", ["decoy screw", "keys and locks", "swinging cover", "order"])
    key_drop(b, 0.3, 2.8, (1.4, -1.8), m=1, layer=0, drop=1.5)
    cover_pair(b, 0.2, -0.9, -1, layer=1, width=1.8)
    b.bar((1.4, -1.8), (-0.2, -2.4), layer=3)
    b.slot(-1.3, 3.2)
    b.screw(1.3, 1.6)  # a loose screw that holds nothing: leave it
    return b


@level
def L38():
    b = Board(38, "a bookcase: each shelf's near screw first, and the books fall with their shelf", ["swinging cover", "round plank", "picture: bookcase"])
    cover_pair(b, -0.2, 1.6, -1, layer=0, width=2.6)
    b.disc((0.6, 0.5), 0.35, holes=[(0.6, 0.5)], layer=2)
    cover_pair(b, 0.2, -1.4, 1, layer=3, width=2.6)
    b.slot(0.0, 3.4)
    b.slot(-1.7, 0.4)
    return b


@level
def L39():
    b = Board(39, "the long bar must swing onto the key: let go of its left screw first, or both discs turn over the "
              "slots you need", ["keys and locks", "order", "round plank", "swinging cover", "decoy screw"])
    a, near, lock, u = key_swing(b, -0.3, 0.2, decoy=True)
    hang = hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.disc((1.0, 2.4), 0.4, layer=0)
    b.slot(0.3, 2.6)
    # The small disc's move gives the bar time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((1.0, 2.4), (0.3, 2.6)), (lock, (1.0, 2.4)), (near, a), (u, lock))
    b.trap((near, hang), (a, (0.3, 2.6)))
    return b


@level
def L40():
    b = Board(40, "a pair of scales: the beam must swing onto the key from its left pan's screw, then the post waits "
              "while it does", ["keys and locks", "order", "round plank", "picture: scales", "decoy screw"])
    a, near, lock, u = key_swing(b, 0.0, 1.0, m=-1, decoy=True)
    hang = hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.slot(u[0] - 0.3, u[1] - 0.6)  # a spare slot, until the small disc turns over it
    b.hanging((0.3, 3.0), 1.3, width=0.35, layer=3)  # the post
    b.slot(0.9, 3.0)
    b.solution((a, hang), ((0.3, 3.0), (0.9, 3.0)), (lock, (0.3, 3.0)), (near, a), (u, lock))
    b.trap((near, hang), (a, (0.9, 3.0)))
    return b


# Pieces that later levels combine: each lays out a small proven mechanism in a box around (x, y), mirrored
# left to right when `m` is -1, and returns nothing; the slots they add are part of the mechanism.
def cover_pair(b, x, y, m=1, layer=0, width=2.2):
    """A bar on two screws over a short bar whose screw lies under the bar's far end: take the near screw first
    or the bar swings down over that screw (the trap of level 4)."""
    half = width / 2
    b.bar((x - half * m, y + 1.3), (x + half * m, y + 1.3), layer=layer)
    b.bar((x + half * m, y - 0.6), (x - 0.2 * m, y - 0.6), layer=layer + 1)


def hidden_bar(b, x, y, length=2.2, layer=0):
    """A long bar on one screw hiding a slot 1.1 below its screw."""
    b.hanging((x, y + 1.2), length, layer=layer)
    b.slot(x, y + 0.1)


def three_hole(b, x, y, m=1, layer=0):
    """A three-hole bar: it keeps hold while two screws remain, so it needs two slots apart."""
    b.bar((x - 0.9 * m, y), (x + 0.9 * m, y), holes=[(x - 0.9 * m, y), (x, y), (x + 0.9 * m, y)], layer=layer)


def two_hole_disc(b, x, y, r=0.9, layer=0):
    """A disc on two screws: on its last one it turns over the slot the other left."""
    b.disc((x, y), r, holes=[(x - 0.35, y), (x + 0.35, y)], layer=layer)


def key_drop(b, x, y, lock_at, m=1, layer=0, drop=1.8):
    """A bar whose far end must be the last to go: hanging from it, the bar falls on the key below, which opens
    the screw at `lock_at`; hanging from the other end it misses."""
    b.bar((x - 1.0 * m, y), (x + 0.8 * m, y), layer=layer)
    b.key((x - 1.0 * m, y - drop), lock_at)


# Traps found by `--verify` in the checkers' own physics where the model's pace-proof traps were none, kept
# so that writing the levels again gives the same files.
TRAPS = {
    13: [((0, -0.9), (-1.5, 1.5)), ((0.9, 0.9), (0, -0.9)), ((-1.2, -0.5), (0.9, 0.9))],
    32: [((-0.25, 1.9), (-1.5, -1.2)), ((0.25, -2.0), (1.4, 3.0))],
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
    shortest stuck line (a designer's own choice always wins; then what the shipped file stores, while its
    board is this one, so a level does not change when the model does)."""
    import shapes
    import sketch
    if not b.trap_moves and b.number in TRAPS:
        b.trap(*TRAPS[b.number])
    d = b.build_unchecked()
    solution, trap = shapes.shipped_moves(d, b.number)
    if not b.moves and solution:
        b.solution(*places(b, solution))
    if not b.trap_moves and trap and b.number >= 4:
        b.trap(*places(b, trap))
    if b.moves and (b.trap_moves or b.number < 4):
        return b
    m = sketch.Model(d)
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
    for c in candidates[:8]:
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


def tighten(n):
    """A design with no trap, made tighter: the same board with one of its free slots left out, the first such
    board both checkers pass (its trap found as `verify` finds one)."""
    first = LEVELS[n]()
    free = [i for i in range(len(first.slots)) if i not in first.screw_slots]
    for drop in free:
        b = LEVELS[n]()
        place = (b.slots[drop]["x"], b.slots[drop]["y"])
        del b.slots[drop]
        try:
            complete(b)
            ok, why = verify(b)
        except (ValueError, IndexError):
            continue
        if ok:
            return b, True, f"without the slot at {place}; {why}"
    return first, False, "no trap, and none with a free slot fewer"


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
                if not ok and "no trap" in why and not LEVELS[n]().moves:
                    b, ok, why = tighten(n)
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
