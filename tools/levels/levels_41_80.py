#!/usr/bin/env python3
"""Levels 41-80, the combining half and the peak: content/Levels/Level_41..80.json.

    tools/levels/levels_41_80.py [N...]            writes the levels (all of 41-80 without N)
    tools/levels/levels_41_80.py --analyse [N...]  prints the quick model's view of them (analyse.py)

The plan was a wave of novice win shares falling from about 70% at 41 to at most 35% in 71-80, with a
breather (85% or more) at every gift number (43, 48, ..., 78) and a friendly win at 51; the boards were proposed
by climb.py (the quick model of board_model.py, then levelcheck's own players in the real physics) and each
kept with the idea its solution shows. As built, measured with levelcheck's players over 16 playouts (56-80:
8 playouts, `levelcheck --seed 1`, after this session's repairs; moves: the stored solution; B: a breather):

| N  | idea (the line a player could repeat) | mechanics | planks | moves | novice | greedy |
|---|---|---|---|---|---|---|
| 41 | drop the small pieces first; the slot behind the tall bar is the last one you need | hidden slot, order, item | 6 | 6 | 75% | 100% |
| 42 | work down the tall bar first; the small disc on the left waits, or its swing covers the last free slots | order, round planks, multi-hole bar, swinging cover | 7 | 10 | 69% | 100% |
| 43 | a rocket: take it apart from the nose down, the fins and the flame last | picture, triangles, shared screws | 6 | 10 | 81% | 100% |
| 44 | swing the long bar onto the key: free its left end, never its right | keys, swinging cover, round planks | 6 | 9 | 88% B | 100% |
| 45 | the middle disc falls on the key that frees the bottom disc, and the long bar goes with it | keys, round planks, shared screw | 6 | 7 | 50% | 100% |
| 46 | the right end of the wedge waits; the long three-hole bar comes down last | order, multi-hole bar, hidden slot, rope | 5 | 8 | 56% | 100% |
| 47 | start from the bottom disc; the top disc keeps its left screw until a slot below it is free | order, round planks, swinging cover | 6 | 7 | 44% | 100% |
| 48 | clear the bottom disc first; the tall bar hides the slot you need near the end | hidden slot, round planks, shared screw | 6 | 8 | 100% B | 100% |
| 49 | the middle disc goes first and the bottom right disc last; the middle triangle has to reach the key | order, keys, round planks, triangles, long bars | 8 | 6 | 62% | 100% |
| 50 | the triangle has to fall on the key before the locked screw of the top disc will turn | keys, triangles, shared screw, round planks | 7 | 8 | 44% | 94% |
| 51 | the middle triangle goes first and the top triangle last; the slot under the middle triangle takes a screw once it has gone | order, hidden slot, round planks, triangles, long bars | 5 | 6 | 56% | 100% |
| 52 | the right bar goes first and the top right long bar last; the middle three-hole bar has to reach the key; the slot under the right long bar takes a screw once it has gone | order, keys, hidden slot, round planks, multi-hole bar, long bars | 6 | 9 | 44% | 0% |
| 53 | empty the top disc, then the right one: the slot under it takes the middle screw of the long bar | hidden slot, round planks, multi-hole bar | 5 | 9 | 100% B | 100% |
| 54 | the top right disc goes first and the bottom right disc last; the slot under the left bar takes a screw once it has gone | order, hidden slot, round planks | 6 | 9 | 56% | 100% |
| 55 | the top left long bar goes first and the bottom right bar last; the right disc has to reach the key; the slot under the top left long bar takes a screw once it has gone | order, keys, hidden slot, round planks, long bars | 6 | 8 | 38% | 19% |
| 56 | the right disc goes first and the top right long bar last; the slot under the middle bar takes a screw once it has gone | order, hidden slot, round planks, long bars | 8 | 10 | 62% | 100% |
| 57 | the bottom left disc goes first and the right disc last; the middle triangle has to reach the key; the slot under the top left long bar takes a screw once it has gone | order, keys, hidden slot, round planks, triangles, long bars | 7 | 7 | 38% | 38% |
| 58 | the diagonals fall from the bottom up; the tall bar at the top comes down last | order, long bars, round planks, item | 6 | 6 | 100% B | 100% |
| 59 | the right disc goes first and the bottom right bar last; the slot under the bottom right bar takes a screw once it has gone | order, hidden slot, round planks, multi-hole bar, long bars | 5 | 9 | 38% | 100% |
| 60 | the middle disc goes first and the bottom right bar last; the middle triangle has to reach the key | order, keys, round planks, triangles, multi-hole bar | 6 | 9 | 25% | 12% |
| 61 | the middle disc goes first and the bottom right bar last; the slot under the top right long bar takes a screw once it has gone | order, hidden slot, round planks, long bars | 6 | 8 | 62% | 100% |
| 62 | the right three-hole bar goes first and the left disc last; the right three-hole bar has to reach the key | order, keys, round planks, multi-hole bar, long bars | 6 | 10 | 38% | 12% |
| 63 | take the long shelf down first; the bars that lean on it follow one by one | order, shared screw | 5 | 7 | 100% B | 100% |
| 64 | the left disc goes first and the top right bar last; the slot under the top left triangle takes a screw once it has gone | order, hidden slot, round planks, triangles, multi-hole bar, long bars | 7 | 9 | 38% | 100% |
| 65 | the right long bar goes first and the top left disc last; the middle bar has to reach the key; the slot under the top right bar takes a screw once it has gone | order, keys, hidden slot, round planks, long bars | 5 | 6 | 25% | 75% |
| 66 | one of the two middle bars goes first, the other last; the slot under the left bar takes a screw once it has gone | order, hidden slot, round planks | 5 | 7 | 62% | 100% |
| 67 | the top left long bar goes first and the left bar last; the bottom left three-hole bar has to reach the key; the slot under the top left long bar takes a screw once it has gone | order, keys, hidden slot, round planks, multi-hole bar, long bars | 5 | 10 | 50% | 100% |
| 68 | the disc and its bar share a screw: one move drops both, then the slot behind the diagonal opens | shared screw, hidden slot, spinner | 6 | 8 | 100% B | 88% |
| 69 | the right disc goes first and the top triangle last | order, round planks, triangles, long bars | 6 | 6 | 88% B | 100% |
| 70 | the top right disc goes first and the right three-hole bar last; the slot under the top left long bar takes a screw once it has gone | order, hidden slot, round planks, multi-hole bar, long bars | 7 | 11 | 75% | 100% |
| 71 | the middle disc goes first and the left long bar last; the top right disc has to reach the key | order, keys, round planks, multi-hole bar, long bars | 5 | 8 | 25% | 50% |
| 72 | let the bar go from the end away from the key, so it swings down onto it; the disc waits for the slot behind the locked bar | keys and locks, swinging cover, round planks, hidden slot, order | 3 | 5 | 0% | 38% |
| 73 | the disc first, then the long three-hole bar from its top down | multi-hole bar, round planks, order | 4 | 8 | 100% B | 100% |
| 74 | each disc must drop from the screw nearer its key, and one disc at a time, or its turn covers the last slot | keys and locks, round planks, swinging cover, order | 4 | 6 | 0% | 25% |
| 75 | the screw that drops the little disc is the wrong end of the bar: let the bar swing down from the other end onto the key first | keys and locks, shared screw, swinging cover, round planks, hidden slot, item | 4 | 5 | 0% | 0% |
| 76 | the top-left disc drops onto the key that frees the middle disc: take it down as soon as two slots are free | keys, round planks, long bars, swinging cover | 7 | 9 | 0% | 38% |
| 77 | swing the right-hand bar down onto the key before the disc lets go; the disc waits | keys, swinging cover, round planks, long bars | 8 | 9 | 25% | 50% |
| 78 | one screw at a time from the top; the slot under the big wedge opens halfway | hidden slot, triangles | 5 | 5 | 100% B | 100% |
| 79 | the top left disc goes first and the middle three-hole bar last; the middle three-hole bar has to reach the key; the slot under the bottom right long bar takes a screw once it has gone | order, keys, hidden slot, round planks, multi-hole bar, long bars | 5 | 7 | 12% | 12% |
| 80 | the top-left disc is locked until the small bottom disc drops on the key, and that disc must wait for its turn | keys, round planks, multi-hole bar, shared screw, rope | 5 | 8 | 0% | 25% |

Where it falls short of the plan: most boards outside 52, 55, 57, 60, 62, 65 and 71-80 are won by the one-move
greedy player on every seed (the rule asks at most half); 43 (81%) is a little under a breather; many ideas of
49-71 were written from the solution's order (first piece, last piece, the key, the hidden slot) rather than
found by hand. In 56-80, 72, 74 and 75 were rebuilt by hand around one idea each (a bar let go from the end
away from its key, discs on rim screws that must drop from the screw nearer their key, the screw that drops a
small disc being the wrong end of the bar); 56, 59, 61, 64, 65, 66, 67 and 70 are still won by the one-move
greedy player more than half the time, and 56, 59, 64, 67 and 70 need more than the full check's search
budget to be proven minimal.
"""
import sys

