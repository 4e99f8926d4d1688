"""The vocabulary pictures that no icon set shows well (zz/NAME.svg): those with no
fitting icon, and those whose icon another name already shows (a child could not tell the
two pictures apart); tools/vocabulary/export_icons.mjs writes the others. The look follows
the exported icons and the kit: flat shapes on a 32-unit grid, solid fills, a darker shade
of the same colour for depth, dark eyes with a white glint. Drawn at 256 pixels."""

import math

from .registry import sprite
from .svg import grid_circle as c
from .svg import grid_ellipse as e
from .svg import grid_path as p
from .svg import grid_polygon as poly
from .svg import grid_rect as r
from .svg import grid_stroke as s
from .svg import n, scaled, star_points

SIZE = 256


def picture(name):
    """Registers a drawing on the 32-unit grid as zz/NAME.svg, drawn at SIZE pixels."""
    def wrap(draw):
        sprite("zz", name)(lambda: scaled(SIZE, 32, draw()))
        return draw
    return wrap


def eye(cx, cy, rr=1.1):
    return c(cx, cy, rr, "#1F1F24") + c(cx + rr * 0.35, cy - rr * 0.35, rr * 0.38, "#FFFFFF")


def shadow(cx=16, cy=29.5, rx=11, ry=1.4):
    return e(cx, cy, rx, ry, "#000000", extra=' fill-opacity="0.12"')


def person(cx, top, shirt, hair, skin="#FFC89A", scale=1.0, arms="down", dress=False):
    """A simple child: head, hair, body, arms, legs."""
    k = scale
    out = []
    hy = top + 3.2 * k
    body_top = top + 6.4 * k
    # legs
    out.append(r(cx - 2.2 * k, body_top + 6 * k, 1.8 * k, 6 * k, "#3B4A6B", 0.9 * k))
    out.append(r(cx + 0.4 * k, body_top + 6 * k, 1.8 * k, 6 * k, "#3B4A6B", 0.9 * k))
    # arms
    if arms == "up":
        out.append(s(f"M{n(cx - 2.6 * k)} {n(body_top + 1.5 * k)} L{n(cx - 5.5 * k)} {n(body_top - 3 * k)}",
                     skin, 1.7 * k))
        out.append(s(f"M{n(cx + 2.6 * k)} {n(body_top + 1.5 * k)} L{n(cx + 5.5 * k)} {n(body_top - 3 * k)}",
                     skin, 1.7 * k))
    elif arms == "down":
        out.append(s(f"M{n(cx - 2.8 * k)} {n(body_top + 1.2 * k)} L{n(cx - 4 * k)} {n(body_top + 6 * k)}",
                     skin, 1.7 * k))
        out.append(s(f"M{n(cx + 2.8 * k)} {n(body_top + 1.2 * k)} L{n(cx + 4 * k)} {n(body_top + 6 * k)}",
                     skin, 1.7 * k))
    # body
    if dress:
        out.append(p(f"M{n(cx - 2.8 * k)} {n(body_top)} h{n(5.6 * k)} l{n(1.8 * k)} {n(7.5 * k)} "
                     f"h{n(-9.2 * k)} z", shirt))
    else:
        out.append(r(cx - 3 * k, body_top, 6 * k, 7 * k, shirt, 2 * k))
    # head
    out.append(c(cx, hy, 3.1 * k, skin))
    out.append(p(f"M{n(cx - 3.2 * k)} {n(hy)} a{n(3.2 * k)} {n(3.2 * k)} 0 0 1 {n(6.4 * k)} 0 "
                 f"q{n(-3.2 * k)} {n(-1.6 * k)} {n(-6.4 * k)} 0 z", hair))
    out.append(c(cx - 1.1 * k, hy + 0.5 * k, 0.45 * k, "#1F1F24"))
    out.append(c(cx + 1.1 * k, hy + 0.5 * k, 0.45 * k, "#1F1F24"))
    out.append(s(f"M{n(cx - 0.9 * k)} {n(hy + 1.7 * k)} q{n(0.9 * k)} {n(0.8 * k)} {n(1.8 * k)} 0",
                 "#B5523B", 0.45 * k))
    return "".join(out)


def bird(body, belly, wing, beak, cx=16, cy=17, tail="plain", head_col=None, beak_len=3.0):
    """A standing bird seen from the side, facing right."""
    out = []
    if tail == "fork":
        out.append(poly([(cx - 6, cy + 1), (cx - 13, cy + 5), (cx - 9.5, cy + 1.5), (cx - 13, cy - 1)], wing))
    else:
        out.append(poly([(cx - 5, cy - 1), (cx - 11.5, cy + 3.5), (cx - 10, cy + 5.5), (cx - 4, cy + 3)], wing))
    out.append(e(cx, cy + 1, 7, 5.2, body))
    out.append(e(cx + 1.2, cy + 2.6, 4.8, 3.2, belly))
    out.append(e(cx - 1.5, cy + 0.2, 4.6, 2.8, wing, rot=-12))
    out.append(c(cx + 5, cy - 4, 3.6, head_col or body))
    out.append(poly([(cx + 8, cy - 5), (cx + 8 + beak_len, cy - 3.8), (cx + 8, cy - 2.6)], beak))
    out.append(eye(cx + 5.8, cy - 4.6, 0.8))
    out.append(s(f"M{n(cx - 1)} {n(cy + 6)} v3 M{n(cx + 2)} {n(cy + 6)} v3", beak, 0.8))
    return "".join(out)


# --------------------------------------------------------------- pictures --

@picture("Alligator")
def alligator():
    return "".join([
        r(1, 22, 30, 7, "#4CC2FF", 3.5), s("M3 24.5 q2 -1.2 4 0 t4 0 t4 0 t4 0 t4 0 t4 0", "#A8E3FF", 0.8),
        p("M2 20 q3 -6 11 -6 h9 q6 0 8 3 l0 4 q-4 1.5 -10 1.5 h-13 q-4 0 -5 -2.5z", "#5E7D2E"),
        p("M21 17 h9 q1.5 1 1.5 2.5 h-10.5z", "#4A6424"),
        poly([(23, 19.5), (24, 21), (25, 19.5), (26, 21), (27, 19.5), (28, 21), (29, 19.5)], "#FFFFFF"),
        "".join(c(8 + 3 * i, 14.6 - (0.4 if i % 2 else 0), 1.1, "#4A6424") for i in range(4)),
        e(22.5, 14.8, 1.6, 1.4, "#5E7D2E"), eye(22.7, 14.6, 0.9),
        r(5, 21, 2.2, 4, "#4A6424", 1), r(14, 21, 2.2, 4, "#4A6424", 1),
    ])


