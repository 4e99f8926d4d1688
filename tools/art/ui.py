"""The user interface kit (ui/): panels, buttons, tiles, icons, the background and the
house banners, and the sound switch's icons and the banner's store badge."""

import math

from .registry import sprite
from .svg import (FAILURE, PRIMARY, SECONDARY, SECONDARY_DARK, SKY_BOTTOM, SKY_TOP, SUCCESS, TEXT, WHITE,
    arc_path, circle, circle_sub, crescent, darker, ellipse, faceted_star, group, linear, n, path, polar,
    polygon, rect, star_points, stroke_path, svg)


@sprite("ui", "panel")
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


@sprite("ui", "round_button")
def round_button():
    s = 160
    return svg(s, s, [
        circle(80, 80, 80, SECONDARY_DARK),
        circle(80, 74, 74, SECONDARY),
        ellipse(80, 34, 40, 14, WHITE, opacity=0.22),
    ])


@sprite("ui", "cross")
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


@sprite("ui", "tick")
def tick():
    s = 200
    d = "M42 102L84 144L160 62"
    return svg(s, s, [
        stroke_path(d, darker(SUCCESS, 0.18), 38, transform="translate(0 8)"),
        stroke_path(d, SUCCESS, 38),
    ])


@sprite("ui", "star")
def star():
    s = 200
    return svg(s, s, faceted_star(100, 106, 96, 42, "#FFD84D", "#F5B60F"))


def icon(items):
    return svg(96, 96, items)


@sprite("ui", "icon_back")
def icon_back():
    return icon([stroke_path("M76 48H22M46 22L20 48L46 74", WHITE, 14)])


@sprite("ui", "icon_next")
def icon_next():
    return icon([stroke_path("M20 48H74M50 22L76 48L50 74", WHITE, 14)])


@sprite("ui", "icon_play")
def icon_play():
    return icon([path("M34 20L78 48L34 76Z", WHITE, stroke=WHITE,
                      stroke_width=10, stroke_linejoin="round")])


@sprite("ui", "icon_close")
def icon_close():
    return icon([stroke_path("M24 24L72 72M72 24L24 72", WHITE, 14)])


@sprite("ui", "icon_hint")
def icon_hint():
    bulb = ("M30 62C22 55 18 47 18 38A30 30 0 0 1 78 38C78 47 74 55 66 62"
            "L64 68H32Z")
    return icon([
        path(bulb, WHITE),
        rect(32, 72, 32, 9, WHITE, 4.5),
        rect(38, 84, 20, 8, WHITE, 4),
    ])


@sprite("ui", "icon_quit")
def icon_quit():
    return icon([
        stroke_path(arc_path(48, 52, 30, -50, 230), WHITE, 12),
        stroke_path("M48 12V50", WHITE, 12),
    ])


@sprite("ui", "icon_games")
def icon_games():
    return icon([rect(x, y, 34, 34, WHITE, 9)
                 for x in (10, 52) for y in (10, 52)])


@sprite("ui", "icon_reload")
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


@sprite("ui", "icon_menu")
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


@sprite("ui", "background")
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


@sprite("ui", "banner_house_1")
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


@sprite("ui", "banner_house_2")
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


@sprite("ui", "banner_house_3")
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


# The sound switch's icons and the banner's store badge.

@sprite("ui", "icon_sound_on")
def icon_sound_on():
    speaker = "M14 36H30L52 16V80L30 60H14Z"
    return icon([
        path(speaker, WHITE, stroke=WHITE, stroke_width=6, stroke_linejoin="round"),
        stroke_path(arc_path(56, 48, 14, -45, 45), WHITE, 8),
        stroke_path(arc_path(56, 48, 28, -45, 45), WHITE, 8),
    ])


@sprite("ui", "icon_sound_off")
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
