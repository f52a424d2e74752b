"""Interface sprites under "UI/": round buttons with icons, toggles, stars, panels, screen backgrounds and the
level-list cells. Returns {resource path: svg text}."""

from board_art import background
from svg import doc, linear, shade, star_points, template, text

_S = 'stroke-width="10" stroke-linecap="round" stroke-linejoin="round" fill="none"'


def _note(slashed):
    icon = ('<ellipse cx="46" cy="86" rx="14" ry="11" stroke="none"/><ellipse cx="86" cy="78" rx="14" ry="11" '
            'stroke="none"/><path d="M58 86 V38 L98 30 V78" %s/>' % _S)
    return icon + (_slash() if slashed else "")


def _speaker(slashed):
    icon = '<polygon points="30,50 50,50 72,32 72,96 50,78 30,78" stroke="none"/>'
    if not slashed:
        icon += '<path d="M84 46 Q96 64 84 82" %s/>' % _S
    return icon + (_slash() if slashed else "")


def _slash():
    return '<path d="M30 30 L98 98" stroke="#8a3b2a" stroke-width="16" stroke-linecap="round"/>' \
           '<path d="M30 30 L98 98" stroke-width="8" stroke-linecap="round"/>'


def _gear():
    teeth = "".join('<rect x="58" y="22" width="12" height="20" rx="3" stroke="none" transform="rotate(%d 64 62)"/>'
                    % a for a in range(0, 360, 45))
    return teeth + '<circle cx="64" cy="62" r="24" stroke="none"/><circle cx="64" cy="62" r="10" fill="#8a5a2c" ' \
                   'stroke="none"/>'


ICONS = {
    "play": '<polygon points="50,36 50,88 92,62" stroke-width="8" stroke-linejoin="round"/>',
    "next": '<path d="M36 62 H88 M68 40 L90 62 L68 84" %s/>' % _S,
    "replay": '<path d="M88 74 A28 28 0 1 1 82 44" %s/><polygon points="76,28 96,46 72,54" stroke="none"/>' % _S,
    "home": '<polygon points="64,28 98,58 88,58 88,94 40,94 40,58 30,58" stroke="none"/>'
            '<rect x="56" y="70" width="16" height="24" fill="#8a5a2c" stroke="none"/>',
    "list": "".join('<circle cx="36" cy="%d" r="6" stroke="none"/><path d="M52 %d H94" %s/>' % (y, y, _S)
                    for y in (40, 62, 84)),
    "settings": _gear(),
    "music_on": _note(False),
    "music_off": _note(True),
    "sound_on": _speaker(False),
    "sound_off": _speaker(True),
    "hint": '<circle cx="64" cy="52" r="24" stroke="none"/><rect x="52" y="72" width="24" height="18" rx="4" '
            'stroke="none"/><rect x="54" y="94" width="20" height="6" rx="3" stroke="none"/>',
    "skip": '<polygon points="32,38 32,86 62,62" stroke="none"/><polygon points="62,38 62,86 92,62" stroke="none"/>'
            '<rect x="92" y="38" width="8" height="48" rx="3" stroke="none"/>',
    "undo": '<path d="M44 56 H76 A18 18 0 0 1 76 92 H56" %s/><polygon points="28,56 50,36 50,76" stroke="none"/>'
            % _S,
    "skill": '<rect x="30" y="34" width="56" height="28" rx="6" stroke="none" transform="rotate(-30 58 48)"/>'
             '<rect x="56" y="52" width="12" height="48" rx="4" stroke="none" transform="rotate(-30 62 76)"/>',
    "shop": '<path d="M36 50 H92 L86 96 H42 Z" stroke="none"/><path d="M50 52 V42 A14 14 0 0 1 78 42 V52" %s/>' % _S,
    "close": '<path d="M40 38 L88 86 M88 38 L40 86" stroke-width="14" stroke-linecap="round"/>',
    "policy": '<path d="M64 28 L94 40 V62 Q94 86 64 98 Q34 86 34 62 V40 Z" stroke="none"/>'
              '<path d="M50 62 L60 72 L80 50" stroke="#8a5a2c" stroke-width="8" fill="none" stroke-linecap="round"/>',
    # The window's switch shows what a press does: corners pushed out to fill the screen, pulled in to leave it.
    "fullscreen": '<path d="M32 54 V32 H54 M74 32 H96 V54 M96 74 V96 H74 M54 96 H32 V74" %s/>' % _S,
    "windowed": '<path d="M54 32 V54 H32 M74 32 V54 H96 M96 74 H74 V96 M32 74 H54 V96" %s/>' % _S,
    "rate": '<polygon points="%s" stroke-width="4" stroke-linejoin="round"/>' % star_points(64, 64, 34, 15),
    "back": '<path d="M88 62 H38 M58 40 L36 62 L58 84" %s/>' % _S,
    "video": '<rect x="26" y="40" width="56" height="44" rx="8" stroke="none"/><polygon points="84,54 102,42 102,82 '
             '84,70" stroke="none"/>',
}