import shapes
from shapes import Board

LEVELS = {}


def level(n):
    def register(fn):
        LEVELS[n] = fn
        return fn
    return register


@level(41)
def level_41():
    b = Board(41, idea='the beam swings onto the key only from its right screw; the ball catches the star on its way down',
              mechanics=['keys and locks', 'order', 'round plank', 'item', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, 0.2, -0.6, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.disc((-1.0, 2.6), 0.4, layer=3, tag="Player")  # the ball: it collects the star, it opens no key
    b.item(-1.0, 1.4)
    b.slot(1.2, 1.9)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((-1.0, 2.6), (1.2, 1.9)), (lock, (-1.0, 2.6)), (near, a), (u, lock))
    b.trap((near, hang), (a, (1.2, 1.9)))
    return b


@level(42)
def level_42():
    b = Board(42, idea='the beam swings onto the key only on its right screw; the wedge above drops while it swings',
              mechanics=['keys and locks', 'order', 'round plank', 'triangle', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, 0.3, -0.9, span=2.0, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.triangle((-1.00, 2.95), (-0.20, 2.95), (-0.6, 3.65), holes=[(-0.6, 3.2)], margin=0.3, layer=3)
    b.slot(-0.6, 2.0)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((-0.6, 3.2), (-0.6, 2.0)), (lock, (-0.6, 3.2)), (near, a), (u, lock))
    b.trap((near, hang), (a, (-0.6, 2.0)))
    return b


@level(43)
def level_43():
    b = Board(43, idea="two brackets with a lamp: loosen each bracket at its far end first, or it swings down over the "
              "short bar's screw", mechanics=["swinging cover", "order", "round plank"])
    b.bar((-0.9, 2.5), (1.5, 2.5), layer=0)     # upper bracket, over the short bar's far screw
    b.bar((1.5, 0.6), (0.1, 0.6), layer=1)
    b.disc((-1.0, 3.2), 0.35, layer=2)          # the lamp
    b.bar((0.8, -0.3), (-1.2, -0.3), layer=3)   # lower bracket, mirrored
    b.bar((-1.2, -2.2), (0.0, -2.2), layer=4)
    b.slot(1.3, 3.2)
    b.slot(-1.6, 0.8)
    b.solution(((-0.9, 2.5), (1.3, 3.2)), ((1.5, 2.5), (-0.9, 2.5)), ((1.5, 0.6), (1.5, 2.5)), ((0.1, 0.6), (1.5, 0.6)),
               ((-1.0, 3.2), (0.1, 0.6)), ((0.8, -0.3), (-1.0, 3.2)), ((-1.2, -0.3), (0.8, -0.3)),
               ((-1.2, -2.2), (-1.2, -0.3)), ((0.0, -2.2), (-1.2, -2.2)))
    b.trap(((-0.9, 2.5), (1.3, 3.2)), ((1.5, 0.6), (-0.9, 2.5)), ((0.8, -0.3), (-1.6, 0.8)), ((-1.2, -2.2), (0.8, -0.3)))
    return b


@level(44)
def level_44():
    b = Board(44, idea='a swing on a rope to drop while the beam swings onto the key from its left screw',
              mechanics=['keys and locks', 'order', 'round plank', 'rope', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, 0.0, 0.7, m=-1, span=2.0, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.hanging((-1.3, 3.2), 0.9, width=0.4, layer=3)
    b.rope((-1.3, 3.2), (-1.3, 2.2), width=0.1)  # the swing's rope; it touches nothing
    b.slot(-0.2, 2.3)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((-1.3, 3.2), (-0.2, 2.3)), (lock, (-1.3, 3.2)), (near, a), (u, lock))
    b.trap((near, hang), (a, (-0.2, 2.3)))
    return b


@level(45)
def level_45():
    b = Board(45, idea='the beam swings onto the key only from its right screw; the short bar can drop while it swings',
              mechanics=['keys and locks', 'order', 'round plank', 'long bar', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, -0.3, -0.9, span=2.0, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.slot(u[0] + 0.3, u[1] - 0.6)  # a spare slot, until the small disc turns over it
    b.hanging((1.2, 2.6), 0.9, width=0.4, layer=3)
    b.slot(0.0, 2.0)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((1.2, 2.6), (0.0, 2.0)), (lock, (1.2, 2.6)), (near, a), (u, lock))
    b.trap((near, hang), (a, (0.0, 2.0)))
    return b


@level(46)
def level_46():
    b = Board(46, idea='a short bar hangs over the beam: drop it while the beam swings onto the key from its left screw',
              mechanics=['keys and locks', 'order', 'round plank', 'long bar', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, -0.3, -0.9, m=-1, span=2.0, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.hanging((0.6, 2.0), 0.9, width=0.4, layer=3)
    b.slot(-1.2, 2.6)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((0.6, 2.0), (-1.2, 2.6)), (lock, (0.6, 2.0)), (near, a), (u, lock))
    b.trap((near, hang), (a, (-1.2, 2.6)))
    return b


@level(47)
def level_47():
    b = Board(47, idea='a wedge to drop while the beam swings onto the key from its left screw',
              mechanics=['keys and locks', 'order', 'round plank', 'triangle', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, -0.3, 0.2, m=-1, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.triangle((0.20, 1.75), (1.00, 1.75), (0.6, 2.45), holes=[(0.6, 2.0)], margin=0.3, layer=3)
    b.slot(-0.6, 2.0)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((0.6, 2.0), (-0.6, 2.0)), (lock, (0.6, 2.0)), (near, a), (u, lock))
    b.trap((near, hang), (a, (-0.6, 2.0)))
    return b


@level(48)
def level_48():
    b = Board(48, idea="clear the bottom disc first; the tall bar hides the slot you need near the end",
              mechanics=["decoy screw", "hidden slot", "round planks", "shared screw"])
    b.disc((0.6, -2.0), 0.55, holes=[(0.27, -2.0), (0.93, -2.0)], layer=0)
    b.hanging((1.2, 1.6), 1.6, layer=0)
    b.bar((-1.8, 1.0), (0.0, 0.4), layer=0)
    b.disc((1.2, 1.6), 0.45, holes=[(1.2, 1.6)], layer=1)
    b.bar((-0.6, 2.8), (0.0, 0.4), holes=[(-0.6, 2.8), (-0.3, 1.6), (0.0, 0.4)], layer=1)
    b.hanging((0.6, 2.8), 2.4, layer=2)
    b.slot(-1.8, 0.4)
    b.slot(0.6, 1.6)
    b.screw(-1.0, -1.0)  # a loose screw that holds nothing: leave it
    b.solution(((0.27, -2.0), (-1.8, 0.4)), ((0.93, -2.0), (0.27, -2.0)), ((1.2, 1.6), (0.93, -2.0)), ((-1.8, 1.0), (1.2, 1.6)), ((0.6, 2.8), (-1.8, 1.0)), ((0.0, 0.4), (0.6, 2.8)), ((-0.3, 1.6), (0.6, 1.6)), ((-0.6, 2.8), (0.0, 0.4)))
    b.trap(((0.0, 0.4), (-1.8, 0.4)), ((-1.8, 0.4), (0.0, 0.4)))
    return b


@level(49)
def level_49():
    b = Board(49, idea='a long beam low on the board swings onto the key from its left screw; the ball at the top waits for it, and the spinner bats it aside as it drops',
              mechanics=['keys and locks', 'order', 'round plank', 'decoy screw', 'spinner'])
    a, near, lock, u = shapes.key_swing(b, 0.3, -0.9, m=-1, span=2.0, reach=1.0, t_radius=0.95, u_radius=0.7, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.disc((-1.2, 3.2), 0.4, layer=3)
    b.slot(0.6, 2.0)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.spinner(shapes.bar_outline((-0.55, 0), (0.55, 0), 0.2, 0.0), (-1.2, 1.2))  # bats the ball aside as it falls
    b.solution((a, hang), ((-1.2, 3.2), (0.6, 2.0)), (lock, (-1.2, 3.2)), (near, a), (u, lock))
    b.trap((near, hang), (a, (0.6, 2.0)))
    return b


@level(50)
def level_50():
    b = Board(50, idea='the big disc is locked: swing the beam onto the key from its right screw, and drop the short bar meanwhile',
              mechanics=['keys and locks', 'order', 'round plank', 'long bar', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, 0.3, 0.2, reach=0.6, t_radius=0.95, u_radius=0.6, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.hanging((-1.2, 2.6), 0.9, width=0.4, layer=3)
    b.slot(1.2, 2.0)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((-1.2, 2.6), (1.2, 2.0)), (lock, (-1.2, 2.6)), (near, a), (u, lock))
    b.trap((near, hang), (a, (1.2, 2.0)))
    return b


@level(51)
def level_51():
    b = Board(51, idea='a short beam between a big disc and a small one, and a slot to spare: swing it onto the key, then everything comes down in turn',
              mechanics=['keys and locks', 'order', 'round plank', 'triangle', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, -0.3, 0.2, span=1.6, reach=0.6, t_radius=0.95, u_radius=0.6, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.slot(u[0] + 0.3, u[1] - 0.6)  # a spare slot, until the small disc turns over it
    b.triangle((0.80, 2.95), (1.60, 2.95), (1.2, 3.65), holes=[(1.2, 3.2)], margin=0.3, layer=3)
    b.slot(0.0, 2.0)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((1.2, 3.2), (0.0, 2.0)), (lock, (1.2, 3.2)), (near, a), (u, lock))
    b.trap((near, hang), (a, (0.0, 2.0)))
    return b


@level(52)
def level_52():
    b = Board(52, idea='the beam swings onto the key from its right screw; the wedge at the top drops meanwhile',
              mechanics=['keys and locks', 'order', 'round plank', 'triangle', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, 0.0, 0.7, span=1.6, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.triangle((-1.60, 2.35), (-0.80, 2.35), (-1.2, 3.05), holes=[(-1.2, 2.6)], margin=0.3, layer=3)
    b.slot(1.2, 3.2)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((-1.2, 2.6), (1.2, 3.2)), (lock, (-1.2, 2.6)), (near, a), (u, lock))
    b.trap((near, hang), (a, (1.2, 3.2)))
    return b


@level(53)
def level_53():
    b = Board(53, idea="empty the top disc, then the right one: the slot under it takes the middle screw of the long bar",
              mechanics=["decoy screw", "hidden slot", "round planks", "multi-hole bar"])
    b.disc((0.6, 2.8), 0.65, holes=[(0.17, 2.8), (1.03, 2.8)], layer=0)
    b.disc((1.8, 0.4), 0.65, holes=[(1.37, 0.4), (2.23, 0.4)], layer=0)
    b.disc((-0.6, 2.2), 0.45, holes=[(-0.6, 2.2)], layer=1)
    b.bar((-0.6, 2.2), (0.6, 0.4), holes=[(-0.6, 2.2), (0.0, 1.3), (0.6, 0.4)], layer=2)
    b.bar((-1.2, -1.4), (0.6, -2.0), layer=3)  # below the discs' layer: they fall past it
    b.slot(-1.2, -2.0)
    b.slot(1.8, 0.05)
    b.screw(-1.8, -0.7)  # a loose screw that holds nothing: leave it
    b.solution(((0.17, 2.8), (-1.2, -2.0)), ((1.03, 2.8), (0.17, 2.8)), ((1.37, 0.4), (1.03, 2.8)), ((2.23, 0.4), (1.37, 0.4)), ((-0.6, 2.2), (2.23, 0.4)), ((0.0, 1.3), (1.8, 0.05)), ((0.6, 0.4), (-0.6, 2.2)), ((-1.2, -1.4), (0.0, 1.3)), ((0.6, -2.0), (0.6, 0.4)))
    b.trap(((0.6, -2.0), (-1.2, -2.0)), ((-1.2, -2.0), (0.6, -2.0)))
    return b


@level(54)
def level_54():
    b = Board(54, idea='the wedge drops while the beam swings onto the key from its left screw',
              mechanics=['keys and locks', 'order', 'round plank', 'triangle', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, 0.3, -0.4, m=-1, span=1.6, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.triangle((-1.60, 1.75), (-0.80, 1.75), (-1.2, 2.45), holes=[(-1.2, 2.0)], margin=0.3, layer=3)
    b.slot(0.0, 2.0)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((-1.2, 2.0), (0.0, 2.0)), (lock, (-1.2, 2.0)), (near, a), (u, lock))
    b.trap((near, hang), (a, (0.0, 2.0)))
    return b


@level(55)
def level_55():
    b = Board(55, idea='a short beam low on a big disc: it reaches the key only from its right screw',
              mechanics=['keys and locks', 'order', 'round plank', 'triangle', 'decoy screw'])
    a, near, lock, u = shapes.key_swing(b, 0.3, -0.4, span=1.6, reach=0.6, t_radius=0.95, u_radius=0.6, decoy=True)
    hang = shapes.hang_slot(near)  # the bar hangs over it once it swings on `near`
    b.slot(*hang)
    b.slot(u[0] + 0.3, u[1] - 0.6)  # a spare slot, until the small disc turns over it
    b.triangle((-1.60, 2.35), (-0.80, 2.35), (-1.2, 3.05), holes=[(-1.2, 2.6)], margin=0.3, layer=3)
    b.slot(0.6, 2.6)
    # The small piece's move gives the beam time to reach the key before the lock's screw is wanted.
    b.solution((a, hang), ((-1.2, 2.6), (0.6, 2.6)), (lock, (-1.2, 2.6)), (near, a), (u, lock))
    b.trap((near, hang), (a, (0.6, 2.6)))
    return b


@level(56)
def level_56():
    b = Board(56, idea="the right disc goes first and the top right long bar last; the slot under the middle bar takes a screw once it has gone",
              mechanics=["order", "hidden slot", "round planks", "long bars"])
    b.bar((-1.2, 0.4), (-1.2, 1.6), layer=0)
    b.disc((0.0, -1.4), 0.45, holes=[(-0.23, -1.4), (0.23, -1.4)], layer=0)
    b.bar((-1.2, 0.4), (1.2, -1.4), layer=1)
    b.bar((1.8, -0.8), (-0.6, -0.8), layer=2)
    b.bar((-1.2, 1.6), (1.2, 1.6), layer=1)
    b.disc((1.2, 0.4), 0.55, holes=[(1.2, 0.4)], layer=0)
    b.disc((1.8, -0.8), 0.65, holes=[(1.8, -0.8)], layer=3)
    b.hanging((0.6, 3.4), 2.0, layer=2)
    b.slot(-0.6, 2.8)
    b.slot(0.6, 2.2)
    b.slot(0.6, -0.8)
    b.solution(((1.2, -1.4), (-0.6, 2.8)), ((1.8, -0.8), (1.2, -1.4)), ((-1.2, 0.4), (1.8, -0.8)), ((-1.2, 1.6), (0.6, -0.8)), ((-0.23, -1.4), (-1.2, 0.4)), ((0.23, -1.4), (-1.2, 1.6)), ((-0.6, -0.8), (-0.23, -1.4)), ((1.2, 1.6), (0.23, -1.4)), ((1.2, 0.4), (-0.6, -0.8)), ((0.6, 3.4), (1.2, 1.6)))
    b.trap(((-0.23, -1.4), (-0.6, 2.8)))
    return b


@level(57)
def level_57():
    b = Board(57, idea="the bottom left disc goes first and the right disc last; the middle triangle has to reach the key; the slot under the top left long bar takes a screw once it has gone",
              mechanics=["order", "keys", "hidden slot", "round planks", "triangles", "long bars"])
    b.disc((0.6, -1.4), 0.65, holes=[(0.6, -1.4)], layer=0)
    b.triangle((0.6, -1.4), (-1.2, -1.4), (-0.3, -0.2), holes=[(0.6, -1.4), (-1.2, -1.4)], layer=1)
    b.hanging((-1.2, 2.8), 1.6, layer=0)
    b.hanging((-1.8, 1.0), 1.6, layer=2)
    b.disc((0.0, 2.8), 0.65, holes=[(0.0, 2.8)], layer=0)
    b.disc((0.6, 1.0), 0.45, holes=[(0.37, 1.0), (0.83, 1.0)], layer=0)
    b.disc((-1.2, -1.4), 0.55, holes=[(-1.2, -1.4)], layer=0)
    b.slot(1.2, 1.6)
    b.slot(-1.2, 1.0)
    b.key((1.8, -2.0), (0.37, 1.0))
    b.solution(((-1.2, -1.4), (1.2, 1.6)), ((0.6, -1.4), (-1.2, -1.4)), ((-1.2, 2.8), (0.6, -1.4)), ((-1.8, 1.0), (-1.2, 2.8)), ((0.0, 2.8), (-1.8, 1.0)), ((0.37, 1.0), (0.0, 2.8)), ((0.83, 1.0), (-1.2, 1.0)))
    b.trap(((0.83, 1.0), (1.2, 1.6)))
    return b


@level(58)
def level_58():
    b = Board(58, idea="the diagonals fall from the bottom up; the tall bar at the top comes down last",
              mechanics=["order", "long bars", "round planks", "item"])
    b.bar((1.2, -0.8), (0.0, 1.0), layer=0)
    b.disc((1.2, -0.8), 0.65, holes=[(1.2, -0.8)], layer=1)
    b.hanging((1.8, -0.2), 1.2, layer=2)
    b.disc((0.0, 1.0), 0.45, holes=[(0.0, 1.0)], layer=1, tag="Player")  # catches the star on its way down
    b.disc((-1.2, 1.0), 0.65, holes=[(-1.63, 1.0), (-0.77, 1.0)], layer=2)
    b.hanging((0.0, 3.4), 1.2, layer=0)
    b.item(0.0, -2.3)
    b.slot(1.2, -2.6)
    b.slot(1.8, -1.4)
    b.solution(((1.2, -0.8), (1.2, -2.6)), ((0.0, 1.0), (1.2, -0.8)), ((1.8, -0.2), (0.0, 1.0)), ((-1.63, 1.0), (1.8, -0.2)), ((-0.77, 1.0), (-1.63, 1.0)), ((0.0, 3.4), (-0.77, 1.0)))
    b.trap(((0.0, 1.0), (1.2, -2.6)), ((-0.77, 1.0), (0.0, 1.0)), ((1.2, -2.6), (-0.77, 1.0)))
    return b


@level(59)
def level_59():
    b = Board(59, idea="the right disc goes first and the bottom right bar last; the slot under the bottom right bar takes a screw once it has gone",
              mechanics=["order", "hidden slot", "round planks", "multi-hole bar", "long bars"])
    b.disc((-1.2, -0.8), 0.45, holes=[(-1.43, -0.8), (-0.97, -0.8)], layer=0)
    b.disc((1.2, 1.0), 0.55, holes=[(0.87, 1.0), (1.53, 1.0)], layer=3)
    b.bar((0.6, 0.4), (1.8, -1.4), holes=[(0.6, 0.4), (1.2, -0.5), (1.8, -1.4)], layer=1)
    b.hanging((1.8, 0.4), 1.2, layer=2)
    b.bar((1.8, -1.4), (-0.6, -2.0), layer=0)
    b.slot(-1.2, 1.0)
    b.slot(0.0, -2.0)
    b.slot(1.8, -0.2)
    b.solution(((0.87, 1.0), (-1.2, 1.0)), ((1.53, 1.0), (0.87, 1.0)), ((1.8, -1.4), (1.53, 1.0)), ((1.2, -0.5), (0.0, -2.0)), ((-1.43, -0.8), (1.2, -0.5)), ((-0.97, -0.8), (1.8, -1.4)), ((0.6, 0.4), (-1.43, -0.8)), ((1.8, 0.4), (-0.97, -0.8)), ((-0.6, -2.0), (0.6, 0.4)))
    b.trap(((-1.43, -0.8), (-1.2, 1.0)))
    return b


@level(60)
def level_60():
    b = Board(60, idea="the middle disc goes first and the bottom right bar last; the middle triangle has to reach the key",
              mechanics=["order", "keys", "round planks", "triangles", "multi-hole bar"])
    b.triangle((0.6, 2.2), (-0.6, 1.6), (-0.6, 2.8), holes=[(0.6, 2.2), (-0.6, 1.6), (-0.6, 2.8)], layer=0)
    b.disc((0.0, -0.8), 0.55, holes=[(-0.33, -0.8), (0.33, -0.8)], layer=2)
    b.bar((1.2, -0.2), (0.6, -2.0), layer=1)
    b.triangle((-0.6, 1.6), (0.6, 2.2), (0.0, 0.4), holes=[(-0.6, 1.6), (0.6, 2.2), (0.0, 0.4)], layer=1)
    b.disc((-0.6, 2.8), 0.45, holes=[(-0.6, 2.8)], layer=2)
    b.disc((0.0, 0.4), 0.55, holes=[(0.0, 0.4)], layer=0)
    b.slot(0.6, -3.2)
    b.slot(-1.2, -0.8)
    b.key((-1.2, -0.2), (-0.6, 2.8))
    b.key((-1.8, -0.8), (1.2, -0.2))
    b.solution(((0.6, 2.2), (0.6, -3.2)), ((-0.33, -0.8), (-1.2, -0.8)), ((0.33, -0.8), (-0.33, -0.8)), ((0.6, -2.0), (0.33, -0.8)), ((0.0, 0.4), (0.6, -2.0)), ((-0.6, 1.6), (0.6, 2.2)), ((0.6, 2.2), (0.0, 0.4)), ((-0.6, 2.8), (0.6, 2.2)), ((1.2, -0.2), (-0.6, 1.6)))
    b.trap(((0.6, 2.2), (0.6, -3.2)), ((-0.6, 1.6), (-1.2, -0.8)), ((0.0, 0.4), (0.6, 2.2)))
    return b


@level(61)
def level_61():
    b = Board(61, idea="the middle disc goes first and the bottom right bar last; the slot under the top right long bar takes a screw once it has gone",
              mechanics=["order", "hidden slot", "round planks", "long bars"])
    b.disc((-1.8, -0.2), 0.45, holes=[(-2.03, -0.2), (-1.57, -0.2)], layer=0)
    b.disc((0.0, -0.8), 0.65, holes=[(-0.43, -0.8), (0.43, -0.8)], layer=0)
    b.hanging((1.2, 2.8), 1.6, layer=0)
    b.disc((1.2, 2.8), 0.45, holes=[(1.2, 2.8)], layer=1)
    b.hanging((-0.6, 2.2), 2.4, layer=1)
    b.bar((0.0, -2.6), (1.8, -2.0), layer=0)
    b.slot(-0.6, -1.4)
    b.slot(1.2, 1.0)
    b.slot(-0.6, 1.6)
    b.solution(((-0.43, -0.8), (-0.6, -1.4)), ((0.43, -0.8), (-0.43, -0.8)), ((1.2, 2.8), (0.43, -0.8)), ((-2.03, -0.2), (1.2, 2.8)), ((-1.57, -0.2), (1.2, 1.0)), ((-0.6, 2.2), (-2.03, -0.2)), ((0.0, -2.6), (-1.57, -0.2)), ((1.8, -2.0), (-0.6, 2.2)))
    b.trap(((-2.03, -0.2), (-0.6, -1.4)))
    return b


@level(62)
def level_62():
    b = Board(62, idea="the right three-hole bar goes first and the left disc last; the right three-hole bar has to reach the key",
              mechanics=["order", "keys", "round planks", "multi-hole bar", "long bars"])
    b.disc((1.2, -0.8), 0.45, holes=[(0.97, -0.8), (1.43, -0.8)], layer=0)
    b.bar((1.2, 2.8), (0.6, -0.2), holes=[(1.2, 2.8), (0.9, 1.3), (0.6, -0.2)], layer=1)
    b.bar((1.2, 2.8), (0.0, 1.0), holes=[(1.2, 2.8), (0.6, 1.9), (0.0, 1.0)], layer=0)
    b.hanging((-1.8, 0.4), 2.0, layer=1)
    b.disc((-0.6, -0.8), 0.45, holes=[(-0.83, -0.8), (-0.37, -0.8)], layer=0)
    b.disc((-1.8, 0.4), 0.65, holes=[(-1.8, 0.4)], layer=0)
    b.slot(1.8, -0.8)
    b.slot(0.0, 2.8)
    b.key((1.8, -2.0), (0.97, -0.8))
    b.solution(((1.2, 2.8), (1.8, -0.8)), ((0.9, 1.3), (0.0, 2.8)), ((0.6, -0.2), (0.9, 1.3)), ((0.6, 1.9), (0.6, -0.2)), ((0.97, -0.8), (1.2, 2.8)), ((1.43, -0.8), (0.6, 1.9)), ((0.0, 1.0), (0.97, -0.8)), ((-1.8, 0.4), (1.43, -0.8)), ((-0.83, -0.8), (0.0, 1.0)), ((-0.37, -0.8), (-1.8, 0.4)))
    b.trap(((1.43, -0.8), (1.8, -0.8)), ((-0.83, -0.8), (0.0, 2.8)))
    return b


@level(63)
def level_63():
    b = Board(63, idea="take the long shelf down first; the bars that lean on it follow one by one",
              mechanics=["order", "shared screw"])
    b.bar((-1.2, 0.4), (1.8, 0.4), layer=0)
    b.bar((0.6, -2.0), (1.8, -0.2), layer=1)
    b.bar((-1.2, 0.4), (1.8, 1.0), layer=2)
    b.disc((0.6, 1.6), 0.65, holes=[(0.6, 1.6)], layer=1)
    b.bar((-1.2, 1.6), (0.6, 1.6), layer=0)
    b.slot(1.2, 3.4)
    b.slot(1.2, -2.0)
    b.slot(0.0, -0.8)
    b.solution(((-1.2, 0.4), (1.2, 3.4)), ((1.8, 0.4), (-1.2, 0.4)), ((0.6, -2.0), (1.2, -2.0)), ((1.8, -0.2), (0.0, -0.8)), ((1.8, 1.0), (0.6, -2.0)), ((0.6, 1.6), (1.8, 0.4)), ((-1.2, 1.6), (1.8, -0.2)))
    b.trap(((-1.2, 0.4), (1.2, 3.4)), ((0.6, 1.6), (0.0, -0.8)), ((1.8, 0.4), (1.2, -2.0)), ((1.8, -0.2), (0.6, 1.6)))
    return b


@level(64)
def level_64():
    b = Board(64, idea="the left disc goes first and the top right bar last; the slot under the top left triangle takes a screw once it has gone",
              mechanics=["order", "hidden slot", "round planks", "triangles", "multi-hole bar", "long bars"])
    b.triangle((1.8, -0.2), (0.6, -0.2), (1.8, -1.4), holes=[(1.8, -0.2), (0.6, -0.2), (1.8, -1.4)], layer=0)
    b.disc((1.8, -0.2), 0.65, holes=[(1.8, -0.2)], layer=1)
    b.disc((-1.8, -0.2), 0.55, holes=[(-1.8, -0.2)], layer=0)
    b.triangle((0.0, 1.0), (0.0, 2.2), (-1.2, 1.6), holes=[(0.0, 1.0), (0.0, 2.2)], layer=1)
    b.hanging((1.2, 2.8), 1.2, layer=3)
    b.hanging((-0.6, 3.4), 2.4, layer=0)
    b.bar((0.0, 2.2), (1.2, 1.0), layer=2)
    b.slot(0.6, 3.4)
    b.slot(-0.6, 2.2)
    b.slot(-0.6, 1.6)
    b.solution(((-1.8, -0.2), (0.6, 3.4)), ((0.0, 2.2), (-1.8, -0.2)), ((0.0, 1.0), (0.0, 2.2)), ((1.2, 2.8), (0.0, 1.0)), ((-0.6, 3.4), (1.2, 2.8)), ((1.8, -0.2), (-0.6, 3.4)), ((0.6, -0.2), (-0.6, 2.2)), ((1.8, -1.4), (-0.6, 1.6)), ((1.2, 1.0), (0.6, -0.2)))
    b.trap(((0.0, 1.0), (0.6, 3.4)))
    return b


@level(65)
def level_65():
    b = Board(65, idea="the right long bar goes first and the top left disc last; the middle bar has to reach the key; the slot under the top right bar takes a screw once it has gone",
              mechanics=["order", "keys", "hidden slot", "round planks", "long bars"])
    b.bar((0.0, 1.6), (0.6, -0.2), layer=0)
    b.bar((0.0, 1.6), (0.0, 2.8), layer=1)
    b.hanging((1.2, 1.0), 1.6, layer=1)
    b.disc((-1.2, 2.2), 0.45, holes=[(-1.43, 2.2), (-0.97, 2.2)], layer=0)
    b.bar((0.0, 2.8), (1.2, 1.0), layer=2)
    b.slot(1.8, -0.8)
    b.slot(0.6, 2.2)
    b.key((-0.6, 0.0), (0.0, 2.8))
    b.solution(((1.2, 1.0), (1.8, -0.8)), ((0.0, 1.6), (1.2, 1.0)), ((0.6, -0.2), (0.6, 2.2)), ((0.0, 2.8), (0.6, -0.2)), ((-1.43, 2.2), (0.0, 1.6)), ((-0.97, 2.2), (0.0, 2.8)))
    b.trap(((-1.43, 2.2), (1.8, -0.8)))
    return b


@level(66)
def level_66():
    b = Board(66, idea="one of the two middle bars goes first, the other last; the slot under the left bar takes a screw once it has gone",
              mechanics=["order", "hidden slot", "round planks"])
    b.disc((1.8, -0.8), 0.45, holes=[(1.57, -0.8), (2.03, -0.8)], layer=0)
    b.bar((1.2, 0.4), (-0.6, -2.0), layer=0)
    b.bar((0.0, 1.6), (-1.2, -0.8), layer=0)
    b.disc((-0.6, -2.0), 0.55, holes=[(-0.6, -2.0)], layer=1)
    b.bar((-1.2, -0.8), (1.8, -0.2), layer=1)
    b.slot(-1.2, -1.4)
    b.slot(-0.6, -0.8)
    b.slot(-0.6, 0.4)
    b.figure(-1.75, -3.8)
    b.solution(((1.2, 0.4), (-1.2, -1.4)), ((-0.6, -2.0), (1.2, 0.4)), ((0.0, 1.6), (-0.6, -2.0)), ((1.57, -0.8), (0.0, 1.6)), ((-1.2, -0.8), (1.57, -0.8)), ((2.03, -0.8), (-0.6, 0.4)), ((1.8, -0.2), (-1.2, -0.8)))
    b.trap(((1.57, -0.8), (-1.2, -1.4)))
    return b


@level(67)
def level_67():
    b = Board(67, idea="the top left long bar goes first and the left bar last; the bottom left three-hole bar has to reach the key; the slot under the top left long bar takes a screw once it has gone",
              mechanics=["order", "keys", "hidden slot", "round planks", "multi-hole bar", "long bars"])
    b.disc((1.2, -1.4), 0.45, holes=[(0.97, -1.4), (1.43, -1.4)], layer=0)
    b.disc((0.6, -0.8), 0.45, holes=[(0.37, -0.8), (0.83, -0.8)], layer=1)
    b.bar((-1.2, -2.0), (0.0, -0.2), holes=[(-1.2, -2.0), (-0.6, -1.1), (0.0, -0.2)], layer=0)
    b.hanging((-1.2, 3.4), 1.6, layer=0)
    b.bar((0.0, 1.0), (-1.2, 0.4), layer=0)
    b.slot(1.8, -2.0)
    b.slot(0.0, 2.2)
    b.slot(-1.2, 2.8)
    b.key((-0.6, -2.0), (0.97, -1.4))
    b.solution(((1.43, -1.4), (1.8, -2.0)), ((-1.2, 3.4), (0.0, 2.2)), ((0.37, -0.8), (-1.2, 3.4)), ((0.83, -0.8), (-1.2, 2.8)), ((-1.2, -2.0), (0.37, -0.8)), ((-0.6, -1.1), (0.83, -0.8)), ((0.97, -1.4), (-1.2, -2.0)), ((0.0, -0.2), (0.97, -1.4)), ((-1.2, 0.4), (-0.6, -1.1)), ((0.0, 1.0), (1.43, -1.4)))
    b.trap(((1.43, -1.4), (1.8, -2.0)), ((0.37, -0.8), (0.0, 2.2)))
    return b


@level(68)
def level_68():
    b = Board(68, idea="the disc and its bar share a screw: one move drops both, then the slot behind the diagonal opens",
              mechanics=["shared screw", "hidden slot", "spinner"])
    b.hanging((-1.8, 0.4), 1.6, layer=0)
    b.disc((-1.8, 0.4), 0.65, holes=[(-1.8, 0.4)], layer=1)
    b.disc((-1.2, 2.8), 0.45, holes=[(-1.2, 2.8)], layer=0)
    b.bar((-0.6, -0.8), (0.0, 1.6), holes=[(-0.6, -0.8), (-0.3, 0.4), (0.0, 1.6)], layer=0)
    b.triangle((0.0, 1.6), (1.2, 1.6), (1.2, 2.8), holes=[(0.0, 1.6), (1.2, 1.6)], layer=1)
    b.disc((0.0, 2.8), 0.55, holes=[(-0.33, 2.8), (0.33, 2.8)], layer=2)
    b.spinner(shapes.bar_outline((-0.6, 0), (0.6, 0), 0.18, 0.05), (0.9, -2.9))  # bats the falling planks aside
    b.slot(-1.2, -2.0)
    b.slot(0.6, 2.2)
    b.solution(((-1.8, 0.4), (-1.2, -2.0)), ((1.2, 1.6), (-1.8, 0.4)), ((-1.2, 2.8), (1.2, 1.6)), ((-0.3, 0.4), (0.6, 2.2)), ((-0.6, -0.8), (-1.2, 2.8)), ((0.0, 1.6), (-0.6, -0.8)), ((-0.33, 2.8), (-0.3, 0.4)), ((0.33, 2.8), (0.0, 1.6)))
    b.trap(((1.2, 1.6), (-1.2, -2.0)), ((-0.33, 2.8), (1.2, 1.6)), ((-0.3, 0.4), (-0.33, 2.8)))
    return b


@level(69)
def level_69():
    b = Board(69, idea="the right disc goes first and the top triangle last",
              mechanics=["order", "round planks", "triangles", "long bars"])
    b.disc((1.8, -0.8), 0.55, holes=[(1.47, -0.8), (2.13, -0.8)], layer=0)
    b.disc((-1.2, 0.4), 0.55, holes=[(-1.2, 0.4)], layer=0)
    b.hanging((-1.2, 0.4), 2.0, layer=1)
    b.hanging((0.6, -1.4), 1.2, layer=0)
    b.disc((0.6, -1.4), 0.65, holes=[(0.6, -1.4)], layer=1)
    b.triangle((-0.6, 2.8), (0.0, 1.0), (1.4, 1.9), holes=[(-0.6, 2.8), (0.0, 1.0)], layer=0)
    b.slot(-0.6, -0.2)
    b.slot(0.0, 1.6)
    b.slot(-0.6, 2.2)
    b.solution(((1.47, -0.8), (-0.6, -0.2)), ((2.13, -0.8), (1.47, -0.8)), ((-1.2, 0.4), (2.13, -0.8)), ((0.6, -1.4), (-1.2, 0.4)), ((-0.6, 2.8), (0.6, -1.4)), ((0.0, 1.0), (-0.6, 2.8)))
    b.trap(((0.0, 1.0), (-0.6, -0.2)))
    return b


@level(70)
def level_70():
    b = Board(70, idea="the top right disc goes first and the right three-hole bar last; the slot under the top left long bar takes a screw once it has gone",
              mechanics=["order", "hidden slot", "round planks", "multi-hole bar", "long bars"])
    b.disc((0.6, 1.6), 0.55, holes=[(0.27, 1.6), (0.93, 1.6)], layer=0)
    b.disc((-0.6, -0.8), 0.45, holes=[(-0.83, -0.8), (-0.37, -0.8)], layer=0)
    b.hanging((-0.6, 3.4), 1.6, layer=0)
    b.disc((-1.2, 2.2), 0.65, holes=[(-1.2, 2.2)], layer=1)
    b.hanging((-1.2, 2.2), 2.0, layer=2)
    b.disc((0.6, -2.0), 0.65, holes=[(0.17, -2.0), (1.03, -2.0)], layer=0)
    b.bar((1.8, -0.8), (0.0, 0.4), holes=[(1.8, -0.8), (0.9, -0.2), (0.0, 0.4)], layer=0)
    b.slot(-0.6, -2.0)
    b.slot(-1.2, 1.0)
    b.slot(-0.6, 1.6)
    b.solution(((0.27, 1.6), (-0.6, -2.0)), ((0.93, 1.6), (0.27, 1.6)), ((-0.6, 3.4), (0.93, 1.6)), ((-0.83, -0.8), (-0.6, 3.4)), ((-0.37, -0.8), (-0.6, 1.6)), ((-1.2, 2.2), (-0.83, -0.8)), ((0.17, -2.0), (-0.37, -0.8)), ((1.03, -2.0), (-1.2, 2.2)), ((1.8, -0.8), (0.17, -2.0)), ((0.9, -0.2), (1.03, -2.0)), ((0.0, 0.4), (1.8, -0.8)))
    b.trap(((-0.83, -0.8), (-0.6, -2.0)))
    return b


@level(71)
def level_71():
    b = Board(71, idea="the middle disc goes first and the left long bar last; the top right disc has to reach the key",
              mechanics=["order", "keys", "round planks", "multi-hole bar", "long bars"])
    b.disc((0.0, -0.2), 0.65, holes=[(0.0, -0.2)], layer=0)
    b.bar((0.0, -0.2), (1.2, -2.0), holes=[(0.0, -0.2), (0.6, -1.1), (1.2, -2.0)], layer=1)
    b.disc((0.6, 1.6), 0.45, holes=[(0.37, 1.6), (0.83, 1.6)], layer=0)
    b.disc((0.0, 2.2), 0.45, holes=[(-0.23, 2.2), (0.23, 2.2)], layer=1)
    b.hanging((-0.6, 1.0), 2.4, layer=2)
    b.slot(1.2, 1.0)
    b.slot(-0.6, 3.4)
    b.key((1.2, -0.8), (-0.6, 1.0))
    b.solution(((0.0, -0.2), (1.2, 1.0)), ((0.6, -1.1), (-0.6, 3.4)), ((1.2, -2.0), (0.0, -0.2)), ((0.37, 1.6), (0.6, -1.1)), ((0.83, 1.6), (1.2, -2.0)), ((-0.23, 2.2), (0.37, 1.6)), ((0.23, 2.2), (0.83, 1.6)), ((-0.6, 1.0), (-0.23, 2.2)))
    b.trap(((0.37, 1.6), (1.2, 1.0)), ((-0.23, 2.2), (-0.6, 3.4)))
    return b


@level(72)
def level_72():
    b = Board(72, idea="let the bar go from the end away from the key, so it swings down onto it; the disc waits for the slot behind the locked bar",
              mechanics=["keys and locks", "swinging cover", "round planks", "hidden slot", "order"])
    b.bar((-1.2, 1.0), (1.2, 1.0), layer=0)
    b.disc((0.6, -1.2), 0.5, holes=[(0.35, -1.2), (0.85, -1.2)], layer=1)
    b.hanging((0.0, 2.8), 1.2, layer=1)
    b.slot(0.0, 1.9)
    b.slot(-0.6, 2.6)
    b.key((-1.2, -0.8), (0.0, 2.8))
    b.solution(((1.2, 1.0), (-0.6, 2.6)), ((-1.2, 1.0), (1.2, 1.0)), ((0.0, 2.8), (-1.2, 1.0)), ((0.35, -1.2), (0.0, 2.8)), ((0.85, -1.2), (0.0, 1.9)))
    b.trap(((-1.2, 1.0), (-0.6, 2.6)), ((1.2, 1.0), (-1.2, 1.0)), ((0.35, -1.2), (1.2, 1.0)))
    return b


@level(73)
def level_73():
    b = Board(73, idea="the disc first, then the long three-hole bar from its top down",
              mechanics=["multi-hole bar", "round planks", "order"])
    b.disc((-1.2, 2.2), 0.45, holes=[(-1.43, 2.2), (-0.97, 2.2)], layer=2)
    b.bar((1.2, -0.2), (-0.6, 1.6), holes=[(1.2, -0.2), (0.3, 0.7), (-0.6, 1.6)], layer=1)
    b.bar((-0.6, -0.2), (-1.8, 0.4), layer=0)
    b.bar((1.2, -0.2), (0.0, -1.4), layer=0)
    b.slot(1.8, 0.4)
    b.slot(-0.6, -1.4)
    b.solution(((-1.43, 2.2), (1.8, 0.4)), ((-0.97, 2.2), (-0.6, -1.4)), ((1.2, -0.2), (-1.43, 2.2)), ((0.3, 0.7), (-0.97, 2.2)), ((-0.6, 1.6), (1.2, -0.2)), ((-0.6, -0.2), (0.3, 0.7)), ((-1.8, 0.4), (-0.6, 1.6)), ((0.0, -1.4), (-0.6, -0.2)))
    b.trap(((-1.8, 0.4), (1.8, 0.4)), ((-1.43, 2.2), (-1.8, 0.4)))
    return b


@level(74)
def level_74():
    b = Board(74, idea="each disc must drop from the screw nearer its key, and one disc at a time, or its turn covers the last slot",
              mechanics=["keys and locks", "round planks", "swinging cover", "order"])
    b.disc((-0.9, 0.6), 0.45, holes=[(-1.13, 0.6), (-0.67, 0.6)], layer=0)
    b.disc((0.9, 0.6), 0.45, holes=[(0.67, 0.6), (1.13, 0.6)], layer=0)
    b.hanging((-0.6, 2.6), 1.2, layer=1)
    b.hanging((0.6, 2.6), 1.2, layer=1)
    b.slot(0.0, 3.2)
    b.slot(0.0, -2.0)
    b.key((-1.5, -0.7), (-0.6, 2.6))
    b.key((1.5, -0.7), (0.6, 2.6))
    b.solution(((-0.67, 0.6), (0.0, 3.2)), ((-1.13, 0.6), (0.0, -2.0)), ((0.67, 0.6), (-0.67, 0.6)), ((1.13, 0.6), (-1.13, 0.6)), ((-0.6, 2.6), (0.67, 0.6)), ((0.6, 2.6), (1.13, 0.6)))
    b.trap(((-1.13, 0.6), (0.0, 3.2)), ((0.67, 0.6), (0.0, -2.0)))
    return b


@level(75)
def level_75():
    b = Board(75, idea="the screw that drops the little disc is the wrong end of the bar: let the bar swing down from the other end onto the key first",
              mechanics=["keys and locks", "shared screw", "swinging cover", "round planks", "hidden slot", "item"])
    b.bar((-1.4, 0.4), (1.0, 0.4), layer=0)
    b.disc((-1.4, 0.4), 0.4, layer=1, tag="Player")  # collects the star on its way down; only wood opens the lock
    b.item(-1.4, -0.9)
    b.disc((-0.6, 2.2), 0.5, holes=[(-0.85, 2.2), (-0.35, 2.2)], layer=0)
    b.hanging((1.0, 2.8), 1.4, layer=1)
    b.slot(1.0, 1.9)
    b.slot(0.2, 3.0)
    b.key((-1.3, -1.9), (1.0, 2.8))
    b.solution(((1.0, 0.4), (0.2, 3.0)), ((-1.4, 0.4), (1.0, 0.4)), ((1.0, 2.8), (-1.4, 0.4)), ((-0.85, 2.2), (1.0, 2.8)), ((-0.35, 2.2), (1.0, 1.9)))
    b.trap(((-1.4, 0.4), (0.2, 3.0)), ((1.0, 0.4), (-1.4, 0.4)), ((-0.85, 2.2), (1.0, 0.4)))
    return b


@level(76)
def level_76():
    b = Board(76, idea="the top-left disc drops onto the key that frees the middle disc: take it down as soon as two slots are free",
              mechanics=["keys", "round planks", "long bars", "swinging cover"])
    b.disc((1.2, -1.4), 0.65, holes=[(1.2, -1.4)], layer=0)
    b.disc((-0.6, -2.0), 0.65, holes=[(-0.6, -2.0)], layer=0)
    b.disc((0.6, 1.6), 0.55, holes=[(0.27, 1.6), (0.93, 1.6)], layer=0)
    b.disc((-1.2, 2.8), 0.45, holes=[(-1.43, 2.8), (-0.97, 2.8)], layer=0)
    b.hanging((-1.2, -0.2), 1.2, layer=1)
    b.hanging((1.2, 1.0), 1.6, layer=1)
    b.bar((-0.6, -2.0), (-0.6, -0.8), layer=2)
    b.slot(-1.8, -2.0)
    b.slot(1.2, 0.4)
    b.key((-1.8, -0.2), (0.27, 1.6))
    b.solution(((1.2, -1.4), (-1.8, -2.0)), ((0.93, 1.6), (1.2, -1.4)), ((-1.2, -0.2), (0.93, 1.6)), ((1.2, 1.0), (-1.2, -0.2)), ((-0.97, 2.8), (1.2, 1.0)), ((-1.43, 2.8), (1.2, 0.4)), ((-0.6, -2.0), (-0.97, 2.8)), ((-0.6, -0.8), (-1.43, 2.8)), ((0.27, 1.6), (-0.6, -2.0)))
    b.trap(((-1.43, 2.8), (-1.8, -2.0)))
    return b


@level(77)
def level_77():
    b = Board(77, idea="swing the right-hand bar down onto the key before the disc lets go; the disc waits",
              mechanics=["keys", "swinging cover", "round planks", "long bars"])
    b.bar((-0.6, 0.4), (1.2, 1.6), layer=0)
    b.disc((0.6, 0.4), 0.45, holes=[(0.37, 0.4), (0.83, 0.4)], layer=1)
    b.hanging((-0.6, 0.4), 2.4, layer=1)
    b.triangle((1.2, 1.6), (1.2, 2.8), (0.0, 1.6), holes=[(1.2, 1.6), (1.2, 2.8), (0.0, 1.6)], layer=2)
    b.bar((-1.8, 1.0), (-0.6, 2.8), layer=0)
    b.hanging((-0.6, 2.8), 1.2, layer=1)
    b.hanging((-1.2, -0.2), 1.2, layer=2)
    b.hanging((-1.8, 1.0), 2.0, layer=1)
    b.slot(1.8, -0.2)
    b.slot(0.0, 1.0)
    b.key((1.8, -1.4), (0.83, 0.4))
    b.solution(((-0.6, 0.4), (1.8, -0.2)), ((1.2, 1.6), (-0.6, 0.4)), ((0.0, 1.6), (0.0, 1.0)), ((1.2, 2.8), (0.0, 1.6)), ((0.37, 0.4), (1.2, 1.6)), ((0.83, 0.4), (1.2, 2.8)), ((-1.8, 1.0), (0.37, 0.4)), ((-0.6, 2.8), (0.83, 0.4)), ((-1.2, -0.2), (-1.8, 1.0)))
    b.trap(((0.37, 0.4), (1.8, -0.2)))
    return b


@level(78)
def level_78():
    b = Board(78, idea="one screw at a time from the top; the slot under the big wedge opens halfway",
              mechanics=["hidden slot", "triangles"])
    b.disc((-1.2, 1.4), 0.55, holes=[(-1.2, 1.4)], layer=0)
    b.triangle((-1.2, 1.4), (-0.6, -0.4), (-1.8, -0.4), holes=[(-1.2, 1.4), (-0.6, -0.4)], layer=1)
    b.triangle((-0.6, -0.4), (1.2, 0.2), (0.6, -1.6), holes=[(-0.6, -0.4), (1.2, 0.2), (0.6, -1.6)], layer=0)
    b.disc((1.2, 0.2), 0.65, holes=[(1.2, 0.2)], layer=1)
    b.disc((0.0, 1.4), 0.55, holes=[(0.0, 1.4)], layer=2)
    b.slot(-1.2, -1.6)
    b.slot(-1.8, 0.2)
    b.figure(-1.75, -3.8)
    b.solution(((-1.2, 1.4), (-1.2, -1.6)), ((-0.6, -0.4), (-1.2, 1.4)), ((0.6, -1.6), (-1.8, 0.2)), ((1.2, 0.2), (-0.6, -0.4)), ((0.0, 1.4), (1.2, 0.2)))
    b.trap(((-1.2, 1.4), (-1.2, -1.6)), ((-1.2, -1.6), (-1.2, 1.4)), ((0.6, -1.6), (-1.8, 0.2)))
    return b


SPOTS = [(x, y) for y in (-3.55, -3.8) for x in (-1.75, 1.75, 0.0, -1.2, 1.2, -0.6, 0.6, -1.95, 1.95)]


def stand_clear(b):
    """Stands the figure on the first spot along the bottom that no slot and no plank at rest reaches into,
    when the corner the builder picks is taken."""
    try:
        b.build()
        return
    except ValueError as e:
        if "figure" not in str(e):
            raise
    for spot in SPOTS:
        b.figure(*spot)
        try:
            b.build()
            return
        except ValueError as e:
            if "figure" not in str(e):
                raise
    raise ValueError(f"level {b.number}: no spot for the figure")


@level(79)
def level_79():
    b = Board(79, idea="the top left disc goes first and the middle three-hole bar last; the middle three-hole bar has to reach the key; the slot under the bottom right long bar takes a screw once it has gone",
              mechanics=["order", "keys", "hidden slot", "round planks", "multi-hole bar", "long bars"])
    b.disc((0.0, 2.2), 0.45, holes=[(-0.23, 2.2), (0.23, 2.2)], layer=0)
    b.disc((-1.2, 1.6), 0.45, holes=[(-1.2, 1.6)], layer=0)
    b.bar((-1.2, 1.6), (0.0, -0.8), layer=1)
    b.hanging((1.2, -0.2), 1.6, layer=0)
    b.bar((0.0, -0.8), (0.6, 1.6), holes=[(0.0, -0.8), (0.3, 0.4), (0.6, 1.6)], layer=2)
    b.slot(0.6, -0.8)
    b.slot(1.2, -0.9)
    b.key((1.2, 0.4), (0.23, 2.2))
    b.figure(-1.95, -3.55)
    b.solution(((-1.2, 1.6), (0.6, -0.8)), ((1.2, -0.2), (-1.2, 1.6)), ((0.3, 0.4), (1.2, -0.2)), ((0.6, 1.6), (1.2, -0.9)), ((-0.23, 2.2), (0.6, 1.6)), ((0.23, 2.2), (0.3, 0.4)), ((0.0, -0.8), (-0.23, 2.2)))
    b.trap(((-0.23, 2.2), (0.6, -0.8)))
    return b


@level(80)
def level_80():
    b = Board(80, idea="the top-left disc is locked until the small bottom disc drops on the key, and that disc must wait for its turn",
              mechanics=["keys", "round planks", "multi-hole bar", "shared screw", "rope"])
    b.bar((1.2, 1.6), (0.6, -0.8), holes=[(1.2, 1.6), (0.9, 0.4), (0.6, -0.8)], layer=0)
    b.disc((-1.2, 2.8), 0.55, holes=[(-1.53, 2.8), (-0.87, 2.8)], layer=0)
    b.disc((-0.6, -1.4), 0.45, holes=[(-0.83, -1.4), (-0.37, -1.4)], layer=0)
    b.disc((1.8, 1.0), 0.65, holes=[(1.8, 1.0)], layer=1)
    b.hanging((1.8, 1.0), 1.6, layer=2)
    b.slot(-1.2, 1.0)
    b.slot(1.8, -0.2)
    b.key((0.0, -0.8), (-0.87, 2.8))
    b.rope((-1.9, -2.5), (1.9, -2.5))  # a line across the bottom: shown, it touches nothing
    b.solution(((-1.53, 2.8), (-1.2, 1.0)), ((1.8, 1.0), (-1.53, 2.8)), ((1.2, 1.6), (1.8, 1.0)), ((0.9, 0.4), (1.8, -0.2)), ((0.6, -0.8), (1.2, 1.6)), ((-0.87, 2.8), (0.9, 0.4)), ((-0.83, -1.4), (0.6, -0.8)), ((-0.37, -1.4), (-0.87, 2.8)))
    b.trap(((-0.83, -1.4), (-1.2, 1.0)))
    return b


def main(argv):
    analyse = "--analyse" in argv
    wanted = [int(a) for a in argv if not a.startswith("--")] or sorted(LEVELS)
    for n in wanted:
        b = LEVELS[n]()
        if analyse:
            import analyse as model
            model.analyse(b)
        else:
            stand_clear(b)
            print(b.write())


if __name__ == "__main__":
    main(sys.argv[1:])