@picture("Anaconda")
def anaconda():
    return "".join([
        shadow(16, 28, 12),
        e(16, 22, 12, 5.5, "#6B7F2A"), e(16, 21.2, 8, 3.4, "#87A03A"), e(16, 21, 4.4, 1.8, "#6B7F2A"),
        "".join(e(16 + 10 * math.cos(a), 22 + 4.6 * math.sin(a), 1.3, 0.9, "#3B2A17")
                for a in [i * 0.7 for i in range(9)]),
        p("M20 21 q4 -5 3 -10 q-0.5 -3 -3 -3 q-3 0 -3 3 q0 3 2 5z", "#87A03A"),
        e(20, 8.6, 4.2, 3.2, "#6B7F2A"), e(17.5, 8.8, 1.4, 1.2, "#3B2A17"),
        eye(20.8, 7.6, 0.85), s("M16 9.6 l-2.5 0.6 m2.5 -0.6 l-2.3 1.5", "#E0463C", 0.5),
    ])


@picture("Anteater")
def anteater():
    return "".join([
        shadow(),
        p("M4 15 q-3 -5 1 -8 q3 4 5 8z", "#6E5640"),
        e(14, 17, 9, 6, "#8A6E52"),
        p("M7 14 l13 5 l-1 2 l-13 -4z", "#2E2620"), p("M7.5 14.5 l12 4.6 l-0.3 0.8 l-12 -4.5z", "#F2E6D5"),
        p("M21 13 q4 -1 10 3 l-0.2 1 q-6 -1 -9.6 1z", "#8A6E52"),
        c(21.5, 14.2, 1.1, "#6E5640"), eye(23, 14.6, 0.6),
        r(8, 21, 2.5, 7, "#5C4734", 1.2), r(17, 21, 2.5, 7, "#5C4734", 1.2),
        r(12, 21.5, 2.2, 6.5, "#6E5640", 1.1), r(20.5, 21, 2.2, 7, "#6E5640", 1.1),
    ])


@picture("Attack")
def attack():
    burst = star_points(16, 16, 14, 8, points=10)
    return "".join([
        poly(burst, "#FFB02E"), poly(star_points(16, 16, 10, 6, points=10, rotate=-72), "#FF6723"),
        r(14.6, 3, 2.8, 18, "#D3DCE6", 1.4, rot=(45, 16, 12)),
        r(15.5, 4, 1, 16, "#FFFFFF", 0.5, rot=(45, 16, 12), extra=' fill-opacity="0.7"'),
        r(12, 19, 8, 2.4, "#8A5A2B", 1.2, rot=(45, 16, 20)),
        r(6.5, 22.2, 2.6, 6.5, "#6E4420", 1.3, rot=(45, 7.8, 25.5)),
        c(5, 28, 1.8, "#FFC83D"),
    ])


@picture("Belt")
def belt():
    return "".join([
        p("M2 12 h28 v8 h-28z", "#8A5A2B"), p("M2 12 h28 v1.6 h-28z", "#A8713A"),
        p("M2 18.4 h28 v1.6 h-28z", "#6E4420"),
        "".join(c(x, 16, 0.8, "#4A2E14") for x in (22, 25, 28)),
        r(7, 9.5, 10, 13, "#FFC83D", 2), r(9.4, 12, 5.2, 8, "#8A5A2B", 1),
        r(11.3, 10, 1.4, 8, "#E0A420", 0.7),
    ])


@picture("Carpet")
def carpet():
    return "".join([
        "".join(s(f"M{n(2.5)} {n(y)} h-2", "#E0C08A", 0.7) for y in range(7, 26, 2)),
        "".join(s(f"M{n(29.5)} {n(y)} h2", "#E0C08A", 0.7) for y in range(7, 26, 2)),
        r(2.5, 6, 27, 20, "#C8323C", 1.5), r(4.5, 8, 23, 16, "#FFC83D", 1), r(5.5, 9, 21, 14, "#2B5AA8", 1),
        poly([(16, 10.5), (23, 16), (16, 21.5), (9, 16)], "#C8323C"),
        poly([(16, 13), (19.5, 16), (16, 19), (12.5, 16)], "#FFC83D"),
        c(8, 11.5, 1, "#FFC83D"), c(24, 11.5, 1, "#FFC83D"), c(8, 20.5, 1, "#FFC83D"), c(24, 20.5, 1, "#FFC83D"),
    ])


@picture("Carrom")
def carrom():
    out = [r(2, 2, 28, 28, "#6E4420", 3), r(4.5, 4.5, 23, 23, "#F2D3A0", 1)]
    for x, y in ((6, 6), (26, 6), (6, 26), (26, 26)):
        out.append(c(x, y, 1.7, "#2E2620"))
    out.append(c(16, 16, 4.5, "none", ' stroke="#C8323C" stroke-width="0.6"'))
    out.append(s("M9 9 l3 3 M23 9 l-3 3 M9 23 l3 -3 M23 23 l-3 -3", "#2E2620", 0.5))
    out.append(r(7.5, 22.5, 17, 1.8, "none", 0.9, extra=' stroke="#2E2620" stroke-width="0.4"'))
    for x, y, col in ((16, 16, "#E0463C"), (13.6, 16, "#2E2620"), (18.4, 16, "#2E2620"),
                      (16, 13.6, "#FFF7E8"), (16, 18.4, "#FFF7E8"), (14.3, 14.2, "#FFF7E8"),
                      (17.8, 17.8, "#2E2620"), (20, 23.4, "#4CC2FF")):
        out.append(c(x, y, 1.15, col))
    return "".join(out)


@picture("Centipede")
def centipede():
    out = [shadow(16, 28, 13)]
    pts = [(4 + i * 2.2, 18 + 3 * math.sin(i * 0.8)) for i in range(11)]
    for x, y in pts:
        out.append(s(f"M{n(x)} {n(y)} l-1 4 M{n(x)} {n(y)} l-1 -4", "#8A3B12", 0.6))
    for i, (x, y) in enumerate(pts):
        out.append(c(x, y, 1.9, "#C8552A" if i % 2 else "#E06A34"))
    hx, hy = pts[-1][0] + 1.8, pts[-1][1] - 0.5
    out.append(c(hx, hy, 2.3, "#B0461E"))
    out.append(s(f"M{n(hx + 0.8)} {n(hy - 2)} q1 -3 3 -4 M{n(hx + 1.6)} {n(hy - 1.5)} q2 -1.5 4 -1.5",
                 "#8A3B12", 0.6))
    out.append(eye(hx + 0.9, hy - 0.5, 0.6))
    return "".join(out)


@picture("Chameleon")
def chameleon():
    return "".join([
        s("M2 26 q14 -4 28 0", "#8A5A2B", 2.2),
        s("M8 20 q-6 0 -6 -5 q0 -4 3.5 -4 q3 0 3 3 q0 2 -2 2", "#E07B2E", 2.4),
        p("M7 20 q1 -9 10 -9 q6 0 10 4 q1 4 -3 6 q-5 2 -17 -1z", "#F09A3A"),
        p("M9 19 q8 2 15 -1 q-2 2.5 -8 2.8 q-5 0 -7 -1.8z", "#FFC83D"),
        p("M17 11 q4 -3 7 1z", "#E07B2E"),
        c(22.5, 14, 2.4, "#56B84E"), eye(23, 14, 1), s("M27 17 q2 1 3 0", "#B0461E", 0.6),
        s("M11 21 l-1 5 M20 21 l1 5", "#E07B2E", 1.4),
        "".join(c(x, y, 0.6, "#56B84E") for x, y in ((12, 15), (15, 14), (18, 15.6), (14, 17.5))),
    ])


