"""Board pictures: background, plank textures and their rims and shadows, slots, keys, locks, the item,
particles. Returns {resource path: svg text}."""

import math
import random

from looks import soft_shadow
from svg import GRAINS, WOODS, doc, linear, radial, shade, star_points, template, wood_grain


def background(name, top, bottom, seam):
    seams = "".join('<rect x="%d" y="0" width="3" height="960" fill="%s" fill-opacity="0.35"/>' % (x, seam)
                    for x in range(90, 540, 90))
    rng = random.Random(name)
    for x in range(0, 540, 90):  # a few grain streaks per board
        for _ in range(4):
            y = rng.uniform(0, 960)
            seams += ('<rect x="%.0f" y="%.0f" width="2" height="%.0f" rx="1" fill="%s" fill-opacity="0.18"/>'
                      % (x + rng.uniform(10, 80), y, rng.uniform(60, 200), seam))
    return template("board/background.svg", width=540, height=960, top=top, bottom=bottom, seams=seams)


def hole_rim():
    """Drawn over every hole of a plank: a bevelled dark hole (diameter 0.36 units at 64 px)."""
    return doc(64, 64, '<circle cx="32" cy="32" r="30" fill="none" stroke="#ffffff" stroke-opacity="0.35" '
                       'stroke-width="4"/><circle cx="32" cy="32" r="22" fill="url(#h)"/>'
                       '<circle cx="32" cy="32" r="22" fill="none" stroke="#000000" stroke-opacity="0.5" '
                       'stroke-width="3"/>', radial("h", "#2a170b", "#4a2c17", cx="45%", cy="40%"))


def slot_ring():
    """A slot on the board: a brass-rimmed socket a screw can be driven into."""
    return doc(128, 128, '<circle cx="64" cy="66" r="44" fill="#000000" fill-opacity="0.25"/>'
                         '<circle cx="64" cy="64" r="42" fill="url(#r)"/>'
                         '<circle cx="64" cy="64" r="28" fill="#2b1a0e"/>'
                         '<circle cx="64" cy="64" r="28" fill="none" stroke="#000000" stroke-opacity="0.4" '
                         'stroke-width="4"/>', radial("r", "#f0d48a", "#a47a34", cx="40%", cy="35%"))


def slot_cover():
    """Drawn over the wood that covers a free slot: a dashed ring, dark under light, readable on any colour."""
    return doc(128, 128, '<circle cx="64" cy="64" r="40" fill="none" stroke="#2b1a0e" '
                         'stroke-opacity="0.7" stroke-width="11"/>'
                         '<circle cx="64" cy="64" r="40" fill="none" stroke="#fff6dc" stroke-width="5" '
                         'stroke-dasharray="14 8"/>')


def slot_locked():
    """An extra slot behind a video: a wooden plug with a play badge."""
    return doc(128, 128, '<circle cx="64" cy="64" r="42" fill="url(#r)" stroke="#6e4220" stroke-width="4"/>'
                         '<circle cx="64" cy="64" r="24" fill="#e8493f" stroke="#ffffff" stroke-width="4"/>'
                         '<polygon points="57,52 57,76 77,64" fill="#ffffff"/>',
               radial("r", "#d8a566", "#9a6230", cx="40%", cy="35%"))


def key():
    return doc(128, 128, '<g stroke="#8a5d12" stroke-width="4" fill="url(#k)">'
                         '<circle cx="36" cy="64" r="24"/><rect x="56" y="56" width="62" height="16" rx="4"/>'
                         '<rect x="94" y="70" width="10" height="20"/><rect x="76" y="70" width="10" height="14"/></g>'
                         '<circle cx="36" cy="64" r="10" fill="#5e3b22"/>',
               linear("k", "#ffe08a", "#d9a632"))


def lock():
    return doc(128, 128, '<path d="M38 60 V42 A26 26 0 0 1 90 42 V60" fill="none" stroke="#9aa0a8" stroke-width="12"/>'
                         '<rect x="24" y="56" width="80" height="62" rx="12" fill="url(#l)" stroke="#8a5d12" '
                         'stroke-width="4"/><circle cx="64" cy="82" r="9" fill="#5e3b22"/>'
                         '<rect x="60" y="84" width="8" height="20" rx="3" fill="#5e3b22"/>',
               linear("l", "#ffd466", "#d08f24"))


def item():
    """The collectible: a gem on a small ribbon."""
    return doc(128, 128, '<circle cx="64" cy="64" r="56" fill="url(#g)"/>'
                         '<polygon points="64,20 100,52 64,108 28,52" fill="#4fc3e8" stroke="#1f6f8f" stroke-width="4"/>'
                         '<polygon points="64,20 78,52 64,108 50,52" fill="#b8ecfa" fill-opacity="0.8"/>'
                         '<polygon points="28,52 100,52 64,20" fill="#ffffff" fill-opacity="0.3"/>',
               radial("g", "#fff6c8", "#ffd36a", inner_opacity=0.8, outer_opacity=0.0))


