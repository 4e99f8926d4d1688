"""Props of the counting, code, zone and trick levels (art/): levels 4, 6, 9, 12 and on."""

import math

from .registry import sprite
from .svg import (FAILURE, GOLD, SUCCESS, TEXT, WHITE, circle, darker, ellipse, faceted_star, path, polar,
    polygon, rect, svg)
from .ui import cloud, rocket


# Props of the counting, code, zone and trick levels (levels 4, 6, 9, 12 and on).
# Kept together so other art can be added beside it without touching it.

@sprite("art", "rocket")
def prop_rocket():
    return svg(300, 520, [rocket(150, 250, 3.4, 0)])


@sprite("art", "squares")
def prop_squares():
    """A 2x2 grid drawn as one square with a cross: five squares in all, 600x600."""
    s, e = 600, 22
    face = "#FFF6DC"
    return svg(s, s, [
        rect(8, 16, s - 16, s - 16, "#E3D3A8", 36),
        rect(8, 8, s - 16, s - 16, face, 36),
        rect(40, 40, s - 80, s - 80, "none", 8, stroke=TEXT, stroke_width=e),
        rect(s / 2 - e / 2, 40, e, s - 80, TEXT),
        rect(40, s / 2 - e / 2, s - 80, e, TEXT),
    ])


@sprite("art", "coat")
def prop_coat():
    """A red coat with three big buttons down its front, 420x520."""
    w, h = 420, 520
    cloth, dark = "#FF6B6B", "#E04E57"
    body = ("M150 20L210 70L270 20L360 60C392 74 404 96 404 128V330H356V500"
            "C356 510 348 516 338 516H82C72 516 64 510 64 500V330H16V128"
            "C16 96 28 74 60 60Z")
    items = [
        path(body, cloth),
        path("M210 70L270 20L300 34L232 120Z", dark),
        path("M210 70L150 20L120 34L188 120Z", dark),
        rect(204, 96, 12, 420, dark),
        rect(16, 300, 48, 30, dark, 8),
        rect(356, 300, 48, 30, dark, 8),
        rect(96, 330, 70, 12, dark, 6),
        rect(254, 330, 70, 12, dark, 6),
    ]
    for y in (180, 290, 400):
        items += [circle(236, y + 4, 26, "#B8733A"), circle(236, y, 26, GOLD),
                  circle(228, y - 6, 4, TEXT), circle(244, y - 6, 4, TEXT),
                  circle(228, y + 8, 4, TEXT), circle(244, y + 8, 4, TEXT)]
    return svg(w, h, items)


def spot_picture(changed):
    """The spot-the-difference picture, 900x540: a house, a tree, the sun, a cloud, a
    flower bed. `changed` draws the second copy with its six changes."""
    w, h = 900, 540
    items = [rect(0, 0, w, h, "#BFE8FF", 40), rect(0, 380, w, 160, "#6CCB5F", 40),
             rect(0, 380, w, 40, "#6CCB5F")]
    if not changed:  # 1: the sun is gone
        items += [circle(110, 100, 58, GOLD), circle(110, 100, 44, "#FFE07A")]
    items.append(path(cloud(560, 50, 0.9), WHITE))
    # House
    items += [rect(300, 220, 260, 200, "#FFD9A8"), polygon([(280, 230), (430, 120), (580, 230)], "#E05A47")]
    door = "#3C7BD9" if not changed else "#9B59D0"  # 2: the door's colour (and its knob)
    items += [rect(400, 300, 64, 120, door, 6)]
    if not changed:
        items.append(circle(452, 362, 6, GOLD))
    items += [rect(322, 260, 60, 56, WHITE, 6), rect(330, 268, 44, 40, "#7FD0FF", 4)]
    if not changed:  # 3: the right window is gone
        items += [rect(482, 260, 60, 56, WHITE, 6), rect(490, 268, 44, 40, "#7FD0FF", 4)]
    if not changed:  # 4: the chimney is gone
        items.append(rect(500, 130, 36, 70, "#B8733A"))
    # Tree
    items += [rect(718, 260, 30, 160, "#94592A", 8), circle(733, 230, 80, "#3CB356"), circle(700, 250, 50, "#4CC765")]
    apples = [(700, 210), (760, 250), (735, 180)] if not changed else [(700, 210), (760, 250)]  # 5: an apple less
    items += [circle(x, y, 14, FAILURE) for x, y in apples]
    # Flowers
    for x in (90, 150, 210) if not changed else (90, 150):  # 6: a flower less
        items += [rect(x - 4, 420, 8, 60, "#2E9E4A"), circle(x, 414, 22, "#FF7A9C"), circle(x, 414, 9, GOLD)]
    return svg(w, h, items)


@sprite("art", "found_ring")
def prop_ring():
    """The ring that marks a found difference, 180x180."""
    return svg(180, 180, [circle(90, 90, 72, "none", stroke=SUCCESS, stroke_width=16),
                          circle(90, 90, 72, "none", stroke=WHITE, stroke_width=5, opacity=0.8)])


