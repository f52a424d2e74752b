"""The quick model of a board for laying levels out: planks at rest, no swing, no collisions. The level
scripts (through sketch.py, which draws it), analyse.py and the proposer climb.py all use it.

It answers the questions a designer asks many times a minute (which slots are free, what a move does, what
the shortest win is, how the checker's players fare) in milliseconds, so layouts can be tried before the real
physics in `levelcheck` decides. What it assumes, so a designer knows where it lies:
- a plank on two or more pins stays where it is; on one pin it hangs with its centre of area straight below
  the pin (the real plank swings about 45 degrees past that first and rests a few degrees off it), unless
  its centre is within 8 degrees of straight above the pin, where the pin's friction keeps it standing;
- a plank with no pin falls straight down from where it hung and is gone; it hides every key below it within
  its width on the way;
- planks never touch each other (keep planks that could meet on different layers, or check in the game);
- a slot is blocked when its circle (0.1) reaches solid wood: the outline less the open square of half-size
  `holeRadius` around each hole.
"""
import math
import random

SLOT_RADIUS = 0.1
PIN_REACH = 0.07
STANDS = math.radians(8)  # a plank whose centre is within this of straight above its last pin stays up


def centroid(poly):
    a = cx = cy = 0.0
    for i in range(len(poly)):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % len(poly)]
        c = x0 * y1 - x1 * y0
        a += c
        cx += (x0 + x1) * c
        cy += (y0 + y1) * c
    if abs(a) < 1e-9:
        return sum(p[0] for p in poly) / len(poly), sum(p[1] for p in poly) / len(poly)
    return cx / (3 * a), cy / (3 * a)


def _rotate(p, pivot, angle):
    c, s = math.cos(angle), math.sin(angle)
    x, y = p[0] - pivot[0], p[1] - pivot[1]
    return pivot[0] + c * x - s * y, pivot[1] + s * x + c * y


def _segment_distance(p, a, b):
    ex, ey = b[0] - a[0], b[1] - a[1]
    l2 = ex * ex + ey * ey
    t = 0 if l2 == 0 else max(0, min(1, ((p[0] - a[0]) * ex + (p[1] - a[1]) * ey) / l2))
    return math.hypot(p[0] - a[0] - t * ex, p[1] - a[1] - t * ey)


def _inside(poly, p):
    signs = set()
    for i in range(len(poly)):
        (ax, ay), (bx, by) = poly[i], poly[(i + 1) % len(poly)]
        signs.add((bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax) > 0)
    return len(signs) == 1


class Pose:
    """A plank's placement: p -> R(angle) p + (tx, ty), from where the file puts it."""

    def __init__(self, angle=0.0, tx=0.0, ty=0.0):
        self.angle, self.t = angle, (tx, ty)

    def apply(self, p):
        x, y = _rotate(p, (0, 0), self.angle)
        return x + self.t[0], y + self.t[1]

    def local(self, p):
        return _rotate((p[0] - self.t[0], p[1] - self.t[1]), (0, 0), -self.angle)


