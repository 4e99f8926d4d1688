#!/usr/bin/env python3
"""Draw Quirk's flat sprite kit as small SVG files.

Writes levels/resources/ui/*.svg (panels, buttons, tiles, icons, background,
house banners) and levels/resources/art/*.svg (balls, crates, platforms and
the other puzzle props).

The files are loaded by SDL2_image's built-in SVG rasteriser, so they keep to
what it draws well: rect (with rx/ry), circle, ellipse, path, polygon,
polyline, linear and radial gradients, fill/stroke opacity and transforms.
No text, filters, masks, clip paths or CSS classes. Every file sets width and
height to the pixel size it is meant to be drawn at, with a matching viewBox.

The style: simple shapes, solid fills, a darker shade of the same colour for
depth, no outline thinner than 4 px.

Standard library only. Usage:

    python3 tools/make_sprites.py [resources_dir]
"""

import math
import os
import sys

# Palette (see the look-and-feel brief).
SKY_TOP = "#CFEFFF"
SKY_BOTTOM = "#F4FBFF"
WHITE = "#FFFFFF"
PRIMARY = "#FF8A3D"
PRIMARY_DARK = "#E0702A"
SECONDARY = "#4CC2FF"
SECONDARY_DARK = "#2FA6E6"
SUCCESS = "#37C871"
FAILURE = "#FF4D4D"
TEXT = "#243447"
GOLD = "#FFC83D"


# ---------------------------------------------------------------- helpers --

