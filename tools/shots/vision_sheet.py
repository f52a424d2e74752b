#!/usr/bin/env python3
"""The colour review sheet: sample levels from the real window (run it inside xvfb-run), each in normal vision
and as deuteranopia, protanopia and tritanopia see it (the `vision` tool, the simulation levelcheck measures
planks with), then in grey (the lightness levelcheck measures: touching planks must differ in it), side by side,
one level a row.

    xvfb-run -a -s "-screen 0 1080x1920x24" tools/shots/vision_sheet.py build/release/bin build/release/vision_sheet.png
"""
import os
import subprocess
import sys
import tempfile
import time

from game_window import GameWindow

LEVELS = [3, 10, 24, 50, 60, 80]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
VISIONS = ["deuteranopia", "protanopia", "tritanopia", "grey"]


def main():
    bin_dir, out = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="pinwood-vision-")
    tiles = []
    for n in LEVELS:
        game = GameWindow(os.path.join(bin_dir, "screwgame"), os.path.join(work, str(n)), n)
        game.wait_for("level", n=n)
        game.open_window()
        time.sleep(2.5)
        # Escape declines a gift offer once it may be declined, and does nothing on a plain board.
        subprocess.run(["xdotool", "key", "--window", game.window, "Escape"], check=True)
        time.sleep(1.5)
        shot = os.path.join(work, f"level_{n}.png")
        game.shot(shot)
        game.close()
        subprocess.run([os.path.join(bin_dir, "vision"), shot, shot[:-4]], check=True)
        tiles += [("%d normal" % n, shot)] + [("%d %s" % (n, v), shot[:-4] + "_" + v + ".png") for v in VISIONS]
    args = ["montage"]
    for label, path in tiles:
        args += ["-label", "Level " + label, path]
    args += ["-tile", "5x", "-geometry", "270x480+6+6", "-font", FONT, "-pointsize", "18", "-background", "#3a2a1e",
             "-fill", "#ffffff", out]
    subprocess.run(args, check=True)
    print("wrote", out)


if __name__ == "__main__":
    main()