@picture("Cheque")
def cheque():
    return "".join([
        r(1.5, 8, 29, 16, "#BFE8D4", 1.5), r(1.5, 8, 29, 3, "#3FA77A", 1.5), r(1.5, 10, 29, 1, "#3FA77A"),
        s("M4 15 h12 M4 18 h9", "#7AA894", 0.9), r(20, 13.5, 8, 4, "#FFFFFF", 0.8),
        s("M21.2 15.6 h5.6", "#3FA77A", 0.8),
        s("M17 21 q1.5 -3 2.5 0 t2.5 0 t2.5 -1 q1 1 3 0", "#2B5AA8", 0.8),
        c(6, 21, 1.6, "#FFC83D"),
    ])


@picture("Clam")
def clam():
    out = [shadow(16, 27, 12)]
    out.append(p("M3 19 q13 -15 26 0z", "#F4A7A0"))
    for i in range(7):
        a = math.radians(200 + i * 23)
        out.append(s(f"M16 19 L{n(16 + 12 * math.cos(a))} {n(19 + 11 * math.sin(a))}", "#D9786E", 0.7))
    out.append(p("M3 19 q13 10 26 0z", "#E08A80"))
    out.append(p("M6 19 q10 4 20 0 q-10 2 -20 0z", "#FFF7E8"))
    out.append(r(13, 18.2, 6, 1.6, "#C0685E", 0.8))
    out.append(eye(12, 15, 0.9) + eye(20, 15, 0.9))
    out.append(s("M14.6 16.8 q1.4 1 2.8 0", "#A84A40", 0.5))
    return "".join(out)


@picture("Cock")
def cock():
    return "".join([
        p("M9 10 q0 -5 3 -5 q1 -3 4 -1 q2 -3 4 0 q3 -1 3 3 q-2 2 -14 3z", "#E0263A"),
        p("M8 13 q0 -5 8 -5 q8 0 8 8 q0 4 -2 7 l2 8 h-14 l1 -7 q-3 -4 -3 -11z", "#F2A33A"),
        p("M10 22 q6 2 11 0 l2 8 h-14z", "#8A3B12"),
        p("M9 24 q7 3 13 0 l1 2 q-7 3 -15 0z", "#2B7A4B"),
        poly([(22, 12), (30, 14), (22, 16)], "#FFC83D"), poly([(22, 14), (30, 14), (22, 16)], "#E0A420"),
        p("M21 16 q2 0 2 3 q-1 3 -3 1 q-1 -3 1 -4z", "#E0263A"),
        eye(18, 12.5, 1.1), s("M26 9 q2 -2 4 -1 M27 11 q2 -1 3 0", "#8A96A8", 0.6),
    ])


@picture("Crow")
def crow():
    return "".join([
        r(13, 24, 6, 8, "#8A5A2B", 0.8),
        bird("#2E3440", "#434C5E", "#1F242D", "#3B4252", cy=15, beak_len=3.6),
        s("M13 21 l-1 3 M17 21 l1 3", "#3B4252", 0.8),
    ])


@picture("Raven")
def raven():
    return "".join([
        c(24, 6, 3, "#FFE8A3"),
        p("M16 17 q-6 -10 -15 -9 q5 3 7 9z", "#1F242D"), p("M16 17 q5 -11 14 -12 q-4 4 -6 12z", "#2E3440"),
        e(16, 19, 6, 3.4, "#2E3440", rot=-8), poly([(10, 19), (4, 23), (5, 20), (4, 17)], "#1F242D"),
        c(22, 17, 2.8, "#2E3440"), poly([(24.4, 16), (29.5, 17.8), (24.4, 18.8)], "#4C566A"),
        eye(22.6, 16.4, 0.7),
    ])


def flower_stem(x, y0, y1, leaf=True):
    out = [s(f"M{n(x)} {n(y0)} V{n(y1)}", "#3FA34D", 1.2)]
    if leaf:
        out.append(e(x + 2.4, (y0 + y1) / 2 + 2, 2.6, 1, "#56B84E", rot=-35))
        out.append(e(x - 2.4, (y0 + y1) / 2 + 4, 2.6, 1, "#56B84E", rot=35))
    return "".join(out)


def daffodil(cx, cy, k=1.0):
    out = []
    for i in range(6):
        a = math.radians(i * 60 - 90)
        out.append(e(cx + 3 * k * math.cos(a), cy + 3 * k * math.sin(a), 2.6 * k, 1.5 * k, "#FFE45C",
                     rot=i * 60 - 90))
    out.append(c(cx, cy, 2.4 * k, "#FF9F1C"))
    out.append(c(cx, cy, 1.5 * k, "#F07B12"))
    return "".join(out)


@picture("Daffodils")
def daffodils():
    return "".join([
        flower_stem(10, 12, 30), flower_stem(22, 10, 30), daffodil(10, 11, 1.1), daffodil(22, 9, 1.25),
    ])


@picture("Dandelion")
def dandelion():
    out = [flower_stem(16, 14, 30)]
    for i in range(20):
        a = math.radians(i * 18)
        x, y = 16 + 8 * math.cos(a), 11 + 8 * math.sin(a)
        out.append(s(f"M16 11 L{n(x)} {n(y)}", "#D8DEE9", 0.4))
        out.append(c(x, y, 1.1, "#FFFFFF", ' stroke="#C8D1DD" stroke-width="0.3"'))
    out.append(c(16, 11, 2, "#B8A27A"))
    out.append(s("M22 5 l2 -2 M25 8 l2.5 -1", "#C8D1DD", 0.4))
    out.append(c(24.2, 2.8, 0.8, "#FFFFFF") + c(27.6, 6.8, 0.8, "#FFFFFF"))
    return "".join(out)


@picture("Dragonfly")
def dragonfly():
    return "".join([
        e(10, 11, 7.5, 2.6, "#9FE0FF", rot=-15, extra=' fill-opacity="0.8"'),
        e(22, 11, 7.5, 2.6, "#9FE0FF", rot=15, extra=' fill-opacity="0.8"'),
        e(10.5, 16, 6.5, 2.2, "#BDEBFF", rot=12, extra=' fill-opacity="0.8"'),
        e(21.5, 16, 6.5, 2.2, "#BDEBFF", rot=-12, extra=' fill-opacity="0.8"'),
        r(14.8, 12, 2.4, 18, "#2B7BD6", 1.2), "".join(s(f"M15 {y} h2", "#1B5AA8", 0.5) for y in range(16, 29, 3)),
        e(16, 11.5, 2.2, 3, "#2B7BD6"), c(14.3, 8, 2, "#56B84E"), c(17.7, 8, 2, "#56B84E"),
        eye(14.3, 8, 0.9), eye(17.7, 8, 0.9),
    ])


