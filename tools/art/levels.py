"""The sprites that belong to single levels (levels/): the counting level's picture card
and ball shadows, the number display and its plus/minus icons, and the code level's
rainbow, colour buttons and marks."""

from .registry import sprite
from .svg import TEXT, WHITE, circle, ellipse, group, linear, path, rect, svg

# The code level's seven colours, in the rainbow's order (outer arc first). The
# level tints white buttons with exactly these.
RAINBOW = ["#FF4D4D", "#FF8A3D", "#FFD23F", "#37C871", "#4CC2FF", "#4B5BD6", "#A85BE0"]


@sprite("levels", "count_card")
def count_card():
    """The counting level's picture: a sky card with a grassy hill, 960x860."""
    w, h, r = 960, 860, 48
    # Soft stepped shadow, then the card.
    items = [rect(8, dy, 944, 836, TEXT, 48, opacity=0.06) for dy in (8, 16, 24)]
    items.append("<defs>" + linear("sky", [(0, "#BFE8FF"), (1, "#EEF9FF")]) + "</defs>")
    items.append(rect(8, 0, 944, 836, "url(#sky)", 48))
    # Two clouds.
    for cx, cy, k in ((190, 150, 1.0), (740, 230, 0.8)):
        items.append(group([rect(-90, 0, 180, 44, None, 22), circle(-35, 2, 38, None), circle(25, -6, 48, None)],
                           transform="translate(%d %d) scale(%.2f)" % (cx, cy, k), fill=WHITE, opacity=0.85))
    bottom = 836
    # Back hill, lighter.
    items.append(path("M8 470Q250 380 520 450Q760 510 952 420V%d H8Z" % (bottom - r), "#A8E07A"))
    # Front hills, with the card's rounded bottom corners.
    for top, colour in (("M8 560Q260 500 500 545Q740 590 952 530", "#7BCB4F"),
                        ("M8 700Q300 660 560 690Q800 715 952 680", "#68B843")):
        items.append(path("%sV%d A48 48 0 0 1 904 %d H56 A48 48 0 0 1 8 %d Z" % (top, bottom - r, bottom, bottom - r),
                          colour))
    # Flowers.
    for x, y, c in ((90, 640, "#FFFFFF"), (880, 620, "#FFD23F"), (610, 780, "#FFFFFF"), (150, 790, "#FFD23F")):
        items += [circle(x, y, 9, c), circle(x, y, 4, "#E0702A")]
    return svg(w, h, items)


@sprite("levels", "shadow")
def shadow():
    return svg(160, 40, [ellipse(80, 20, 76, 16, TEXT, opacity=0.18)])


@sprite("levels", "display")
def display():
    """The number display: a white rounded box with a blue-grey bottom edge, 340x180."""
    return svg(340, 180, [rect(4, 12, 332, 164, "#B8C7D6", 44), rect(4, 4, 332, 160, WHITE, 44)])


@sprite("levels", "icon_plus")
def icon_plus():
    return svg(96, 96, [rect(14, 39, 68, 18, WHITE, 9), rect(39, 14, 18, 68, WHITE, 9)])


@sprite("levels", "icon_minus")
def icon_minus():
    return svg(96, 96, [rect(14, 39, 68, 18, WHITE, 9)])


@sprite("levels", "rainbow")
def rainbow():
    """Seven arcs, red outside to violet inside, with a cloud at each foot; 840x440."""
    w, h = 840, 440
    cx, cy = 420, 420
    band = 40
    items = []
    outer = 400
    for i, colour in enumerate(RAINBOW):
        ro = outer - band * i
        ri = ro - band
        # A filled half ring; the next one starts exactly at this one's inner edge.
        items.append(path("M%g %g A%g %g 0 0 1 %g %g L%g %g A%g %g 0 0 0 %g %gZ"
                          % (cx - ro, cy, ro, ro, cx + ro, cy, cx + ri, cy, ri, ri, cx - ri, cy), colour))
    for x in (110, 730):
        items.append(group([rect(-100, -6, 200, 44, "#DCE9F2", 22), rect(-100, -14, 200, 44, None, 22),
                            circle(-40, -16, 40, None), circle(28, -26, 50, None)],
                           transform="translate(%d 404)" % x, fill=WHITE))
    return svg(w, h, items)


@sprite("levels", "code_button")
def code_button():
    """A white round button with a grey bottom edge, 180x180 (drawn at 200); the level tints it."""
    return svg(180, 180, [circle(90, 90, 90, "#D0D0D0"), circle(90, 84, 84, WHITE),
                          ellipse(90, 40, 46, 16, WHITE, opacity=0.35)])


@sprite("levels", "mark")
def mark():
    """A code button's "pressed" mark, 180x180, drawn at the button's own size over it: a
    dark ring round its rim with a white ring inside, so it shows on every face colour and
    leaves the button's number, letter or shape in sight. It says only that the button was
    pressed, not whether the order is right (no tick, no green)."""
    return svg(180, 180, [circle(90, 90, 82, "none", stroke=TEXT, stroke_width=14),
                          circle(90, 90, 71, "none", stroke=WHITE, stroke_width=8)])


@sprite("levels", "mark_tile")
def mark_tile():
    """The same mark for a square tile (a letter key), 140x150: a dark frame round its
    edge with a white frame inside."""
    return svg(140, 150, [rect(7, 7, 126, 136, "none", 24, stroke=TEXT, stroke_width=14),
                          rect(17, 17, 106, 116, "none", 16, stroke=WHITE, stroke_width=8)])
