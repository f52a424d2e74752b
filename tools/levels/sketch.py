"""A quick geometric model of a board, for designing levels before `levelcheck` judges them in the real physics.

A plank pinned at two holes or more stays put; pinned at one it hangs with its centre of mass below that hole;
pinned at none it falls straight down and leaves, hiding every key its outline sweeps over. A slot is blocked
when solid wood of a plank at rest lies over it. Moving pieces are not modelled. Good enough to count states,
find the shortest win and the traps, and estimate how players of different skill fare; the game decides.

    tools/levels/sketch.py N...     (levels from the design files, printed as a table)
"""
import math
import random
from collections import deque

import shapes

PIN_DISTANCE = 0.07   # a screw pins every hole this near its slot
BLOCK_RADIUS = 0.1    # the slot's blocking circle
KEY_RADIUS = 0.2
SWAY = 8.0            # degrees a hanging plank may come to rest off straight down


def _centroid(poly):
    a = cx = cy = 0.0
    for i in range(len(poly)):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % len(poly)]
        c = x0 * y1 - x1 * y0
        a += c
        cx += (x0 + x1) * c
        cy += (y0 + y1) * c
    return cx / (3 * a), cy / (3 * a)


def _rotate(p, pivot, angle):
    c, s = math.cos(angle), math.sin(angle)
    x, y = p[0] - pivot[0], p[1] - pivot[1]
    return pivot[0] + c * x - s * y, pivot[1] + s * x + c * y


def _near(a, b, d):
    return math.hypot(a[0] - b[0], a[1] - b[1]) < d