# Button colours: the main actions in green, the others in wood; red for close.
PALETTE = {"play": "#5cae4a", "next": "#5cae4a", "close": "#d9584a", "skill": "#d98a2a", "hint": "#e0b53a",
           "skip": "#4f8fd0", "undo": "#4f8fd0", "shop": "#c2558e"}


def button(name):
    base = PALETTE.get(name, "#b57a42")
    return template("ui/button.svg", size=128, base=base, light=shade(base, 1.3), dark=shade(base, 0.6),
                    icon=ICONS[name])


def toggle(on):
    track = "#5cae4a" if on else "#9c8f80"
    x = 86 if on else 42
    mark = ('<path d="M30 48 L38 56 L52 40" stroke="#ffffff" stroke-width="6" fill="none" stroke-linecap="round"/>'
            if on else '<circle cx="88" cy="48" r="8" fill="none" stroke="#ffffff" stroke-width="5"/>')
    return doc(128, 96, '<rect x="6" y="14" width="116" height="68" rx="34" fill="%s" stroke="%s" stroke-width="4"/>'
                        '%s<circle cx="%d" cy="48" r="28" fill="#fff8ea" stroke="%s" stroke-width="3"/>'
               % (track, shade(track, 0.6), mark, x, shade(track, 0.6)))


def star(lit):
    fill, edge = ("url(#g)", "#b07414") if lit else ("#8f7e6c", "#5e5042")
    defs = linear("g", "#fff0a0", "#f2b42c") if lit else ""
    body = '<polygon points="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (
        star_points(64, 68, 58, 26), fill, edge)
    if lit:
        body += '<polygon points="%s" fill="#ffffff" fill-opacity="0.35"/>' % star_points(56, 56, 14, 6)
    return doc(128, 128, body, defs)


def panel(width, height):
    nails = "".join('<circle cx="%d" cy="%d" r="7" fill="#d6d9de" stroke="#6b6e75" stroke-width="2"/>' % (x, y)
                    for x in (18, width - 22) for y in (18, height - 22))
    return template("ui/panel.svg", width=width, height=height, inner_w=width - 16, inner_h=height - 24,
                    card_w=width - 52, card_h=height - 62, nails=nails)


def ribbon():
    return doc(480, 120, '<polygon points="0,30 60,30 60,100 30,80 0,100" fill="#a8402f"/>'
                         '<polygon points="480,30 420,30 420,100 450,80 480,100" fill="#a8402f"/>'
                         '<rect x="40" y="10" width="400" height="80" rx="14" fill="url(#r)" stroke="#7a2a1e" '
                         'stroke-width="4"/>', linear("r", "#e8604a", "#c24634"))