class Board:
    """The level file's dict, read once; states are small tuples so a search can keep many."""

    def __init__(self, level):
        self.level = level
        self.slots = [(s["x"], s["y"]) for s in level["slots"]]
        self.locked_slots = {i for i, s in enumerate(level["slots"]) if s.get("locked")}
        self.planks = level["planks"]
        self.hole_radius = level.get("holeRadius", 0.17)
        self.keys = level.get("keys", [])
        self.held = {k["screw"]: i for i, k in enumerate(self.keys)}
        self.centres = [centroid(p["outline"]) for p in self.planks]
        self._cache = {}

    # A state: (screw slots tuple, plank states tuple, open locks frozenset). A plank state is None when gone,
    # else (pins frozenset of slot indices, pose (angle, tx, ty)).
    def start(self):
        screws = tuple(s["slot"] for s in self.level["screws"])
        planks = []
        for p in self.planks:
            pins = frozenset(i for i in screws if any(math.dist(self.slots[i], h) <= PIN_REACH for h in p["holes"]))
            planks.append((pins, (0.0, 0.0, 0.0)))
        return self._settle((screws, tuple(planks), frozenset()))

    @staticmethod
    def _pose(plank_state):
        return Pose(*plank_state[1])

    def outline(self, i, plank_state):
        pose = self._pose(plank_state)
        return [pose.apply(p) for p in self.planks[i]["outline"]]

    def holes(self, i, plank_state):
        pose = self._pose(plank_state)
        return [pose.apply(h) for h in self.planks[i]["holes"]]

    def outlines(self, state):
        """The outline of every plank still on the board, where it rests."""
        return [self.outline(i, ps) for i, ps in enumerate(state[1]) if ps is not None]

    def locked(self, state, k):
        """Whether screw k is still held by its lock."""
        return k in self.held and self.held[k] not in state[2]

    def _hang(self, i, plank_state, pin):
        """The pose of plank i hanging still from slot `pin`, turned from its current pose."""
        pose = self._pose(plank_state)
        c = pose.apply(self.centres[i])
        px, py = self.slots[pin]
        if math.hypot(c[0] - px, c[1] - py) < 0.05:
            return plank_state[1]  # balanced on its pin: stays as it is
        now = math.atan2(c[1] - py, c[0] - px)
        if abs(now - math.pi / 2) < STANDS:
            return plank_state[1]  # near upright, the pin's friction holds it standing
        turn = -math.pi / 2 - now
        turn = (turn + math.pi) % (2 * math.pi) - math.pi
        if abs(turn) < 1e-4:
            return plank_state[1]
        tx, ty = _rotate((pose.t[0] - px, pose.t[1] - py), (0, 0), turn)
        return (pose.angle + turn, tx + px, ty + py)

    def _settle(self, state):
        screws, planks, opened = state
        planks = list(planks)
        opened = set(opened)
        for i, ps in enumerate(planks):
            if ps is None:
                continue
            pins = ps[0]
            if not pins:
                out = self.outline(i, ps)
                x0, x1 = min(p[0] for p in out), max(p[0] for p in out)
                top = max(p[1] for p in out)
                if self.planks[i].get("tag", "Wood") == "Wood":
                    for k, key in enumerate(self.keys):
                        if x0 - 0.1 <= key["x"] <= x1 + 0.1 and key["y"] <= top:
                            opened.add(k)
                planks[i] = None
            elif len(pins) == 1:
                (pin,) = tuple(pins)
                hung = tuple(round(v, 4) for v in self._hang(i, ps, pin))
                if hung != ps[1] and self.keys and self.planks[i].get("tag", "Wood") == "Wood":
                    self._swept_keys(i, ps[1], hung, self.slots[pin], opened)
                planks[i] = (pins, hung)
        return (screws, tuple(planks), frozenset(opened))

    SWING_OVERSHOOT = 1.4  # a released plank swings about 40% past straight down before it comes back

    def _swept_keys(self, i, before, after, pin, opened):
        """Keys the plank passes over while it swings from pose `before` to hang at `after` (and past it)."""
        turn = after[0] - before[0]
        for step in range(1, 15):
            a = turn * self.SWING_OVERSHOOT * step / 14
            tx, ty = _rotate((before[1] - pin[0], before[2] - pin[1]), (0, 0), a)
            pose = Pose(before[0] + a, tx + pin[0], ty + pin[1])
            for k, key in enumerate(self.keys):
                if k not in opened and _inside(self.planks[i]["outline"], pose.local((key["x"], key["y"]))):
                    opened.add(k)

    # -- rules --
    def _covers(self, i, pose):
        """The slots plank i blocks and the slots its holes lie over, in one pose (cached)."""
        key = (i, pose)
        hit = self._cache.get(key)
        if hit is not None:
            return hit
        p = Pose(*pose)
        r = self.hole_radius
        poly = self.planks[i]["outline"]
        holes = self.planks[i]["holes"]
        blocked, pinned = set(), set()
        for s, at in enumerate(self.slots):
            lp = p.local(at)
            if any(math.dist(lp, h) <= PIN_REACH for h in holes):
                pinned.add(s)
            if not _inside(poly, lp) and min(_segment_distance(lp, poly[k], poly[(k + 1) % len(poly)])
                                             for k in range(len(poly))) >= SLOT_RADIUS:
                continue
            if any(abs(lp[0] - h[0]) <= r - SLOT_RADIUS + 1e-6 and abs(lp[1] - h[1]) <= r - SLOT_RADIUS + 1e-6
                   for h in holes):
                continue
            blocked.add(s)
        hit = (frozenset(blocked), frozenset(pinned))
        self._cache[key] = hit
        return hit

    def blocked(self, state, slot):
        return any(ps is not None and slot in self._covers(i, ps[1])[0] for i, ps in enumerate(state[1]))

    def free_slots(self, state):
        taken = set(state[0]) | self.locked_slots
        for i, ps in enumerate(state[1]):
            if ps is not None:
                taken |= self._covers(i, ps[1])[0]
        return [s for s in range(len(self.slots)) if s not in taken]

    def movable(self, state):
        return [k for k in range(len(state[0])) if not self.locked(state, k)]

    def moves(self, state):
        free = self.free_slots(state)
        return [(k, s) for k in self.movable(state) for s in free]

    def play(self, state, move):
        k, s = move
        screws, planks, opened = state
        old = screws[k]
        screws = screws[:k] + (s,) + screws[k + 1:]
        new = []
        for i, ps in enumerate(planks):
            if ps is None:
                new.append(None)
                continue
            pins = set(ps[0]) - {old}
            if s in self._covers(i, ps[1])[1]:
                pins.add(s)
            new.append((frozenset(pins), ps[1]))
        return self._settle((screws, tuple(new), opened))

    def holds_wood(self, state, k):
        slot = state[0][k]
        return any(ps is not None and slot in ps[0] for ps in state[1])

    def pins_something(self, state, s):
        return any(ps is not None and s in self._covers(i, ps[1])[1] for i, ps in enumerate(state[1]))

    @staticmethod
    def won(state):
        return all(p is None for p in state[1])

    @staticmethod
    def gone(state):
        return sum(1 for p in state[1] if p is None)

    def key(self, state):
        """What the search tells states apart by: occupied slots, planks gone and their pins, locks open."""
        return (frozenset(state[0]), tuple(None if p is None else (p[0], p[1]) for p in state[1]), state[2],
                tuple(sorted(state[0][k] for k in self.held)))