def n(v):
    """Format a number compactly."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def rgb(colour):
    c = colour.lstrip("#")
    return int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)


def hexcol(r, g, b):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(x))))
                                   for x in (r, g, b))


def darker(colour, amount=0.15):
    r, g, b = rgb(colour)
    k = 1.0 - amount
    return hexcol(r * k, g * k, b * k)


def lighter(colour, amount=0.3):
    r, g, b = rgb(colour)
    return hexcol(r + (255 - r) * amount, g + (255 - g) * amount,
                  b + (255 - b) * amount)


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = n(value)
        out.append('%s="%s"' % (key, value))
    return " ".join(out)


def rect(x, y, w, h, fill, r=0, **kw):
    rr = n(r) if r else None
    return "<rect %s/>" % attrs(x=n(x), y=n(y), width=n(w), height=n(h),
                                rx=rr, ry=rr, fill=fill, **kw)


def circle(cx, cy, r, fill, **kw):
    return "<circle %s/>" % attrs(cx=n(cx), cy=n(cy), r=n(r), fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return "<ellipse %s/>" % attrs(cx=n(cx), cy=n(cy), rx=n(rx), ry=n(ry),
                                   fill=fill, **kw)


def path(d, fill, **kw):
    return '<path d="%s" %s/>' % (d, attrs(fill=fill, **kw))


def stroke_path(d, colour, width, **kw):
    return '<path d="%s" %s/>' % (d, attrs(
        fill="none", stroke=colour, stroke_width=n(width),
        stroke_linecap="round", stroke_linejoin="round", **kw))


def polygon(points, fill, **kw):
    pts = " ".join("%s,%s" % (n(x), n(y)) for x, y in points)
    return '<polygon points="%s" %s/>' % (pts, attrs(fill=fill, **kw))


def group(items, **kw):
    return "<g %s>%s</g>" % (attrs(**kw), "".join(items))


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """A linear gradient over the shape's bounding box. The end points are
    written as percentages: the rasteriser reads plain numbers as pixels."""
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (n(o), c)
                for o, c in stops)
    return ('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" '
            'y2="%s%%">%s</linearGradient>' % (
                gid, n(100 * x1), n(100 * y1), n(100 * x2), n(100 * y2), s))


def svg(w, h, items, defs=()):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">' % (w, h, w, h))
    body = ""
    if defs:
        body += "<defs>" + "".join(defs) + "</defs>"
    body += "".join(items)
    return head + body + "</svg>\n"


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_points(cx, cy, outer, inner, points=5, rotate=-90.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        pts.append(polar(cx, cy, r, rotate + i * 180.0 / points))
    return pts


def faceted_star(cx, cy, outer, inner, light, dark):
    """A five-point star, each point split into a light and a dark facet."""
    pts = star_points(cx, cy, outer, inner)
    out = [polygon(pts, light)]
    for i in range(0, 10, 2):
        tip = pts[i]
        right = pts[(i + 1) % 10]
        out.append(polygon([(cx, cy), tip, right], dark))
    return out


def circle_sub(cx, cy, r):
    """A clockwise circle sub-path, for building one shape out of several
    overlapping circles (non-zero fill paints the union once)."""
    return "M%s %sa%s %s 0 1 1 %s 0a%s %s 0 1 1 %s 0Z" % (
        n(cx - r), n(cy), n(r), n(r), n(2 * r), n(r), n(r), n(-2 * r))


def rect_sub(x, y, w, h):
    """A clockwise rectangle sub-path."""
    return "M%s %sh%sv%sh%sZ" % (n(x), n(y), n(w), n(h), n(-w))


def arc_path(cx, cy, r, start, end):
    """An arc from angle `start` to `end` (degrees, clockwise on screen)."""
    x0, y0 = polar(cx, cy, r, start)
    x1, y1 = polar(cx, cy, r, end)
    large = 1 if (end - start) % 360 > 180 else 0
    return "M%s %sA%s %s 0 %d 1 %s %s" % (n(x0), n(y0), n(r), n(r), large,
                                          n(x1), n(y1))


def crescent(cx, cy, r, depth, angle=45.0):
    """The shaded crescent on the far side of a ball, facing `angle`."""
    a = angle - 90.0
    x0, y0 = polar(cx, cy, r, a)
    x1, y1 = polar(cx, cy, r, a + 180.0)
    # Inner arc through the point `depth` in from the rim.
    sag = r - depth
    big = (r * r + sag * sag) / (2.0 * sag)
    return "M%s %sA%s %s 0 0 1 %s %sA%s %s 0 0 0 %s %sZ" % (
        n(x0), n(y0), n(r), n(r), n(x1), n(y1), n(big), n(big), n(x0), n(y0))


# --------------------------------------------------------------------- UI --

def panel():
    w, h = 900, 1100
    items = []
    for dy in (8, 16, 24):
        items.append(rect(12, 4 + dy, 876, 1068, TEXT, 48, opacity=0.06))
    items.append(rect(12, 4, 876, 1068, WHITE, 48))
    return svg(w, h, items)


def pill_button(face, edge, pressed):
    w, h = 420, 160
    if pressed:
        # Pushed in: the face drops, only a thin rim of the edge is left.
        return svg(w, h, [
            rect(0, 8, w, h - 8, darker(edge, 0.12), (h - 8) / 2),
            rect(0, 8, w, h - 14, edge, (h - 14) / 2),
            rect(28, 20, w - 56, 26, WHITE, 13, opacity=0.14),
        ])
    return svg(w, h, [
        rect(0, 0, w, h, edge, h / 2),
        rect(0, 0, w, h - 14, face, (h - 14) / 2),
        rect(28, 12, w - 56, 26, WHITE, 13, opacity=0.22),
    ])


def tile(reached):
    s = 180
    items = [
        rect(0, 0, s, s, "#C7DAE6", 36),
        rect(0, 0, s, s - 12, WHITE, 36),
    ]
    if reached:
        # A dark badge with a white star: stays readable when the game tints
        # the tile cyan (the tint multiplies, so dark stays dark).
        items.append(circle(146, 34, 26, TEXT))
        items.append(polygon(star_points(146, 35, 17, 7.5), WHITE))
    return svg(s, s, items)


def round_button():
    s = 160
    return svg(s, s, [
        circle(80, 80, 80, SECONDARY_DARK),
        circle(80, 74, 74, SECONDARY),
        ellipse(80, 34, 40, 14, WHITE, opacity=0.22),
    ])


def cross():
    s = 400
    shade = darker(FAILURE, 0.15)
    items = []
    for colour, dy in ((shade, 12), (FAILURE, 0)):
        for angle in (45, -45):
            items.append(rect(200 - 215, 194 + dy - 44, 430, 88, colour, 44,
                              transform="rotate(%d 200 %d)" % (angle,
                                                               194 + dy)))
    return svg(s, s, items)


def tick():
    s = 200
    d = "M42 102L84 144L160 62"
    return svg(s, s, [
        stroke_path(d, darker(SUCCESS, 0.18), 38, transform="translate(0 8)"),
        stroke_path(d, SUCCESS, 38),
    ])


def star():
    s = 200
    return svg(s, s, faceted_star(100, 106, 96, 42, "#FFD84D", "#F5B60F"))


def icon(items):
    return svg(96, 96, items)


def icon_back():
    return icon([stroke_path("M76 48H22M46 22L20 48L46 74", WHITE, 14)])


def icon_next():
    return icon([stroke_path("M20 48H74M50 22L76 48L50 74", WHITE, 14)])


def icon_play():
    return icon([path("M34 20L78 48L34 76Z", WHITE, stroke=WHITE,
                      stroke_width=10, stroke_linejoin="round")])


def icon_close():
    return icon([stroke_path("M24 24L72 72M72 24L24 72", WHITE, 14)])


def icon_hint():
    bulb = ("M30 62C22 55 18 47 18 38A30 30 0 0 1 78 38C78 47 74 55 66 62"
            "L64 68H32Z")
    return icon([
        path(bulb, WHITE),
        rect(32, 72, 32, 9, WHITE, 4.5),
        rect(38, 84, 20, 8, WHITE, 4),
    ])


def icon_quit():
    return icon([
        stroke_path(arc_path(48, 52, 30, -50, 230), WHITE, 12),
        stroke_path("M48 12V50", WHITE, 12),
    ])


def icon_games():
    return icon([rect(x, y, 34, 34, WHITE, 9)
                 for x in (10, 52) for y in (10, 52)])


def icon_reload():
    cx, cy, r = 48, 50, 28
    start, end = -50.0, 225.0
    ex, ey = polar(cx, cy, r, end)
    a = math.radians(end)
    tx, ty = -math.sin(a), math.cos(a)      # direction of travel
    nx, ny = math.cos(a), math.sin(a)       # outward normal
    tip = (ex + tx * 18, ey + ty * 18)
    left = (ex - tx * 4 + nx * 17, ey - ty * 4 + ny * 17)
    right = (ex - tx * 4 - nx * 17, ey - ty * 4 - ny * 17)
    return icon([
        stroke_path(arc_path(cx, cy, r, start, end), WHITE, 12),
        polygon([tip, left, right], WHITE, stroke=WHITE, stroke_width=4,
                stroke_linejoin="round"),
    ])


def icon_menu():
    return icon([rect(14, y, 68, 14, WHITE, 7) for y in (20, 41, 62)])


def cloud(x, y, s):
    """One cloud (a union of circles on a flat base) at scale s."""
    r = 20 * s
    base = "M%s %sH%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sZ" % (
        n(x + r), n(y + 40 * s), n(x + 260 * s - r), n(r), n(r),
        n(x + 260 * s - r), n(y + 80 * s), n(x + r), n(r), n(r),
        n(x + r), n(y + 40 * s))
    parts = [
        base,
        circle_sub(x + 52 * s, y + 52 * s, 28 * s),
        circle_sub(x + 104 * s, y + 34 * s, 46 * s),
        circle_sub(x + 170 * s, y + 40 * s, 38 * s),
        circle_sub(x + 220 * s, y + 56 * s, 24 * s),
    ]
    return "".join(parts)


def background():
    w, h = 1080, 1920
    clouds = [
        (70, 170, 1.3, 0.55),
        (690, 420, 1.0, 0.5),
        (-60, 900, 1.1, 0.35),
        (760, 1260, 1.2, 0.4),
        (180, 1580, 0.8, 0.35),
    ]
    items = [rect(0, 0, w, h, "url(#sky)")]
    for x, y, s, op in clouds:
        items.append(path(cloud(x, y, s), WHITE, opacity=op))
    return svg(w, h, items, defs=[linear("sky", [(0, SKY_TOP),
                                                 (1, SKY_BOTTOM)])])


# House banners: "other games" ads, 1080x170, no text.

def banner_frame(gid, c1, c2, tile_fill, art, deco, button):
    w, h = 1080, 170
    items = [rect(0, 0, w, h, "url(#%s)" % gid)]
    items += deco
    # The game's icon on the left.
    items.append(rect(26, 24, 128, 128, darker(tile_fill, 0.2), 30))
    items.append(rect(26, 20, 128, 124, tile_fill, 30))
    items += art
    # A five-star rating.
    for i in range(5):
        items += faceted_star(222 + i * 58, 96, 24, 10.5, "#FFD84D", "#F5B60F")
    items += store_badge(button)
    return svg(w, h, items, defs=[linear(gid, [(0, c1), (1, c2)], 0, 0, 1, 0)])


def rocket(cx, cy, scale, angle):
    body = ("M0 -60C22 -40 26 -8 22 28H-22C-26 -8 -22 -40 0 -60Z")
    nose = "M0 -60C12 -50 18 -40 20 -30H-20C-18 -40 -12 -50 0 -60Z"
    fin_l = "M-22 4L-42 30V44L-20 30Z"
    fin_r = "M22 4L42 30V44L20 30Z"
    flame = "M-14 30H14C14 48 6 62 0 74C-6 62 -14 48 -14 30Z"
    inner = "M-7 30H7C7 42 3 50 0 58C-3 50 -7 42 -7 30Z"
    parts = [
        path(flame, "#FFB23D"),
        path(inner, "#FFE36B"),
        path(fin_l, "#E23C3C"),
        path(fin_r, "#E23C3C"),
        path(body, "#F4F7FF"),
        path("M0 -60C22 -40 26 -8 22 28H6C10 -8 8 -40 0 -60Z", "#D5DDF2"),
        path(nose, FAILURE),
        circle(0, -6, 11, TEXT),
        circle(0, -6, 7, SECONDARY),
    ]
    return group(parts, transform="translate(%s %s) rotate(%s) scale(%s)" % (
        n(cx), n(cy), n(angle), n(scale)))


def banner_house_1():
    deco = []
    for x, y, r in ((420, 28, 4), (520, 140, 5), (610, 34, 3), (700, 120, 4),
                    (770, 30, 5), (380, 142, 3), (480, 60, 3), (660, 76, 3),
                    (180, 30, 3), (200, 150, 4)):
        deco.append(circle(x, y, r, WHITE, opacity=0.8))
    # A ringed planet.
    deco.append(circle(740, 96, 34, "#FF9ECF"))
    deco.append(path(crescent(740, 96, 34, 12, 45), "#E57DB3"))
    deco.append(ellipse(740, 96, 58, 12, "none", stroke="#FFD84D",
                        stroke_width=8, transform="rotate(-18 740 96)"))
    art = [rocket(90, 82, 0.82, 35)]
    return banner_frame("bg1", "#5B5BEF", "#9A6BFF", "#2E2F86", art, deco,
                        PRIMARY)


def puzzle_piece(x, y, s, colour, angle=0):
    d = ("M20 30H40A12 12 0 1 1 60 30H80V50A12 12 0 1 1 80 70V90H20V70"
         "A12 12 0 1 0 20 50Z")
    t = "translate(%s %s) rotate(%s) scale(%s) translate(-50 -56)" % (
        n(x), n(y), n(angle), n(s))
    return group([path(d, darker(colour, 0.18), transform="translate(0 5)"),
                  path(d, colour)], transform=t)


def banner_house_2():
    deco = [
        puzzle_piece(560, 60, 0.7, "#FFD84D", -20),
        puzzle_piece(660, 120, 0.55, SECONDARY, 15),
        puzzle_piece(760, 56, 0.6, "#FF7A9C", 35),
        circle(480, 140, 6, WHITE, opacity=0.6),
        circle(600, 150, 4, WHITE, opacity=0.6),
        circle(700, 26, 5, WHITE, opacity=0.6),
    ]
    art = [puzzle_piece(90, 84, 1.1, PRIMARY, -8)]
    return banner_frame("bg2", "#2FBF71", "#1AA89A", WHITE, art, deco,
                        PRIMARY)


def beach_ball(cx, cy, r):
    colours = (FAILURE, WHITE, SECONDARY, WHITE, "#FFD84D", WHITE)
    items = [circle(cx, cy, r + 5, TEXT, opacity=0.18)]
    for i, c in enumerate(colours):
        a0 = -90 + i * 60
        x0, y0 = polar(cx, cy, r, a0)
        x1, y1 = polar(cx, cy, r, a0 + 60)
        items.append(path("M%s %sL%s %sA%s %s 0 0 1 %s %sZ" % (
            n(cx), n(cy), n(x0), n(y0), n(r), n(r), n(x1), n(y1)), c))
    items.append(circle(cx, cy, r * 0.18, WHITE))
    items.append(path(crescent(cx, cy, r, r * 0.28, 45), TEXT, opacity=0.14))
    return items


def banner_house_3():
    deco = []
    # A bouncing trail of dots leading to a ball.
    for i in range(8):
        t = i / 9.0
        x = 530 + 220 * t
        y = 130 - 90 * math.sin(math.pi * t * 1.0)
        deco.append(circle(x, y, 5 + 3 * t, WHITE, opacity=0.35 + 0.4 * t))
    deco += beach_ball(780, 108, 30)
    deco.append(ellipse(780, 150, 30, 6, TEXT, opacity=0.15))
    art = beach_ball(90, 82, 48)
    return banner_frame("bg3", "#FF8A3D", "#FF5E8A", SKY_TOP, art, deco,
                        SECONDARY)


# -------------------------------------------------------------------- art --

BALLS = {
    "red": (FAILURE, "#D63A3A"),
    "blue": (SECONDARY, "#2A9FDF"),
    "green": (SUCCESS, "#27A65D"),
    "yellow": ("#FFD23F", "#E8B10C"),
}


def ball(colour):
    face, shade = BALLS[colour]
    return svg(120, 120, [
        circle(60, 60, 60, shade),
        circle(56, 55, 54, face),
        ellipse(40, 36, 16, 10, WHITE, opacity=0.75,
                transform="rotate(-35 40 36)"),
        circle(64, 26, 5, WHITE, opacity=0.6),
    ])


def box():
    s = 128
    frame, frame_dark = "#B8733A", "#94592A"
    board, board_dark = "#E0A15E", "#C98843"
    return svg(s, s, [
        rect(0, 0, s, s, frame_dark, 10),
        rect(0, 0, s, s - 8, frame, 10),
        rect(16, 16, 96, 88, board, 3),
        rect(16, 56, 96, 6, board_dark),
        polygon([(16, 94), (94, 16), (112, 16), (112, 26), (34, 104),
                 (16, 104)], frame),
        polygon([(16, 104), (16, 94), (94, 16), (100, 16), (22, 104)],
                frame_dark, opacity=0.35),
        circle(9, 9, 3.5, frame_dark),
        circle(119, 9, 3.5, frame_dark),
        circle(9, 111, 3.5, frame_dark),
        circle(119, 111, 3.5, frame_dark),
    ])


def platform():
    w, h = 400, 60
    grass, grass_dark = "#5BD16E", "#3CB356"
    soil, soil_dark = "#B8733A", "#94592A"
    # The grass hangs over the soil in rounded tufts.
    tufts = "".join(circle_sub(x, 24, 12) for x in range(18, 400, 36))
    items = [
        rect(0, 8, w, h - 8, soil_dark, 18),
        rect(0, 8, w, h - 16, soil, 18),
        circle(70, 44, 5, soil_dark),
        circle(190, 38, 4, soil_dark),
        circle(300, 46, 5, soil_dark),
        circle(360, 36, 3.5, soil_dark),
        path(rect_sub(8, 4, 384, 20) + tufts, grass_dark,
             transform="translate(0 4)"),
        rect(0, 0, w, 24, grass, 12),
        path(tufts, grass),
        rect(16, 5, w - 32, 6, WHITE, 3, opacity=0.25),
    ]
    return svg(w, h, items)


def goal_flag():
    w, h = 128, 192
    flag = "M30 14C52 4 72 26 112 16V72C72 82 52 60 30 70Z"
    return svg(w, h, [
        ellipse(34, 182, 30, 9, darker("#9AA9B8", 0.2)),
        rect(4, 168, 60, 16, "#9AA9B8", 8),
        rect(22, 8, 14, 170, "#C9D3DC", 7),
        rect(30, 8, 6, 170, "#9AA9B8", 3),
        path(flag, SUCCESS),
        path("M30 52C52 42 72 64 112 54V72C72 82 52 60 30 70Z",
             darker(SUCCESS, 0.18)),
        circle(29, 10, 10, GOLD),
    ])


def coin():
    s = 96
    gold_dark = "#E0A000"
    return svg(s, s, [
        circle(48, 48, 48, gold_dark),
        circle(48, 46, 46, "#FFC83D"),
        circle(48, 46, 32, "#F2B120"),
        circle(48, 48, 30, "#FFD65C"),
        rect(42, 28, 12, 38, "#F2B120", 6),
        ellipse(30, 24, 10, 6, WHITE, opacity=0.6,
                transform="rotate(-35 30 24)"),
    ])


def bubble():
    s = 128
    return svg(s, s, [
        circle(64, 64, 58, "#BFE9FF", opacity=0.45),
        circle(64, 64, 58, "none", stroke=SECONDARY, stroke_width=8,
               opacity=0.75),
        stroke_path(arc_path(64, 64, 42, 200, 250), WHITE, 10, opacity=0.9),
        circle(92, 88, 6, WHITE, opacity=0.7),
    ])


def cup():
    w, h = 160, 180
    body = "M8 20H152L134 172C133 177 129 180 124 180H36C31 180 27 177 26 172Z"
    right = "M116 20H152L134 172C133 177 129 180 124 180H104Z"
    return svg(w, h, [
        path(body, "#FF7A9C"),
        path(right, "#E5577D"),
        polygon([(14, 62), (147, 62), (144, 86), (17, 86)], WHITE,
                opacity=0.85),
        polygon([(23, 136), (138, 136), (136, 152), (25, 152)], WHITE,
                opacity=0.85),
        rect(0, 6, w, 24, "#E5577D", 12),
        rect(0, 4, w, 20, "#FF9AB5", 10),
    ])


def candle():
    w, h = 96, 192
    wax, wax_dark = "#FFF1D6", "#EAD2A6"
    return svg(w, h, [
        path("M48 4C62 24 70 36 70 50C70 62 60 70 48 70C36 70 26 62 26 50"
             "C26 36 34 24 48 4Z", "#FF9A2E"),
        path("M48 28C55 38 59 44 59 52C59 58 54 62 48 62C42 62 37 58 37 52"
             "C37 44 41 38 48 28Z", "#FFE36B"),
        rect(45, 62, 6, 20, TEXT, 3),
        rect(18, 78, 60, 114, wax_dark, 12),
        rect(18, 78, 46, 114, wax, 12),
        rect(18, 86, 46, 106, wax),
        path("M18 90C18 82 24 78 30 78H66C72 78 78 82 78 90V96C70 96 70 108 "
             "64 108C58 108 58 96 52 96C46 96 46 118 38 118C30 118 30 96 18 "
             "96Z", WHITE, opacity=0.55),
    ])


def eye():
    s = 128
    return svg(s, s, [
        circle(64, 64, 64, "#D5E1EA"),
        circle(62, 61, 60, WHITE),
        circle(66, 68, 34, "#2A9FDF"),
        circle(66, 68, 28, SECONDARY),
        circle(68, 70, 16, TEXT),
        circle(56, 56, 8, WHITE),
    ])


def car():
    # Body only: the wheels are separate sprites centred on (64, 104) and
    # (192, 104), radius 32, so the game can turn them.
    w, h = 256, 128
    body = ("M10 62C10 54 16 48 24 48H66L92 18C96 14 100 12 106 12H162"
            "C170 12 176 16 180 22L200 48H232C242 48 248 56 248 66V94"
            "C248 100 244 104 238 104H226A34 34 0 0 0 158 104H98A34 34 0 0 0"
            " 30 104H18C14 104 10 100 10 96Z")
    lower = ("M10 80H248V94C248 100 244 104 238 104H226A34 34 0 0 0 158 104"
             "H98A34 34 0 0 0 30 104H18C14 104 10 100 10 96Z")
    return svg(w, h, [
        path(body, FAILURE),
        path(lower, "#D63A3A"),
        path("M80 48L100 24C102 22 104 21 107 21H126V48Z", "#BFE9FF"),
        path("M136 21H160C164 21 167 23 169 26L186 48H136Z", "#BFE9FF"),
        rect(126, 21, 10, 27, FAILURE),
        rect(112, 58, 22, 6, "#D63A3A", 3),
        rect(232, 58, 16, 12, "#FFD84D", 5),
        rect(10, 58, 12, 12, "#FF9A9A", 5),
    ])


def wheel():
    s = 64
    items = [
        circle(32, 32, 32, TEXT),
        circle(32, 32, 18, "#C9D3DC"),
        circle(32, 32, 7, "#7F8FA0"),
    ]
    for k in range(5):
        x, y = polar(32, 32, 12, -90 + k * 72)
        items.append(circle(x, y, 3, "#7F8FA0"))
    items.append(path(arc_path(32, 32, 25, 200, 250), "none",
                      stroke="#4A5B6E", stroke_width=5,
                      stroke_linecap="round"))
    return svg(s, s, items)


def bird():
    w, h = 128, 128
    body, body_dark = SECONDARY, "#2A9FDF"
    return svg(w, h, [
        path("M18 48L2 36L8 58Z", body_dark),
        circle(62, 68, 52, body_dark),
        circle(60, 64, 50, body),
        ellipse(66, 90, 32, 22, "#E8F7FF"),
        path("M30 62C40 58 56 62 60 76C48 84 32 80 24 70Z", body_dark),
        circle(86, 46, 15, WHITE),
        circle(90, 47, 7, TEXT),
        path("M104 58L126 66L104 76Z", PRIMARY),
        path("M104 67L126 66L104 76Z", PRIMARY_DARK),
        path("M52 16C56 6 66 4 70 14C66 12 60 14 58 20Z", body_dark),
    ])


def rope_segment():
    w, h = 32, 96
    rope, rope_dark = "#D9A866", "#B5833F"
    items = [rect(4, 0, 24, h, rope, 12)]
    # Twisted strands: diagonal bands inside the straight part.
    for y in range(10, 80, 16):
        items.append(polygon([(4, y + 10), (28, y), (28, y + 7), (4, y + 17)],
                             rope_dark))
    items.append(rect(20, 6, 8, h - 12, rope_dark, 4, opacity=0.35))
    return svg(w, h, items)


def hazard_spikes():
    w, h = 256, 64
    items = [rect(0, 44, w, 20, TEXT, 6)]
    for i in range(4):
        x = i * 64
        items.append(polygon([(x + 4, 48), (x + 32, 2), (x + 60, 48)],
                             "#C9D3DC"))
        items.append(polygon([(x + 32, 2), (x + 60, 48), (x + 32, 48)],
                             "#8E9EAF"))
    items.append(rect(0, 48, w, 16, "#3A4D63", 6))
    for i in range(4):
        items.append(rect(i * 64 + 24, 52, 16, 6, FAILURE, 3))
    return svg(w, h, items)


def basket():
    w, h = 192, 160
    weave, weave_dark = "#D9A05B", "#B97E3A"
    body = "M10 34H182L164 152C163 157 159 160 154 160H38C33 160 29 157 28 152Z"
    items = [path(body, weave)]
    # Rows of woven strands.
    for row, y in enumerate(range(52, 150, 22)):
        # The sides slope in, so bound each row by its lower edge.
        inset = (y + 12 - 34) * 18.0 / 118.0
        left, right = 10 + inset + 6, 182 - inset - 6
        x = left + (21 if row % 2 else 0)
        while x + 16 <= right:
            x2 = min(x + 24, right)
            items.append(rect(x, y, x2 - x, 12, weave_dark, 6))
            x += 42
    items.append(path("M150 34H182L164 152C163 157 159 160 154 160H140Z",
                      weave_dark, opacity=0.45))
    items.append(rect(0, 20, w, 26, "#A86E2E", 13))
    items.append(rect(0, 18, w, 20, "#C98843", 10))
    return svg(w, h, items)


UI = {
    "panel": panel,
    "button_primary": lambda: pill_button(PRIMARY, PRIMARY_DARK, False),
    "button_primary_pressed": lambda: pill_button(PRIMARY, PRIMARY_DARK,
                                                  True),
    "button_secondary": lambda: pill_button(SECONDARY, SECONDARY_DARK, False),
    "button_secondary_pressed": lambda: pill_button(SECONDARY,
                                                    SECONDARY_DARK, True),
    "tile": lambda: tile(False),
    "tile_reached": lambda: tile(True),
    "round_button": round_button,
    "cross": cross,
    "tick": tick,
    "star": star,
    "icon_back": icon_back,
    "icon_play": icon_play,
    "icon_close": icon_close,
    "icon_hint": icon_hint,
    "icon_quit": icon_quit,
    "icon_games": icon_games,
    "icon_reload": icon_reload,
    "icon_menu": icon_menu,
    "icon_next": icon_next,
    "background": background,
    "banner_house_1": banner_house_1,
    "banner_house_2": banner_house_2,
    "banner_house_3": banner_house_3,
}

ART = {
    "ball_red": lambda: ball("red"),
    "ball_blue": lambda: ball("blue"),
    "ball_green": lambda: ball("green"),
    "ball_yellow": lambda: ball("yellow"),
    "box": box,
    "platform": platform,
    "goal_flag": goal_flag,
    "coin": coin,
    "bubble": bubble,
    "cup": cup,
    "candle": candle,
    "eye": eye,
    "car": car,
    "wheel": wheel,
    "bird": bird,
    "rope_segment": rope_segment,
    "hazard_spikes": hazard_spikes,
    "basket": basket,
}


# ------------------------------------------- vehicles, ropes and links art --
# Sprites of the driving, lifting, sliding, rope, link, carry and head levels.

ROAD, ROAD_DARK = "#8E9EAF", "#7A8A9B"
HEDGE, HEDGE_DARK = "#5BD16E", "#3CB356"
WOOD, WOOD_DARK = "#B8733A", "#94592A"


def car_top():
    # Seen from above, nose up (the car's own +y).
    w, h = 128, 224
    items = [
        rect(0, 30, 22, 50, TEXT, 8), rect(106, 30, 22, 50, TEXT, 8),
        rect(0, 150, 22, 50, TEXT, 8), rect(106, 150, 22, 50, TEXT, 8),
        rect(12, 6, 104, 212, "#D63A3A", 40),
        rect(12, 0, 104, 210, FAILURE, 40),
        path("M28 62Q64 44 100 62L94 92H34Z", "#BFE9FF"),
        rect(30, 96, 68, 62, "#D63A3A", 14),
        path("M34 166H94L100 190Q64 204 28 190Z", "#9FD8F5"),
        rect(20, 10, 24, 14, "#FFD84D", 7), rect(84, 10, 24, 14, "#FFD84D", 7),
        rect(40, 104, 48, 8, WHITE, 4, opacity=0.35),
    ]
    return svg(w, h, items)


def hedge():
    w, h = 256, 64
    bumps = "".join(circle_sub(x, 20, 18) for x in range(20, 256, 36))
    return svg(w, h, [
        rect(0, 14, w, 50, HEDGE_DARK, 22),
        path(bumps, HEDGE_DARK, transform="translate(0 4)"),
        rect(0, 14, w, 42, HEDGE, 20),
        path(bumps, HEDGE),
        circle(60, 36, 5, lighter(HEDGE, 0.4)),
        circle(150, 30, 4, lighter(HEDGE, 0.4)),
        circle(210, 40, 5, lighter(HEDGE, 0.4)),
    ])


def road():
    w, h = 128, 128
    items = [rect(0, 0, w, h, ROAD)]
    items.append(rect(58, 10, 12, 40, WHITE, 6, opacity=0.8))
    items.append(rect(58, 78, 12, 40, WHITE, 6, opacity=0.8))
    return svg(w, h, items)


def road_plain():
    return svg(128, 128, [rect(0, 0, 128, 128, ROAD)])


def finish_line():
    w, h = 256, 64
    items = [rect(0, 0, w, h, WHITE)]
    for row in range(2):
        for col in range(8):
            if (row + col) % 2 == 0:
                items.append(rect(col * 32, row * 32, 32, 32, TEXT))
    return svg(w, h, items)


def cone():
    w, h = 96, 112
    return svg(w, h, [
        rect(4, 92, 88, 20, "#D9661F", 8),
        polygon([(48, 4), (78, 96), (18, 96)], PRIMARY),
        polygon([(48, 4), (78, 96), (48, 96)], PRIMARY_DARK),
        polygon([(38, 36), (58, 36), (64, 54), (32, 54)], WHITE),
        polygon([(28, 68), (68, 68), (73, 84), (23, 84)], WHITE),
    ])


def balloon(face=FAILURE):
    w, h = 128, 176
    return svg(w, h, [
        polygon([(56, 150), (72, 150), (64, 136)], darker(face, 0.2)),
        ellipse(64, 72, 60, 70, darker(face, 0.18)),
        ellipse(60, 68, 56, 66, face),
        ellipse(40, 42, 12, 20, WHITE, opacity=0.6,
                transform="rotate(25 40 42)"),
        rect(54, 146, 20, 10, darker(face, 0.25), 4),
    ])


def string():
    w, h = 24, 256
    return svg(w, h, [stroke_path(
        "M12 0C2 40 22 80 12 128S2 216 12 256", "#7F8FA0", 4)])


def teddy():
    w, h = 200, 220
    fur, fur_dark, snout = "#C98843", "#A86E2E", "#F2D3A8"
    return svg(w, h, [
        circle(48, 44, 30, fur_dark), circle(152, 44, 30, fur_dark),
        circle(48, 44, 14, snout), circle(152, 44, 14, snout),
        ellipse(100, 168, 70, 52, fur_dark),
        ellipse(100, 172, 40, 32, snout),
        circle(100, 90, 70, fur),
        ellipse(100, 112, 30, 24, snout),
        circle(74, 80, 9, TEXT), circle(126, 80, 9, TEXT),
        circle(77, 77, 3, WHITE), circle(129, 77, 3, WHITE),
        ellipse(100, 104, 11, 8, TEXT),
        stroke_path("M88 122Q100 132 112 122", TEXT, 5),
        circle(38, 200, 20, fur), circle(162, 200, 20, fur),
    ])


def scissors():
    # Pointing right (+x): the blades cut what they slide into.
    w, h = 220, 120
    blade = "#C9D3DC"
    return svg(w, h, [
        polygon([(90, 52), (214, 56), (90, 70)], blade),
        polygon([(90, 66), (214, 62), (90, 50)], "#9AA9B8"),
        circle(96, 60, 8, "#7F8FA0"),
        circle(44, 32, 28, SECONDARY_DARK), circle(44, 32, 14, WHITE),
        circle(44, 88, 28, SECONDARY_DARK), circle(44, 88, 14, WHITE),
        polygon([(64, 42), (96, 56), (92, 64), (60, 52)], SECONDARY_DARK),
        polygon([(64, 78), (96, 64), (92, 56), (60, 68)], SECONDARY_DARK),
    ])


def thorn_bush():
    w, h = 256, 160
    body = "".join(circle_sub(x, y, r) for x, y, r in (
        (60, 100, 56), (128, 80, 70), (196, 100, 56)))
    items = []
    for k in range(14):
        x, y = polar(128, 100, 104, 180 + k * (180.0 / 13))
        cx, cy = polar(128, 100, 74, 180 + k * (180.0 / 13))
        a1 = polar(cx, cy, 12, 90 + 180 + k * (180.0 / 13))
        a2 = polar(cx, cy, 12, -90 + 180 + k * (180.0 / 13))
        items.append(polygon([(x, y), a1, a2], "#7A3E8F"))
    items += [path(body, "#2E8B57"), rect(10, 130, 236, 30, "#2E8B57", 14)]
    for x, y in ((80, 80), (140, 60), (180, 100), (110, 112), (60, 118)):
        items.append(circle(x, y, 8, "#B04FD0"))
    return svg(w, h, items)


def fence_post():
    w, h = 64, 256
    return svg(w, h, [
        rect(8, 20, 48, 236, WOOD_DARK, 8),
        rect(8, 20, 40, 236, WOOD, 8),
        polygon([(8, 24), (32, 0), (56, 24)], WOOD_DARK),
        polygon([(8, 24), (32, 0), (48, 24)], WOOD),
        rect(0, 60, 64, 14, "#7A4A22", 6),
    ])


def lamp():
    w, h = 160, 240
    return svg(w, h, [
        ellipse(80, 226, 60, 14, darker("#9AA9B8", 0.2)),
        rect(30, 206, 100, 24, "#7F8FA0", 12),
        rect(72, 90, 16, 120, "#9AA9B8", 8),
        polygon([(24, 100), (52, 8), (108, 8), (136, 100)], GOLD),
        polygon([(80, 8), (108, 8), (136, 100), (80, 100)],
                darker(GOLD, 0.12)),
        rect(20, 92, 120, 14, darker(GOLD, 0.25), 7),
    ])


def plug():
    # Prongs up (+y): the end that goes into the socket.
    w, h = 96, 128
    return svg(w, h, [
        rect(24, 0, 12, 36, "#C9D3DC", 4), rect(60, 0, 12, 36, "#C9D3DC", 4),
        rect(8, 30, 80, 70, TEXT, 18),
        rect(8, 30, 56, 70, "#3A4D63", 18),
        rect(34, 96, 28, 32, TEXT, 8),
        circle(48, 64, 10, SUCCESS),
    ])


def socket():
    w, h = 160, 160
    return svg(w, h, [
        rect(0, 6, 160, 154, "#C9D3DC", 28),
        rect(0, 0, 160, 150, WHITE, 28),
        circle(80, 76, 52, "#EEF3F7"),
        rect(52, 54, 14, 34, TEXT, 6), rect(94, 54, 14, 34, TEXT, 6),
        circle(80, 112, 6, SUCCESS),
    ])


def laser():
    # A little laser on a stand, firing up (+y).
    w, h = 160, 160
    return svg(w, h, [
        ellipse(80, 146, 64, 14, darker("#9AA9B8", 0.2)),
        rect(32, 110, 96, 36, "#7F8FA0", 16),
        rect(52, 20, 56, 100, SECONDARY_DARK, 20),
        rect(52, 20, 36, 100, SECONDARY, 20),
        rect(58, 6, 44, 24, TEXT, 10),
        circle(80, 12, 8, FAILURE),
        circle(80, 80, 12, GOLD),
    ])


def beam():
    w, h = 32, 128
    return svg(w, h, [
        rect(0, 0, 32, 128, FAILURE, 16, opacity=0.45),
        rect(9, 0, 14, 128, "#FF8080", 7),
        rect(13, 0, 6, 128, WHITE, 3),
    ])


def sight():
    w, h = 128, 128
    ring = "#D63A3A"
    return svg(w, h, [
        circle(64, 64, 52, ring), circle(64, 64, 40, WHITE),
        circle(64, 64, 26, ring), circle(64, 64, 14, WHITE),
        rect(58, 0, 12, 30, ring, 6), rect(58, 98, 12, 30, ring, 6),
        rect(0, 58, 30, 12, ring, 6), rect(98, 58, 30, 12, ring, 6),
    ])


def rock():
    w, h = 192, 144
    return svg(w, h, [
        path("M16 136L6 80L40 24L104 6L160 30L186 90L172 136Z", "#7F8FA0"),
        path("M104 6L160 30L186 90L172 136H110L124 70Z", "#6B7B8C"),
        path("M40 24L104 6L124 70L60 60Z", "#9AA9B8"),
        rect(0, 128, 192, 16, "#5E6E7F", 8),
    ])


def egg():
    w, h = 96, 120
    return svg(w, h, [
        path("M48 2C78 2 94 54 94 76C94 102 74 118 48 118C22 118 2 102 2 76"
             "C2 54 18 2 48 2Z", "#E8DCC8"),
        path("M48 6C74 6 88 54 88 76C88 98 70 112 48 112C26 112 8 98 8 76"
             "C8 54 22 6 48 6Z", "#FFF7EA"),
        ellipse(32, 44, 9, 16, WHITE, transform="rotate(20 32 44)"),
    ])


def hen():
    w, h = 220, 200
    body, body_dark = WHITE, "#DDE5EC"
    return svg(w, h, [
        path("M20 70L4 40L40 56Z", body_dark),
        ellipse(100, 120, 86, 64, body_dark),
        ellipse(96, 114, 82, 60, body),
        path("M60 100C80 96 110 108 112 132C92 146 62 140 50 120Z", body_dark),
        circle(160, 62, 40, body),
        path("M150 22C154 8 166 8 168 20C172 8 184 10 182 24C190 18 196 30 186"
             " 36H150Z", FAILURE),
        path("M196 58L218 66L196 76Z", PRIMARY),
        circle(170, 56, 8, TEXT),
        path("M186 80C192 92 186 102 178 96C174 88 180 82 186 80Z", FAILURE),
        rect(80, 176, 8, 24, PRIMARY_DARK, 4),
        rect(112, 176, 8, 24, PRIMARY_DARK, 4),
    ])


def trapdoor():
    w, h = 192, 40
    return svg(w, h, [
        rect(0, 4, w, 36, WOOD_DARK, 10),
        rect(0, 0, w, 32, WOOD, 10),
        rect(60, 0, 6, 32, WOOD_DARK), rect(126, 0, 6, 32, WOOD_DARK),
        circle(14, 16, 5, "#7A4A22"), circle(178, 16, 5, "#7A4A22"),
    ])


def cart():
    # An open basket on wheels, seen from the side.
    w, h = 256, 192
    return svg(w, h, [
        path("M10 40H246L222 150H34Z", "#C98843"),
        path("M10 40H246L240 68H16Z", "#A86E2E"),
        rect(0, 28, 256, 20, "#94592A", 10),
        rect(40, 88, 176, 10, "#A86E2E", 5),
        rect(44, 118, 168, 10, "#A86E2E", 5),
        circle(66, 160, 30, TEXT), circle(66, 160, 12, "#C9D3DC"),
        circle(190, 160, 30, TEXT), circle(190, 160, 12, "#C9D3DC"),
    ])


def arrow_button(point_right):
    # A round button with an arrow, dark on bright (the look-and-feel rule).
    s = 160
    arrow = [(50, 62), (86, 62), (86, 40), (124, 80), (86, 120), (86, 98),
             (50, 98)]
    if not point_right:
        arrow = [(s - x, y) for x, y in arrow]
    return svg(s, s, [
        circle(80, 84, 76, PRIMARY_DARK),
        circle(80, 78, 76, PRIMARY),
        circle(80, 78, 62, lighter(PRIMARY, 0.25)),
        polygon(arrow, TEXT),
    ])


def drive_button():
    s = 160
    return svg(s, s, [
        circle(80, 84, 76, PRIMARY_DARK),
        circle(80, 78, 76, PRIMARY),
        circle(80, 78, 62, lighter(PRIMARY, 0.25)),
        polygon([(80, 26), (118, 70), (94, 70), (94, 130), (66, 130),
                 (66, 70), (42, 70)], TEXT),
    ])


def turn_button():
    s = 160
    return svg(s, s, [
        circle(80, 84, 76, SECONDARY_DARK),
        circle(80, 78, 76, SECONDARY),
        circle(80, 78, 62, lighter(SECONDARY, 0.25)),
        path(arc_path(80, 80, 38, 200, 470), "none", stroke=TEXT,
             stroke_width=16, stroke_linecap="round"),
        polygon([(96, 22), (128, 50), (90, 62)], TEXT),
    ])


def goat():
    # A goat's head seen from above, horns forward (+y).
    w, h = 160, 176
    fur, fur_dark = "#F4EDE1", "#D8CCB8"
    horn = "#9AA9B8"
    return svg(w, h, [
        path("M44 70C30 40 34 14 56 6C46 26 52 46 62 62Z", horn),
        path("M116 70C130 40 126 14 104 6C114 26 108 46 98 62Z", horn),
        ellipse(18, 100, 22, 12, fur_dark, transform="rotate(-20 18 100)"),
        ellipse(142, 100, 22, 12, fur_dark, transform="rotate(20 142 100)"),
        ellipse(80, 104, 56, 66, fur_dark),
        ellipse(80, 100, 52, 62, fur),
        circle(58, 86, 10, TEXT), circle(102, 86, 10, TEXT),
        circle(61, 83, 3.5, WHITE), circle(105, 83, 3.5, WHITE),
        ellipse(80, 136, 28, 20, "#F2C7C7"),
        circle(70, 136, 4, TEXT), circle(90, 136, 4, TEXT),
    ])


def whirlpool():
    s = 192
    items = [circle(96, 96, 94, "#2A9FDF"), circle(96, 96, 80, SECONDARY)]
    for r, a in ((64, 0), (44, 120), (24, 240)):
        items.append(path(arc_path(96, 96, r, a, a + 250), "none",
                          stroke=WHITE, stroke_width=9,
                          stroke_linecap="round", opacity=0.85))
    items.append(circle(96, 96, 10, TEXT))
    return svg(s, s, items)


def flower():
    s = 96
    items = []
    for k in range(6):
        x, y = polar(48, 48, 26, k * 60)
        items.append(circle(x, y, 18, "#FF8FC8"))
    items.append(circle(48, 48, 18, GOLD))
    return svg(s, s, items)


VEHICLE_ART = {
    "car_top": car_top,
    "hedge": hedge,
    "road": road,
    "road_plain": road_plain,
    "finish_line": finish_line,
    "cone": cone,
    "balloon_red": balloon,
    "balloon_yellow": lambda: balloon("#FFD23F"),
    "balloon_blue": lambda: balloon(SECONDARY),
    "string": string,
    "teddy": teddy,
    "scissors": scissors,
    "thorn_bush": thorn_bush,
    "fence_post": fence_post,
    "lamp": lamp,
    "plug": plug,
    "socket": socket,
    "laser": laser,
    "beam": beam,
    "sight": sight,
    "rock": rock,
    "egg": egg,
    "hen": hen,
    "trapdoor": trapdoor,
    "cart": cart,
    "arrow_right": lambda: arrow_button(True),
    "arrow_left": lambda: arrow_button(False),
    "drive_button": drive_button,
    "turn_button": turn_button,
    "goat": goat,
    "whirlpool": whirlpool,
    "flower": flower,
}
ART.update(VEHICLE_ART)


# ------------------------------------------ peekers, eyes and arrows --
# Props of the tap-away, reveal and drag levels and of the helpers' gallery:
# a round creature that hides behind crates, its open eyes and its pupils as
# separate sprites (so the eyes can blink and the pupils glance), and an arrow
# pointing along +x.

def peeker():
    s = 200
    fur, fur_dark, belly = "#8C6CF2", "#6F50D6", "#B9A6FF"
    return svg(s, s, [
        ellipse(46, 40, 22, 30, fur_dark, transform="rotate(-25 46 40)"),
        ellipse(154, 40, 22, 30, fur_dark, transform="rotate(25 154 40)"),
        ellipse(100, 116, 92, 84, fur_dark),
        ellipse(96, 110, 86, 80, fur),
        ellipse(100, 150, 48, 36, belly),
        ellipse(100, 128, 12, 8, "#FF7A9C"),
    ])


def eyes_open():
    w, h = 160, 80
    return svg(w, h, [
        ellipse(40, 40, 36, 36, "#D5E1EA"),
        ellipse(38, 38, 33, 33, WHITE),
        ellipse(120, 40, 36, 36, "#D5E1EA"),
        ellipse(118, 38, 33, 33, WHITE),
    ])


def pupils():
    w, h = 160, 80
    return svg(w, h, [
        circle(42, 42, 15, TEXT),
        circle(36, 36, 5, WHITE),
        circle(122, 42, 15, TEXT),
        circle(116, 36, 5, WHITE),
    ])


def arrow():
    w, h = 160, 80
    return svg(w, h, [
        rect(4, 30, 100, 24, PRIMARY_DARK, 12),
        rect(4, 26, 100, 24, PRIMARY, 12),
        polygon([(92, 4), (156, 40), (92, 76)], PRIMARY_DARK),
        polygon([(92, 4), (150, 36), (92, 68)], PRIMARY),
    ])


ART.update({
    "peeker": peeker,
    "eyes_open": eyes_open,
    "pupils": pupils,
    "arrow": arrow,
})


# ------------------------------------------------ jumpers and shooters art --
# Props of the jumping, pushing and shooting levels (8, 10, 13, 16, 19, 23, 28).
# Kept in this one section, registered into ART at its end.

FROG, FROG_DARK, FROG_BELLY = "#5BD16E", "#3CB356", "#D8F5C9"


def frog_eye(cx, cy):
    return [circle(cx, cy, 17, FROG_DARK), circle(cx, cy - 2, 15, FROG),
            circle(cx, cy - 2, 10, WHITE), circle(cx + 2, cy - 1, 5.5, TEXT)]


def frog_sit():
    """The jumper sitting, 128x128: wide body, folded legs, big eyes."""
    return svg(128, 128, [
        ellipse(64, 120, 50, 8, TEXT, opacity=0.12),
        ellipse(24, 104, 22, 14, FROG_DARK),
        ellipse(104, 104, 22, 14, FROG_DARK),
        ellipse(64, 84, 48, 36, FROG_DARK),
        ellipse(64, 80, 46, 34, FROG),
        ellipse(64, 92, 28, 18, FROG_BELLY),
        stroke_path("M48 70Q64 80 80 70", TEXT, 5),
        circle(44, 64, 5, "#FF9AB5", opacity=0.7),
        circle(84, 64, 5, "#FF9AB5", opacity=0.7),
    ] + frog_eye(40, 42) + frog_eye(88, 42))


def frog_jump():
    """The jumper in the air, 128x128: stretched, legs hanging down."""
    return svg(128, 128, [
        path("M40 96L24 124L38 124L52 100Z", FROG_DARK),
        path("M88 96L104 124L90 124L76 100Z", FROG_DARK),
        ellipse(64, 74, 38, 42, FROG_DARK),
        ellipse(64, 70, 36, 40, FROG),
        ellipse(64, 84, 22, 22, FROG_BELLY),
        circle(64, 66, 8, TEXT),
        circle(64, 64, 5, "#FF6B6B"),
    ] + frog_eye(42, 32) + frog_eye(86, 32))


def lily_pad():
    """A floating leaf, 256x64, seen from the side."""
    return svg(256, 64, [
        ellipse(128, 40, 126, 22, "#2E9E4F"),
        ellipse(128, 34, 124, 22, "#4CC46A"),
        path("M128 34L250 30L246 40Z", "#2E9E4F"),
        ellipse(92, 28, 40, 7, WHITE, opacity=0.25),
        circle(200, 22, 10, "#FF9AB5"),
        circle(200, 22, 4, "#FFE36B"),
    ])


def water():
    """A strip of water, 512x128, with wave crests."""
    crest = "".join("M%d 20Q%d 4 %d 20" % (x, x + 32, x + 64) for x in range(0, 512, 64))
    return svg(512, 128, [
        rect(0, 16, 512, 112, "#2FA6E6"),
        rect(0, 56, 512, 72, "#2A8FCB"),
        stroke_path(crest, "#7FD3FF", 8),
        stroke_path("M40 80H120M220 96H300M380 76H460", WHITE, 6, opacity=0.45),
    ])


def soft_cloud():
    """A solid cloud to ride on, 256x112."""
    return svg(256, 112, [
        path(cloud(0, 14, 0.985), "#BFD8EA"),
        path(cloud(0, 6, 0.985), WHITE),
        ellipse(96, 44, 36, 10, WHITE, opacity=0.8),
    ])


def paddle():
    """The finger's paddle, 256x48: a rounded bar with grip stripes."""
    items = [rect(0, 8, 256, 40, PRIMARY_DARK, 20), rect(0, 0, 256, 40, PRIMARY, 20)]
    for x in (88, 120, 152):
        items.append(rect(x, 10, 16, 20, PRIMARY_DARK, 8))
    items.append(rect(20, 6, 216, 6, WHITE, 3, opacity=0.35))
    return svg(256, 48, items)