def cell(kind):
    base = {"passed": "#e3a861", "playing": "#6cc05a", "locked": "#9c8f80"}[kind]
    body = ('<rect x="8" y="14" width="144" height="144" rx="26" fill="#000000" fill-opacity="0.22"/>'
            '<rect x="8" y="8" width="144" height="144" rx="26" fill="url(#c)" stroke="%s" stroke-width="5"/>'
            '<rect x="22" y="20" width="116" height="14" rx="7" fill="#ffffff" fill-opacity="0.25"/>' % shade(base, 0.6))
    if kind == "playing":
        body += '<rect x="2" y="2" width="156" height="156" rx="30" fill="none" stroke="#fff3b0" stroke-width="4"/>'
    return doc(160, 160, body, linear("c", shade(base, 1.2), base))


def tick():
    return doc(64, 64, '<circle cx="32" cy="32" r="28" fill="#4caf50" stroke="#ffffff" stroke-width="4"/>'
                       '<path d="M18 33 L28 43 L46 23" stroke="#ffffff" stroke-width="7" fill="none" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')


def question():
    return doc(64, 64, '<circle cx="32" cy="32" r="28" fill="#f2b632" stroke="#ffffff" stroke-width="4"/>' +
               text(32, 45, 38, "?", "#ffffff", "#8a5d12", 4))


def small_lock():
    return doc(64, 64, '<path d="M20 30 V22 A12 12 0 0 1 44 22 V30" fill="none" stroke="#e8eaee" stroke-width="6"/>'
                       '<rect x="12" y="28" width="40" height="30" rx="6" fill="#f2b632" stroke="#8a5d12" '
                       'stroke-width="3"/><circle cx="32" cy="42" r="5" fill="#5e3b22"/>')


def bar(fill):
    c = "#6cc05a" if fill else "#5e4634"
    return doc(256, 40, '<rect x="2" y="2" width="252" height="36" rx="18" fill="%s" stroke="%s" stroke-width="3"/>'
               % (c, shade(c, 0.6)))


def warning():
    return doc(128, 128, '<polygon points="64,10 122,114 6,114" fill="#f2b632" stroke="#8a3b2a" stroke-width="6" '
                         'stroke-linejoin="round"/><rect x="58" y="42" width="12" height="40" rx="5" fill="#3b2414"/>'
                         '<circle cx="64" cy="96" r="7" fill="#3b2414"/>')


def warning_sign():
    """The stuck board's sign: an amber board screwed to the wall, a warning triangle at its left; the words
    are a label the game writes over its right part."""
    board = ('<rect x="8" y="14" width="424" height="110" rx="22" fill="#6a2a1c"/>'
             '<rect x="8" y="6" width="424" height="110" rx="22" fill="url(#w)" stroke="#8a3b2a" stroke-width="6"/>'
             '<rect x="20" y="18" width="400" height="86" rx="14" fill="none" stroke="#fff2c0" stroke-width="3" '
             'stroke-opacity="0.6"/>')
    screws = "".join('<circle cx="%d" cy="22" r="6" fill="#c9c2b4" stroke="#5a4a3a" stroke-width="2"/>'
                     '<path d="M%d 22 h8" stroke="#5a4a3a" stroke-width="2"/>' % (x, x - 4) for x in (24, 416))
    icon = ('<polygon points="68,28 108,98 28,98" fill="#fff2c0" stroke="#3b2414" stroke-width="5" '
            'stroke-linejoin="round"/><rect x="64" y="48" width="8" height="28" rx="3" fill="#3b2414"/>'
            '<circle cx="68" cy="87" r="5" fill="#3b2414"/>')
    return doc(440, 130, board + screws + icon, linear("w", "#ffd25a", "#e8961e"))


def wide_button(label, colour):
    return doc(320, 112, '<rect x="6" y="14" width="308" height="92" rx="40" fill="%s"/>'
                         '<rect x="6" y="6" width="308" height="92" rx="40" fill="url(#b)" stroke="%s" '
                         'stroke-width="4"/>%s' % (shade(colour, 0.6), shade(colour, 0.6),
                                                   text(160, 66, 38, label, "#fff8ea", shade(colour, 0.5), 6)),
               linear("b", shade(colour, 1.3), colour))


