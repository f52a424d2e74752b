"""The cosmetic looks: 16 screw heads, 19 outfits (hand skins) and 26 hats, drawn as SVG."""

import math

from svg import doc, linear, radial, shade, star_points

# ScrewType 0..15: rim/face colour and the drive pattern cut into the head.
SCREWS = [
    ("#c9ccd1", "cross"), ("#e0b54a", "slot"), ("#c9794a", "hex"), ("#3b3d44", "torx"),
    ("#d2414b", "heart"), ("#3f7fd9", "square"), ("#4faa5b", "triangle"), ("#8a5cc9", "flower"),
    ("#f2efe6", "dots"), ("#f08a2c", "bolt"), ("#f08fb8", "star"), ("#a8743f", "cross"),
    ("#5fc9c0", "stripes"), ("#a9e3f5", "snow"), ("#e8eaee", "spiral"), ("#b8902a", "gem"),
]


def _drive(kind, c, dark):
    """The recess of the head, centred at (64, 64) in a 128 box."""
    s = 'fill="%s"' % dark
    if kind == "cross":
        return ('<rect x="56" y="34" width="16" height="60" rx="4" %s/><rect x="34" y="56" width="60" height="16" '
                'rx="4" %s/>' % (s, s))
    if kind == "slot":
        return '<rect x="30" y="56" width="68" height="16" rx="5" %s transform="rotate(-30 64 64)"/>' % s
    if kind == "hex":
        pts = " ".join("%.1f,%.1f" % (64 + 22 * math.cos(math.radians(60 * i)), 64 + 22 * math.sin(math.radians(60 * i)))
                       for i in range(6))
        return '<polygon points="%s" %s/>' % (pts, s)
    if kind == "torx":
        return '<polygon points="%s" %s stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (
            star_points(64, 64, 24, 13, 6), s, dark)
    if kind == "heart":
        return ('<path d="M64 88 C34 68 38 42 54 42 C60 42 64 48 64 52 C64 48 68 42 74 42 C90 42 94 68 64 88Z" %s/>'
                % s)
    if kind == "square":
        return '<rect x="45" y="45" width="38" height="38" rx="4" %s transform="rotate(45 64 64)"/>' % s
    if kind == "triangle":
        return '<polygon points="64,38 88,80 40,80" %s stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (
            s, dark)
    if kind == "flower":
        petals = "".join('<circle cx="%.1f" cy="%.1f" r="10" %s/>' % (
            64 + 16 * math.cos(math.radians(72 * i - 90)), 64 + 16 * math.sin(math.radians(72 * i - 90)), s)
            for i in range(5))
        return petals + '<circle cx="64" cy="64" r="9" fill="%s"/>' % shade(c, 1.4)
    if kind == "dots":
        return "".join('<circle cx="%d" cy="%d" r="8" %s/>' % (x, y, s)
                       for x, y in ((64, 64), (44, 44), (84, 44), (44, 84), (84, 84)))
    if kind == "bolt":
        return '<polygon points="70,32 44,70 62,70 56,96 84,56 66,56" %s/>' % s
    if kind == "star":
        return '<polygon points="%s" %s/>' % (star_points(64, 66, 28, 12), s)
    if kind == "stripes":
        return "".join('<rect x="%d" y="34" width="8" height="60" rx="3" fill="%s"/>' % (x, col) for x, col in
                       ((38, "#e85d5d"), (50, "#f2c84b"), (62, "#5dbf6a"), (74, "#4f8fe0"), (86, "#9a66d6")))
    if kind == "snow":
        return "".join('<rect x="61" y="34" width="6" height="60" rx="3" %s transform="rotate(%d 64 64)"/>' % (s, a)
                       for a in (0, 60, 120))
    if kind == "spiral":
        pts = " ".join("%.1f,%.1f" % (64 + (3 + t * 1.1) * math.cos(t * 0.35), 64 + (3 + t * 1.1) * math.sin(t * 0.35))
                       for t in range(0, 24))
        return '<polyline points="%s" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (pts, dark)
    if kind == "gem":
        return ('<polygon points="64,36 88,56 64,92 40,56" fill="#3fd0e0" stroke="%s" stroke-width="4"/>'
                '<polygon points="64,36 74,56 64,92 54,56" fill="#9cf2fa" fill-opacity="0.7"/>' % dark)
    raise ValueError(kind)