def goal_star():
    """A gold star on a round glow, 160x160: the target of the launch and kick levels."""
    return svg(160, 160, [
        circle(80, 80, 78, GOLD, opacity=0.25),
        circle(80, 80, 60, GOLD, opacity=0.3),
    ] + faceted_star(80, 82, 62, 28, "#FFD65C", "#F2B120"))


def ring():
    """A bubble ring the bouncing ball flies through, 128x128."""
    return svg(128, 128, [
        circle(64, 64, 56, "#BFE9FF", opacity=0.3),
        circle(64, 64, 56, "none", stroke="#A85BE0", stroke_width=10),
        stroke_path(arc_path(64, 64, 42, 200, 250), WHITE, 8, opacity=0.9),
    ])


def spark():
    """The flash of the bouncing ball, 128x128: a soft white burst."""
    pts = star_points(64, 64, 62, 24, points=8, rotate=-90)
    return svg(128, 128, [polygon(pts, "#FFF6C2", opacity=0.9), circle(64, 64, 26, WHITE)])


def bell():
    """A golden bell, 160x160."""
    return svg(160, 160, [
        rect(72, 4, 16, 22, "#B58A1B", 6),
        path("M80 20C46 20 36 52 34 84C32 110 22 120 14 128H146C138 120 128 110 126 84"
             "C124 52 114 20 80 20Z", "#E0A000"),
        path("M80 20C60 20 52 52 50 84C48 110 40 120 34 128H14C22 120 32 110 34 84"
             "C36 52 46 20 80 20Z", GOLD),
        rect(8, 124, 144, 16, "#B58A1B", 8),
        circle(80, 146, 12, "#B58A1B"),
        ellipse(60, 58, 8, 22, WHITE, opacity=0.45),
    ])


