"""The game's icon for desktops (the hicolor theme's scalable SVG and its 256 and 512 pixel pictures): a plank
hanging from two screws on the warm board, a second one swinging free below it."""

import looks
from svg import doc, linear, shade

BOARD = "#d9a066"
PLANK, FREE = "#d2192d", "#2d7382"


def _plank(x, y, length, width, angle, colour):
    return ('<g transform="translate(%g %g) rotate(%g)"><rect x="%g" y="%g" width="%g" height="%g" rx="%g" '
            'fill="%s" stroke="%s" stroke-width="10"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#ffffff" fill-opacity="0.18"/></g>'
            % (x, y, angle, -length / 2, -width / 2, length, width, width / 2, colour, shade(colour, 0.55),
               -length / 2 + 14, -width / 2 + 10, length - 28, width / 4, width / 8))


def icon(size):
    screw = looks.screw_head(0)
    body = ('<rect x="16" y="16" width="480" height="480" rx="96" fill="url(#board)" stroke="%s" stroke-width="12"/>'
            % shade(BOARD, 0.55))
    body += "".join('<path d="M40 %d Q256 %d 472 %d" stroke="%s" stroke-opacity="0.35" stroke-width="6" fill="none"/>'
                    % (90 + 70 * i, 80 + 70 * i + (14 if i % 2 else -14), 90 + 70 * i, shade(BOARD, 0.6))
                    for i in range(6))
    body += _plank(322, 330, 300, 78, 58, FREE)
    body += _plank(256, 190, 360, 86, -8, PLANK)
    for x, y in [(118, 209), (394, 170)]:
        body += looks.embed(screw, x - 42, y - 42, 84, 84)
    return doc(size, size, body, linear("board", shade(BOARD, 1.15), shade(BOARD, 0.85)), view="0 0 512 512")


def desktop_images():
    return {"Desktop/pinwood_%d" % size: icon(size) for size in (256, 512)}
