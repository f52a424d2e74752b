"""Builds level files (docs/level-format.md) from short designs: planks of every shipped shape, slots, screws,
keys and locks, the item, moving pieces and line art, with the solution and the trap written as moves between
places on the board rather than as tap indices.

    from shapes import Board
    b = Board(12, idea="the long bar must go last", mechanics=["order", "long bar"])
    b.bar((-1.5, 1), (1.5, 1))             # a bar screwed at both ends
    b.hanging((0, 2), 2.4)                 # a long bar on one screw, hanging straight down
    b.slot(0, 3.2)                         # a free slot
    b.solution(((-1.5, 1), (0, 3.2)), ...)  # moves: the screw in one slot into another
    b.write()                              # content/Levels/Level_12.json

Every hole a plank is given gets a seated screw unless it is listed in `free`; a slot is made wherever a hole or
`slot()` names a place, and two names for one place (within 0.01) are one slot. Places are board units.
`key_swing()` lays out a whole small mechanism many levels share (a beam between two discs that opens its lock
only when it swings on the right screw) and `hang_slot()` names the slot that beam covers while it hangs.
`write()` checks what can be checked without the game (convex outlines, holes inside, one layer never
overlapping, at most two planks over a point, slots clear of the HUD) and raises on a fault; the game's own
checks are `levelcheck`'s.
"""
import json
import math
import os

import palette

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LEVELS_DIR = os.path.join(ROOT, "content", "Levels")

HOLE_RADIUS = 0.17   # the loader's default half-size of a hole's opening
SLOT_RADIUS = 0.3    # a slot's ring and the screw head in it
# HUD buttons at 9:16, the shape that reaches furthest into the board (world boxes from `levelcheck --hud`).
HUD = [(-2.67, 1.75, -1.87, 4.82), (1.83, 2.08, 2.71, 4.82), (-2.25, -4.69, 2.25, -3.81)]

# The figure stands in a lower corner where no wood or slot is (docs/level-format.md); what it covers from its
# feet, in world units: HALF_WIDTH either side and HEIGHT up.
FIGURE_SPOTS = [(-1.75, -3.55), (1.75, -3.55), (0.0, -3.55)]
FIGURE_HALF_WIDTH, FIGURE_HEIGHT = 0.45, 1.2


def _r(v):
    return round(v, 3)


def _pt(p):
    return [_r(p[0]), _r(p[1])]


def _convex(outline):
    signs = set()
    n = len(outline)
    for i in range(n):
        (ax, ay), (bx, by), (cx, cy) = outline[i], outline[(i + 1) % n], outline[(i + 2) % n]
        cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        if abs(cross) > 1e-9:
            signs.add(cross > 0)
    return len(signs) == 1


def inside(outline, p, margin=0.0):
    """Whether p lies inside the convex outline, at least `margin` from every edge."""
    n = len(outline)
    area = sum(outline[i][0] * outline[(i + 1) % n][1] - outline[(i + 1) % n][0] * outline[i][1] for i in range(n))
    sign = 1 if area > 0 else -1
    for i in range(n):
        (ax, ay), (bx, by) = outline[i], outline[(i + 1) % n]
        length = math.hypot(bx - ax, by - ay)
        if sign * ((bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)) / length < margin:
            return False
    return True


def under_wood(plank, p, hole_radius=HOLE_RADIUS):
    """Whether p lies under the plank's solid wood (inside it and not in one of its holes' openings)."""
    if not inside(plank["outline"], p):
        return False
    return not any(abs(h[0] - p[0]) < hole_radius and abs(h[1] - p[1]) < hole_radius for h in plank["holes"])


def bar_outline(a, b, width=0.5, margin=0.32, end_margin=None):
    """A straight bar from a to b, reaching `margin` beyond a and `end_margin` (default `margin`) beyond b."""
    (ax, ay), (bx, by) = a, b
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    nx, ny = -uy * width / 2, ux * width / 2
    sx, sy = ax - ux * margin, ay - uy * margin
    end = margin if end_margin is None else end_margin
    ex, ey = bx + ux * end, by + uy * end
    return [(sx + nx, sy + ny), (sx - nx, sy - ny), (ex - nx, ey - ny), (ex + nx, ey + ny)]


