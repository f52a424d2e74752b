#!/usr/bin/env python3
"""Takes the README's two screenshots from the real window (run it inside xvfb-run), so they stay true:
a board in mid-game with a screw raised (what it alone holds outlined, where it may go glowing) and the win
popup.

    xvfb-run -a -s "-screen 0 1080x1920x24" tools/shots/readme_shots.py build/release/bin/screwgame docs/shots
"""
import json
import os
import sys
import tempfile
import time

from game_window import GameWindow

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def solution(level):
    with open(os.path.join(ROOT, "content", "Levels", f"Level_{level}.json")) as f:
        return json.load(f)["solution"]


def play(game, taps):
    """Clicks the taps in order; a screw that has moved is clicked at the slot it went to."""
    points = game.points()
    at, raised = {}, None
    for tap in taps:
        if "screw" in tap:
            raised = tap["screw"]
            point = points["slots"][at[raised]] if raised in at else points["screws"][raised]
        else:
            point = points["slots"][tap["slot"]]
            at[raised] = tap["slot"]
        game.click(point)
        time.sleep(0.8)


def main():
    binary, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="pinwood-shots-")

    board = GameWindow(binary, os.path.join(work, "board"), 10)
    board.wait_for("level", n=10)
    board.open_window()
    time.sleep(1.5)
    taps = solution(10)
    play(board, taps[:7])  # three moves, then the fourth screw raised
    time.sleep(0.6)
    board.shot(os.path.join(out, "board.png"))
    board.close()

    win = GameWindow(binary, os.path.join(work, "win"), 2)
    win.wait_for("level", n=2)
    win.open_window()
    time.sleep(1.5)
    play(win, solution(2))
    win.wait_for("active", seconds=20, name="WinPopup", active=True)
    time.sleep(1.6)  # the buttons grow, the confetti flies
    win.shot(os.path.join(out, "win.png"))
    win.close()
    print("wrote", os.path.join(out, "board.png"), os.path.join(out, "win.png"))


if __name__ == "__main__":
    main()