def screw_head(i):
    c, kind = SCREWS[i]
    defs = radial("face", shade(c, 1.35), c, cx="38%", cy="32%", r="70%") + \
        radial("rim", shade(c, 0.95), shade(c, 0.55), r="50%")
    body = ('<circle cx="64" cy="64" r="60" fill="url(#rim)"/>'
            '<circle cx="64" cy="64" r="50" fill="url(#face)" stroke="%s" stroke-width="3"/>'
            '<path d="M30 46 A38 38 0 0 1 64 26" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="6" '
            'stroke-linecap="round"/>%s' % (shade(c, 0.6), _drive(kind, c, shade(c, 0.35))))
    return doc(128, 128, body, defs)


def screw_thread():
    body = ['<rect x="24" y="0" width="16" height="128" rx="6" fill="#8d9096"/>']
    for y in range(6, 128, 14):
        body.append('<path d="M22 %d L42 %d" stroke="#5c5f66" stroke-width="4" stroke-linecap="round"/>' % (y, y + 6))
    body.append('<polygon points="24,118 40,118 32,128" fill="#8d9096"/>')
    return doc(64, 128, "".join(body))


def soft_shadow(size=64, opacity=0.45):
    return doc(size, size, '<circle cx="%g" cy="%g" r="%g" fill="url(#s)"/>' % (size / 2, size / 2, size / 2),
               radial("s", "#000000", "#000000", inner_opacity=opacity, outer_opacity=0.0))


def glow():
    return doc(128, 128, '<circle cx="64" cy="64" r="64" fill="url(#g)"/>',
               radial("g", "#fff6c8", "#ffd36a", inner_opacity=0.9, outer_opacity=0.0))


# SkinType 0..18: shirt colour, pattern and glove colour. 0 ("skin-none") is the plain starting outfit.
SKINS = [
    ("#6aa0d8", "plain", "#ffffff"), ("#e0564f", "stripes", "#ffffff"), ("#4caf6e", "dots", "#ffe08a"),
    ("#f2b632", "plain", "#7a4a20"), ("#8a5cc9", "stripes", "#f2efe6"), ("#2f3a4f", "stars", "#f2c84b"),
    ("#f08fb8", "dots", "#ffffff"), ("#3fb8b0", "check", "#2f3a4f"), ("#c9794a", "plain", "#3b2414"),
    ("#ffffff", "stripes", "#e0564f"), ("#1f1f24", "plain", "#e0564f"), ("#9bd05a", "check", "#4a2f8a"),
    ("#f08a2c", "dots", "#1f1f24"), ("#5c6bd8", "stars", "#ffffff"), ("#d8c7a8", "check", "#7a4a20"),
    ("#b03a6a", "stripes", "#f2c84b"), ("#72c6ef", "stars", "#ffffff"), ("#e8d84a", "stripes", "#2f3a4f"),
    ("#44505e", "check", "#9cf2fa"),
]