def polygon_outline(centre, radius, sides=8, turn=0.0):
    """A regular polygon (sides <= 8, the loader's most); `turn` in degrees."""
    cx, cy = centre
    return [(cx + radius * math.cos(math.radians(turn + 360 * k / sides)),
             cy + radius * math.sin(math.radians(turn + 360 * k / sides))) for k in range(sides)]


def triangle_outline(a, b, c, margin=0.42):
    """A triangle whose corners lie `margin` beyond the three hole points a, b, c (away from their centre), so a
    hole at each point keeps clear of the edges."""
    cx, cy = (a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3
    out = []
    for x, y in (a, b, c):
        d = math.hypot(x - cx, y - cy)
        # A corner needs about twice the margin to leave `margin` to both of its edges.
        k = (d + 2 * margin) / d
        out.append((cx + (x - cx) * k, cy + (y - cy) * k))
    return out


class Board:
    """One level being built. Places are board units; every method returns the index of what it made."""

    def __init__(self, number, idea, mechanics, scale=1.0, hole_radius=None, walkthrough=False):
        """`walkthrough`: a teaching level, whose walkthrough of the solution starts by itself."""
        self.number = number
        self.data = {"idea": idea, "mechanics": list(mechanics), "walkthrough": walkthrough, "scale": scale}
        if hole_radius is not None:
            self.data["holeRadius"] = hole_radius
        self.hole_radius = hole_radius or HOLE_RADIUS
        self.slots, self.planks, self.screw_slots = [], [], []
        self.keys, self.locks = [], []
        self.extra = {}
        self.moves, self.trap_moves = [], []
        self.figure_at = None

    # --- slots and screws -------------------------------------------------------------------------------
    def slot(self, x, y=None, locked=False):
        """The slot at (x, y), made when none is there yet. `locked`: an extra slot that starts locked."""
        if y is None:
            x, y = x
        for i, s in enumerate(self.slots):
            if abs(s["x"] - x) < 0.01 and abs(s["y"] - y) < 0.01:
                if locked:
                    s["locked"] = True
                return i
        self.slots.append({"x": _r(x), "y": _r(y), **({"locked": True} if locked else {})})
        return len(self.slots) - 1

    def screw(self, x, y=None):
        """A screw seated in the slot at (x, y)."""
        s = self.slot(x, y)
        if s not in self.screw_slots:
            self.screw_slots.append(s)
        return self.screw_slots.index(s)

    def idle(self, x, y):
        """An idle screw: seated in a plain slot, holding no wood. No win needs it moved, but its slot can be won
        back by moving it, and a player may spend a move on it; listed among the level's mechanics."""
        if "idle screw" not in self.data["mechanics"]:
            self.data["mechanics"].append("idle screw")
        return self.screw(x, y)

    # --- planks -------------------------------------------------------------------------------------------
    def plank(self, outline, holes, layer=0, free=(), tag=None, cover=False):
        """Any convex plank. A screw is seated in every hole except those listed in `free` (places). `cover`:
        designed to come to rest on pinned wood once no screw holds it (levelcheck lets it stay)."""
        plank = {"outline": [_pt(p) for p in outline], "holes": [_pt(h) for h in holes], "layer": layer}
        if tag:
            plank["tag"] = tag
        self.planks.append(plank)
        if cover:
            self.data.setdefault("cover", []).append(len(self.planks) - 1)
        free = [tuple(f) for f in free]
        for h in holes:
            if not any(abs(h[0] - f[0]) < 0.01 and abs(h[1] - f[1]) < 0.01 for f in free):
                self.screw(*h)
            else:
                self.slot(*h)
        return len(self.planks) - 1

    def bar(self, a, b, holes=None, width=0.5, margin=0.32, end_margin=None, **kw):
        """A straight bar from a to b; holes at a and b unless given (a middle hole makes a three-hole bar).
        `end_margin`: how far it reaches beyond b when that differs from `margin` (a bar longer on one side
        swings further on the other screw)."""
        return self.plank(bar_outline(a, b, width, margin, end_margin), holes if holes is not None else [a, b], **kw)

    def hanging(self, pivot, length, angle=-90.0, width=0.45, **kw):
        """A long bar on one screw at `pivot`, reaching `length` towards `angle` (degrees; -90 hangs straight
        down, where it rests)."""
        end = (pivot[0] + length * math.cos(math.radians(angle)), pivot[1] + length * math.sin(math.radians(angle)))
        return self.plank(bar_outline(pivot, end, width, 0.3), [pivot], **kw)

    def triangle(self, a, b, c, holes=None, margin=0.42, **kw):
        """A triangle around the hole points a, b, c (holes at all three unless given)."""
        return self.plank(triangle_outline(a, b, c, margin), holes if holes is not None else [a, b, c], **kw)

    def disc(self, centre, radius, holes=None, **kw):
        """A round plank (an eight-sided outline, the loader's most), a hole at its centre unless given."""
        return self.plank(polygon_outline(centre, radius, 8, 22.5), holes if holes is not None else [centre], **kw)

    def octagon(self, centre, radius, holes=None, **kw):
        """An octagon standing on a flat side."""
        return self.plank(polygon_outline(centre, radius, 8, 0), holes if holes is not None else [centre], **kw)

    def box(self, x0, y0, x1, y1, holes, **kw):
        """A rectangular plank."""
        return self.plank([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], holes, **kw)

    # --- keys, item, moving pieces, lines -----------------------------------------------------------------
    def key(self, at, screw_at, lock_at=None):
        """A key at `at` that frees the screw starting in the slot at `screw_at`; the lock over that screw."""
        self.keys.append({"x": _r(at[0]), "y": _r(at[1]), "screw": self.screw(*screw_at)})
        self.locks.append({"x": _r(lock_at[0]), "y": _r(lock_at[1])} if lock_at else {})
        return len(self.keys) - 1

    def item(self, x, y):
        self.extra["item"] = {"x": _r(x), "y": _r(y)}

    def mover(self, outline, path, speed=1.0, delay=0.2, no_repeat=False, color="#7a8794"):
        self.extra.setdefault("movers", []).append({
            "outline": [_pt(p) for p in outline], "path": [_pt(p) for p in path], "speed": speed,
            "delayStart": delay, "noRepeat": no_repeat, "isFacing": False, "color": color})
        return len(self.extra["movers"]) - 1

    def spinner(self, outline, centre, key=None):
        sp = {"outline": [_pt(p) for p in outline], "x": _r(centre[0]), "y": _r(centre[1])}
        if key is not None:
            sp["key"] = key
        self.extra.setdefault("spinners", []).append(sp)
        return len(self.extra["spinners"]) - 1

    def rope(self, a, b, width=0.14, color="#f0cc8c"):
        self.extra.setdefault("ropes", []).append({"from": _pt(a), "to": _pt(b), "width": width, "color": color})

    def curve(self, points, width=0.08, color="#c8cdd2", smooth=True):
        self.extra.setdefault("curves", []).append(
            {"points": [_pt(p) for p in points], "width": width, "smooth": smooth, "color": color})

    def figure(self, x, y):
        """Stands the figure at (x, y) (world units) instead of the corner `write` would choose."""
        self.figure_at = (x, y)

    # --- moves --------------------------------------------------------------------------------------------
    def solution(self, *moves):
        """The winning moves, each (from, to): the screw in the slot at place `from` into the slot at `to`."""
        self.moves = list(moves)

    def trap(self, *moves):
        """The designed mistake: moves after which the board is stuck."""
        self.trap_moves = list(moves)

    def _taps(self, moves):
        where = list(self.screw_slots)  # slot of each screw as the moves go
        taps = []
        for a, b in moves:
            sa, sb = self.slot(*a), self.slot(*b)
            if sa not in where:
                raise ValueError(f"level {self.number}: no screw at {a} for move {a} -> {b}")
            if sb in where:
                raise ValueError(f"level {self.number}: slot {b} is taken for move {a} -> {b}")
            k = where.index(sa)
            where[k] = sb
            taps += [{"screw": k}, {"slot": sb}]
        return taps

    # --- output -------------------------------------------------------------------------------------------
    def build_unchecked(self):
        """The pieces as the loader reads them, without moves or checks (for a model to search)."""
        d = dict(self.data, slots=self.slots, planks=self.planks, screws=[{"slot": s} for s in self.screw_slots])
        if self.keys:
            d["keys"], d["locks"] = self.keys, self.locks
        d.update(self.extra)
        d["solution"] = []
        return d

    def build(self):
        """The level as the loader reads it."""
        d = dict(self.data)
        d["slots"] = self.slots
        d["planks"] = self.planks
        d["screws"] = [{"slot": s} for s in self.screw_slots]
        if self.keys:
            d["keys"], d["locks"] = self.keys, self.locks
        d.update(self.extra)
        d["solution"] = self._taps(self.moves)
        if self.trap_moves:
            d["trap"] = self._taps(self.trap_moves)
        d.setdefault("poses", {"be": {"timeDelay": 0.2, "timeWait": 0}, "win": {"timeDelay": 0, "timeWait": 1.0},
                               "lose": {}})
        d["winPos"] = [0, 0]
        d["clip_win_normal"] = f"LV{self.number}"
        palette.assign(d["planks"])
        d["characters"] = [figure(d, self.figure_at, _rest_outlines(d))]
        c = d["characters"][0]
        if self.figure_at is None and figure_cover(d, (c["x"] * d["scale"], c["y"] * d["scale"]), _rest_outlines(d)) > 0:
            raise ValueError(f"level {self.number}: the figure stands under wood or a slot")
        self._check(d)
        return d

    def _check(self, d):
        fault = lambda what: ValueError(f"level {self.number}: {what}")  # noqa: E731
        s = d["scale"]
        for i, p in enumerate(d["planks"]):
            if not 3 <= len(p["outline"]) <= 8 or not _convex(p["outline"]):
                raise fault(f"plank {i} is not a convex outline of 3 to 8 points")
            for h in p["holes"]:
                if not inside(p["outline"], h, self.hole_radius):
                    raise fault(f"plank {i}: hole {h} is too near its edge")
        for i, p in enumerate(d["planks"]):
            for j in range(i):
                q = d["planks"][j]
                if p["layer"] == q["layer"] and palette.gap(p["outline"], q["outline"]) == 0:
                    raise fault(f"planks {j} and {i} overlap on layer {p['layer']}")
        xs = [x for p in d["planks"] for x, _ in p["outline"]]
        ys = [y for p in d["planks"] for _, y in p["outline"]]
        for gx in range(int(min(xs) * 20), int(max(xs) * 20) + 1):
            for gy in range(int(min(ys) * 20), int(max(ys) * 20) + 1):
                if sum(inside(p["outline"], (gx / 20, gy / 20), 0.01) for p in d["planks"]) > 2:
                    raise fault(f"more than two planks over ({gx / 20}, {gy / 20})")
        for i, slot in enumerate(d["slots"]):
            x, y, r = slot["x"] * s, slot["y"] * s, SLOT_RADIUS * s + 0.02
            for x0, y0, x1, y1 in HUD:
                if math.hypot(min(max(x, x0), x1) - x, min(max(y, y0), y1) - y) < r:
                    raise fault(f"slot {i} ({slot['x']}, {slot['y']}) lies under a HUD button")
        for i, slot in enumerate(d["slots"]):
            q = (slot["x"], slot["y"])
            for j, p in enumerate(d["planks"]):
                near_hole = any(math.hypot(h[0] - q[0], h[1] - q[1]) < 0.3 for h in p["holes"])
                if not near_hole and inside(p["outline"], q, -0.14) and not inside(p["outline"], q, 0.05):
                    raise fault(f"slot {i} ({q[0]}, {q[1]}) lies on the edge of plank {j}: neither clearly free nor covered")
        for k, sl in enumerate(self.screw_slots):
            slot = d["slots"][sl]
            if any(under_wood(p, (slot["x"], slot["y"]), self.hole_radius) for p in d["planks"]):
                raise fault(f"screw {k} is seated under solid wood at ({slot['x']}, {slot['y']})")

    def write(self, directory=LEVELS_DIR):
        d = self.build()
        path = os.path.join(directory, f"Level_{self.number}.json")
        with open(path, "w") as f:
            json.dump(d, f, indent=1)
            f.write("\n")
        return path


def shipped_moves(level, number):
    """The solution and the trap of the shipped Level_<number>.json as (screw, slot) moves, when its board is
    the one `level` lays out (the same slots, screws and planks); ([], []) when it is another or none."""
    try:
        with open(os.path.join(LEVELS_DIR, f"Level_{number}.json")) as f:
            shipped = json.load(f)
    except (OSError, ValueError):
        return [], []
    level = json.loads(json.dumps(level))

    def board(d):
        return d.get("slots"), d.get("screws"), [(p.get("outline"), p.get("holes")) for p in d.get("planks", [])]

    if board(shipped) != board(level):
        return [], []

    def moves(taps):
        return [(taps[i]["screw"], taps[i + 1]["slot"]) for i in range(0, len(taps) - 1, 2)]
    return moves(shipped.get("solution", [])), moves(shipped.get("trap", []))


def key_swing(b, x, y, m=1, span=1.8, reach=0.8, layer=0, key_drop=2.0, key_in=0.5, t_radius=0.8, u_radius=0.65,
              decoy=False):
    """A bar between two discs, centred on (x, y), that opens a lock only when it swings on the right screw: the
    disc T on the lock's screw and the bar's far screw a (left when `m` is 1), the bar reaching `reach` beyond
    a, the disc U on the bar's near screw b; the key below b. Each disc turns over the slot of whichever of its
    screws leaves first, so letting go of b first (U over b, the bar swinging short of the key on a) leaves a
    board where taking a next puts T over a: stuck. Let go of a first: the bar sweeps the key on b, T's lock
    opens, T can fall and give a back. Returns the places (a, b, lock screw, U's other screw); layers `layer`
    to `layer` + 2. U wider than 0.7 falls onto the key. `decoy`: a screw that holds nothing, in a slot where the
    bar hangs once it swings on b: moved away, it leaves a free slot that the bar covers."""
    a, near = (x - m * span / 2, y), (x + m * span / 2, y)
    lock = (a[0] - m * 0.4, y + 0.45)
    b.disc(((a[0] + lock[0]) / 2, (a[1] + lock[1]) / 2), t_radius, holes=[lock, a], layer=layer)
    b.key((near[0] - m * key_in, y - key_drop), lock)
    b.bar(near, a, margin=0.22, end_margin=reach, layer=layer + 1)
    u = (near[0] + m * 0.44, y)
    b.disc(((near[0] + u[0]) / 2, y), u_radius, holes=[near, u], layer=layer + 2)
    if decoy:
        b.screw(near[0], y - 2.2)
    return a, near, lock, u


def hang_slot(near):
    """The free slot under the near screw of a `key_swing` bar, which the bar covers while it hangs there."""
    return (near[0], near[1] - 1.2)


def _rest_outlines(level):
    """Every outline a plank rests in at the start or after a move of the solution or the trap, as the quick
    model sees it (board_model.py)."""
    import board_model
    board = board_model.Board(level)
    outlines = []
    for taps in (level["solution"], level.get("trap", [])):
        state = board.start()
        outlines += board.outlines(state)
        for i in range(0, len(taps) - 1, 2):
            state = board.play(state, (taps[i]["screw"], taps[i + 1]["slot"]))
            outlines += board.outlines(state)
    return outlines


def figure_cover(level, spot, outlines=None):
    """How many slots and planks (or given outlines) reach into the figure's box standing at `spot` (world
    units)."""
    scale = level.get("scale", 1.0)
    x, y = spot
    x0, x1, y1 = x - FIGURE_HALF_WIDTH, x + FIGURE_HALF_WIDTH, y + FIGURE_HEIGHT
    box = [(x0, y), (x1, y), (x1, y1), (x0, y1)]
    slots = sum(1 for s in level["slots"] if x0 - SLOT_RADIUS <= s["x"] * scale <= x1 + SLOT_RADIUS
                and y - SLOT_RADIUS <= s["y"] * scale <= y1 + SLOT_RADIUS)
    outlines = outlines if outlines is not None else [p["outline"] for p in level["planks"]]
    wood = sum(1 for o in outlines if palette.gap([(a * scale, b * scale) for a, b in o], box) < 0.05)
    return slots + wood


def figure(level, at=None, outlines=None):
    """The level's figure entry, in the level's own units (the loader scales positions by `scale`): at `at`
    (world units) or on the first of FIGURE_SPOTS that the fewest slots and planks reach into."""
    scale = level.get("scale", 1.0)
    x, y = at if at else min(FIGURE_SPOTS, key=lambda spot: figure_cover(level, spot, outlines))
    return {"name": "Girl", "skeleton": "Skeletons/character", "x": _r(x / scale), "y": _r(y / scale),
            "scale": 0.8, "animation": "idle"}
