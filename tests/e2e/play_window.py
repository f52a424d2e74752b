#!/usr/bin/env python3
"""Plays Level_1 in the real window with real mouse clicks, under an X server (run it inside xvfb-run).

Usage: play_window.py SCREWGAME CONTENT_DIR WORK_DIR

Starts the game with a fresh data folder, follows the pointing hand of the first level's automatic hint to
the screws and slots it shows, waits for the win popup, takes a screenshot and checks it is not
blank, presses next, sees Level_2 load, breaks a screw with the skill after its video, closes the game and starts it again to see it resume at level 2.
There it opens the level list from the HUD, pages down and up with the keyboard, plays level 1 again from
its cell, then opens the list once more and unlocks level 3 with a video, which plays it.
"""

import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "shots"))
from game_window import TracedGame  # noqa: E402


def fail(text):
    print("FAIL: " + text, flush=True)
    sys.exit(1)


class Game(TracedGame):
    def __init__(self, binary, data_dir, trace, args=()):
        super().__init__(binary, ["--data-dir", data_dir] + list(args), trace)

    def wait_for(self, what, test, seconds=20, start=0):
        """The first line from index `start` on that passes `test`."""
        deadline = time.time() + seconds
        seen = start
        while time.time() < deadline:
            if self.process.poll() is not None:
                fail("the game exited (%d) while waiting for %s" % (self.process.returncode, what))
            lines = self.events()
            for line in lines[seen:]:
                if test(line):
                    return line
            seen = len(lines)
            time.sleep(0.05)
        fail("no %s within %d s" % (what, seconds))

    def find_window(self):
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Pinwood$"],
                             capture_output=True, text=True, timeout=20).stdout.split()
        if not out:
            fail("no window named Pinwood")
        self.window = out[0]

    def click(self, point):
        x, y = int(point[0]), int(point[1])
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y)], check=True)
        time.sleep(0.05)
        subprocess.run(["xdotool", "click", "1"], check=True)

    def key(self, name):
        subprocess.run(["xdotool", "key", "--window", self.window, name], check=True)

    def close(self):
        # The desktop closes a window with a quit request; SIGTERM arrives as the same request.
        self.process.terminate()
        try:
            code = self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("the game did not quit when asked")
        if code != 0:
            fail("the game exited with %d on quit" % code)


def is_event(kind, **fields):
    return lambda line: line.get("ev") == kind and all(line.get(k) == v for k, v in fields.items())


def is_reward(kind, name):
    """The trace line of a reward moment (its own field is named kind too)."""
    return lambda line: line.get("ev") == "reward" and line.get("kind") == kind and line.get("name") == name


def screenshot(path):
    xwd = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True).stdout
    subprocess.run(["convert", "xwd:-", path], input=xwd, check=True)
    colours = subprocess.run(["identify", "-format", "%k", path], capture_output=True, text=True,
                             check=True).stdout.strip()
    return int(colours)


def main():
    binary, content, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    data = os.path.join(work, "data")
    with open(os.path.join(content, "Levels", "Level_1.json")) as f:
        solution = json.load(f)["solution"]

    game = Game(binary, data, os.path.join(work, "trace1.jsonl"))
    game.wait_for("the points of level 1", is_event("points"))
    game.wait_for("level 1", is_event("level", n=1))
    game.find_window()
    # A new player is shown every move by the pointing hand, unasked; following it wins.
    for step in range(len(solution)):
        marker = game.wait_for("hint marker %d" % step, is_event("hint", marker=step), 10)
        if step == 0:
            time.sleep(0.3)
            screenshot(os.path.join(work, "hint_hand.png"))
        game.click(marker["screen"])
        time.sleep(0.6)
    game.wait_for("the win", is_event("win", level=1), 10)
    popup = game.wait_for("the win popup", is_event("active", name="WinPopup", active=True), 15)
    time.sleep(1.5)  # the buttons grow
    colours = screenshot(os.path.join(work, "win_popup.png"))
    print("win popup screenshot: %d colours" % colours, flush=True)
    if colours < 64:
        fail("the win popup screenshot looks blank (%d colours)" % colours)
    mark = len(game.events())
    game.click(popup["buttons"]["ButtonNext"])
    game.wait_for("level 2 after next", is_event("level", n=2), 10)
    points = game.wait_for("the points of level 2", is_event("points"), 10, mark)
    hud = game.wait_for("the HUD back after the win", is_event("active", name="HudTop", active=True), 10)
    bottom = game.wait_for("the bottom HUD", is_event("active", name="HudBottom", active=True), 10, mark)
    # The breaking skill: its video arms the guide, a tap on a screw knocks it out.
    game.wait_for("a video loaded", lambda line: line.get("text") == "OnRewardedAdLoaded", 20)
    game.wait_for("the fade over", is_event("active", name="FadeScreen", active=False), 10, mark)
    mark = len(game.events())
    game.click(bottom["buttons"]["ButtonSkill"])
    game.wait_for("the skill armed after its video", is_event("skill", step="armed"), 20, mark)
    time.sleep(0.3)
    screenshot(os.path.join(work, "skill_armed.png"))
    game.click(points["screws"][0])
    game.wait_for("the screw broken", is_event("skill", step="hit", screw=0), 10, mark)
    game.wait_for("the guide closed", is_event("skill", step="closed"), 10, mark)
    game.close()

    again = Game(binary, data, os.path.join(work, "trace2.jsonl"))
    line = again.wait_for("the first level load after a restart", is_event("level"))
    if line["n"] != 2:
        fail("restarted at level %d, not 2" % line["n"])
    again.find_window()
    time.sleep(0.5)
    # The window is the same size as before, so the HUD's buttons are where the first run saw them.
    again.click(hud["buttons"]["ButtonLevelList"])
    rows = again.wait_for("the level list", is_event("list_rows"), 10)
    if rows["rows"][0] != 0 or "LevelCell_1" not in rows["cells"]:
        fail("the list did not open at its top: %s" % rows["rows"])
    mark = len(again.events())
    again.key("Page_Down")
    paged = again.wait_for("the list a page down", is_event("list_rows"), 10, mark)
    if paged["rows"][0] <= rows["rows"][0]:
        fail("page down did not move the list: %s" % paged["rows"])
    mark = len(again.events())
    again.key("Page_Up")
    back = again.wait_for("the list a page up", is_event("list_rows"), 10, mark)
    again.click(back["cells"]["LevelCell_1"])
    again.wait_for("level 1 from its cell", is_event("level", n=1), 10)
    # Level 3 lies beyond the level reached: its cell asks a video, whose reward plays it.
    again.wait_for("a video loaded", lambda line: line.get("text") == "OnRewardedAdLoaded", 10)
    mark = len(again.events())
    again.click(hud["buttons"]["ButtonLevelList"])
    rows = again.wait_for("the level list again", is_event("list_rows"), 10, mark)
    again.click(rows["cells"]["LevelCell_3"])
    again.wait_for("the video's reward", is_event("ad", step="rewarded"), 20, mark)
    again.wait_for("level 3 after its video", is_event("level", n=3), 10, mark)
    again.wait_for("the unlock's reward moment", is_reward("level", "LEVEL 3 UNLOCKED"), 10,
                   mark)
    again.close()
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
