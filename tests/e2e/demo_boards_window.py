#!/usr/bin/env python3
"""Plays the demonstration boards in the real window with real mouse clicks (run it inside xvfb-run).

Usage: demo_boards_window.py SCREWGAME DEMO_LEVELS_DIR WORK_DIR [GAME OPTION...]

Starts the game on the folder of demonstration boards with a fresh data folder and plays them in turn, each
won by its solution and left by the win popup's next button:
- board 1: the locked screw refuses a tap (its lock shakes); a plank swings onto the key, the lock breaks ("sfx_unlock") and
  fades from the screen; the screw then moves;
- board 2: untouched, the patrolling piece knocks the hanging post ("sfx_wood", the only thing that can hit
  it) and the post is seen swinging;
- board 3: the rope is drawn across the board and the spinner is seen turning; at the win the rope leaves
  with the board, so the popup's title stands on the bare backdrop;
- board 4: the shelf tipped the right way rolls the round "Player" piece onto the item, which is collected
  (an `item` line naming the piece) and bursts;
- next after board 4, the folder's last, opens the level list, which shows the four boards only.
Screenshots of each are kept in WORK_DIR to look at.
"""

import json
import os
import shutil
import subprocess
import sys
import time

from play_window import Game, fail, is_event


class Picture:
    """One screenshot of the window, in the window's pixels as the trace gives them: kept as a PNG, its pixels
    at hand."""

    def __init__(self, window, path):
        xwd = subprocess.run(["xwd", "-id", window, "-silent"], capture_output=True, check=True).stdout
        self.rgb = subprocess.run(["convert", "xwd:-", "-write", path, "-depth", "8", "rgb:-"], input=xwd,
                                  capture_output=True, check=True).stdout
        self.width = int.from_bytes(xwd[16:20], "big")  # the dump's header: its pixmap width

    def pixel(self, x, y):
        at = 3 * (int(y) * self.width + int(x))
        return self.rgb[at : at + 3]

    def height(self):
        return len(self.rgb) // (3 * self.width)