@picture("Fridge")
def fridge():
    return "".join([
        shadow(16, 30, 9), r(7, 2, 18, 28, "#E8F1F8", 3), r(7, 2, 18, 28, "none", 3,
                                                          extra=' stroke="#A9BCCB" stroke-width="1"'),
        s("M7.5 12 h17", "#A9BCCB", 1), r(9.5, 5, 1.8, 5, "#8A9BAA", 0.9), r(9.5, 15, 1.8, 8, "#8A9BAA", 0.9),
        r(16, 16, 6, 4, "#FFC83D", 1), c(19, 6.5, 1.4, "#E0463C"), c(22, 8, 1.1, "#4CC2FF"),
        r(8, 29.5, 3, 1.5, "#8A9BAA", 0.5), r(21, 29.5, 3, 1.5, "#8A9BAA", 0.5),
    ])


@picture("Garage")
def garage():
    return "".join([
        r(2, 28, 28, 2.5, "#9AA5B1", 1), r(4, 12, 24, 16.5, "#F2D3A0"),
        poly([(1.5, 13), (16, 3.5), (30.5, 13)], "#C8323C"), poly([(4, 13), (16, 5.5), (28, 13)], "#E0463C"),
        r(7, 15, 18, 13.5, "#8A9BAA", 1),
        "".join(s(f"M7.5 {n(y)} h17", "#6E7C8A", 0.6) for y in (17.5, 20, 22.5, 25)),
        p("M9 28.5 q0 -4 3 -4.5 h8 q3 .5 3 4.5z", "#4CC2FF"), c(11.5, 28, 1.4, "#2E3440"),
        c(20.5, 28, 1.4, "#2E3440"), r(13, 24.5, 6, 1.6, "#BDEBFF", 0.6),
    ])


@picture("Geyser")
def geyser():
    return "".join([
        p("M4 12 q-3 -4 1 -6 q1 -4 5 -3 q3 -3 6 0 q4 -2 6 2 q4 0 4 4 q2 3 -1 4z", "#FFFFFF",
          ' stroke="#D8DEE9" stroke-width="0.6"'),
        p("M13 28 q1 -10 0 -18 h6 q-1 8 0 18z", "#7FD3FF"), p("M15 28 q.5 -10 0 -18 h2 q-.5 8 0 18z", "#BDEBFF"),
        "".join(c(x, y, 1.1, "#7FD3FF") for x, y in ((10, 12), (22, 11), (9, 17), (23, 16), (11.5, 8))),
        p("M1 30 q2 -5 7 -5 q3 -2 6 0 h4 q3 -2 6 0 q5 0 7 5z", "#8A7968"),
        p("M5 30 q2 -3 5 -3 h12 q3 0 5 3z", "#A8978A"), e(16, 26.5, 4, 1.2, "#4CC2FF"),
    ])


@picture("Glue")
def glue():
    return "".join([
        shadow(16, 30, 7), r(9.5, 11, 13, 18, "#FFFFFF", 3, extra=' stroke="#C8D1DD" stroke-width="0.8"'),
        r(9.5, 16, 13, 7, "#4CC2FF"), c(16, 19.5, 2.4, "#FFC83D"),
        r(12, 6.5, 8, 5, "#FF8A3D", 1), poly([(13.5, 6.8), (16, 1.5), (18.5, 6.8)], "#FF8A3D"),
        p("M20.5 11 q2 0 2 3 q0 2 -1 2 q-1 0 -1 -2z", "#FFFFFF", ' stroke="#C8D1DD" stroke-width="0.5"'),
    ])


@picture("Hanger")
def hanger():
    return "".join([
        s("M16 12 v-3 q0 -2 2 -2 q2 0 2 -2 q0 -2.5 -2.5 -2.5 q-2 0 -2.3 2", "#8A96A8", 1.4),
        p("M16 11 l13 10 q1.5 1.5 0 2.5 h-26 q-1.5 -1 0 -2.5z", "#C8873A"),
        p("M16 14 l9 7 h-18z", "#FFFFFF", ' fill-opacity="0"'),
        p("M16 14.5 l8.6 6.8 h-17.2z", "#F4FBFF"), r(3, 21.5, 26, 2, "#A8713A", 1),
    ])


@picture("Hawk")
def hawk():
    return "".join([
        s("M3 27 q14 -3 27 1", "#8A5A2B", 2),
        p("M10 14 l-6 13 l5 -1 l4 -8z", "#6E4420"),
        e(15, 17, 6, 8, "#8A5A2B"), e(16.5, 19, 3.6, 5.6, "#F2E6D5"),
        "".join(s(f"M{n(15 + dx)} {n(y)} q1 1 2 0", "#8A5A2B", 0.5) for dx, y in ((0, 17), (1, 20), (0, 22.5))),
        e(12.5, 17.5, 3.4, 6.5, "#6E4420", rot=10), c(17, 8.5, 4.4, "#8A5A2B"),
        p("M20 7 q4 0 4 3.5 q-1 -1 -2.5 -0.8 l-1.5 0.8z", "#FFC83D"), p("M22 10 q0.8 0.4 1.5 0.7 l-1.5 -.1z", "#2E2620"),
        eye(18.5, 8, 1), s("M16 6.6 q2 -1 4 0", "#5C4734", 0.6),
        s("M14 25 v2.5 M17 25 v2.5", "#FFC83D", 1),
    ])


@picture("Hummingbird")
def hummingbird():
    return "".join([
        flower_stem(6, 18, 31, leaf=False), p("M2 12 q4 10 8 0 q-4 2 -8 0z", "#E84A9C"),
        p("M3.5 12.5 q2.5 5 5 0z", "#F77CBF"),
        e(20, 9, 7, 2.4, "#BDEBFF", rot=-35, extra=' fill-opacity="0.85"'),
        e(18, 17, 6, 3.6, "#2FB37A", rot=-20), e(19, 18.5, 3.4, 2, "#E8F6EC", rot=-20),
        poly([(13, 19), (8, 24), (11, 24.5), (14, 21)], "#1F7A54"),
        c(22.5, 14, 3, "#2FB37A"), p("M20.5 16 q2 1.6 4.4 0 q-2 2.5 -4.4 0z", "#E0263A"),
        s("M20 13 L11 12.6", "#2E2620", 0.8), eye(22.8, 13.2, 0.8),
        e(23, 10, 6, 2, "#9FE0FF", rot=-60, extra=' fill-opacity="0.8"'),
    ])