def _reached(board, start, limit, moves_of=None):
    """Every state reachable from `start` in at most `limit` moves of `moves_of` (any legal move when none),
    breadth first, each once: yields (depth, moves there, state, stuck); won and stuck states are not gone
    on from."""
    moves_of = moves_of or (lambda b, s: b.moves(s))
    seen = {board.key(start)}
    frontier = [(start, [])]
    for depth in range(1, limit + 1):
        nxt = []
        for state, path in frontier:
            for m in moves_of(board, state):
                s2 = board.play(state, m)
                k = board.key(s2)
                if k in seen:
                    continue
                seen.add(k)
                won = board.won(s2)
                stuck = not won and not board.moves(s2)
                yield depth, path + [m], s2, stuck
                if not won and not stuck:
                    nxt.append((s2, path + [m]))
        frontier = nxt


def _breadth_first(board, start, limit, max_states, stop_at_win):
    """(the shortest winning move list or None, states seen, stuck states met) from `start`, up to `limit`
    moves or `max_states` states."""
    win, seen, stuck = None, 1, board.moves(start) == []
    for _, path, state, is_stuck in _reached(board, start, limit):
        seen += 1
        stuck += is_stuck
        if board.won(state):
            win = win or path
            if stop_at_win:
                break
        elif seen > max_states:
            break
    return win, seen, stuck


def solve(board, limit=16, max_states=200000):
    """Breadth-first: the shortest winning move list, or None."""
    return _breadth_first(board, board.start(), limit, max_states, True)[0]


def explore(board, max_states=200000, limit=40):
    """Every state reachable from the start: (the shortest winning move list or None, states seen, stuck
    states)."""
    return _breadth_first(board, board.start(), limit, max_states, False)


def count_solutions(board, depth, max_states=200000):
    """How many move sequences of exactly `depth` moves win (screws told apart): how narrow the way is."""
    start = board.start()
    total = 0
    layer = {board.key(start): (start, 1)}
    for d in range(depth):
        nxt = {}
        for state, n in layer.values():
            for m in board.moves(state):
                s2 = board.play(state, m)
                if board.won(s2):
                    if d == depth - 1:
                        total += n
                    continue
                k = board.key(s2)
                if k in nxt:
                    nxt[k] = (nxt[k][0], nxt[k][1] + n)
                else:
                    nxt[k] = (s2, n)
        layer = nxt
        if len(layer) > max_states:
            return None
    return total