@sprite("art", "big_red_button")
def prop_big_button(pressed=False):
    """A big red arcade button on a grey base, 420x300."""
    w, h = 420, 300
    return svg(w, h, [
        ellipse(210, 220, 200, 70, "#8A96A3"), ellipse(210, 205, 200, 70, "#B9C4CE"),
        rect(70, 110, 280, 95, "#C63A3A"), ellipse(210, 205, 140, 45, "#C63A3A"),
        ellipse(210, 110, 140, 45, FAILURE), ellipse(170, 100, 50, 16, WHITE, opacity=0.45),
    ])


@sprite("art", "spot_a")
def draw_spot_a():
    return spot_picture(False)


@sprite("art", "spot_b")
def draw_spot_b():
    return spot_picture(True)
@sprite("art", "pond")
def prop_water():
    """A pond seen from the side, 400x120."""
    w, h = 400, 120
    waves = "M0 30" + "".join("Q%d 10 %d 30T%d 30" % (x + 25, x + 50, x + 100) for x in range(0, w, 100)) + "V120H0Z"
    return svg(w, h, [rect(0, 30, w, 90, "#2F8FD6", 18), path(waves, "#4CC2FF"),
                      rect(30, 60, 90, 10, WHITE, 5, opacity=0.5), rect(220, 84, 120, 10, WHITE, 5, opacity=0.4)])


@sprite("art", "plank")
def prop_plank(colour="#E0A15E"):
    """A wooden shelf that can open, with two bolts, 300x60."""
    w, h = 300, 60
    return svg(w, h, [rect(0, 6, w, h - 6, darker(colour, 0.2), 14), rect(0, 0, w, h - 10, colour, 14),
                      rect(14, 10, w - 28, 8, WHITE, 4, opacity=0.3),
                      circle(26, 26, 7, darker(colour, 0.35)), circle(w - 26, 26, 7, darker(colour, 0.35))])


@sprite("art", "ghost")
def prop_ghost():
    """A friendly ghost, 160x180."""
    body = ("M80 8C124 8 150 40 150 84V170L130 154L110 170L90 154L70 170L50 154L30 170L10 154V84"
            "C10 40 36 8 80 8Z")
    return svg(160, 180, [path(body, "#EEF3FF"), path("M150 84V170L130 154L118 164V84C118 52 104 24 84 10"
                                                      "C124 12 150 42 150 84Z", "#D5DDF2"),
                          ellipse(58, 80, 12, 18, TEXT), ellipse(102, 80, 12, 18, TEXT),
                          ellipse(80, 116, 14, 10, "#FF7A9C")])


@sprite("art", "star_zone")
def prop_star_zone():
    """The ghost's home: a gold star on a glowing disc, 240x240."""
    return svg(240, 240, [circle(120, 120, 116, GOLD, opacity=0.25), circle(120, 120, 90, GOLD, opacity=0.35)]
               + faceted_star(120, 124, 84, 36, GOLD, "#F0A81E"))


@sprite("art", "nest")
def prop_nest():
    """A bird's nest of woven twigs, 300x140."""
    w, h = 300, 140
    items = [ellipse(150, 60, 130, 34, "#6B4423"), path("M20 60C30 120 270 120 280 60Z", "#A0672F")]
    for i, y in enumerate((74, 92, 108)):
        items.append(rect(40 + i * 12, y, 220 - i * 24, 8, "#7E5026", 4))
    return svg(w, h, items)


@sprite("art", "egg_spotted")
def prop_egg():
    """A spotted egg, 100x128."""
    return svg(100, 128, [ellipse(50, 70, 48, 58, "#C9A46E"), ellipse(50, 67, 42, 54, "#FFF8E8"),
                          circle(34, 50, 5, "#D9B98A"), circle(62, 80, 6, "#D9B98A"), circle(44, 96, 4, "#D9B98A"),
                          ellipse(34, 36, 10, 14, WHITE, opacity=0.8)])


def regular_points(cx, cy, r, k, rotate=-90.0):
    return [polar(cx, cy, r, rotate + 360.0 * i / k) for i in range(k)]


def prop_shape(corners):
    """A flat shape with this many corners (0 a circle, 1 a drop, 2 a lens), 200x200."""
    c, r = 100, 78
    face = WHITE
    if corners == 0:
        shape = circle(c, c, r, face)
    elif corners == 1:
        shape = path("M100 18C130 60 168 92 168 126C168 164 136 184 100 184C64 184 32 164 32 126"
                     "C32 92 70 60 100 18Z", face)
    elif corners == 2:
        shape = path("M22 100Q100 -4 178 100Q100 204 22 100Z", face)
    else:
        shape = polygon(regular_points(c, c + (8 if corners == 3 else 0), r + (8 if corners == 3 else 0), corners,
                                       -90.0 if corners != 4 else -45.0), face)
    return svg(200, 200, [shape])


