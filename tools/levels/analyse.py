"""Prints what the quick model (board_model.py) says of a level built with shapes.py: the shortest win, the
free slots before each of its moves, the players' shares, the shortest trap and how many of the novice's
first moves ruin the shortest win. For designing; `levelcheck` judges."""
import board_model as bm


def analyse(b, limit=14, seeds=24, quiet=False):
    saved = b.moves, b.trap_moves
    b.moves, b.trap_moves = [], []
    d = b.build()
    b.moves, b.trap_moves = saved
    board = bm.Board(d)
    start = board.start()
    moving = [i for i, ps in enumerate(start[1]) if ps is None or ps[1] != (0.0, 0.0, 0.0)]
    sol = bm.solve(board, limit=limit, max_states=150000)
    out = {"data": d, "board": board, "unsteady": moving, "solution": sol}
    if sol:
        out["free"] = bm.free_counts(board, sol)
        out["shares"] = bm.shares(board, len(sol), seeds=seeds)
        out["trap"] = bm.shortest_trap(board, limit=6)
        out["ruin"] = bm.first_move_ruin(board, len(sol))
        out["once"] = sorted(k for k, _ in sol) == list(range(len(d["screws"])))
        out["parks"] = len(sol) - len({k for k, _ in sol})
        hidden = {s for s in range(len(board.slots)) if board.blocked(start, s)}
        out["hidden_used"] = sorted({s for _, s in sol} & hidden)
    if not quiet:
        report(b.number, out)
    return out


def places(out, moves):
    d = out["data"]
    slots = [(s["x"], s["y"]) for s in d["slots"]]
    where = [s["slot"] for s in d["screws"]]
    res = []
    for k, s in moves:
        res.append((slots[where[k]], slots[s]))
        where[k] = s
    return res


def falls(out, moves):
    """Per move, the letters (as `sketch` draws them) of the planks gone after it, '-' for none."""
    board = out["board"]
    state = board.start()
    steps = []
    for m in moves:
        after = board.play(state, m)
        gone = [chr(ord("A") + i) for i, (a, b) in enumerate(zip(state[1], after[1])) if a is not None and b is None]
        steps.append("".join(gone) or "-")
        state = after
    return steps


def report(n, out):
    d = out["data"]
    print(f"Level {n}: {len(d['planks'])} planks, {len(d['screws'])} screws, {len(d['slots'])} slots"
          + (f", UNSTEADY {out['unsteady']}" if out["unsteady"] else ""))
    if not out["solution"]:
        print("  no win found")
        return
    sh = out["shares"]
    print(f"  win {len(out['solution'])} moves, free {out['free']}, parks {out['parks']}, once {out['once']}, "
          f"hidden used {out['hidden_used']}, ruin {out['ruin']:.2f}")
    print("  " + ", ".join(f"{p} {w:.0%}/{s:.0%}" for p, (w, s) in sh.items()))
    print(f"  solution {places(out, out['solution'])}")
    print("  falls " + " ".join(falls(out, out["solution"])))
    if out["trap"]:
        print(f"  trap {places(out, out['trap'])}")
    else:
        print("  no trap within 6 moves")


def sketch(out, state=None):
    """The board as text: planks as letters (the highest layer on top), '@' a screw, 'o' a free slot, 'x' a
    blocked empty slot, 'K' a key."""
    board = out["board"]
    state = state or board.start()
    rows = []
    free = set(board.free_slots(state))
    marks = {}
    for s, (x, y) in enumerate(board.slots):
        marks[(round(x * 10), round(y * 5))] = "@" if s in state[0] else "o" if s in free else "x"
    for k in board.keys:
        marks[(round(k["x"] * 10), round(k["y"] * 5))] = "K"
    order = sorted(range(len(board.planks)), key=lambda i: board.planks[i]["layer"])
    outlines = {i: board.outline(i, state[1][i]) for i in order if state[1][i] is not None}
    for gy in range(18, -19, -1):
        line = ""
        for gx in range(-25, 26):
            p = (gx / 10, gy / 5)
            ch = marks.get((gx, gy))
            if ch is None:
                ch = "."
                for i in order:
                    if i in outlines and bm._inside(outlines[i], p):
                        ch = chr(ord("A") + i)
            line += ch
        rows.append(line)
    print("\n".join(rows))