# -- the players, as levelcheck defines them (docs/level-tools.md) --
def _holding(board, state, moves):
    return [(k, s) for k, s in moves if board.holds_wood(state, k)]


def _novice_moves(board, state):
    moves = board.moves(state)
    holding = _holding(board, state, moves)
    sensible = [(k, s) for k, s in holding if not board.pins_something(state, s)]
    return sensible or holding or moves


def _greedy_pick(board, state, moves, rng, lookahead):
    """Planks gone after the move (after two with the look-ahead), a move that ends stuck never; a win at once."""
    cands = _holding(board, state, moves) or moves
    best, picks = None, []
    for m in cands:
        s2 = board.play(state, m)
        if board.won(s2):
            return m
        stuck = not board.moves(s2)
        score = -1e9 if stuck else board.gone(s2)
        if lookahead and not stuck:
            nxt = board.moves(s2)
            follow = -1e9
            for m2 in _holding(board, s2, nxt) or nxt:
                s3 = board.play(s2, m2)
                if board.won(s3):
                    return m
                if board.moves(s3):
                    follow = max(follow, board.gone(s3))
            score = -1e9 if follow == -1e9 else follow + board.gone(s2) / 100
        if best is None or score > best:
            best, picks = score, [m]
        elif score == best:
            picks.append(m)
    return rng.choice(picks)


def playout(board, player, seed, cap):
    rng = random.Random(seed)
    state = board.start()
    for n in range(cap):
        if board.won(state):
            return "won", n
        moves = board.moves(state)
        if not moves:
            return "stuck", n
        if player == "random":
            m = rng.choice(moves)
        elif player == "novice":
            m = rng.choice(_novice_moves(board, state))
        else:
            m = _greedy_pick(board, state, moves, rng, player == "lookahead")
        state = board.play(state, m)
    return ("won" if board.won(state) else "cap"), cap


def shares(board, solution_moves, seeds=24, players=("random", "novice", "greedy", "lookahead")):
    cap = 2 * solution_moves + 10
    out = {}
    for p in players:
        n = seeds if p in ("random", "novice") else 8
        res = [playout(board, p, 1000 + i, cap)[0] for i in range(n)]
        out[p] = (sum(r == "won" for r in res) / n, sum(r == "stuck" for r in res) / n)
    return out


def first_move_ruin(board, best=None):
    """The share of the novice's first moves after which the board can no longer be won in `best` moves (with
    no `best`, won at all: what levelcheck measures)."""
    start = board.start()
    moves = _novice_moves(board, start)
    ruined = 0
    for m in moves:
        s2 = board.play(start, m)
        if board.won(s2):
            continue
        sol = solve(_From(board, s2), limit=best or 16)
        if sol is None or (best and len(sol) > best - 1):
            ruined += 1
    return ruined / max(1, len(moves))


class _From:
    """A board whose start is a given state (for searching on from a move)."""

    def __init__(self, board, state):
        self.b, self.s = board, state

    def start(self):
        return self.s

    def __getattr__(self, name):
        return getattr(self.b, name)


def free_counts(board, moves):
    """Free slots before each move of a move list."""
    state = board.start()
    counts = []
    for m in moves:
        counts.append(len(board.free_slots(state)))
        state = board.play(state, m)
    return counts


def shortest_trap(board, limit=6, max_states=50000, natural=True):
    """The shortest move list from the start that ends stuck (no legal move, not won); `natural`: made of
    moves the novice would make (a screw that holds wood into a slot that pins nothing), the mistake a player
    makes, falling back to any moves."""
    found = (natural and traps(board, limit, max_states, _novice_moves, first=True)) or \
        traps(board, limit, max_states, first=True)
    return found[0] if found else None


def traps(board, limit=6, max_states=50000, moves_of=None, first=False):
    """The shortest move lists from the start that end stuck, each stuck state once, up to `limit` moves of
    `moves_of` (any legal move when none); with `first`, only the first found. The search ends with the
    depth at which it has seen more than `max_states` states."""
    found, seen, last = [], 1, 1
    for depth, path, _, stuck in _reached(board, board.start(), limit, moves_of):
        if depth > last and seen > max_states:
            break
        last = depth
        seen += 1
        if stuck:
            found.append(path)
            if first:
                break
    return found