@sprite("art", "piggy")
def prop_piggy():
    """A pink piggy bank with a coin slot on its back, 360x280."""
    pink, dark = "#FF9AB5", "#E5779A"
    return svg(360, 280, [
        rect(70, 220, 44, 56, dark, 14), rect(240, 220, 44, 56, dark, 14),
        ellipse(180, 150, 150, 110, pink), ellipse(200, 170, 120, 80, dark, opacity=0.35),
        polygon([(80, 60), (100, 10), (140, 50)], dark), ellipse(40, 160, 36, 30, dark), ellipse(38, 160, 30, 24, pink),
        circle(28, 156, 6, TEXT), circle(48, 156, 6, TEXT), circle(100, 120, 10, TEXT),
        rect(150, 38, 90, 16, TEXT, 8),
    ])


for _k in range(7):  # one sprite a shape, 0 to 6 corners
    sprite("art", "shape_%d" % _k)((lambda k: lambda: prop_shape(k))(_k))
@sprite("art", "padlock")
def prop_padlock():
    """A padlock with a number window, 360x420."""
    body, dark = GOLD, "#E0A81E"
    return svg(360, 420, [
        path("M90 180V120C90 60 130 24 180 24C230 24 270 60 270 120V180H230V120C230 84 208 64 180 64"
             "C152 64 130 84 130 120V180Z", "#9AA9B8"),
        rect(30, 170, 300, 240, dark, 40), rect(30, 160, 300, 236, body, 40),
        rect(60, 190, 240, 20, WHITE, 10, opacity=0.35),
        circle(180, 300, 30, TEXT), rect(168, 300, 24, 60, TEXT, 8),
    ])


@sprite("art", "padlock_open")
def prop_padlock_open():
    """The padlock opened: its shackle lifted out of the body on one side, 360x420."""
    body, dark = GOLD, "#E0A81E"
    return svg(360, 420, [
        path("M90 170V100C90 40 130 4 180 4C230 4 270 40 270 100V120H230V100C230 64 208 44 180 44"
             "C152 44 130 64 130 100V170Z", "#9AA9B8"),
        rect(30, 170, 300, 240, dark, 40), rect(30, 160, 300, 236, body, 40),
        rect(60, 190, 240, 20, WHITE, 10, opacity=0.35),
        circle(180, 300, 30, TEXT), rect(168, 300, 24, 60, TEXT, 8),
    ])


@sprite("art", "sand")
def prop_sand():
    """A heap of sand on a beach with a bucket and spade, 900x520."""
    sand, dark = "#F2CF7E", "#D9AC55"
    items = [rect(0, 0, 900, 520, "#BFE8FF", 40), rect(0, 280, 900, 120, "#4CC2FF"),
             path("M0 360Q450 300 900 360V480Q900 520 860 520H40Q0 520 0 480Z", sand),
             path("M90 440Q330 60 580 440Z", sand)]
    for i in range(160):  # the grains: a fixed scatter over the heap
        x = 110 + (i * 137) % 450
        y = 200 + (i * 71) % 240
        if y > 440 - (1 - abs(x - 335) / 245.0) * 230 + 14:
            items.append(circle(x, y, 4, dark))
    items += [path("M660 360L700 460H800L840 360Z", FAILURE), rect(650, 346, 200, 22, "#E04E57", 10),
              rect(720, 250, 14, 120, "#94592A", 6), path("M706 370H748L740 410H714Z", "#9AA9B8")]
    return svg(900, 520, items)


@sprite("art", "frog")
def prop_frog():
    """A green frog in mid-jump over a dotted arc, 600x460."""
    g, dark = "#4CC765", "#2E9E4A"
    items = [circle(60 + i * 48, 420 - math.sin(i / 10.0 * math.pi) * 300, 9, "#9AA9B8") for i in range(0, 11)]
    items += [
        path("M230 250L150 330L180 340L250 280Z", dark), path("M370 250L450 330L420 340L350 280Z", dark),
        ellipse(300, 200, 120, 95, g), ellipse(300, 230, 80, 50, "#BDF0C6"),
        circle(245, 115, 42, g), circle(355, 115, 42, g), circle(245, 110, 26, WHITE), circle(355, 110, 26, WHITE),
        circle(250, 114, 13, TEXT), circle(350, 114, 13, TEXT),
        path("M250 190Q300 230 350 190", "none", stroke=TEXT, stroke_width=8, stroke_linecap="round"),
    ]
    return svg(600, 460, items)


@sprite("art", "cloud")
def prop_cloud():
    """A fluffy cloud to hide things behind, 320x180."""
    return svg(320, 180, [path(cloud(20, 46, 1.1), "#D5E6F2", transform="translate(0 8)"),
                          path(cloud(20, 46, 1.1), WHITE)])