class Model:
    """The board of a built level dict, in board units."""

    def __init__(self, level):
        self.level = level
        self.slots = [(s["x"], s["y"]) for s in level["slots"]]
        self.locked_slots = {i for i, s in enumerate(level["slots"]) if s.get("locked")}
        self.planks = level["planks"]
        self.keys = level.get("keys", [])
        self.start = self._start()

    # A state: (screw slots tuple, locked screws frozenset, plank poses tuple (None when gone), keys left).
    def _start(self):
        screws = tuple(s["slot"] for s in self.level["screws"])
        locked = frozenset(k["screw"] for k in self.keys)
        poses = tuple((tuple(map(tuple, p["outline"])), tuple(map(tuple, p["holes"]))) for p in self.planks)
        return self._settle(screws, locked, poses, frozenset(range(len(self.keys))), None)

    def pins(self, screws, pose):
        """Indices of the plank's holes that a seated screw pins."""
        return [h for h, hole in enumerate(pose[1]) if any(_near(hole, self.slots[s], PIN_DISTANCE) for s in screws)]

    def _settle(self, screws, locked, poses, keys, moved_from):
        poses = list(poses)
        keys = set(keys)
        for i, pose in enumerate(poses):
            if pose is None:
                continue
            pinned = self.pins(screws, pose)
            if not pinned:
                outline = pose[0]
                for k in list(keys):
                    key = self.keys[k]
                    if self.planks[i].get("tag", "Wood") == "Wood" and self._swept(outline, (key["x"], key["y"])):
                        keys.discard(k)
                        locked = locked - {key["screw"]}
                poses[i] = None
            elif len({tuple(pose[1][h]) for h in pinned}) == 1:
                pivot = pose[1][pinned[0]]
                cx, cy = _centroid(pose[0])
                angle = math.atan2(cy - pivot[1], cx - pivot[0])
                turn = -math.pi / 2 - angle
                # Balanced straight above its pivot, a plank stays there in the real physics too.
                balanced = abs(cx - pivot[0]) < 0.02 and cy > pivot[1]
                if abs(turn) > 1e-3 and math.hypot(cx - pivot[0], cy - pivot[1]) > 0.02 and not balanced:
                    poses[i] = (tuple(_rotate(p, pivot, turn) for p in pose[0]),
                                tuple(_rotate(p, pivot, turn) for p in pose[1]))
        return screws, locked, tuple(poses), frozenset(keys)

    @staticmethod
    def _swept(outline, p):
        """Whether the outline falling straight down passes over point p."""
        ys = []
        n = len(outline)
        for i in range(n):
            (x0, y0), (x1, y1) = outline[i], outline[(i + 1) % n]
            if min(x0, x1) - KEY_RADIUS <= p[0] <= max(x0, x1) + KEY_RADIUS:
                ys += [y0, y1]
        return bool(ys) and max(ys) >= p[1] - KEY_RADIUS

    def _covers(self, outline, holes, p):
        return shapes.inside(outline, p, -BLOCK_RADIUS) and not any(_near(h, p, 0.17 - BLOCK_RADIUS) for h in holes)

    def cover(self, state, slot):
        """"free", "covered" or "unsure": a plank hanging on one screw comes to rest up to SWAY degrees either
        side of straight down in the real physics, so what it covers near its edges depends on the pace."""
        p = self.slots[slot]
        unsure = False
        for pose in state[2]:
            if pose is None:
                continue
            outline, holes = pose
            pinned = {tuple(holes[h]) for h in self.pins(state[0], pose)}
            poses = [pose]
            if len(pinned) == 1:
                pivot = next(iter(pinned))
                for a in (-SWAY, SWAY):
                    t = math.radians(a)
                    poses.append(([_rotate(q, pivot, t) for q in outline], [_rotate(q, pivot, t) for q in holes]))
            hits = [self._covers(o, h, p) for o, h in poses]
            if all(hits):
                return "covered"
            unsure = unsure or any(hits)
        return "unsure" if unsure else "free"

    def blocked(self, state, slot):
        return self.cover(state, slot) != "free"

    def unsure(self, state):
        """Whether some empty slot is neither surely free nor surely covered."""
        taken = set(state[0])
        return any(self.cover(state, s) == "unsure" for s in range(len(self.slots))
                   if s not in taken and s not in self.locked_slots)

    def moves(self, state, use_locked=False, sure=True):
        """Legal moves; with `sure`, only into slots free whatever the pace (else also those that may be)."""
        screws, locked = state[0], state[1]
        taken = set(screws)
        free = [s for s in range(len(self.slots)) if s not in taken and (use_locked or s not in self.locked_slots)
                and self.cover(state, s) in (("free",) if sure else ("free", "unsure"))]
        return [(k, s) for k in range(len(screws)) if k not in locked for s in free]

    def play(self, state, move):
        k, s = move
        screws = list(state[0])
        screws[k] = s
        return self._settle(tuple(screws), state[1], state[2], state[3], k)

    def won(self, state):
        return all(p is None for p in state[2])

    def gone(self, state):
        return sum(p is None for p in state[2])

    def key(self, state):
        """Screws are alike: occupied slots, plank poses (rounded), locks still shut."""
        poses = tuple(None if p is None else tuple((round(x, 2), round(y, 2)) for x, y in p[1]) for p in state[2])
        return frozenset(state[0]), poses, state[1]

    # --- search ---------------------------------------------------------------------------------------------
    def search(self, limit=200000):
        """Breadth-first over states: (shortest winning move list or None, states seen, stuck states seen)."""
        seen = {self.key(self.start): None}
        queue = deque([(self.start, [])])
        win, stuck = None, 0
        while queue and len(seen) < limit:
            state, path = queue.popleft()
            moves = self.moves(state)
            if not moves:
                stuck += not self.unsure(state)
                continue
            for m in moves:
                nxt = self.play(state, m)
                k = self.key(nxt)
                if k in seen:
                    continue
                seen[k] = True
                if self.won(nxt):
                    if win is None:
                        win = path + [m]
                    continue
                queue.append((nxt, path + [m]))
        return win, len(seen), stuck

    def traps(self, depth=6, sure=True):
        """Shortest move lists from the start that end stuck (each stuck state once), up to `depth` moves; with
        `sure`, only boards stuck whatever the pace."""
        seen = {self.key(self.start)}
        frontier = [(self.start, [])]
        found = []
        for _ in range(depth):
            nxt_frontier = []
            for state, path in frontier:
                for m in self.moves(state, sure=sure):
                    nxt = self.play(state, m)
                    k = self.key(nxt)
                    if k in seen:
                        continue
                    seen.add(k)
                    if self.won(nxt):
                        continue
                    if not self.moves(nxt, sure=sure):
                        if not sure or not self.unsure(nxt):
                            found.append(path + [m])
                    else:
                        nxt_frontier.append((nxt, path + [m]))
            frontier = nxt_frontier
        return found

    # --- players --------------------------------------------------------------------------------------------
    def holds(self, state, k):
        return any(pose is not None and any(_near(h, self.slots[state[0][k]], PIN_DISTANCE) for h in pose[1])
                   for pose in state[2])

    def pins_nothing(self, state, s):
        return not any(pose is not None and any(_near(h, self.slots[s], PIN_DISTANCE) for h in pose[1])
                       for pose in state[2])

    def playout(self, rng, kind, cap=40):
        state = self.start
        for _ in range(cap):
            moves = self.moves(state, sure=False)
            if not moves:
                return "stuck"
            holding = [m for m in moves if self.holds(state, m[0])]
            if kind == "novice":
                moves = [m for m in holding if self.pins_nothing(state, m[1])] or holding or moves
            elif kind == "greedy":
                moves = holding or moves
                after = [(m, self.play(state, m)) for m in moves]
                wins = [m for m, a in after if self.won(a)]
                if wins:
                    return "won"
                alive = [(m, a) for m, a in after if self.moves(a, sure=False)] or after
                best = max(self.gone(a) for _, a in alive)
                moves = [m for m, a in alive if self.gone(a) == best]
            state = self.play(state, rng.choice(moves))
            if self.won(state):
                return "won"
        return "cap"

    def shares(self, kind, n=40, seed=1):
        rng = random.Random(seed)
        results = [self.playout(rng, kind) for _ in range(n)]
        return results.count("won") / n, results.count("stuck") / n

    def first_move_ruin(self, n=200, seed=1):
        """The share of the novice's first moves after which no win is left."""
        rng = random.Random(seed)
        state = self.start
        moves = self.moves(state)
        good = [m for m in moves if self.holds(state, m[0]) and self.pins_nothing(state, m[1])] or moves
        ruined = 0
        for m in good:
            sub = Model.__new__(Model)
            sub.__dict__.update(self.__dict__)
            sub.start = self.play(state, m)
            if sub.search(20000)[0] is None and not self.won(sub.start):
                ruined += 1
        return ruined / len(good)

    def free_counts(self, path):
        """Free slots (not taken, not blocked) before each move of path."""
        state, counts = self.start, []
        for m in path:
            counts.append(len({s for _, s in self.moves(state)}))
            state = self.play(state, m)
        return counts