@picture("Jacket")
def jacket():
    return "".join([
        p("M9 5 l-6 4 l-1.5 15 h4 l1 -9 v15 h19 v-15 l1 9 h4 l-1.5 -15 l-6 -4 q-3 2 -7 2 q-4 0 -7 -2z", "#2B7BD6"),
        p("M9 5 q3 5 7 5 q4 0 7 -5 l-2 -1 q-2 3 -5 3 q-3 0 -5 -3z", "#1B5AA8"),
        s("M16 10 V30", "#FFC83D", 0.9), r(9, 20, 5, 4, "#1B5AA8", 1), r(18, 20, 5, 4, "#1B5AA8", 1),
        r(7, 28, 18, 2.5, "#1B5AA8", 1), c(16, 11, 0.9, "#FFC83D"),
    ])


@picture("Jump")
def jump():
    return "".join([
        e(16, 29.5, 5, 1, "#000000", extra=' fill-opacity="0.15"'),
        s("M6 26 q1 -3 0 -6 M26 26 q-1 -3 0 -6", "#4CC2FF", 0.9),
        person(16, 2.5, "#FF8A3D", "#6E4420", scale=1.4, arms="up"),
    ])


@picture("Lice")
def lice():
    out = [c(16, 16, 14, "#FFE8D6")]
    for dy in (-3, 0, 3):
        out.append(s(f"M13 {n(16 + dy)} q-4 -1 -6 {n(2 + dy * 0.3)}", "#8A5A2B", 0.8))
        out.append(s(f"M19 {n(16 + dy)} q4 -1 6 {n(2 + dy * 0.3)}", "#8A5A2B", 0.8))
    out.append(e(16, 19, 5, 6.5, "#C89A6A"))
    out.append(s("M11.5 17 h9 M11.5 20 h9 M12.5 23 h7", "#A8794A", 0.6))
    out.append(e(16, 10.5, 3.2, 2.8, "#B0845A"))
    out.append(s("M14.5 8.5 l-2 -3 M17.5 8.5 l2 -3", "#8A5A2B", 0.6))
    out.append(eye(14.8, 10.2, 0.7) + eye(17.2, 10.2, 0.7))
    return "".join(out)


@picture("Lily")
def lily():
    out = [flower_stem(16, 18, 31)]
    for i in range(6):
        a = i * 60 - 90
        rad = math.radians(a)
        out.append(e(16 + 5 * math.cos(rad), 12 + 5 * math.sin(rad), 5.5, 2.2, "#F77CBF", rot=a))
        out.append(e(16 + 4 * math.cos(rad), 12 + 4 * math.sin(rad), 3.2, 0.8, "#FFFFFF", rot=a))
    for i in range(6):
        rad = math.radians(i * 60 - 60)
        out.append(c(16 + 6 * math.cos(rad), 12 + 6 * math.sin(rad), 0.5, "#C8327A"))
    for i in range(5):
        rad = math.radians(i * 72 - 90)
        x, y = 16 + 3.5 * math.cos(rad), 12 + 3.5 * math.sin(rad)
        out.append(s(f"M16 12 L{n(x)} {n(y)}", "#B8D86A", 0.4) + c(x, y, 0.6, "#C8552A"))
    return "".join(out)


@picture("Ludo")
def ludo():
    out = [r(2, 2, 28, 28, "#FFFFFF", 2, extra=' stroke="#C8D1DD" stroke-width="0.8"')]
    for x, y, col in ((3, 3, "#E0463C"), (19, 3, "#37C871"), (3, 19, "#2B7BD6"), (19, 19, "#FFC83D")):
        out.append(r(x, y, 10, 10, col, 1.5) + r(x + 2, y + 2, 6, 6, "#FFFFFF", 1))
        out.append(c(x + 5, y + 5, 1.6, col))
    out.append(poly([(13, 13), (19, 13), (16, 16)], "#37C871") + poly([(19, 13), (19, 19), (16, 16)], "#FFC83D"))
    out.append(poly([(13, 19), (19, 19), (16, 16)], "#2B7BD6") + poly([(13, 13), (13, 19), (16, 16)], "#E0463C"))
    out.append(r(14, 3.5, 2, 9, "#37C871") + r(3.5, 16, 9, 2, "#E0463C"))
    out.append(r(16, 19.5, 2, 9, "#2B7BD6") + r(19.5, 14, 9, 2, "#FFC83D"))
    return "".join(out)


@picture("Marigold")
def marigold():
    out = [flower_stem(16, 18, 31)]
    for ring, (rad, col, cnt) in enumerate(((9, "#F07B12", 14), (6.8, "#FF9F1C", 12), (4.6, "#FFB02E", 10))):
        for i in range(cnt):
            a = math.radians(i * 360 / cnt + ring * 11)
            out.append(c(16 + rad * 0.62 * math.cos(a), 11 + rad * 0.62 * math.sin(a), rad * 0.42, col))
    out.append(c(16, 11, 2.2, "#E0651A"))
    return "".join(out)


@picture("Meerkat")
def meerkat():
    return "".join([
        p("M2 30 q4 -4 14 -4 q10 0 14 4z", "#E0B872"),
        p("M19 25 q5 2 6 -4", "none", ' stroke="#B08A5A" stroke-width="1.6" stroke-linecap="round"'),
        p("M11 27 q-1 -9 1 -15 q4 -2 8 0 q2 6 1 15z", "#D9B380"), e(16, 21, 3, 5, "#F2DDB8"),
        c(16, 9, 4.2, "#D9B380"), e(16, 11.5, 2.2, 1.6, "#F2DDB8"),
        e(14.2, 8.6, 1.4, 1.2, "#5C4734"), e(17.8, 8.6, 1.4, 1.2, "#5C4734"),
        eye(14.3, 8.6, 0.7), eye(17.8, 8.6, 0.7), c(16, 10.6, 0.7, "#2E2620"),
        c(12, 6, 1, "#B08A5A"), c(20, 6, 1, "#B08A5A"),
        e(13.8, 16, 1.2, 2, "#B08A5A", rot=20), e(18.2, 16, 1.2, 2, "#B08A5A", rot=-20),
    ])


@picture("Mole")
def mole():
    return "".join([
        p("M1 30 q3 -9 15 -9 q12 0 15 9z", "#8A5A2B"), c(8, 27, 1, "#6E4420"), c(24, 26, 1.2, "#6E4420"),
        e(16, 16, 9, 8, "#4A4A55"), e(16, 19, 5.5, 4, "#5E5E6B"),
        c(16, 13, 2, "#F77CBF"), s("M12 14 l-4 -1 M12 15 l-4 1 M20 14 l4 -1 M20 15 l4 1", "#2E2E36", 0.4),
        c(13, 10.5, 0.6, "#1F1F24"), c(19, 10.5, 0.6, "#1F1F24"),
        e(8.5, 21, 3, 2, "#F4A7A0", rot=-25), e(23.5, 21, 3, 2, "#F4A7A0", rot=25),
        s("M6.5 22 l-1 1 M8 22.8 l-.6 1.2 M25.5 22 l1 1 M24 22.8 l.6 1.2", "#C0685E", 0.5),
    ])


