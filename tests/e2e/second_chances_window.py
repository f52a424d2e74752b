#!/usr/bin/env python3
"""Undo and revive in the real window with real mouse clicks and the simulated videos (run it inside xvfb-run).

Usage: second_chances_window.py SCREWGAME CONTENT_DIR WORK_DIR

Starts at level 9 with a fresh data folder, makes a move and takes it back with the undo button after its
video, then plays the level into its trap, waits for the revive popup, watches the revive video and sees one
screw taken out, with a screenshot of the popup and of the video checked not to be blank.
"""

import json
import os
import shutil
import sqlite3
import sys
import time

from play_window import Game, fail, is_event, is_reward, screenshot

# A level with a designed trap and no walkthrough of its own; its file's "trap" taps leave every slot full or
# covered by a hanging plank.
LEVEL = 9


def start_at(data, level):
    os.makedirs(data)
    # The game's own store: a table of keys and values, the current level as an integer.
    with sqlite3.connect(os.path.join(data, "prefs.db")) as store:
        store.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
        store.execute("INSERT INTO prefs VALUES ('CurrentLevelKey', ?)", (level,))


class Board:
    """Clicks screws and slots where they are now: a screw that moved is clicked at its slot."""

    def __init__(self, game, points):
        self.game = game
        self.points = points
        self.at = {}

    def tap(self, kind, index):
        if kind == "screw":
            point = self.points["slots"][self.at[index]] if index in self.at else self.points["screws"][index]
            self.raised = index
        else:
            point = self.points["slots"][index]
            self.at[self.raised] = index
        self.game.click(point)
        time.sleep(0.6)


def main():
    binary, content, work = sys.argv[1:4]
    with open(os.path.join(content, "Levels", "Level_%d.json" % LEVEL)) as f:
        trap = [next(iter(tap.items())) for tap in json.load(f)["trap"]]
    shutil.rmtree(work, ignore_errors=True)
    data = os.path.join(work, "data")
    start_at(data, LEVEL)

    game = Game(binary, data, os.path.join(work, "trace.jsonl"))
    points = game.wait_for("the points of level %d" % LEVEL, is_event("points"))
    hud = game.wait_for("the HUD", is_event("ready", name="HudBottom"))["buttons"]
    game.find_window()
    time.sleep(2.5)  # the video networks start and load

    # One move, taken back after the undo video.
    board = Board(game, points)
    (_, screw), (_, slot) = trap[0], trap[1]
    board.tap("screw", screw)
    board.tap("slot", slot)
    game.wait_for("the move", is_event("seat", screw=screw, slot=slot), 5)
    game.click(hud["ButtonUndo"])
    game.wait_for("the undo video", is_event("ad", step="shown"), 10)
    time.sleep(1.5)
    colours = screenshot(os.path.join(work, "video.png"))
    print("video screenshot: %d colours" % colours, flush=True)
    if colours < 64:
        fail("the video screenshot looks blank (%d colours)" % colours)
    game.wait_for("the undo", is_event("undo", outcome="done"), 15)
    board.at.clear()

    # Into the trap; the next tap on a screw starts the watch that finds the board stuck.
    for kind, index in trap:
        board.tap(kind, index)
    time.sleep(2.5)
    board.tap("screw", 0)
    game.wait_for("the warning", is_event("active", name="Warning", active=True), 10)
    popup = game.wait_for("the revive popup", is_event("ready", name="RevivePopup"), 10)
    time.sleep(0.5)
    colours = screenshot(os.path.join(work, "revive_popup.png"))
    print("revive popup screenshot: %d colours" % colours, flush=True)
    if colours < 64:
        fail("the revive popup screenshot looks blank (%d colours)" % colours)
    game.click(popup["buttons"]["ButtonRevive"])
    game.wait_for("the revive", is_event("revive", outcome="revived"), 15)
    removed = game.wait_for("the screw taken out", is_event("revive", outcome="removed"), 5)
    if removed["screw"] < 0:
        fail("the revive took no screw out")
    game.wait_for("the revive's reward moment", is_reward("revive", "ONE SCREW OUT"), 5)
    if any(line.get("ev") == "lose" for line in game.events()):
        fail("the level was given up")
    game.close()
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
