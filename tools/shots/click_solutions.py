"""Clicks every level's stored solution in the real window, one move every 3.5 s (a screw click, the slot
click 0.3 s later), and prints for each level whether the game traced its win. Run under an X server:

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 tools/shots/click_solutions.py build/release/bin/screwgame
        [--pace 3.5] [--levels DIR] [N...]

Outside ctest: it takes real time (about 80 levels x their moves x the pace).
"""
import argparse
import json
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_window import GameWindow  # noqa: E402

SLOT_AFTER = 0.3
SHOTS = os.environ.get("CLICK_SHOTS")  # a folder for a picture of each level not won


def decline_gift(game, level):
    """The gift offer opens at the start of 3, 8, 13, ...: turned down once its "no" shows (a moment after
    the popup), so the board takes the clicks."""
    if level % 5 != 3:
        return
    popup = game.wait_for("ready", name="GifPopup")
    time.sleep(1.5)
    game.click(popup["buttons"]["ButtonGifLoseIt"])
    time.sleep(1.0)


def play(binary, content, level, pace, args):
    with open(os.path.join(content, "Level_%d.json" % level)) as f:
        data = json.load(f)
    work = tempfile.mkdtemp(prefix="click_%d_" % level)
    game = GameWindow(binary, work, level, args=args)
    try:
        game.open_window()
        slot_points = game.points()["slots"]
        where = [s["slot"] for s in data["screws"]]  # the slot each screw sits in as the moves go
        time.sleep(1.0)  # the level's opening
        decline_gift(game, level)
        taps = data["solution"]
        for k in range(0, len(taps) - 1, 2):
            screw, slot = taps[k]["screw"], taps[k + 1]["slot"]
            game.click(slot_points[where[screw]])
            time.sleep(SLOT_AFTER)
            game.click(slot_points[slot])
            where[screw] = slot
            time.sleep(pace - SLOT_AFTER)
        game.wait_for("win", seconds=10)
        return "won"
    except RuntimeError as e:
        if SHOTS:
            game.shot(os.path.join(SHOTS, "Level_%d.png" % level))
        return "not won: %s" % e
    finally:
        game.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("levels", nargs="*", type=int)
    parser.add_argument("--pace", type=float, default=3.5)
    parser.add_argument("--levels-dir", default=None)
    a = parser.parse_args()
    content = a.levels_dir or os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(a.binary))),
                                           "content", "Levels")
    args = ["--levels", a.levels_dir] if a.levels_dir else []
    won = 0
    numbers = a.levels or range(1, 81)
    for n in numbers:
        result = play(a.binary, content, n, a.pace, args)
        won += result == "won"
        print("Level_%d: %s" % (n, result), flush=True)
    print("%d of %d won" % (won, len(numbers)))
    return 0 if won == len(numbers) else 1


if __name__ == "__main__":
    sys.exit(main())