def rope(strands=3, height=48, lay=48, slant=40):
    """A three-strand rope seen from the side, in grey to be tinted: slanted strands of twisted fibres, light
    and dark in turn, each rounded between dark grooves, and a dark outline that reads on any board. It
    repeats along its length (the renderer draws one copy every `strands * lay / height` widths), so every
    strand that crosses an edge is drawn again on the other side."""
    width = strands * lay
    rng = random.Random("rope")
    fibres = [[(rng.uniform(0.15, 0.85), rng.uniform(0.6, 1.4), rng.uniform(0.2, 0.45)) for _ in range(6)]
              for _ in range(strands)]
    # Across a strand, square to its edges: the distance between them and the unit step from one to the other.
    across = lay * height / math.hypot(height, slant)
    step = (height / math.hypot(height, slant), slant / math.hypot(height, slant))
    parts, defs = [], ['<clipPath id="c"><rect width="%d" height="%d"/></clipPath>' % (width, height)]
    for k in range(-2, strands + 2):  # copies past both edges, so the clipped picture tiles
        x0, tone = k * lay, [1.0, 0.9, 0.95][k % strands]
        x1, y1 = x0 + step[0] * across, height + step[1] * across
        # Light all across but for a narrow dark groove at each edge, so the rope stands out from the board.
        stops = "".join('<stop offset="%g" stop-color="%s"/>' % (at, shade("#ffffff", value * tone))
                        for at, value in ((0, 0.25), (0.1, 0.95), (0.5, 1.0), (0.9, 0.93), (1, 0.25)))
        defs.append('<linearGradient id="s%d" gradientUnits="userSpaceOnUse" x1="%g" y1="%d" x2="%.2f" y2="%.2f">'
                    '%s</linearGradient>' % (k + 2, x0, height, x1, y1, stops))
        band = "%g,%d %g,%d %g,0 %g,0" % (x0, height, x0 + lay, height, x0 + lay + slant, x0 + slant)
        parts.append('<polygon points="%s" fill="url(#s%d)"/>' % (band, k + 2))
        for t, w, o in fibres[k % strands]:  # fibres run a little steeper than the strand
            x = x0 + t * lay
            parts.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="0" stroke="#3a3a3a" stroke-width="%.1f" '
                         'stroke-opacity="%.2f" stroke-linecap="round"/>' % (x - 5, height, x + slant + 5, w, o))
    parts.append('<rect width="%d" height="%d" fill="url(#round)"/>' % (width, height))
    defs.append('<linearGradient id="round" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="#ffffff" stop-opacity="0.3"/>'
                '<stop offset="0.3" stop-color="#ffffff" stop-opacity="0"/>'
                '<stop offset="0.6" stop-color="#000000" stop-opacity="0"/>'
                '<stop offset="1" stop-color="#000000" stop-opacity="0.45"/></linearGradient>')
    outline = "".join('<rect y="%d" width="%d" height="4" fill="#141414"/>' % (y, width) for y in (0, height - 4))
    body = '<g clip-path="url(#c)">%s</g>%s' % ("".join(parts), outline)
    return doc(width, height, body, "".join(defs))


def wire(height=16, length=32):
    """A thin cord for drawn curves, in grey to be tinted: dark edges, a bright line along the top, the same
    all along so it repeats without a seam."""
    body = ('<rect width="%d" height="%d" fill="url(#w)"/>' % (length, height) +
            "".join('<rect y="%d" width="%d" height="2" fill="#1e1e1e"/>' % (y, length) for y in (0, height - 2)))
    defs = ('<linearGradient id="w" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9a9a9a"/>'
            '<stop offset="0.3" stop-color="#ffffff"/><stop offset="0.55" stop-color="#d0d0d0"/>'
            '<stop offset="1" stop-color="#6a6a6a"/></linearGradient>')
    return doc(length, height, body, defs)


def hint_marker():
    return doc(128, 128, '<circle cx="64" cy="64" r="50" fill="none" stroke="#fff3b0" stroke-width="10" '
                         'stroke-dasharray="18 10"/><circle cx="64" cy="64" r="16" fill="#fff3b0"/>')


def particles():
    out = {"Particles/spark": doc(64, 64, '<polygon points="%s" fill="url(#s)"/>' % star_points(32, 32, 30, 7, 4),
                                  radial("s", "#ffffff", "#ffd36a")),
           "Particles/glow": doc(64, 64, '<circle cx="32" cy="32" r="32" fill="url(#g)"/>',
                                 radial("g", "#ffffff", "#ffffff", inner_opacity=1, outer_opacity=0)),
           "Particles/dust": doc(32, 32, '<circle cx="16" cy="16" r="14" fill="#e9d2ad" fill-opacity="0.8"/>')}
    for i, (_, base, grain, _) in enumerate(WOODS):
        out["Particles/chip_%d" % i] = doc(64, 64, '<polygon points="6,40 26,10 58,20 44,54" fill="%s" stroke="%s" '
                                                   'stroke-width="3"/><path d="M18 34 L48 24" stroke="%s" '
                                                   'stroke-width="2"/>' % (base, grain, grain))
    for i, c in enumerate(["#e85d5d", "#f2c84b", "#5dbf6a", "#4f8fe0", "#9a66d6", "#f08fb8"]):
        shape = ['<rect x="16" y="8" width="32" height="48" rx="4" fill="%s"/>',
                 '<circle cx="32" cy="32" r="22" fill="%s"/>',
                 '<polygon points="32,6 58,56 6,56" fill="%s"/>'][i % 3] % c
        out["Particles/confetti_%d" % i] = doc(64, 64, shape)
    return out


def all_board():
    out = {
        "Board/background": background("game", "#a8815e", "#7c5a3f", "#5a3c24"),
        "Board/hole_rim": hole_rim(),
        "Board/plank_shadow": soft_shadow(64, 0.55),
        "Board/slot": slot_ring(),
        "Board/slot_ring": slot_ring(),
        "Board/slot_locked": slot_locked(),
        "Board/slot_cover": slot_cover(),
        "Board/key": key(),
        "Board/lock": lock(),
        "Board/item": item(),
        "Board/hint_marker": hint_marker(),
        "Board/rope": rope(),
        "Board/wire": wire(),
    }
    for i, pattern in enumerate(GRAINS):
        out["Board/wood_%d" % i] = wood_grain(256, "#ffffff", "#6e6e6e", pattern, "grain-" + pattern)
    out.update(particles())
    return out