def owl():
    """A sleeping owl, 160x160: a round brown body with closed eyes."""
    return svg(160, 160, [
        path("M30 30L52 50L40 58Z", "#8C5A2B"),
        path("M130 30L108 50L120 58Z", "#8C5A2B"),
        ellipse(80, 96, 62, 60, "#8C5A2B"),
        ellipse(80, 92, 58, 56, "#B07A45"),
        ellipse(80, 112, 34, 34, "#E8CFA5"),
        circle(56, 72, 22, "#F4E3C2"),
        circle(104, 72, 22, "#F4E3C2"),
        stroke_path("M44 74Q56 82 68 74", TEXT, 6),
        stroke_path("M92 74Q104 82 116 74", TEXT, 6),
        path("M74 88L86 88L80 102Z", PRIMARY),
        ellipse(80, 152, 40, 8, TEXT, opacity=0.12),
    ])


def cannon():
    """The shooter, 160x160: a barrel pointing up on a wheeled base."""
    return svg(160, 160, [
        rect(56, 4, 48, 100, "#3A4D63", 14),
        rect(56, 4, 30, 100, "#4F6680", 14),
        rect(50, 0, 60, 20, "#243447", 10),
        rect(20, 96, 120, 40, SECONDARY_DARK, 20),
        rect(20, 92, 120, 36, SECONDARY, 18),
        circle(44, 136, 20, TEXT), circle(44, 136, 8, "#C9D3DC"),
        circle(116, 136, 20, TEXT), circle(116, 136, 8, "#C9D3DC"),
    ])


