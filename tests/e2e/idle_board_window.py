#!/usr/bin/env python3
"""Leaves a board alone in the real window and prints the share of a core the game takes meanwhile, with each
renderer (run it inside xvfb-run).

Usage: idle_board_window.py SCREWGAME WORK_DIR LEVEL

Starts the game on LEVEL with a fresh data folder of a returning player, waits for the board and its HUD, lets it settle (no input
for 3 s), then reads the process's CPU time over 4 s and prints it as a share of one core. The figure is for
people to read: speed depends on the machine, so nothing about it is asserted (bench_window_idle measures it
against its goal). What is asserted is that the board was shown and the game stayed up, logging no error.
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "shots"))
from game_window import GameWindow  # noqa: E402

# A player who has been shown the explained things already: a first-time line and its pointing hand would
# keep moving on the board.
RETURNING_PLAYER = [("ExplainedLookOfferKey", 1), ("ExplainedLockedSlotKey", 1)]
SETTLE_SECONDS = 3
MEASURED_SECONDS = 4


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # After the name: state is field 3; utime and stime are fields 14 and 15.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_share(binary, work, level, renderer):
    game = GameWindow(binary, os.path.join(work, renderer), level, args=["--renderer", renderer],
                      prefs=RETURNING_PLAYER)
    try:
        game.wait_for("level", n=level)
        game.wait_for("ready", name="HudBottom")
        game.open_window()
        time.sleep(SETTLE_SECONDS)
        before = cpu_seconds(game.process.pid)
        time.sleep(MEASURED_SECONDS)
        share = (cpu_seconds(game.process.pid) - before) / MEASURED_SECONDS
        game.shot(os.path.join(work, "idle_%s.png" % renderer))
        if game.process.poll() is not None:
            raise RuntimeError("the game exited (%d) while idle" % game.process.returncode)
        errors = [e for e in game.events() if e.get("ev") == "log" and e.get("level") == "error"]
        if errors:
            raise RuntimeError("the idle board logged an error: %s" % errors[0].get("text"))
        return share
    finally:
        game.close()


def main():
    binary, work, level = sys.argv[1], sys.argv[2], int(sys.argv[3])
    os.makedirs(work, exist_ok=True)
    try:
        for renderer in ("opengl", "software"):
            share = idle_share(binary, work, level, renderer)
            print("idle board (Level_%d, %s renderer): %.3f of a core" % (level, renderer, share), flush=True)
    except RuntimeError as error:
        print("FAIL: %s" % error, flush=True)
        sys.exit(1)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