def _pattern(kind, c):
    dark = shade(c, 0.72) if c != "#1f1f24" else "#44444c"
    if kind == "stripes":
        return "".join('<rect x="0" y="%d" width="128" height="9" fill="%s"/>' % (y, dark) for y in range(12, 128, 22))
    if kind == "dots":
        return "".join('<circle cx="%d" cy="%d" r="6" fill="%s"/>' % (x + (y // 24 % 2) * 12, y, dark)
                       for x in range(12, 128, 24) for y in range(14, 128, 24))
    if kind == "check":
        return "".join('<rect x="%d" y="%d" width="16" height="16" fill="%s"/>' % (x, y, dark)
                       for x in range(0, 128, 16) for y in range(0, 128, 16) if (x + y) // 16 % 2 == 0)
    if kind == "stars":
        return "".join('<polygon points="%s" fill="%s"/>' % (star_points(x, y, 9, 4), shade(c, 1.5))
                       for x, y in ((30, 36), (90, 30), (60, 76), (26, 104), (98, 96)))
    return ""


def body(i):
    c, kind, _ = SKINS[i]
    # A rounded tunic; the pattern is clipped to it.
    shape = "M24 8 Q64 -4 104 8 L118 112 Q64 132 10 112 Z"
    return doc(128, 128, '<path d="%s" fill="%s"/><g clip-path="url(#c)">%s</g>'
                         '<path d="%s" fill="none" stroke="%s" stroke-width="5"/>'
               % (shape, c, _pattern(kind, c), shape, shade(c, 0.55) if c != "#1f1f24" else "#000"),
               '<clipPath id="c"><path d="%s"/></clipPath>' % shape)


def head():
    return doc(128, 128, (
        '<circle cx="64" cy="66" r="56" fill="url(#h)" stroke="#b9825a" stroke-width="4"/>'
        '<ellipse cx="64" cy="24" rx="44" ry="18" fill="#6b4428"/>'  # hair
        '<circle cx="44" cy="66" r="7" fill="#2b1d14"/><circle cx="84" cy="66" r="7" fill="#2b1d14"/>'
        '<circle cx="46" cy="64" r="2.5" fill="#ffffff"/><circle cx="86" cy="64" r="2.5" fill="#ffffff"/>'
        '<path d="M46 86 Q64 102 82 86" fill="none" stroke="#8a3b2a" stroke-width="5" stroke-linecap="round"/>'
        '<circle cx="30" cy="84" r="8" fill="#f29a86" fill-opacity="0.6"/>'
        '<circle cx="98" cy="84" r="8" fill="#f29a86" fill-opacity="0.6"/>'),
        radial("h", "#ffe1c4", "#f2bf94", cx="40%", cy="35%", r="70%"))


# HatType 1..26: a kind of hat and its colour. 0 is "no hat" in the shop.
HAT_KINDS = ["cap", "tophat", "crown", "beanie", "cowboy", "party", "bow", "flower", "chef", "wizard", "beret",
             "horns", "propeller"]
HAT_COLOURS = [("#e0564f", "#f2c84b"), ("#3f7fd9", "#ffffff")]
HATS = [(HAT_KINDS[i % 13], HAT_COLOURS[i // 13]) for i in range(26)]


def hat(i):
    """Hat i (1..26) drawn in a 128 box; the brim sits on y = 100 (the top of the head)."""
    kind, (c, accent) = HATS[i - 1]
    d = shade(c, 0.6)
    parts = {
        "cap": '<path d="M24 100 Q24 46 64 46 Q104 46 104 100 Z" fill="%s"/><path d="M90 100 L124 104 L90 92 Z" '
               'fill="%s"/><circle cx="64" cy="48" r="6" fill="%s"/>' % (c, d, accent),
        "tophat": '<rect x="16" y="92" width="96" height="12" rx="5" fill="%s"/><rect x="34" y="26" width="60" '
                  'height="70" rx="4" fill="%s"/><rect x="34" y="76" width="60" height="10" fill="%s"/>' % (d, c, accent),
        "crown": '<polygon points="20,100 24,44 44,72 64,34 84,72 104,44 108,100" fill="%s" stroke="%s" '
                 'stroke-width="4" stroke-linejoin="round"/><circle cx="64" cy="84" r="7" fill="%s"/>'
                 % (accent, shade(accent, 0.6), c),
        "beanie": '<path d="M20 100 Q20 40 64 40 Q108 40 108 100 Z" fill="%s"/><rect x="18" y="88" width="92" '
                  'height="16" rx="6" fill="%s"/><circle cx="64" cy="36" r="12" fill="%s"/>' % (c, d, accent),
        "cowboy": '<ellipse cx="64" cy="98" rx="62" ry="12" fill="%s"/><path d="M34 98 Q30 46 50 46 Q64 56 78 46 '
                  'Q98 46 94 98 Z" fill="%s"/><rect x="34" y="82" width="60" height="8" fill="%s"/>' % (d, c, accent),
        "party": '<polygon points="64,14 96,100 32,100" fill="%s"/><polygon points="64,14 72,36 56,36" fill="%s"/>'
                 '<circle cx="64" cy="14" r="9" fill="%s"/><path d="M44 72 L84 60 M38 90 L90 76" stroke="%s" '
                 'stroke-width="6"/>' % (c, accent, accent, accent),
        "bow": '<polygon points="64,80 22,56 22,104" fill="%s"/><polygon points="64,80 106,56 106,104" fill="%s"/>'
               '<circle cx="64" cy="80" r="12" fill="%s"/>' % (c, c, accent),
        "flower": "".join('<circle cx="%.1f" cy="%.1f" r="16" fill="%s"/>' % (
            64 + 22 * math.cos(math.radians(72 * k)), 72 + 22 * math.sin(math.radians(72 * k)), c) for k in range(5))
        + '<circle cx="64" cy="72" r="14" fill="%s"/>' % accent,
        "chef": '<rect x="34" y="62" width="60" height="40" fill="#ffffff" stroke="#d0d0d0" stroke-width="3"/>'
                '<circle cx="44" cy="50" r="20" fill="#ffffff"/><circle cx="84" cy="50" r="20" fill="#ffffff"/>'
                '<circle cx="64" cy="38" r="24" fill="#ffffff"/><rect x="34" y="88" width="60" height="8" fill="%s"/>'
                % c,
        "wizard": '<polygon points="70,6 100,100 28,100" fill="%s"/><ellipse cx="64" cy="100" rx="52" ry="9" '
                  'fill="%s"/><polygon points="%s" fill="%s"/>' % (c, d, star_points(62, 64, 12, 5), accent),
        "beret": '<ellipse cx="60" cy="82" rx="50" ry="22" fill="%s"/><rect x="58" y="52" width="6" height="12" '
                 'fill="%s"/><rect x="26" y="92" width="72" height="8" rx="4" fill="%s"/>' % (c, d, d),
        "horns": '<rect x="18" y="90" width="92" height="12" rx="6" fill="%s"/><path d="M30 94 Q8 60 26 30 Q30 70 '
                 '46 90 Z" fill="%s"/><path d="M98 94 Q120 60 102 30 Q98 70 82 90 Z" fill="%s"/>' % (c, accent, accent),
        "propeller": '<path d="M24 100 Q24 52 64 52 Q104 52 104 100 Z" fill="%s"/><rect x="61" y="30" width="6" '
                     'height="24" fill="%s"/><ellipse cx="42" cy="28" rx="24" ry="7" fill="%s"/><ellipse cx="86" '
                     'cy="28" rx="24" ry="7" fill="%s"/>' % (c, d, accent, shade(accent, 0.8)),
    }[kind]
    return doc(128, 128, parts)


def no_hat():
    return doc(128, 128, '<circle cx="64" cy="64" r="40" fill="none" stroke="#b9a58c" stroke-width="10"/>'
                         '<line x1="36" y1="92" x2="92" y2="36" stroke="#b9a58c" stroke-width="10" '
                         'stroke-linecap="round"/>')


def shop_card(inner, bg="#fbeed6"):
    """A shop picture: the look on a round warm card."""
    return doc(192, 192, '<rect x="6" y="6" width="180" height="180" rx="28" fill="url(#bg)" stroke="#c79a62" '
                         'stroke-width="6"/>%s' % inner, linear("bg", bg, shade(bg, 0.9)))


def embed(svg_text, x, y, w, h):
    """Places another generated SVG document inside this one."""
    inner = svg_text.split("<defs>", 1)[1]
    defs, rest = inner.split("</defs>", 1)
    rest = rest.rsplit("</svg>", 1)[0]
    vb = svg_text.split('viewBox="', 1)[1].split('"', 1)[0]
    return '<svg x="%g" y="%g" width="%g" height="%g" viewBox="%s"><defs>%s</defs>%s</svg>' % (x, y, w, h, vb, defs,
                                                                                              rest)