def shot():
    """A cannon ball, 64x64."""
    return svg(64, 64, [circle(32, 32, 30, TEXT), circle(30, 30, 26, "#4F6680"),
                        circle(22, 20, 7, WHITE, opacity=0.6)])


def toy_gun():
    """A cork gun pointing left, 192x96: barrel, grip and trigger."""
    return svg(192, 96, [
        rect(20, 16, 160, 36, "#D63A3A", 18),
        rect(20, 12, 160, 34, FAILURE, 17),
        rect(8, 18, 24, 28, "#243447", 6),
        path("M120 40H170L178 92H138Z", "#8C5A2B"),
        path("M120 40H150L156 92H138Z", "#B07A45"),
        stroke_path("M118 48Q112 66 126 70", TEXT, 6),
        rect(50, 20, 60, 8, WHITE, 4, opacity=0.4),
    ])


def cork():
    """The cork in the gun's barrel, 64x48."""
    return svg(64, 48, [path("M8 10H48L58 38H2Z", "#B07A45"), path("M8 10H30L32 38H2Z", "#D9A866"),
                        rect(4, 36, 58, 8, "#8C5A2B", 4)])


def gift():
    """A wrapped present, 192x192: the box that hides the toy gun."""
    return svg(192, 192, [
        rect(16, 72, 160, 116, "#D63A3A", 14),
        rect(16, 72, 160, 108, FAILURE, 14),
        rect(84, 72, 24, 116, GOLD),
        rect(6, 52, 180, 36, "#D63A3A", 12),
        rect(6, 48, 180, 34, "#FF6B6B", 12),
        rect(84, 48, 24, 40, "#F2B120"),
        path("M96 50C70 10 40 20 56 44C64 54 84 52 96 50Z", GOLD),
        path("M96 50C122 10 152 20 136 44C128 54 108 52 96 50Z", GOLD),
        circle(96, 50, 12, "#F2B120"),
    ])


