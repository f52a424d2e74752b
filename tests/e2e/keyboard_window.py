#!/usr/bin/env python3
"""Plays Level_1 to the win with the keyboard alone, in the real window under an X server (run it inside
xvfb-run).

Usage: keyboard_window.py SCREWGAME CONTENT_DIR WORK_DIR

Starts the game with a fresh data folder and sends no mouse event at all. F1 opens the list of keys and Escape
closes it. Then, for every tap of the level's stored solution, Tab moves the focus ring (each place it rings is
traced as a `focus` line) until it rings the screw or slot to tap, and Enter taps it. At the win popup Tab rings
its buttons and N goes on to level 2. Screenshots of the ring on the board and on the popup are left in WORK_DIR.
"""

import json
import math
import os
import shutil
import subprocess
import sys
import time

from play_window import Game, fail, is_event

MAX_TABS = 60


class KeyboardGame(Game):
    def key(self, name):
        """Presses a key and returns where the ring is after it: the last `focus` line once one came (the
        board may move the ring too, so a moment is left for the key's own line), or None."""
        mark = len(self.events())
        subprocess.run(["xdotool", "key", "--window", self.window, name], check=True)
        deadline = time.time() + 2
        while time.time() < deadline:
            if any(line.get("ev") == "focus" for line in self.events()[mark:]):
                time.sleep(0.15)
                return [line for line in self.events()[mark:] if line.get("ev") == "focus"][-1]
            time.sleep(0.03)
        return None

    def ring(self, point, what):
        """Tabs the ring round until it rings the target whose centre is nearest `point`."""
        for _ in range(MAX_TABS):
            line = self.key("Tab")
            if line and line.get("screen"):
                x, y, w, h = line["screen"]
                if math.hypot(x + w / 2 - point[0], y + h / 2 - point[1]) < 12:
                    return
        fail("Tab never rang %s at %s" % (what, point))


def screenshot(window, path):
    """The window's part of the screen."""
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True,
                           check=True).stdout
    g = dict(line.split("=", 1) for line in shell.split())
    xwd = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True).stdout
    crop = "%sx%s+%s+%s" % (g["WIDTH"], g["HEIGHT"], g["X"], g["Y"])
    subprocess.run(["convert", "xwd:-", "-crop", crop, "+repage", path], input=xwd, check=True)


def main():
    binary, content, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    with open(os.path.join(content, "Levels", "Level_1.json")) as f:
        solution = json.load(f)["solution"]

    game = KeyboardGame(binary, os.path.join(work, "data"), os.path.join(work, "trace.jsonl"))
    points = game.wait_for("the points of level 1", is_event("points"))
    game.wait_for("level 1", is_event("level", n=1))
    game.find_window()
    time.sleep(1.0)

    mark = len(game.events())
    game.key("F1")
    game.wait_for("the list of keys", is_event("shortcuts", open=True), 5, mark)
    game.key("Escape")
    game.wait_for("the list of keys closed", is_event("shortcuts", open=False), 5, mark)

    screws = [list(p) for p in points["screws"]]
    slots = points["slots"]
    raised = None
    for step, tap in enumerate(solution):
        if "screw" in tap:
            raised = tap["screw"]
            target, what = screws[raised], "screw %d" % raised
        else:
            target, what = slots[tap["slot"]], "slot %d" % tap["slot"]
        game.ring(target, what)
        if step == 1:
            time.sleep(0.3)
            screenshot(game.window, os.path.join(work, "ring_board.png"))
        game.key("Return")
        time.sleep(0.7)
        if "slot" in tap:
            screws[raised] = list(slots[tap["slot"]])  # the screw sits in its new slot now

    game.wait_for("the win", is_event("win", level=1), 10)
    game.wait_for("the win popup", is_event("active", name="WinPopup", active=True), 15)
    time.sleep(2.0)  # the buttons grow
    line = None
    for _ in range(3):
        line = game.key("Tab") or line
    if not line or not line.get("screen"):
        fail("Tab rang nothing on the win popup")
    time.sleep(0.3)
    screenshot(game.window, os.path.join(work, "ring_popup.png"))
    mark = len(game.events())
    game.key("n")
    game.wait_for("level 2 after N", is_event("level", n=2), 10, mark)
    game.close()
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
