#!/usr/bin/env python3
"""The workshop in the real window with the mouse, under an X server (run it inside xvfb-run).

Usage: workshop_window.py SCREWGAME WORK_DIR

Makes a board with NEW, drags a second plank from the palette onto the board and drops a screw on each of
its holes, asks the solver for a win, plays the board in test play to that win with clicks (the editor comes
back and keeps the win as the board's solution once the checker's replay wins), saves, goes back to the list
and exports it; then starts the game again on the exported folder with --levels and wins it there too.
Screenshots of the editor are left in WORK_DIR.
"""

import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__))))
from play_window import Game, fail, is_event, screenshot  # noqa: E402


def said(game, start, text, seconds=30):
    """The editor's or the workshop's line that contains `text`, from trace line `start` on."""
    return game.wait_for(repr(text), lambda l: l.get("ev") == "log" and text in l.get("text", ""), seconds, start)


def drag(game, a, b):
    subprocess.run(["xdotool", "mousemove", "--window", game.window, str(int(a[0])), str(int(a[1])),
                    "mousedown", "1"], check=True)
    for k in range(1, 13):
        x, y = a[0] + (b[0] - a[0]) * k / 12, a[1] + (b[1] - a[1]) * k / 12
        subprocess.run(["xdotool", "mousemove", "--window", game.window, str(int(x)), str(int(y))], check=True)
        time.sleep(0.03)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)


def play(game, solution, start):
    """Taps the solution's screws and slots where the board's points say they are."""
    points = game.wait_for("the board's points", is_event("points"), 20, start)
    time.sleep(1.0)
    for tap in solution:
        kind, index = ("screws", tap["screw"]) if "screw" in tap else ("slots", tap["slot"])
        game.click(points[kind][index])
        time.sleep(0.9)


def main():
    binary, work = sys.argv[1:3]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    data, boards = os.path.join(work, "data"), os.path.join(work, "boards")
    game = Game(binary, data, os.path.join(work, "trace1.jsonl"), ["--workshop", boards])
    workshop = game.wait_for("the workshop", is_event("active", name="Workshop", active=True))
    game.find_window()
    time.sleep(1.0)
    mark = len(game.events())
    game.click(workshop["buttons"]["ButtonWorkshopNew"])
    editor = game.wait_for("the editor", is_event("active", name="Editor", active=True), 20, mark)
    buttons = editor["buttons"]
    pieces = game.wait_for("the editor's pieces", is_event("editor"), 20, mark)
    said(game, mark, "editor: verdict: Winnable")
    origin, unit = pieces["origin"], pieces["unit"]

    def at(x, y):
        return (origin[0] + x * unit, origin[1] - y * unit)

    # A bar two units long below the starter plank, on a layer of its own, a screw in each hole.
    mark = len(game.events())
    drag(game, buttons["ButtonEditorBar2"], at(0, -1.5))
    said(game, mark, "editor: BAR 2 placed.")
    game.click(buttons["ButtonEditorLayerUp"])
    said(game, mark, "editor: Layer 1.")
    for x in (-1, 1):
        game.click(buttons["ButtonEditorScrew"])
        time.sleep(0.3)
        game.click(at(x, -1.5))
        said(game, len(game.events()) - 5, "editor: SCREW placed.")
        time.sleep(0.3)
    pieces = game.wait_for("two planks on four screws", lambda l: l.get("ev") == "editor" and
                           len(l["planks"]) == 2 and len(l["screws"]) == 4, 20, mark)
    verdict = said(game, mark, "editor: verdict: Winnable")
    print(verdict["text"], flush=True)
    time.sleep(0.5)
    screenshot(os.path.join(work, "editor-verdict.png"))

    mark = len(game.events())
    game.click(buttons["ButtonEditorSolve"])
    said(game, mark, "is the board's solution now")

    # Test play: the solver's win played with clicks; back in the editor, the win is the solution.
    mark = len(game.events())
    game.click(buttons["ButtonEditorSave"])
    said(game, mark, "editor: Saved board 1.")
    with open(os.path.join(boards, "Level_1.json")) as f:
        solution = json.load(f)["solution"]
    game.click(buttons["ButtonEditorPlay"])
    game.wait_for("the test board", is_event("level", test=True), 20, mark)
    play(game, solution, mark)
    game.wait_for("the test win", is_event("win", test=True), 20, mark)
    game.wait_for("the editor again", is_event("active", name="Editor", active=True), 20, mark)
    said(game, mark, "Your win (%d moves) is the board's solution now" % (len(solution) // 2))
    if any(l.get("ev") == "win" and "level" in l for l in game.events()[mark:]):
        fail("test play stored a win of the player's own progress")

    # Back from test play the editor's buttons take clicks once its screen has come in.
    time.sleep(0.8)
    mark = len(game.events())
    game.click(buttons["ButtonEditorSave"])
    said(game, mark, "editor: Saved board 1.")
    game.click(buttons["ButtonEditorBack"])
    workshop = game.wait_for("the list again", is_event("active", name="Workshop", active=True), 20, mark)
    time.sleep(0.8)
    game.click(workshop["buttons"]["ButtonWorkshopExport"])
    exported = said(game, mark, "workshop: Exported to ")["text"].split("Exported to ", 1)[1]
    game.close()

    # A friend plays the exported file with --levels.
    friend = os.path.join(work, "friend")
    os.makedirs(friend)
    shutil.copy(exported, friend)
    with open(os.path.join(friend, "Level_1.json")) as f:
        shared = json.load(f)
    if "clip_win_normal" in shared or len(shared["planks"]) != 2:
        fail("the exported board is not the one made: %s" % sorted(shared))
    other = Game(binary, os.path.join(work, "friend-data"), os.path.join(work, "trace2.jsonl"),
                 ["--levels", friend])
    other.wait_for("the shared board", is_event("level", n=1))
    other.find_window()
    play(other, shared["solution"], 0)
    other.wait_for("the friend's win", is_event("win", level=1), 20)
    other.close()
    print("ok", flush=True)


main()