@picture("Mongoose")
def mongoose():
    return "".join([
        shadow(),
        p("M6 20 q-5 -2 -5 -8 q2 5 6 5z", "#7A6A5A"),
        e(14, 19, 9, 4.5, "#9A8A78"), e(15, 21, 6, 2.2, "#B5A796"),
        p("M21 16 q5 -3 10 1 l-0.5 1.2 q-4 1 -8 3z", "#9A8A78"), c(22, 16, 3, "#9A8A78"),
        c(21, 13.8, 1, "#7A6A5A"), eye(24, 16, 0.65), c(30.4, 17.6, 0.6, "#2E2620"),
        r(8, 21.5, 2, 6.5, "#7A6A5A", 1), r(18, 21.5, 2, 6.5, "#7A6A5A", 1),
        r(11, 22, 1.8, 6, "#8A7A68", 0.9), r(15, 22, 1.8, 6, "#8A7A68", 0.9),
    ])


@picture("Napkin")
def napkin():
    return "".join([
        e(16, 21, 14, 7, "#E8F1F8"), e(16, 21, 10, 4.8, "#FFFFFF"),
        poly([(6, 19), (16, 6), (26, 19), (16, 25)], "#E0463C"), poly([(16, 6), (26, 19), (16, 25)], "#C8323C"),
        s("M9 17 l7 -9 M12 19.5 l6 -8.5 M20 12 l-4 11", "#FFFFFF", 0.6),
        s("M27 5 v8 M25.5 5 v4 M28.5 5 v4 M25.5 9 q1.5 2 3 0", "#8A96A8", 0.7),
    ])


@picture("Ostrich")
def ostrich():
    return "".join([
        shadow(),
        s("M14 20 l-2 9 M19 20 l1 9", "#F4A7A0", 1.4),
        p("M5 13 q-3 -3 0 -5 q0 3 3 3 q-1 -4 2 -5 q0 4 3 5z", "#FFFFFF"),
        e(15, 15, 9, 6, "#2E3440"), e(13, 14.5, 6, 3.5, "#434C5E"),
        s("M21 13 q2 -4 0 -8", "#F4A7A0", 2), c(21.5, 4.5, 2.4, "#F4A7A0"),
        poly([(23.5, 4), (27, 5), (23.5, 6)], "#E0A420"), eye(22, 3.9, 0.7),
        p("M5.5 12 q-2 -1 -3 1 q2 0 3 1z", "#FFFFFF"),
    ])


@picture("Peeler")
def peeler():
    return "".join([
        p("M4 26 q8 -2 12 3", "none", ' stroke="#FF8A3D" stroke-width="2.2" stroke-linecap="round"'),
        r(14, 14, 5, 16, "#37C871", 2.5, rot=(35, 16.5, 22)),
        r(14.8, 16, 3.4, 3, "#2E9E5B", 1, rot=(35, 16.5, 22)),
        p("M20 13 l4 -9 q1.5 -2 3.5 -1 q2 1 1 3 l-4 9", "none", ' stroke="#A9BCCB" stroke-width="1.6"'),
        s("M21.8 11.5 l4 -8", "#D3DCE6", 0.9),
        e(8, 24.5, 6, 2.4, "#FF9F1C", rot=-15),
    ])


@picture("Piegon")
def pigeon():
    return "".join([
        bird("#8A96A8", "#A9B4C2", "#6E7C8A", "#3B4252", cy=16, head_col="#6E7C8A", beak_len=2.2),
        p("M18.5 12 q2 3 5 2.5 q-1 2 -4 2 q-1.6 -2 -1 -4.5z", "#6B4FA3"),
        p("M18.5 14 q2 2 4.6 1.5 q-1 1.5 -3.6 1.4z", "#3FA77A"),
        r(10, 16.5, 5, 0.9, "#3B4252", 0.4), r(10.5, 18.5, 5, 0.9, "#3B4252", 0.4),
        s("M15 22 l-1 3 M18 22 l1 3", "#F4A7A0", 0.9),
    ])


@picture("Reindeer")
def reindeer():
    antler = "M11 9 q-3 -4 -2 -8 M10.3 6 q-3 -1 -5 -4 M10 3.6 q-2 0 -3 -2"
    return "".join([
        s(antler, "#8A5A2B", 1.3), s("M21 9 q3 -4 2 -8 M21.7 6 q3 -1 5 -4 M22 3.6 q2 0 3 -2", "#8A5A2B", 1.3),
        e(8.5, 12, 3, 1.5, "#A8713A", rot=-25), e(23.5, 12, 3, 1.5, "#A8713A", rot=25),
        p("M10 12 q0 -4 6 -4 q6 0 6 4 q0 7 -3 11 q-3 3 -6 0 q-3 -4 -3 -11z", "#A8713A"),
        e(16, 21, 4, 3.4, "#D9B380"), c(16, 22, 2.3, "#E0263A"), c(15.3, 21.3, 0.7, "#FF8A8A"),
        eye(13.5, 14, 0.9), eye(18.5, 14, 0.9),
        p("M9 27 q7 -3 14 0 v3 h-14z", "#8A5A2B"),
    ])


@picture("Seagull")
def seagull():
    return "".join([
        r(12, 24, 7, 8, "#A8713A", 1), e(15.5, 24, 4, 1, "#8A5A2B"),
        bird("#FFFFFF", "#F4FBFF", "#A9B4C2", "#FFC83D", cy=14, beak_len=3.2),
        c(24.3, 11.2, 0.5, "#E0263A"), p("M4.5 16 l-2 2 l2.5 -.4z", "#2E3440"),
        s("M14 20 v4 M17 20 v4", "#FFB02E", 0.9),
    ])


@picture("Seahorse")
def seahorse():
    return "".join([
        p("M17 6 q6 0 6 6 q0 5 -3 9 q-2 3 -2 5 q0 3 3 3 q2 0 2 -2 q0 -1.5 -1.5 -1.5", "none",
          ' stroke="#F2A33A" stroke-width="3.4" stroke-linecap="round"'),
        p("M12 9 q0 -5 5 -5 q5 0 5 5 q0 4 -3 5 q-2 8 -4 10 q-3 -4 -3 -9z", "#FFB02E"),
        p("M12 8 l-7 1 q-1 1.2 0 2.4 l7 0z", "#FFB02E"), e(16, 15, 2, 4, "#FFD67A"),
        p("M19 13 q5 1 5 5 q-3 -1 -5 -2z", "#FF9F1C"),
        poly([(15, 4), (16, 1), (17.5, 4.2), (19, 2), (19.5, 5)], "#F07B12"),
        eye(15.6, 7.5, 1), "".join(s(f"M15 {y} h3", "#F07B12", 0.5) for y in (13, 15.5, 18)),
        c(8, 24, 1.2, "#9FE0FF"), c(6, 19, 0.9, "#9FE0FF"), c(9, 28, 0.7, "#9FE0FF"),
    ])


