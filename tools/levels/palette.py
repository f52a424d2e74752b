"""The plank palette and how a level's planks take its colours.

The palette comes in lightness steps: four steps of CIE L* (about 24, 45, 66 and 88) with two or three hues on
each, so two planks of different steps differ by at least 20 in L* (PlankContrast::kMinLightness) and still read
apart in grey, on a dim screen or in sunlight. Every two colours stay at least 25 apart (CIE76 delta E,
PlankContrast::kMinDistance) for normal vision and under the simulated deuteranopia, protanopia and tritanopia
that `levelcheck` measures (docs/levels.md). `assign` gives planks that overlap or touch at the start different
steps first and, where a board is too dense for four steps, at least different hues.
"""
import json
import math
import os

# (colour, CIE L*) by step, darkest first; the L* figures are what levelcheck computes for each colour. Found by
# a search over sRGB for the steps' L* that keeps the least distance between any two colours, in any of the four
# visions, as large as it goes (26.2, orchid against amber). The list lives in the game's content, which the
# workshop's editor reads too.
_PALETTE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Settings",
                             "PlankPalette.json")
with open(_PALETTE_FILE) as _file:
    STEPS = [[(c["color"], c["lightness"]) for c in step] for step in json.load(_file)["steps"]]
PALETTE = [colour for step in STEPS for colour, _ in step]
TOUCH = 0.12  # planks whose outlines come this close (board units) count as touching


def _segment_distance(p, a, b):
    ex, ey = b[0] - a[0], b[1] - a[1]
    length2 = ex * ex + ey * ey
    t = 0 if length2 == 0 else max(0, min(1, ((p[0] - a[0]) * ex + (p[1] - a[1]) * ey) / length2))
    return math.hypot(p[0] - a[0] - t * ex, p[1] - a[1] - t * ey)


def _inside(poly, p):
    n = len(poly)
    signs = set()
    for i in range(n):
        (ax, ay), (bx, by) = poly[i], poly[(i + 1) % n]
        signs.add((bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax) > 0)
    return len(signs) == 1


def _cross(a, b):
    def side(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    for i in range(len(a)):
        p, q = a[i], a[(i + 1) % len(a)]
        for j in range(len(b)):
            r, s = b[j], b[(j + 1) % len(b)]
            if side(p, q, r) * side(p, q, s) < 0 and side(r, s, p) * side(r, s, q) < 0:
                return True
    return False


def gap(a, b):
    """0 when the convex outlines overlap, else the distance between them."""
    if _cross(a, b) or any(_inside(a, p) for p in b) or any(_inside(b, p) for p in a):
        return 0.0
    return min(min(_segment_distance(p, q[i], q[(i + 1) % len(q)]) for i in range(len(q)))
               for p, q in [(p, b) for p in a] + [(p, a) for p in b])


def touching(planks):
    """Pairs (i, j), i < j, of planks that overlap or touch."""
    outlines = [p["outline"] for p in planks]
    return [(i, j) for i in range(len(outlines)) for j in range(i + 1, len(outlines))
            if gap(outlines[i], outlines[j]) <= TOUCH]


def _steps_for(near):
    """A step per plank with no touching pair on one step, found by backtracking over the most constrained
    plank first; None when the board's planks touch too densely for the steps there are."""
    order = sorted(near, key=lambda i: (-len(near[i]), i))
    step = {}

    def place(k):
        if k == len(order):
            return True
        i = order[k]
        taken = {step[j] for j in near[i] if j in step}
        used = [sum(1 for s in step.values() if s == t) for t in range(len(STEPS))]
        # Least used steps first, so a board spreads over the whole range of lightness.
        for t in sorted(range(len(STEPS)), key=lambda t: (used[t], t)):
            if t not in taken:
                step[i] = t
                if place(k + 1):
                    return True
                del step[i]
        return False

    return step if place(0) else None


def assign(planks):
    """Sets every plank's "color": touching planks on different lightness steps, and where a board is too
    dense for that, at least on different colours (levelcheck then names the pair that is too alike)."""
    near = {i: set() for i in range(len(planks))}
    for i, j in touching(planks):
        near[i].add(j)
        near[j].add(i)
    step = _steps_for(near)
    colour = {}
    for i in sorted(near, key=lambda i: (-len(near[i]), i)):
        taken = {colour[j] for j in near[i] if j in colour}
        if step is not None:
            pool = [PALETTE.index(c) for c, _ in STEPS[step[i]]]
        else:
            pool = [k for k in range(len(PALETTE)) if k not in taken] or list(range(len(PALETTE)))
        # A hue no neighbour has, then the least used one, keeps the board varied.
        colour[i] = min(pool, key=lambda k: (k in taken, sum(1 for v in colour.values() if v == k), k))
    for i, plank in enumerate(planks):
        plank["color"] = PALETTE[colour[i]]
    return planks
