#!/usr/bin/env python3
"""Draw the sprites that belong to single levels, as small flat SVG files.

Writes levels/resources/levels/*.svg: the counting level's picture card and
ball shadows, the number display and its plus/minus icons, and the code
level's rainbow, colour buttons and marks. Same rules as tools/make_sprites.py:
rect, circle, ellipse, path and linear gradients only; width and height are
the pixel size the sprite is drawn at; no line thinner than 4 px.

Standard library only; gives the same bytes every run. Usage:

    python3 tools/make_level_sprites.py [output_dir]
"""

import os
import sys

WHITE = "#FFFFFF"
TEXT = "#243447"
SUCCESS = "#37C871"
SUCCESS_DARK = "#2DA45D"

# The code level's seven colours, in the rainbow's order (outer arc first). The
# level tints white buttons with exactly these.
RAINBOW = ["#FF4D4D", "#FF8A3D", "#FFD23F", "#37C871", "#4CC2FF", "#4B5BD6", "#A85BE0"]


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">%s</svg>\n' % (w, h, w, h, body))


def count_card():
    """The counting level's picture: a sky card with a grassy hill, 960x860."""
    w, h, r = 960, 860, 48
    body = []
    # Soft stepped shadow, then the card.
    for dy in (8, 16, 24):
        body.append('<rect x="8" y="%d" width="944" height="836" rx="48" ry="48" '
                    'fill="%s" opacity="0.06"/>' % (dy, TEXT))
    body.append('<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
                '<stop offset="0" stop-color="#BFE8FF"/><stop offset="1" stop-color="#EEF9FF"/>'
                '</linearGradient></defs>')
    body.append('<rect x="8" y="0" width="944" height="836" rx="48" ry="48" fill="url(#sky)"/>')
    # Two clouds.
    for cx, cy, k in ((190, 150, 1.0), (740, 230, 0.8)):
        body.append('<g transform="translate(%d %d) scale(%.2f)" fill="%s" opacity="0.85">'
                    '<rect x="-90" y="0" width="180" height="44" rx="22" ry="22"/>'
                    '<circle cx="-35" cy="2" r="38"/><circle cx="25" cy="-6" r="48"/></g>'
                    % (cx, cy, k, WHITE))
    bottom = 836
    # Back hill, lighter.
    body.append('<path d="M8 470Q250 380 520 450Q760 510 952 420V%d H8Z" fill="#A8E07A"/>' % (bottom - r))
    # Front hill, with the card's rounded bottom corners.
    body.append('<path d="M8 560Q260 500 500 545Q740 590 952 530V%d A48 48 0 0 1 904 %d H56 '
                'A48 48 0 0 1 8 %d Z" fill="#7BCB4F"/>' % (bottom - r, bottom, bottom - r))
    body.append('<path d="M8 700Q300 660 560 690Q800 715 952 680V%d A48 48 0 0 1 904 %d H56 '
                'A48 48 0 0 1 8 %d Z" fill="#68B843"/>' % (bottom - r, bottom, bottom - r))
    # Flowers.
    for x, y, c in ((90, 640, "#FFFFFF"), (880, 620, "#FFD23F"), (610, 780, "#FFFFFF"), (150, 790, "#FFD23F")):
        body.append('<circle cx="%d" cy="%d" r="9" fill="%s"/><circle cx="%d" cy="%d" r="4" fill="#E0702A"/>'
                    % (x, y, c, x, y))
    return svg(w, h, "".join(body))


def shadow():
    return svg(160, 40, '<ellipse cx="80" cy="20" rx="76" ry="16" fill="%s" opacity="0.18"/>' % TEXT)


def display():
    """The number display: a white rounded box with a blue-grey bottom edge, 340x180."""
    return svg(340, 180, '<rect x="4" y="12" width="332" height="164" rx="44" ry="44" fill="#B8C7D6"/>'
                         '<rect x="4" y="4" width="332" height="160" rx="44" ry="44" fill="%s"/>' % WHITE)


def icon_plus():
    return svg(96, 96, '<rect x="14" y="39" width="68" height="18" rx="9" ry="9" fill="%s"/>'
                       '<rect x="39" y="14" width="18" height="68" rx="9" ry="9" fill="%s"/>' % (WHITE, WHITE))


def icon_minus():
    return svg(96, 96, '<rect x="14" y="39" width="68" height="18" rx="9" ry="9" fill="%s"/>' % WHITE)


def rainbow():
    """Seven arcs, red outside to violet inside, with a cloud at each foot; 840x440."""
    w, h = 840, 440
    cx, cy = 420, 420
    band = 40
    body = []
    outer = 400
    for i, colour in enumerate(RAINBOW):
        ro = outer - band * i
        ri = ro - band
        # A filled half ring; the next one starts exactly at this one's inner edge.
        body.append('<path d="M%g %g A%g %g 0 0 1 %g %g L%g %g A%g %g 0 0 0 %g %gZ" fill="%s"/>'
                    % (cx - ro, cy, ro, ro, cx + ro, cy, cx + ri, cy, ri, ri, cx - ri, cy, colour))
    for x in (110, 730):
        body.append('<g transform="translate(%d 404)" fill="%s">'
                    '<rect x="-100" y="-6" width="200" height="44" rx="22" ry="22" fill="#DCE9F2"/>'
                    '<rect x="-100" y="-14" width="200" height="44" rx="22" ry="22"/>'
                    '<circle cx="-40" cy="-16" r="40"/><circle cx="28" cy="-26" r="50"/></g>' % (x, WHITE))
    return svg(w, h, "".join(body))


def code_button():
    """A white round button with a grey bottom edge, 180x180 (drawn at 200); the level tints it."""
    return svg(180, 180, '<circle cx="90" cy="90" r="90" fill="#D0D0D0"/>'
                         '<circle cx="90" cy="84" r="84" fill="%s"/>'
                         '<ellipse cx="90" cy="40" rx="46" ry="16" fill="%s" opacity="0.35"/>' % (WHITE, WHITE))


def mark():
    """A code button's "pressed" mark, 110x110: a white badge with a dark dot. It says only
    that the button was pressed, not whether the order is right (no tick, no green)."""
    return svg(110, 110, '<circle cx="55" cy="59" r="51" fill="%s" opacity="0.25"/>'
                         '<circle cx="55" cy="55" r="51" fill="%s"/>'
                         '<circle cx="55" cy="55" r="21" fill="%s"/>' % (TEXT, WHITE, TEXT))


SPRITES = {
    "count_card": count_card,
    "shadow": shadow,
    "display": display,
    "icon_plus": icon_plus,
    "icon_minus": icon_minus,
    "rainbow": rainbow,
    "code_button": code_button,
    "mark": mark,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "levels", "resources", "levels")
    os.makedirs(out, exist_ok=True)
    for name, draw in sorted(SPRITES.items()):
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(draw())


if __name__ == "__main__":
    main()