@picture("Sealion")
def sealion():
    return "".join([
        c(21, 3.5, 3, "#E0463C"), p("M18.2 2.6 q2.8 -1.6 5.6 0 q-2.8 2 -5.6 0z", "#FFFFFF"),
        p("M8 30 q-2 -12 4 -18 q3 -3 6 -1 q3 3 1 9 q-1 5 3 10z", "#8A5A2B"),
        p("M11 30 q-1 -8 3 -13 q1 6 3 13z", "#A8713A"),
        e(19, 9.5, 4.2, 3.2, "#8A5A2B", rot=-20), e(22.5, 7.8, 1.5, 1.2, "#6E4420"),
        eye(18.5, 8.5, 0.8), c(23.4, 7.4, 0.6, "#2E2620"),
        s("M21.5 9 l3 1 M21.5 9.5 l3 2", "#3B2A17", 0.35),
        e(6, 28.5, 4, 1.5, "#6E4420", rot=-10), e(23, 29, 4, 1.5, "#6E4420", rot=10),
        p("M12 19 q-5 2 -6 6 q3 0 7 -3z", "#6E4420"),
    ])


@picture("Shape")
def shape():
    return "".join([
        r(3, 15, 12, 12, "#2B7BD6", 1.5), poly([(22, 3), (30, 17), (14, 17)], "#FFC83D"),
        c(23, 24, 5.5, "#37C871"), r(4.5, 16.5, 4, 4, "#4CC2FF", 1),
    ])


@picture("Sink")
def sink():
    return "".join([
        r(3, 18, 26, 12, "#C8873A", 1.5), r(3, 18, 26, 2, "#A8713A"), s("M16 20 v10", "#A8713A", 0.8),
        c(13, 25, 0.8, "#6E4420"), c(19, 25, 0.8, "#6E4420"),
        p("M2 13 h28 v2 q0 4 -4 4 h-20 q-4 0 -4 -4z", "#E8F1F8", ' stroke="#A9BCCB" stroke-width="0.6"'),
        e(16, 14.5, 10, 2, "#BDEBFF"),
        r(15, 5, 2.4, 8.5, "#A9BCCB", 1), p("M15 6 q0 -3 4 -3 h3 v2.4 h-3 q-1.6 0 -1.6 1.6z", "#A9BCCB"),
        r(13.2, 8, 6, 1.6, "#8A9BAA", 0.8), e(21.5, 7.5, 1, 1.5, "#4CC2FF"),
    ])


@picture("Sister")
def sister():
    return "".join([
        shadow(16, 30, 13),
        person(10, 4, "#E84A9C", "#6E4420", scale=1.1, arms="down", dress=True),
        person(22.5, 10, "#FFC83D", "#8A5A2B", scale=0.85, arms="down", dress=True),
        s("M14.4 16.5 q2.5 1.4 4.6 0.6", "#FFC89A", 1.5),
    ])


@picture("Skincare")
def skincare():
    return "".join([
        shadow(16, 29.5, 12),
        r(3, 15, 15, 13, "#F77CBF", 3), r(3, 15, 15, 3.5, "#E84A9C", 2), r(5, 20, 11, 5, "#FFFFFF", 1.5),
        c(10.5, 22.5, 1.6, "#F77CBF"),
        p("M4 15 q1 -5 6.5 -4 q5 -1 6.5 4z", "#FFF7E8"), c(10.5, 10.6, 1.2, "#FFF7E8"),
        r(20, 8, 8, 20, "#BDEBFF", 2.5), r(21.5, 4, 5, 4.5, "#2B7BD6", 1), r(21.5, 13, 5, 7, "#FFFFFF", 1),
        c(24, 16.5, 1.4, "#4CC2FF"),
    ])


@picture("Sparrow")
def sparrow():
    return "".join([
        s("M2 25 q14 -2 28 1", "#6E4420", 1.6),
        bird("#A8794A", "#E8DCC8", "#7A4E28", "#5C4734", cy=15.5, head_col="#8A96A8", beak_len=2),
        "".join(s(f"M{n(x)} 15.5 l1.4 1.4", "#3B2A17", 0.5) for x in (12, 14, 16)),
        c(23.4, 12.4, 1.1, "#3B2A17", ' fill-opacity="0.5"'), s("M15 21.5 v3 M18 21.5 v3", "#5C4734", 0.8),
    ])


@picture("Starfish")
def starfish():
    pts = star_points(16, 17, 14, 6)
    return "".join([
        shadow(16, 29.5, 10), poly(pts, "#FF7A59"), poly(star_points(16, 17, 10, 4.5), "#FF9A7A"),
        "".join(c(16 + rr * math.cos(math.radians(-90 + 72 * i)), 17 + rr * math.sin(math.radians(-90 + 72 * i)),
                  0.7, "#FFD2C2") for i in range(5) for rr in (6, 9)),
        eye(13.8, 16, 0.9), eye(18.2, 16, 0.9), s("M14.6 19 q1.4 1.2 2.8 0", "#C0443A", 0.6),
    ])


@picture("Stork")
def stork():
    return "".join([
        shadow(16, 30, 8),
        s("M15 21 v9 M17 21 l3 4 l-3 1", "#E0463C", 1),
        p("M6 14 q2 -5 10 -4 q6 1 6 6 q0 5 -6 6 q-7 0 -10 -8z", "#FFFFFF",
          ' stroke="#D8DEE9" stroke-width="0.5"'),
        p("M4 15 q4 -4 10 -2 q-2 4 -10 2z", "#2E3440"),
        s("M19 11 q2 -4 0 -7", "#FFFFFF", 2.2), c(20, 4, 2.3, "#FFFFFF"),
        poly([(21.8, 3.4), (30, 6.5), (21.8, 5.2)], "#E0463C"), eye(20.4, 3.6, 0.6),
    ])


@picture("Swallow")
def swallow():
    return "".join([
        p("M16 15 q-7 -10 -15 -11 q5 5 8 12z", "#1B3A6B"), p("M17 15 q8 -9 14 -9 q-4 4 -7 11z", "#24477F"),
        e(16, 17, 7, 3.4, "#1B3A6B", rot=-8), e(17, 18.6, 5, 2, "#FFF7E8", rot=-8),
        poly([(10, 18), (1, 24), (6, 19.5), (2, 27), (11, 20)], "#1B3A6B"),
        c(22.5, 15, 2.8, "#1B3A6B"), p("M21 17 q2 1.5 4 0 q-1 2 -4 1z", "#C8552A"),
        poly([(25, 14.5), (28, 15.3), (25, 16)], "#2E2620"), eye(23, 14.4, 0.7),
    ])