def all_ui():
    out = {"UI/button_%s" % name: button(name) for name in ICONS}
    out.update({
        "UI/toggle_on": toggle(True), "UI/toggle_off": toggle(False),
        "UI/star_on": star(True), "UI/star_off": star(False),
        "UI/panel": panel(480, 560), "UI/panel_small": panel(440, 340), "UI/panel_ribbon": ribbon(),
        "UI/bg_game": background("bg_game", "#a8815e", "#7c5a3f", "#5a3c24"),
        "UI/bg_menu": background("bg_menu", "#e0b27a", "#a8703e", "#7a4a20"),
        "UI/bg_list": background("bg_list", "#8fb6a8", "#5e8a7c", "#3c5e52"),
        "UI/cell_passed": cell("passed"), "UI/cell_playing": cell("playing"), "UI/cell_locked": cell("locked"),
        "UI/cell_tick": tick(), "UI/cell_lock": small_lock(), "UI/cell_question": question(),
        "UI/bar_back": bar(False), "UI/bar_fill": bar(True),
        "UI/warning": warning(), "UI/warning_sign": warning_sign(),
        "UI/fade": doc(8, 8, '<rect width="8" height="8" fill="#ffffff"/>'),
        "UI/button_wide_green": wide_button("", "#5cae4a"),
        "UI/button_wide_wood": wide_button("", "#b57a42"),
    })
    return out


def logo_images():
    rng_lines = "".join('<path d="M60 %d Q460 %d 860 %d" stroke="#a4632c" stroke-opacity="0.35" stroke-width="4" '
                        'fill="none"/>' % (70 + 38 * i, 60 + 38 * i + (12 if i % 2 else -12), 70 + 38 * i)
                        for i in range(5))
    return {
        "Skeletons/logo/sign": template("logo/sign.svg", grain=rng_lines),
        "Skeletons/logo/title": doc(800, 200, text(400, 150, 150, "Pinwood", "#fff8ea", "#6e3a16", 22)),
    }


def guide_images():
    body = doc(128, 128, '<ellipse cx="64" cy="72" rx="40" ry="46" fill="url(#b)" stroke="#7a4620" stroke-width="4"/>'
                         '<circle cx="50" cy="58" r="8" fill="#2b1d14"/><circle cx="78" cy="58" r="8" fill="#2b1d14"/>'
                         '<circle cx="52" cy="56" r="3" fill="#fff"/><circle cx="80" cy="56" r="3" fill="#fff"/>'
                         '<path d="M50 84 Q64 96 78 84" stroke="#2b1d14" stroke-width="5" fill="none" '
                         'stroke-linecap="round"/><rect x="30" y="20" width="68" height="16" rx="8" fill="#e0564f"/>',
               linear("b", "#f0c88a", "#c98a4b"))
    mallet = doc(128, 128, '<rect x="58" y="30" width="12" height="92" rx="5" fill="#a8743f" stroke="#6e4220" '
                           'stroke-width="3"/><rect x="26" y="6" width="76" height="40" rx="10" fill="url(#m)" '
                           'stroke="#4a2c17" stroke-width="4"/>', linear("m", "#b9825a", "#7a4a20"))
    hand = doc(128, 128, '<path d="M52 12 Q64 6 70 16 L72 60 L96 62 Q110 66 106 84 L98 114 Q92 124 78 124 L54 124 '
                         'Q40 122 36 108 L28 80 Q26 70 36 70 L50 76 Z" fill="#fff8ea" stroke="#5e3b22" '
                         'stroke-width="5" stroke-linejoin="round"/>')
    return {"Skeletons/guide/body": body, "Skeletons/guide/mallet": mallet, "Skeletons/hand/hand": hand}
