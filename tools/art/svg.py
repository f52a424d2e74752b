"""SVG building blocks shared by the art generators: documents, colours, templates and the wood grain."""

import math
import os
import random
import string

CONTENT_SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
FONT = "DejaVu Sans"


def doc(width, height, body, defs="", view=None):
    view = view or "0 0 %g %g" % (width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">\n<defs>%s</defs>\n%s\n'
            "</svg>\n" % (width, height, view, defs, body))


def template(name, **values):
    """An authored SVG under content/art/ with $placeholders filled in."""
    with open(os.path.join(CONTENT_SRC, "art", name), encoding="utf-8") as f:
        return string.Template(f.read()).substitute(values)


def shade(hex_colour, factor):
    """Darkens (factor < 1) or lightens (factor > 1, towards white) a #rrggbb colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (c * factor for c in (r, g, b))
    else:
        t = min(1.0, factor - 1.0)
        r, g, b = (c + (255 - c) * t for c in (r, g, b))
    return "#%02x%02x%02x" % tuple(int(max(0, min(255, round(c)))) for c in (r, g, b))


def radial(gid, inner, outer, cx="50%", cy="50%", r="50%", inner_opacity=1.0, outer_opacity=1.0):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s"><stop offset="0" stop-color="%s" stop-opacity="%g"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%g"/></radialGradient>'
            % (gid, cx, cy, r, inner, inner_opacity, outer, outer_opacity))


def linear(gid, top, bottom, x2="0", y2="1"):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, x2, y2, top, bottom))


def text(x, y, size, content, fill="#ffffff", stroke=None, stroke_width=0, anchor="middle", weight="bold"):
    st = ' stroke="%s" stroke-width="%g" paint-order="stroke" stroke-linejoin="round"' % (stroke, stroke_width) \
        if stroke else ""
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" text-anchor="%s" fill="%s"%s>'
            "%s</text>" % (x, y, FONT, size, weight, anchor, fill, st, content))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append("%.2f,%.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


# Wood species of the planks. They differ in value (light to dark) and in grain pattern, not in hue alone,
# so pieces stay apart for colour-blind players and in grey scale.
# The grain of each plank layer (Board/wood_0..7): white with grey lines, tinted by the plank's colour, so the
# pattern tells layers apart where colour alone would not.
GRAINS = ["fine", "wavy", "stripes", "knots", "dots", "cross", "bold", "diagonal"]

WOODS = [
    # name, base colour, grain colour, pattern
    ("birch", "#f0dcae", "#c9a66e", "fine"),
    ("oak", "#d29a56", "#9a6530", "wavy"),
    ("cherry", "#a9553a", "#6e2d1c", "stripes"),
    ("walnut", "#5e3b22", "#2e1a0d", "knots"),
    ("teal", "#3f8a86", "#2a5c59", "dots"),
    ("ash", "#c8c2b4", "#8c8576", "cross"),
]


def wood_grain(size, base, grain, pattern, seed):
    """A tileable square of wood: every line and knot that crosses an edge is drawn again on the other side."""
    rng = random.Random(seed)
    parts = ['<rect width="%d" height="%d" fill="%s"/>' % (size, size, base)]
    lines = {"fine": 22, "wavy": 12, "stripes": 6, "knots": 10, "dots": 8, "cross": 10, "bold": 4,
             "diagonal": 0}[pattern]
    amp = {"fine": 1.5, "wavy": 9.0, "stripes": 0.0, "knots": 4.0, "dots": 2.0, "cross": 1.0, "bold": 3.0,
           "diagonal": 0.0}[pattern]
    for i in range(lines):
        y0 = (i + rng.uniform(-0.2, 0.2)) * size / lines
        periods = rng.choice([1, 2])
        phase = rng.uniform(0, 2 * math.pi)
        width = {"stripes": size / lines * 0.45, "bold": size / lines * 0.14}.get(pattern, rng.uniform(0.8, 2.2))
        opacity = rng.uniform(0.35, 0.7) if pattern != "stripes" else 0.35
        for dy in (-size, 0, size):
            pts = []
            for k in range(0, 33):
                x = size * k / 32
                y = y0 + dy + amp * math.sin(2 * math.pi * periods * k / 32 + phase)
                pts.append("%.1f,%.1f" % (x, y))
            parts.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-opacity="%.2f" '
                         'stroke-linecap="round"/>' % (" ".join(pts), grain, width, opacity))
    if pattern == "knots":
        for _ in range(3):
            cx, cy = rng.uniform(0, size), rng.uniform(0, size)
            for dx in (-size, 0, size):
                for dy in (-size, 0, size):
                    for ring in range(3):
                        parts.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" '
                                     'stroke-width="1.6" stroke-opacity="0.6"/>'
                                     % (cx + dx, cy + dy, 9 + 6 * ring, 4 + 3 * ring, grain))
                    parts.append('<ellipse cx="%.1f" cy="%.1f" rx="6" ry="3" fill="%s"/>' % (cx + dx, cy + dy, grain))
    if pattern == "dots":
        step = size / 8
        for i in range(8):
            for j in range(8):
                parts.append('<circle cx="%.1f" cy="%.1f" r="3" fill="%s" fill-opacity="0.55"/>'
                             % ((i + 0.5 + 0.5 * (j % 2)) * step % size, (j + 0.5) * step, grain))
    if pattern == "cross":
        step = size / 8
        for i in range(8):
            x = (i + 0.5) * step
            parts.append('<line x1="%.1f" y1="0" x2="%.1f" y2="%d" stroke="%s" stroke-width="1.2" '
                         'stroke-opacity="0.45"/>' % (x, x, size, grain))
    if pattern == "diagonal":
        step = size / 6
        for i in range(-6, 6):
            x = i * step
            parts.append('<line x1="%.1f" y1="0" x2="%.1f" y2="%d" stroke="%s" stroke-width="3" '
                         'stroke-opacity="0.5"/>' % (x, x + size, size, grain))
    return doc(size, size, "\n".join(parts))