@picture("Tank")
def tank():
    return "".join([
        shadow(16, 29.5, 14),
        r(2, 21, 28, 8, "#3B4A2A", 4), "".join(c(x, 25, 2, "#6E7C5A") for x in (6, 11, 16, 21, 26)),
        "".join(c(x, 25, 0.8, "#3B4A2A") for x in (6, 11, 16, 21, 26)),
        p("M3 21 l2 -5 h22 l2 5z", "#6B8A3A"), p("M9 16 q0 -6 7 -6 q7 0 7 6z", "#7FA044"),
        r(21, 10.6, 10, 2.2, "#5E7D2E", 1.1), c(15, 12.5, 1.2, "#5E7D2E"),
        r(6, 17.5, 5, 1.6, "#5E7D2E", 0.8),
    ])


@picture("Tanker")
def tanker():
    return "".join([
        shadow(16, 29.5, 14),
        r(1, 10, 21, 12, "#D3DCE6", 6), r(1, 14.5, 21, 3, "#E0463C"), r(9, 8, 4, 2.5, "#A9BCCB", 0.8),
        r(2, 22, 28, 2.5, "#3B4252", 1),
        p("M22 22 v-10 h4 q3 0 4 4 v6z", "#FFB02E"), p("M23.5 13.5 h2.5 q2 0 2.6 3 h-5.1z", "#BDEBFF"),
        "".join(c(x, 25.5, 2.3, "#2E3440") + c(x, 25.5, 0.9, "#A9BCCB") for x in (6, 12, 26)),
    ])


@picture("Tape")
def tape():
    return "".join([
        shadow(16, 29, 11),
        c(14, 15, 11, "#FFD67A"), c(14, 15, 9, "#FFE8A3"), c(14, 15, 5.5, "#C8873A"), c(14, 15, 4.5, "#FFFFFF"),
        p("M24.6 17.5 l5 9 l-2 1.5 l-1 -2 l-1 2 l-1 -2 l-4.3 -8.3z", "#FFE8A3"),
        e(10, 10, 3, 1.2, "#FFFFFF", rot=-40, extra=' fill-opacity="0.6"'),
    ])


@picture("Waiter")
def waiter():
    return "".join([
        shadow(16, 30, 9),
        person(14, 6, "#2E3440", "#2E2620", scale=1.05, arms="none"),
        poly([(12, 13.2), (14, 14.2), (16, 13.2), (16, 15.2), (14, 14.2), (12, 15.2)], "#E0263A"),
        r(13.3, 15, 1.4, 6, "#FFFFFF", 0.5),
        s("M17 14.5 q4 0 5 -5", "#FFC89A", 1.8), e(22, 8.6, 7, 1, "#A9BCCB"),
        r(19, 4, 3, 4, "#FFFFFF", 0.8, extra=' stroke="#D8DEE9" stroke-width="0.4"'),
        p("M23.5 8 q0 -4 2 -4 q2 0 2 4z", "#FF8A3D"),
        s("M11 14.5 q-2 3 -1 6", "#FFC89A", 1.8), r(8.5, 19, 3, 5, "#FFFFFF", 0.6),
    ])


@picture("Walrus")
def walrus():
    return "".join([
        shadow(16, 29.5, 14),
        p("M3 29 q-1 -14 13 -16 q12 -1 14 10 q0 6 -3 6z", "#A8794A"),
        e(5, 28, 4, 1.6, "#8A5A2B", rot=-15), e(23, 28.5, 4, 1.6, "#8A5A2B", rot=10),
        e(18, 13, 7, 6, "#B88A5A"),
        e(15.5, 16, 3, 2.6, "#D9B380"), e(20.5, 16, 3, 2.6, "#D9B380"),
        p("M15 17.5 l-0.5 9 q1 .8 2 0 l0 -9z", "#FFFFFF"), p("M21 17.5 l0.5 9 q-1 .8 -2 0 l0 -9z", "#FFFFFF"),
        c(18, 14, 1.3, "#5C4734"), eye(15, 10, 0.8), eye(21, 10, 0.8),
        "".join(c(x, y, 0.3, "#5C4734") for x, y in ((14.5, 15.8), (16, 16.8), (20, 15.8), (21.5, 16.8))),
    ])


def horned_ox(body, dark, cx=15, shaggy=False):
    out = [shadow(16, 30, 13)]
    out.append(p(f"M{cx - 11} 14 q-2 2 -1 7", "none", f' stroke="{dark}" stroke-width="1.2" stroke-linecap="round"'))
    legs = (cx - 8, cx - 5, cx + 3, cx + 6)
    for x in legs:
        out.append(r(x, 19, 2.2, 10, dark, 1))
    out.append(e(cx - 1, 16, 11, 6.5 if shaggy else 5.5, body))
    if shaggy:
        out.append(p(f"M{cx - 12} 17 q1 7 3 6 q1 2 2 0 q1 2 2 0 q1 2 2 0 q1 2 2 0 q1 2 2 0 q1 2 2 0 q1 2 2 0 "
                     f"q1 2 2 -1 q2 1 2 -5z", dark))
    else:
        out.append(p(f"M{cx + 2} 11 q3 -2 7 0 q0 4 -3 6 q-4 0 -4 -6z", dark))
        out.append(s(f"M{cx - 6} 13 v5 M{cx - 3} 12.5 v5.5 M{cx} 12 v6", dark, 0.7))
    out.append(e(cx + 9, 13, 3.6, 4.2, body, rot=-20))
    out.append(e(cx + 11, 16, 2.2, 1.8, dark))
    out.append(eye(cx + 9.5, 12, 0.7))
    out.append(s(f"M{cx + 7} 9.5 q-3 -3 -1 -6 M{cx + 10} 9.5 q3 -3 1 -6", "#E8DCC8", 1.2))
    if not shaggy:
        out.append(p(f"M{cx + 9} 17 q1 4 -1 5 q-1 -3 -0.5 -5z", dark))
    return "".join(out)


@picture("Wildebeest")
def wildebeest():
    return horned_ox("#8A96A8", "#434C5E")


@picture("Yak")
def yak():
    return horned_ox("#5C4734", "#3B2A17", shaggy=True)


@picture("Woodpicker")
def woodpicker():
    return "".join([
        r(22, 0, 9, 32, "#8A5A2B"), s("M24 4 v6 M28 12 v7 M25 22 v6", "#6E4420", 0.8),
        e(23.5, 15, 1.5, 2, "#3B2A17"),
        poly([(13, 22), (9, 31), (12, 30), (15, 23)], "#1F242D"),
        e(15, 17, 4.5, 7, "#1F242D", rot=15), e(16.5, 18, 2.4, 5, "#FFFFFF", rot=15),
        "".join(c(13, y, 0.6, "#FFFFFF") for y in (14, 17, 20)),
        c(17, 9, 3.6, "#FFFFFF"), p("M13.5 8.5 q0 -4 3.5 -4 q3.5 0 3.5 3.5z", "#E0263A"),
        poly([(20, 8.5), (23, 9.6), (20, 10.6)], "#5C4734"), eye(18, 9, 0.75),
        s("M18 23 l3 1 M18 25 l3 0", "#5C4734", 0.7),
    ])
