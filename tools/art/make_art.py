#!/usr/bin/env python3
"""Generates the game's pictures and skeletons.

Usage: make_art.py OUT_DIR WORK_DIR
Writes every SVG to WORK_DIR/svg/<path>.svg, rasterises it with rsvg-convert to OUT_DIR/<path>.png (only when
the SVG changed or the PNG is missing), and writes the skeletons to OUT_DIR/Skeletons/<name>.json.
"""

import concurrent.futures
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board_art  # noqa: E402
import desktop_icon  # noqa: E402
import looks  # noqa: E402
import skeletons  # noqa: E402
import ui_art  # noqa: E402


def pictures():
    out = {}
    out.update(board_art.all_board())
    out.update(ui_art.all_ui())
    out.update(ui_art.logo_images())
    out.update(ui_art.guide_images())
    out.update(desktop_icon.desktop_images())
    out["Skeletons/screw/thread"] = looks.screw_thread()
    out["Skeletons/screw/shadow"] = looks.soft_shadow()
    out["Skeletons/screw/glow"] = looks.glow()
    out["Skeletons/character/head"] = looks.head()
    for i in range(len(looks.SCREWS)):
        head = looks.screw_head(i)
        out["Skeletons/screw/head_%d" % i] = head
        out["Shops/Screws/%d" % i] = looks.shop_card(looks.embed(head, 36, 36, 120, 120))
    for i in range(len(looks.SKINS)):
        body = looks.body(i)
        out["Skeletons/character/body_%d" % i] = body
        glove = looks.SKINS[i][2]
        gloves = "".join('<circle cx="%d" cy="150" r="16" fill="%s" stroke="#5e3b22" stroke-width="3"/>' % (x, glove)
                         for x in (44, 148))
        out["Shops/Skins/%d" % i] = looks.shop_card(looks.embed(body, 46, 86, 100, 100) + gloves +
                                                    looks.embed(looks.head(), 56, 14, 80, 80))
    out["Shops/Hats/0"] = looks.shop_card(looks.embed(looks.no_hat(), 36, 36, 120, 120))
    for h in range(1, len(looks.HATS) + 1):
        hat = looks.hat(h)
        out["Skeletons/character/hat_%d" % h] = hat
        out["Shops/Hats/%d" % h] = looks.shop_card(looks.embed(hat, 36, 30, 120, 120))
    return out


def rasterise(jobs):
    def one(job):
        svg, png = job
        subprocess.run(["rsvg-convert", "-o", png + ".tmp", svg], check=True)
        os.replace(png + ".tmp", png)

    workers = max(1, min(len(os.sched_getaffinity(0)), 6))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        list(pool.map(one, jobs))


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def main():
    out_dir, work_dir = sys.argv[1], sys.argv[2]
    jobs = []
    for path, svg in sorted(pictures().items()):
        svg_path = os.path.join(work_dir, "svg", path + ".svg")
        png_path = os.path.join(out_dir, path + ".png")
        os.makedirs(os.path.dirname(png_path), exist_ok=True)
        if write_if_changed(svg_path, svg) or not os.path.exists(png_path):
            jobs.append((svg_path, png_path))
    rasterise(jobs)
    for path, data in skeletons.all_skeletons().items():
        write_if_changed(os.path.join(out_dir, path + ".json"), json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
