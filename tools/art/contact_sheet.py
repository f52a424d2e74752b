#!/usr/bin/env python3
"""Makes one review picture of every generated sprite and look.

Usage: contact_sheet.py CONTENT_DIR OUT_PNG   (or: cmake --build --preset debug --target pw_contact_sheet)
Skeletons are shown posed (every skin with a hat, every screw seated and raised, key frames of the guide, hand
and logo), then every PNG of the content folder, each on a mid-grey tile with its resource path. A mock board
(OUT_PNG with "_board" before the extension) shows planks, holes, slots and screws at the game's 540 x 960.
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import skeleton_preview as sp  # noqa: E402


def _load(content, name):
    with open(os.path.join(content, "Skeletons", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def previews(content):
    out = {}
    character = _load(content, "character")
    for k in range(19):
        hat = {"hair-item": "hair/shop/%d" % k} if k else None
        skin = "skin-%d" % k if k else "skin-none"
        out["character %s" % skin] = sp.framed(sp.draw(character, content, skin, attachments=hat), -1, -0.2, 1, 1.8)
    for anim, t in (("win", 0.25), ("move", 0.15), ("lose", 1.0), ("wave", 0.2)):
        out["character %s %.2f" % (anim, t)] = sp.framed(sp.draw(character, content, "skin-3", anim, t,
                                                                 {"hair-item": "hair/shop/2"}), -1, -0.2, 1, 1.8)
    for i in range(16):
        screw = _load(content, "screw_%d" % i)
        out["screw_%d seated" % i] = sp.framed(sp.draw(screw, content, animation="idle-off"), -0.4, -0.4, 0.4, 0.4)
        out["screw_%d raised" % i] = sp.framed(sp.draw(screw, content, animation="idle-on"), -0.4, -0.4, 0.4, 0.4)
    guide = _load(content, "skill_guide")
    for anim, t in (("click-idle", 0), ("broken", 0.2), ("broken", 0.3)):
        out["guide %s %.1f" % (anim, t)] = sp.framed(sp.draw(guide, content, animation=anim, t=t), -1, -0.7, 1, 1.3)
    hand = _load(content, "hint_hand")
    for anim, t in (("be", 0.5), ("idle", 0.3)):
        out["hand %s %.1f" % (anim, t)] = sp.framed(sp.draw(hand, content, animation=anim, t=t), -0.6, -1, 1, 0.6)
    logo = _load(content, "logo")
    for anim, t in (("Logo_Start", 0.3), ("Logo_Start", 1.2), ("Logo_Idle", 1.5)):
        out["logo %s %.1f" % (anim, t)] = sp.framed(sp.draw(logo, content, animation=anim, t=t), -2.5, -2, 2.5, 3)
    return out


def mock_board(content):
    """Planks with rounded ends in each wood, their shadows, hole rims, slots and screws, on the background."""
    uri = lambda p: sp._data_uri(content, p)  # noqa: E731
    defs = "".join('<pattern id="w%d" width="96" height="96" patternUnits="userSpaceOnUse" '
                   'patternTransform="rotate(%d)"><image href="%s" width="96" height="96"/></pattern>'
                   % (i, a, uri("Board/wood_%d" % i)) for i, a in zip(range(6), (0, 20, -15, 0, 35, -5)))
    parts = ['<image href="%s" width="540" height="960"/>' % uri("Board/background")]
    planks = [(60, 200, 420, 70, 0), (120, 330, 330, 70, 1), (40, 470, 460, 80, 2), (150, 600, 250, 70, 3),
              (80, 720, 380, 70, 4), (200, 820, 260, 60, 5)]
    screws = []
    for i, (x, y, w, h, wood) in enumerate(planks):
        edge = "url(#w%d)" % wood
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="#000" fill-opacity="0.3"/>'
                     % (x + 6, y + 10, w, h, h // 2))
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s" stroke="%s" stroke-width="4"/>'
                     % (x, y, w, h, h // 2, edge, "#2a1a10"))
        for hx in (x + h // 2, x + w - h // 2):
            parts.append('<image href="%s" x="%d" y="%d" width="36" height="36"/>'
                         % (uri("Board/hole_rim"), hx - 18, y + h // 2 - 18))
            screws.append((hx, y + h // 2, i))
    for sx, sy in ((90, 120), (270, 120), (450, 120), (470, 900)):
        parts.append('<image href="%s" x="%d" y="%d" width="52" height="52"/>' % (uri("Board/slot"), sx - 26, sy - 26))
    parts.append('<image href="%s" x="44" y="874" width="52" height="52"/>' % uri("Board/slot_locked"))
    for n, (sx, sy, i) in enumerate(screws):
        look = "Skeletons/screw/head_%d" % (n % 16)
        parts.append('<image href="%s" x="%d" y="%d" width="48" height="48"/>' % (uri(look), sx - 24, sy - 24))
    parts.append('<image href="%s" x="380" y="640" width="56" height="56"/>' % uri("Board/key"))
    parts.append('<image href="%s" x="100" y="380" width="56" height="56"/>' % uri("Board/lock"))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="540" height="960"><defs>%s</defs>%s</svg>\n'
            % (defs, "".join(parts)))


def sheet(tiles, columns=16, cell=104, label_h=14):
    """One SVG grid of (label, png path) tiles; each picture is fitted into its cell on a mid-grey tile."""
    rows = (len(tiles) + columns - 1) // columns
    w, h = columns * cell, rows * (cell + label_h)
    parts = ['<rect width="%d" height="%d" fill="#4a4a4a"/>' % (w, h)]
    for i, (label, png) in enumerate(tiles):
        x, y = i % columns * cell, i // columns * (cell + label_h)
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#6b6b6b"/>' % (x + 2, y + 2, cell - 4, cell - 4))
        parts.append('<image href="%s" x="%d" y="%d" width="%d" height="%d"/>'
                     % (sp.data_uri_of_file(png), x + 4, y + 4, cell - 8, cell - 8))
        parts.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="8.5" fill="#ffffff" '
                     'text-anchor="middle">%s</text>' % (x + cell // 2, y + cell + 10, label[-24:]))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>\n' % (w, h, "".join(parts)))


def main():
    content, out = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        tiles = []
        for i, (label, svg) in enumerate(previews(content).items()):
            svg_path = os.path.join(tmp, "%03d.svg" % i)
            with open(svg_path, "w", encoding="utf-8") as f:
                f.write(svg)
            png = svg_path[:-4] + ".png"
            subprocess.run(["rsvg-convert", "-o", png, svg_path], check=True)
            tiles.append((label, png))
        board_svg = os.path.join(tmp, "board.svg")
        with open(board_svg, "w", encoding="utf-8") as f:
            f.write(mock_board(content))
        subprocess.run(["rsvg-convert", "-o", out[:-4] + "_board.png", board_svg], check=True)

        pngs = []
        for root, _, names in os.walk(content):
            pngs += [os.path.join(root, n) for n in names if n.endswith(".png")]

        def key(p):
            rel = os.path.relpath(p, content)[:-4]
            head, _, tail = rel.rpartition("/")
            stem = tail.rstrip("0123456789")
            return (head, stem, int(tail[len(stem):] or -1))

        tiles += [(os.path.relpath(p, content)[:-4], p) for p in sorted(pngs, key=key)]
        sheet_svg = os.path.join(tmp, "sheet.svg")
        with open(sheet_svg, "w", encoding="utf-8") as f:
            f.write(sheet(tiles))
        subprocess.run(["rsvg-convert", "-o", out, sheet_svg], check=True)


if __name__ == "__main__":
    main()