def wire():
    """A wire between two poles for the birds to sit on, 512x160."""
    return svg(512, 160, [
        rect(12, 20, 24, 140, "#8C5A2B", 8), rect(476, 20, 24, 140, "#8C5A2B", 8),
        rect(4, 16, 40, 14, "#6E4420", 6), rect(468, 16, 40, 14, "#6E4420", 6),
        stroke_path("M24 30Q256 70 488 30", TEXT, 6),
    ])


def bird_pose(wings_up):
    """A white bird (the level tints it), 128x128, wings up or down."""
    body, shade = WHITE, "#D5E1EA"
    wing = ("M44 60C40 30 56 14 74 10C70 30 70 46 66 62Z" if wings_up
            else "M44 66C40 92 52 110 70 116C68 96 70 82 66 66Z")
    return svg(128, 128, [
        path("M18 64L2 52L8 74Z", shade),
        circle(62, 68, 44, shade),
        circle(60, 64, 42, body),
        path(wing, shade),
        circle(82, 52, 12, WHITE), circle(85, 53, 6, TEXT),
        path("M100 60L124 66L100 74Z", PRIMARY),
        path("M100 67L124 66L100 74Z", PRIMARY_DARK),
    ])


ART.update({
    "frog_sit": frog_sit,
    "frog_jump": frog_jump,
    "lily_pad": lily_pad,
    "water": water,
    "soft_cloud": soft_cloud,
    "paddle": paddle,
    "goal_star": goal_star,
    "ring": ring,
    "spark": spark,
    "bell": bell,
    "owl": owl,
    "cannon": cannon,
    "shot": shot,
    "toy_gun": toy_gun,
    "cork": cork,
    "gift": gift,
    "wire": wire,
    "bird_up": lambda: bird_pose(True),
    "bird_down": lambda: bird_pose(False),
})