def report(level):
    m = Model(level)
    win, states, stuck = m.search()
    traps = m.traps(6)
    out = {"states": states, "stuck_states": stuck, "win": len(win) if win else None,
           "free0": len({s for _, s in m.moves(m.start)})}
    for kind in ("random", "novice", "greedy"):
        out[kind] = m.shares(kind)[0]
    out["ruin"] = round(m.first_move_ruin(), 2) if win else None
    out["trap"] = len(traps[0]) if traps else None
    out["free_path"] = m.free_counts(win) if win else None
    return out, win, traps


def svg(level, state=None, model=None, title=""):
    """A picture of the board (board units, y up) as SVG text: planks by layer, holes, slots, screws, keys, the
    figure's box and the HUD's, for looking at a design before the game does."""
    model = model or Model(level)
    state = state or model.start
    s = level.get("scale", 1.0)
    w, h = 5.6, 10.0
    px = 60
    X = lambda x: (x * s + w / 2) * px  # noqa: E731
    Y = lambda y: (h / 2 - y * s) * px  # noqa: E731
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w * px:.0f}" height="{h * px:.0f}">',
           f'<rect width="100%" height="100%" fill="#3b2f2a"/>']
    for x0, y0, x1, y1 in shapes.HUD:
        out.append(f'<rect x="{(x0 + w / 2) * px}" y="{(h / 2 - y1) * px}" width="{(x1 - x0) * px}" '
                   f'height="{(y1 - y0) * px}" fill="#555" opacity="0.6"/>')
    order = sorted(range(len(level["planks"])), key=lambda i: level["planks"][i]["layer"])
    for i in order:
        pose = state[2][i]
        if pose is None:
            continue
        pts = " ".join(f"{X(x):.1f},{Y(y):.1f}" for x, y in pose[0])
        colour = level["planks"][i].get("color", "#c8894f")
        out.append(f'<polygon points="{pts}" fill="{colour}" opacity="0.85" stroke="#000" stroke-width="1.5"/>')
        for hx, hy in pose[1]:
            out.append(f'<circle cx="{X(hx):.1f}" cy="{Y(hy):.1f}" r="{0.15 * px:.1f}" fill="none" stroke="#000" stroke-width="2"/>')
        cx, cy = _centroid(pose[0])
        out.append(f'<text x="{X(cx):.0f}" y="{Y(cy):.0f}" font-size="14" fill="#000">{i}/{level["planks"][i]["layer"]}</text>')
    for i, (x, y) in enumerate(model.slots):
        colour = "#f33" if i in model.locked_slots else "#fff"
        out.append(f'<circle cx="{X(x):.1f}" cy="{Y(y):.1f}" r="{0.3 * s * px:.1f}" fill="none" stroke="{colour}" stroke-width="2" stroke-dasharray="4,3"/>')
        out.append(f'<text x="{X(x) + 12:.0f}" y="{Y(y) - 12:.0f}" font-size="13" fill="#ff0">{i}</text>')
    for k, slot in enumerate(state[0]):
        x, y = model.slots[slot]
        colour = "#e22" if k in state[1] else "#ccc"
        out.append(f'<circle cx="{X(x):.1f}" cy="{Y(y):.1f}" r="{0.2 * s * px:.1f}" fill="{colour}" stroke="#000"/>')
    for k in state[3]:
        key = model.keys[k]
        out.append(f'<rect x="{X(key["x"]) - 9:.0f}" y="{Y(key["y"]) - 9:.0f}" width="18" height="18" fill="#fd0" stroke="#000"/>')
    for c in level.get("characters", []):
        x0, x1 = (c["x"] * s - shapes.FIGURE_HALF_WIDTH), (c["x"] * s + shapes.FIGURE_HALF_WIDTH)
        out.append(f'<rect x="{(x0 + w / 2) * px}" y="{(h / 2 - c["y"] * s - shapes.FIGURE_HEIGHT) * px}" '
                   f'width="{(x1 - x0) * px}" height="{shapes.FIGURE_HEIGHT * px}" fill="#6c6" opacity="0.5"/>')
    for mv in level.get("movers", []):
        pts = " ".join(f"{X(x):.1f},{Y(y):.1f}" for x, y in mv["path"])
        out.append(f'<polyline points="{pts}" fill="none" stroke="#8cf" stroke-width="3"/>')
    for sp in level.get("spinners", []):
        r = max(math.hypot(x, y) for x, y in sp["outline"])
        out.append(f'<circle cx="{X(sp["x"]):.1f}" cy="{Y(sp["y"]):.1f}" r="{r * s * px:.1f}" fill="none" stroke="#8cf" stroke-width="3"/>')
    out.append(f'<text x="10" y="30" font-size="22" fill="#fff">{title}</text>')
    out.append("</svg>")
    return "\n".join(out)


def picture(level, path, moves=(), title=""):
    """Writes PNG pictures of the board at the start and after each of `moves` side by side."""
    import subprocess
    import tempfile
    model = Model(level)
    state = model.start
    frames = [svg(level, state, model, title)]
    for m in moves:
        state = model.play(state, m)
        frames.append(svg(level, state, model, str(m)))
    files = []
    for i, f in enumerate(frames):
        t = tempfile.NamedTemporaryFile(suffix=".svg", delete=False, mode="w")
        t.write(f)
        t.close()
        png = t.name[:-4] + ".png"
        subprocess.run(["rsvg-convert", "-z", "0.5", "-o", png, t.name], check=True)
        files.append(png)
    subprocess.run(["convert", *files, "+append", path], check=True)
