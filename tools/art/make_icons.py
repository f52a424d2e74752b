#!/usr/bin/env python3
"""Draws the level-list icons "IconLevels/1".."IconLevels/80" from the levels' own layouts.

Usage: make_icons.py LEVELS_DIR OUT_DIR WORK_DIR
A level whose file content/Levels/Level_N.json exists is drawn as a small board: its planks (outline and
colour), slots and screws. A level without a file, or one whose layout cannot be read, gets a neutral numbered
icon (and a warning naming the file and what was wrong), so the list always has a picture.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_art import rasterise, write_if_changed  # noqa: E402
from svg import WOODS, doc, linear, text  # noqa: E402

LEVELS = 80
SIZE = 160
FRAME = ('<rect x="4" y="4" width="152" height="152" rx="22" fill="url(#b)" stroke="#3b2414" stroke-width="4"/>',
         linear("b", "#6e4a30", "#4a2f1c"))


def _first(obj, *names):
    for n in names:
        if isinstance(obj, dict) and n in obj:
            return obj[n]
    return None


def _point(p):
    if isinstance(p, dict):
        return float(p["x"]), float(p["y"])
    return float(p[0]), float(p[1])


def _points(obj):
    return [_point(p) for p in obj] if isinstance(obj, list) else []


def _position(obj):
    p = _first(obj, "position", "pos", "at")
    if p is not None:
        return _point(p)
    return float(obj["x"]), float(obj["y"])


def _colour(plank, index):
    c = _first(plank, "colour", "color")
    if isinstance(c, int):
        return WOODS[c % len(WOODS)][1]
    if isinstance(c, str) and c.startswith("#") and len(c) in (7, 9):
        return c[:7]  # the renderer tints the grain with the plank's own colour
    return WOODS[0][1]  # the level format's default: a light wood


def layout_icon(level):
    """Planks as polygons, slots as rings, screws as dots, fitted into the frame (y up in the level)."""
    planks = _first(level, "planks", "woods", "Woods") or []
    slots = _first(level, "slots", "nodes", "Nodes") or []
    screws = _first(level, "screws", "Screws") or []
    shapes = []
    planks = sorted(planks, key=lambda p: p.get("layer", 0) if isinstance(p, dict) else 0)  # back to front
    for i, p in enumerate(planks):
        pts = _points(_first(p, "outline", "points", "polygon") or [])
        off = _first(p, "position", "pos")
        ox, oy = _point(off) if off is not None else (0.0, 0.0)
        if len(pts) >= 3:
            shapes.append(([(x + ox, y + oy) for x, y in pts], _colour(p, i)))
    slot_pts = [_position(s) for s in slots]
    screw_pts = []
    for s in screws:
        at = _first(s, "slot", "node")
        if isinstance(at, int) and 0 <= at < len(slot_pts):
            screw_pts.append(slot_pts[at])
        elif isinstance(s, dict) and ("x" in s or "position" in s):
            screw_pts.append(_position(s))
    every = [q for pts, _ in shapes for q in pts] + slot_pts
    if not every:
        raise ValueError("no planks or slots with coordinates")
    x0, x1 = min(x for x, _ in every), max(x for x, _ in every)
    y0, y1 = min(y for _, y in every), max(y for _, y in every)
    scale = 124.0 / max(x1 - x0, y1 - y0, 1e-3)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2

    def m(x, y):
        return 80 + (x - cx) * scale, 80 - (y - cy) * scale

    body = [FRAME[0]]
    for pts, c in shapes:
        body.append('<polygon points="%s" fill="%s" stroke="#000000" stroke-opacity="0.45" stroke-width="2" '
                    'stroke-linejoin="round"/>' % (" ".join("%.1f,%.1f" % m(x, y) for x, y in pts), c))
    r = max(2.5, min(7.0, 0.18 * scale))
    for x, y in slot_pts:
        body.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#2b1a0e" stroke="#e0c070" stroke-width="1.5"/>'
                    % (*m(x, y), r))
    for x, y in screw_pts:
        body.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#d8dbe0" stroke="#55585e" stroke-width="1.5"/>'
                    % (*m(x, y), r))
    for k in list(_first(level, "keys") or []) + ([level["item"]] if level.get("item") else []):
        x, y = m(*_position(k))
        body.append('<circle cx="%.1f" cy="%.1f" r="5" fill="#f2c84b" stroke="#8a5d12" stroke-width="1.5"/>' % (x, y))
    return doc(SIZE, SIZE, "".join(body), FRAME[1])


def numbered_icon(n):
    body = FRAME[0] + "".join('<rect x="%d" y="%d" width="96" height="22" rx="11" fill="%s" stroke="#3b2414" '
                              'stroke-opacity="0.5" stroke-width="2" transform="rotate(%d 80 80)"/>'
                              % (32, y, WOODS[(n + k) % len(WOODS)][1], a)
                              for k, (y, a) in enumerate(((40, -12), (98, 10))))
    return doc(SIZE, SIZE, body + text(80, 94, 44, str(n), "#fff8ea", "#3b2414", 6), FRAME[1])


def icon_for(levels_dir, n):
    path = os.path.join(levels_dir, "Level_%d.json" % n)
    if not os.path.exists(path):
        return numbered_icon(n)
    try:
        with open(path, encoding="utf-8") as f:
            return layout_icon(json.load(f))
    except (OSError, ValueError, KeyError, TypeError, IndexError) as e:
        print("make_icons: warning: %s: cannot draw its layout (%s); using a numbered icon" % (path, e),
              file=sys.stderr)
        return numbered_icon(n)


def main():
    levels_dir, out_dir, work_dir = sys.argv[1:4]
    jobs = []
    for n in range(1, LEVELS + 1):
        svg_path = os.path.join(work_dir, "svg", "IconLevels", "%d.svg" % n)
        png_path = os.path.join(out_dir, "IconLevels", "%d.png" % n)
        os.makedirs(os.path.dirname(png_path), exist_ok=True)
        if write_if_changed(svg_path, icon_for(levels_dir, n)) or not os.path.exists(png_path):
            jobs.append((svg_path, png_path))
    rasterise(jobs)


if __name__ == "__main__":
    main()