# [SECTION] Shell additions: the sound switch's icons and the banner's store badge.

def icon_sound_on():
    speaker = "M14 36H30L52 16V80L30 60H14Z"
    return icon([
        path(speaker, WHITE, stroke=WHITE, stroke_width=6, stroke_linejoin="round"),
        stroke_path(arc_path(56, 48, 14, -45, 45), WHITE, 8),
        stroke_path(arc_path(56, 48, 28, -45, 45), WHITE, 8),
    ])


def icon_sound_off():
    speaker = "M10 36H26L48 16V80L26 60H10Z"
    return icon([
        path(speaker, WHITE, stroke=WHITE, stroke_width=6, stroke_linejoin="round"),
        stroke_path("M60 36L84 60M84 36L60 60", WHITE, 9),
    ])


def store_badge(colour):
    """The banner's call to action, drawn unlike any of the game's controls (which are
    glossy pills and round buttons with a play triangle): a flat, square-cornered,
    outlined box with a download arrow into a tray, in the banner's own colours."""
    bx, by, bw, bh = 880, 40, 160, 90
    cx, cy = bx + bw / 2, by + bh / 2
    return [
        rect(bx, by, bw, bh, "none", 8, stroke=WHITE, stroke_width=5),
        stroke_path("M%s %sV%s" % (n(cx), n(cy - 26), n(cy + 8)), WHITE, 9),
        stroke_path("M%s %sL%s %sL%s %s" % (n(cx - 16), n(cy - 6), n(cx), n(cy + 10),
                                            n(cx + 16), n(cy - 6)), WHITE, 9),
        stroke_path("M%s %sV%sH%sV%s" % (n(cx - 30), n(cy + 10), n(cy + 26),
                                         n(cx + 30), n(cy + 10)), WHITE, 7),
    ]