def difference(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


def differ(a, b):
    return difference(a, b) > 40


def colour(text):
    return bytes.fromhex(text.lstrip("#"))


def widest_run_of(picture, tint, rows):
    """The most pixels of one of `rows` near `tint`: a line of that colour across the picture shows as many."""
    return max(sum(difference(picture.pixel(x, y), tint) < 40 for x in range(picture.width)) for y in rows)


def changed(before, after, centre, half):
    """The share of the pixels of the square around `centre` that changed between two pictures."""
    cx, cy = int(centre[0]), int(centre[1])
    square = [(x, y) for x in range(cx - half, cx + half, 2) for y in range(cy - half, cy + half, 2)]
    return sum(differ(before.pixel(x, y), after.pixel(x, y)) for x, y in square) / len(square)


class BoardView:
    """Screen points of a board's own coordinates, from where its slots were traced."""

    def __init__(self, board, points):
        slots, traced = board["slots"], points["slots"]
        i, j = 0, next(k for k, s in enumerate(slots) if s["x"] != slots[0]["x"] and s["y"] != slots[0]["y"])
        self.sx = (traced[j][0] - traced[i][0]) / (slots[j]["x"] - slots[i]["x"])
        self.sy = (traced[j][1] - traced[i][1]) / (slots[j]["y"] - slots[i]["y"])
        self.origin = (traced[i][0] - self.sx * slots[i]["x"], traced[i][1] - self.sy * slots[i]["y"])

    def screen(self, x, y):
        return (self.origin[0] + self.sx * x, self.origin[1] + self.sy * y)


class Demo:
    def __init__(self, binary, levels, work, options):
        self.levels = levels
        self.work = work
        self.game = Game(binary, os.path.join(work, "data"), os.path.join(work, "trace.jsonl"),
                         ["--levels", levels] + options)
        self.mark = 0

    def open(self, n):
        """Waits for board `n` (loaded since the mark) and its points; the board's file and its screen
        mapping."""
        game = self.game
        game.wait_for("board %d" % n, is_event("level", n=n), 15, self.mark)
        points = game.wait_for("the points of board %d" % n, is_event("points"), 10, self.mark)
        game.wait_for("the HUD of board %d" % n, is_event("ready", name="HudBottom"), 10, self.mark)
        if n > 1:  # came through the fade of the next button
            game.wait_for("the fade over", is_event("active", name="FadeScreen", active=False), 10, self.mark)
        with open(os.path.join(self.levels, "Level_%d.json" % n)) as f:
            board = json.load(f)
        self.points = points
        return board, BoardView(board, points)

    def tap(self, kind, index):
        self.game.click(self.points[kind + "s"][index])
        time.sleep(0.5)

    def play(self, taps):
        for tap in taps:
            kind = "screw" if "screw" in tap else "slot"
            self.tap(kind, tap[kind])

    def win_and_next(self, n, look=None):
        """Waits for the win of board `n` and presses the popup's next button; `look` first sees a shot of the
        popup grown in."""
        game = self.game
        game.wait_for("the win of board %d" % n, is_event("win", level=n), 15, self.mark)
        popup = game.wait_for("the win popup", is_event("active", name="WinPopup", active=True), 15, self.mark)
        time.sleep(1.5)  # the buttons grow
        won = self.shot("board%d_won" % n)
        if look:
            look(won)
        self.mark = len(game.events())
        game.click(popup["buttons"]["ButtonNext"])

    def shot(self, name):
        return Picture(self.game.window, os.path.join(self.work, name + ".png"))


def key_opens_the_lock(demo):
    board, _ = demo.open(1)
    game = demo.game
    game.find_window()
    time.sleep(0.7)  # after the first board's automatic hint, which would put an earlier move back
    (key,) = board["keys"]
    locked = key["screw"]
    lock_at = demo.points["screws"][locked]
    closed = demo.shot("board1_locked")
    free = next(i for i, s in enumerate(board["slots"]) if i not in [w["slot"] for w in board["screws"]])
    demo.tap("screw", locked)
    game.wait_for("the locked screw's refusal", is_event("locked", screw=locked), 5, demo.mark)
    demo.tap("slot", free)
    if any(line.get("ev") == "seat" for line in game.events()[demo.mark:]):
        fail("the locked screw moved before its key was hit")

    taps = board["solution"]
    first = [i for i, tap in enumerate(taps) if tap.get("screw") == locked][0]
    demo.play(taps[:first])
    game.wait_for("the lock broken by the plank on its key", is_event("sound", name="sfx_unlock"), 10, demo.mark)
    time.sleep(1.3)  # the lock's fade
    opened = demo.shot("board1_open")
    share = changed(closed, opened, lock_at, 40)
    print("board 1: %.0f%% of the lock's square changed when it opened" % (100 * share), flush=True)
    if share < 0.1:
        fail("the lock over screw %d still shows after it opened (%.2f changed)" % (locked, share))
    demo.play(taps[first:])
    game.wait_for("the opened screw moved", is_event("seat", screw=locked), 10, demo.mark)
    demo.win_and_next(1)


def patroller_knocks_the_post(demo):
    board, view = demo.open(2)
    (mover,) = board["movers"]
    post = max(board["planks"], key=lambda p: max(y for _, y in p["outline"]) - min(y for _, y in p["outline"]))
    xs, ys = [x for x, _ in post["outline"]], [y for _, y in post["outline"]]
    foot = view.screen(sum(xs) / len(xs), min(ys) + 0.3)
    still = demo.shot("board2_start")
    demo.game.wait_for("the patroller's knock on the post", is_event("sound", name="sfx_wood"),
                       3 + mover["delayStart"] + 2 * 3.6 / mover["speed"], demo.mark)
    time.sleep(0.3)
    knocked = demo.shot("board2_knocked")
    share = changed(still, knocked, foot, 30)
    print("board 2: %.0f%% of the post's foot changed after the knock" % (100 * share), flush=True)
    if share < 0.1:
        fail("the post's foot did not move after the knock (%.2f changed)" % share)
    demo.play(board["solution"])
    demo.win_and_next(2)


def rope_and_spinner(demo):
    board, view = demo.open(3)
    # The third board is a gift level: its popup covers the board until declined, which it may be from 3 s.
    gift = demo.game.wait_for("the gift popup", is_event("active", name="GifPopup", active=True), 10, demo.mark)
    time.sleep(3.2)
    demo.game.click(gift["buttons"]["ButtonGifLoseIt"])
    demo.game.wait_for("the gift declined", is_event("active", name="GifPopup", active=False), 10, demo.mark)
    time.sleep(0.3)
    first = demo.shot("board3_rope")
    time.sleep(0.5)
    later = demo.shot("board3_spun")
    (rope,) = board["ropes"]
    (spinner,) = board["spinners"]
    # Across the rope's width against the bare board just below it, along its middle half: a point is drawn
    # where the rope's breadth stands out on the whole (a twisted rope has stripes as dark as the board).
    (x0, y), (x1, _) = rope["from"], rope["to"]
    half = int(abs(rope.get("width", 0.14) / 2 * view.sy))
    steps = [view.screen(x0 + (x1 - x0) * (0.25 + 0.5 * k / 40), y) for k in range(41)]
    below = abs(0.4 * view.sy)
    drawn = sum(sum(difference(first.pixel(sx, sy + d), first.pixel(sx, sy + below + d))
                    for d in range(-half, half + 1)) > 20 * (2 * half + 1) for sx, sy in steps)
    print("board 3: the rope differs from the board at %d of %d points" % (drawn, len(steps)), flush=True)
    if drawn < 0.8 * len(steps):
        fail("the rope is not drawn (%d of %d points differ from the board)" % (drawn, len(steps)))
    share = changed(first, later, view.screen(spinner["x"], spinner["y"]), int(0.6 * abs(view.sx)))
    print("board 3: %.0f%% of the spinner's square changed in 0.5 s" % (100 * share), flush=True)
    if share < 0.05:
        fail("the spinner did not turn (%.2f changed)" % share)
    # The popup's title comes over the rope's part of the board: at the win the rope fades with the board.
    tint = colour(rope.get("color", "#f0cc8c"))
    upper = range(0, first.height() // 2)
    played = widest_run_of(first, tint, upper)
    print("board 3: %d pixels of the rope's colour in one row in play" % played, flush=True)

    def rope_gone(won):
        left = widest_run_of(won, tint, upper)
        print("board 3: %d pixels of the rope's colour in one row under the win popup" % left, flush=True)
        if left > 0.25 * played:
            fail("the rope is still drawn across the win popup (%d pixels in a row, %d in play)" % (left, played))

    demo.play(board["solution"])
    demo.win_and_next(3, rope_gone)


def ball_takes_the_item(demo):
    board, view = demo.open(4)
    ball = next(i for i, p in enumerate(board["planks"]) if p.get("tag") == "Player")
    item = board["item"]
    before = demo.shot("board4_start")
    demo.play(board["solution"][:2])
    demo.game.wait_for("the item taken by the ball", is_event("item", plank=ball), 10, demo.mark)
    time.sleep(0.2)
    burst = demo.shot("board4_item")
    share = changed(before, burst, view.screen(item["x"], item["y"]), 30)
    print("board 4: %.0f%% of the item's square changed as the ball took it" % (100 * share), flush=True)
    if share < 0.05:
        fail("nothing showed at the item when the ball took it (%.2f changed)" % share)
    demo.play(board["solution"][2:])
    demo.win_and_next(4)


def last_board_leads_to_the_list(demo):
    """Next after the folder's last board opens the list of the folder's boards, not a missing level 5."""
    game = demo.game
    game.wait_for("the list after the last board", is_event("screen", name="SelectLevel"), 15, demo.mark)
    rows = game.wait_for("the list's cells", is_event("list_rows"), 10, demo.mark)
    time.sleep(0.8)  # the fade away
    demo.shot("list_after_board4")
    if sorted(rows["cells"]) != ["LevelCell_1", "LevelCell_2", "LevelCell_3", "LevelCell_4"]:
        fail("the list shows other cells than the folder's boards: %s" % sorted(rows["cells"]))
    missing = [line for line in game.events()[demo.mark:] if line.get("ev") == "level" or
               line.get("ev") == "log" and line.get("level") == "error"]
    if missing:
        fail("next after the last board loaded a level or logged an error: %s" % missing[:2])


def main():
    binary, levels, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    demo = Demo(binary, levels, work, sys.argv[4:])
    key_opens_the_lock(demo)
    patroller_knocks_the_post(demo)
    rope_and_spinner(demo)
    ball_takes_the_item(demo)
    last_board_leads_to_the_list(demo)
    demo.game.close()
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
