"""What the quick model (board_model.py) says of a level, for designing before `levelcheck` judges it in the
real physics: a row of figures (`report`), a picture of the board at the start and after each move
(`picture`), and `Model`, the model of one level as an object, for the level scripts.

    tools/levels/levels_01_40.py --sketch N...   (the figures of levels of a design file)
    tools/levels/levels_01_40.py --png FILE [--moves] N...   (their pictures)
"""
import math

import board_model as bm
import shapes


class Model:
    """One level's board in the quick model; its states are board_model's."""

    def __init__(self, level):
        self.level = level
        self.board = bm.Board(level)
        self.start = self.board.start()

    def play(self, state, move):
        return self.board.play(state, move)

    def search(self, limit=200000):
        """Breadth-first over states: (shortest winning move list or None, states seen, stuck states seen)."""
        return bm.explore(self.board, max_states=limit)

    def traps(self, depth=6, sure=True):
        """Shortest move lists from the start that end stuck (each stuck state once), up to `depth` moves. The
        model rests a plank still where it hangs, so each trap it finds is sure: none is left unsure."""
        return bm.traps(self.board, depth) if sure else []

    def shares(self, kind, n=40, seed=1):
        """The player's (won, stuck) shares over n playouts of at most 40 moves."""
        results = [bm.playout(self.board, kind, seed * 1000 + i, 40)[0] for i in range(n)]
        return results.count("won") / n, results.count("stuck") / n

    def first_move_ruin(self):
        """The share of the novice's first moves after which no win is left."""
        return bm.first_move_ruin(self.board)

    def free_counts(self, path):
        """Free slots before each move of path."""
        return bm.free_counts(self.board, path)


def report(level):
    m = Model(level)
    win, states, stuck = m.search()
    traps = m.traps(6)
    out = {"states": states, "stuck_states": stuck, "win": len(win) if win else None,
           "free0": len(m.board.free_slots(m.start))}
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
    board = model.board
    order = sorted(range(len(level["planks"])), key=lambda i: level["planks"][i]["layer"])
    for i in order:
        ps = state[1][i]
        if ps is None:
            continue
        outline = board.outline(i, ps)
        pts = " ".join(f"{X(x):.1f},{Y(y):.1f}" for x, y in outline)
        colour = level["planks"][i].get("color", "#c8894f")
        out.append(f'<polygon points="{pts}" fill="{colour}" opacity="0.85" stroke="#000" stroke-width="1.5"/>')
        for hx, hy in board.holes(i, ps):
            out.append(f'<circle cx="{X(hx):.1f}" cy="{Y(hy):.1f}" r="{0.15 * px:.1f}" fill="none" stroke="#000" stroke-width="2"/>')
        cx, cy = bm.centroid(outline)
        out.append(f'<text x="{X(cx):.0f}" y="{Y(cy):.0f}" font-size="14" fill="#000">{i}/{level["planks"][i]["layer"]}</text>')
    for i, (x, y) in enumerate(board.slots):
        colour = "#f33" if i in board.locked_slots else "#fff"
        out.append(f'<circle cx="{X(x):.1f}" cy="{Y(y):.1f}" r="{0.3 * s * px:.1f}" fill="none" stroke="{colour}" stroke-width="2" stroke-dasharray="4,3"/>')
        out.append(f'<text x="{X(x) + 12:.0f}" y="{Y(y) - 12:.0f}" font-size="13" fill="#ff0">{i}</text>')
    for k, slot in enumerate(state[0]):
        x, y = board.slots[slot]
        colour = "#e22" if board.locked(state, k) else "#ccc"
        out.append(f'<circle cx="{X(x):.1f}" cy="{Y(y):.1f}" r="{0.2 * s * px:.1f}" fill="{colour}" stroke="#000"/>')
    for k, key in enumerate(board.keys):
        if k in state[2]:
            continue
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