UI["icon_sound_on"] = icon_sound_on
UI["icon_sound_off"] = icon_sound_off


# ------------------------------------------- props of the trick levels --
# Props of the counting, code, zone and trick levels (levels 4, 6, 9, 12 and on).
# Kept together so other art can be added beside it without touching it.

def prop_rocket():
    return svg(300, 520, [rocket(150, 250, 3.4, 0)])


TRICK_PROPS = {
    "rocket": prop_rocket,
}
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


def prop_ring():
    """The ring that marks a found difference, 180x180."""
    return svg(180, 180, [circle(90, 90, 72, "none", stroke=SUCCESS, stroke_width=16),
                          circle(90, 90, 72, "none", stroke=WHITE, stroke_width=5, opacity=0.8)])


def prop_big_button(pressed=False):
    """A big red arcade button on a grey base, 420x300."""
    w, h = 420, 300
    return svg(w, h, [
        ellipse(210, 220, 200, 70, "#8A96A3"), ellipse(210, 205, 200, 70, "#B9C4CE"),
        rect(70, 110, 280, 95, "#C63A3A"), ellipse(210, 205, 140, 45, "#C63A3A"),
        ellipse(210, 110, 140, 45, FAILURE), ellipse(170, 100, 50, 16, WHITE, opacity=0.45),
    ])


TRICK_PROPS.update({
    "squares": prop_squares,
    "coat": prop_coat,
    "spot_a": lambda: spot_picture(False),
    "spot_b": lambda: spot_picture(True),
    "found_ring": prop_ring,
    "big_red_button": prop_big_button,
})
def prop_water():
    """A pond seen from the side, 400x120."""
    w, h = 400, 120
    waves = "M0 30" + "".join("Q%d 10 %d 30T%d 30" % (x + 25, x + 50, x + 100) for x in range(0, w, 100)) + "V120H0Z"
    return svg(w, h, [rect(0, 30, w, 90, "#2F8FD6", 18), path(waves, "#4CC2FF"),
                      rect(30, 60, 90, 10, WHITE, 5, opacity=0.5), rect(220, 84, 120, 10, WHITE, 5, opacity=0.4)])


def prop_plank(colour="#E0A15E"):
    """A wooden shelf that can open, with two bolts, 300x60."""
    w, h = 300, 60
    return svg(w, h, [rect(0, 6, w, h - 6, darker(colour, 0.2), 14), rect(0, 0, w, h - 10, colour, 14),
                      rect(14, 10, w - 28, 8, WHITE, 4, opacity=0.3),
                      circle(26, 26, 7, darker(colour, 0.35)), circle(w - 26, 26, 7, darker(colour, 0.35))])


def prop_ghost():
    """A friendly ghost, 160x180."""
    body = ("M80 8C124 8 150 40 150 84V170L130 154L110 170L90 154L70 170L50 154L30 170L10 154V84"
            "C10 40 36 8 80 8Z")
    return svg(160, 180, [path(body, "#EEF3FF"), path("M150 84V170L130 154L118 164V84C118 52 104 24 84 10"
                                                      "C124 12 150 42 150 84Z", "#D5DDF2"),
                          ellipse(58, 80, 12, 18, TEXT), ellipse(102, 80, 12, 18, TEXT),
                          ellipse(80, 116, 14, 10, "#FF7A9C")])


def prop_star_zone():
    """The ghost's home: a gold star on a glowing disc, 240x240."""
    return svg(240, 240, [circle(120, 120, 116, GOLD, opacity=0.25), circle(120, 120, 90, GOLD, opacity=0.35)]
               + faceted_star(120, 124, 84, 36, GOLD, "#F0A81E"))


def prop_nest():
    """A bird's nest of woven twigs, 300x140."""
    w, h = 300, 140
    items = [ellipse(150, 60, 130, 34, "#6B4423"), path("M20 60C30 120 270 120 280 60Z", "#A0672F")]
    for i, y in enumerate((74, 92, 108)):
        items.append(rect(40 + i * 12, y, 220 - i * 24, 8, "#7E5026", 4))
    return svg(w, h, items)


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


TRICK_PROPS.update({
    "pond": prop_water,
    "plank": prop_plank,
    "ghost": prop_ghost,
    "star_zone": prop_star_zone,
    "nest": prop_nest,
    "egg_spotted": prop_egg,
    "piggy": prop_piggy,
})
for _k in range(7):
    TRICK_PROPS["shape_%d" % _k] = (lambda k: lambda: prop_shape(k))(_k)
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


TRICK_PROPS.update({
    "padlock": prop_padlock,
    "sand": prop_sand,
})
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


TRICK_PROPS["frog"] = prop_frog
def prop_cloud():
    """A fluffy cloud to hide things behind, 320x180."""
    return svg(320, 180, [path(cloud(20, 46, 1.1), "#D5E6F2", transform="translate(0 8)"),
                          path(cloud(20, 46, 1.1), WHITE)])


TRICK_PROPS["cloud"] = prop_cloud
ART.update(TRICK_PROPS)
# ----------------------------------------- end of the trick levels' props --


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, os.pardir, "levels", "resources")
    root = os.path.normpath(argv[1] if len(argv) > 1 else default)
    for folder, table in (("ui", UI), ("art", ART)):
        out_dir = os.path.join(root, folder)
        os.makedirs(out_dir, exist_ok=True)
        for name, make in table.items():
            with open(os.path.join(out_dir, name + ".svg"), "w",
                      encoding="utf-8", newline="\n") as f:
                f.write(make())
    print("wrote %d ui and %d art sprites under %s" % (len(UI), len(ART),
                                                       root))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
