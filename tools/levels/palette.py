"""The plank palette and how a level's planks take its colours.

Every two colours of PALETTE stay apart by at least 25 (CIE76 delta E, PlankContrast::kMinDistance) for normal vision and under
the simulated deuteranopia, protanopia and tritanopia that `levelcheck` measures (docs/levels.md). Planks that
overlap or touch at the start take different colours; `assign` colours them greedily, most crowded first.
"""
import math

PALETTE = ["#d46b38", "#318ded", "#ffdd6b", "#932f86", "#4cfcbb", "#4a3a2a", "#c8deff", "#8f867c"]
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


def assign(planks):
    """Sets every plank's "color" so that no touching pair shares one (when the palette allows)."""
    pairs = touching(planks)
    near = {i: set() for i in range(len(planks))}
    for i, j in pairs:
        near[i].add(j)
        near[j].add(i)
    colour = {}
    for i in sorted(near, key=lambda i: (-len(near[i]), i)):
        taken = {colour[j] for j in near[i] if j in colour}
        free = [k for k in range(len(PALETTE)) if k not in taken]
        # The least used free colour keeps the board varied; with none free, the least used around.
        pool = free or range(len(PALETTE))
        colour[i] = min(pool, key=lambda k: (sum(1 for v in colour.values() if v == k), k))
    for i, plank in enumerate(planks):
        plank["color"] = PALETTE[colour[i]]
    return planks
