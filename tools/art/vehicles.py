"""Sprites of the driving, lifting, sliding, rope, link, carry and head levels (art/)."""

from .registry import sprite
from .svg import (FAILURE, GOLD, PRIMARY, PRIMARY_DARK, SECONDARY, SECONDARY_DARK, SUCCESS, TEXT, WHITE,
    arc_path, circle, circle_sub, darker, ellipse, lighter, path, polar, polygon, rect, stroke_path, svg)


# Sprites of the driving, lifting, sliding, rope, link, carry and head levels.

ROAD, ROAD_DARK = "#8E9EAF", "#7A8A9B"
HEDGE, HEDGE_DARK = "#5BD16E", "#3CB356"
WOOD, WOOD_DARK = "#B8733A", "#94592A"


@sprite("art", "car_top")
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


@sprite("art", "hedge")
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


@sprite("art", "road")
def road():
    w, h = 128, 128
    items = [rect(0, 0, w, h, ROAD)]
    items.append(rect(58, 10, 12, 40, WHITE, 6, opacity=0.8))
    items.append(rect(58, 78, 12, 40, WHITE, 6, opacity=0.8))
    return svg(w, h, items)


@sprite("art", "road_plain")
def road_plain():
    return svg(128, 128, [rect(0, 0, 128, 128, ROAD)])


@sprite("art", "finish_line")
def finish_line():
    w, h = 256, 64
    items = [rect(0, 0, w, h, WHITE)]
    for row in range(2):
        for col in range(8):
            if (row + col) % 2 == 0:
                items.append(rect(col * 32, row * 32, 32, 32, TEXT))
    return svg(w, h, items)


@sprite("art", "cone")
def cone():
    w, h = 96, 112
    return svg(w, h, [
        rect(4, 92, 88, 20, "#D9661F", 8),
        polygon([(48, 4), (78, 96), (18, 96)], PRIMARY),
        polygon([(48, 4), (78, 96), (48, 96)], PRIMARY_DARK),
        polygon([(38, 36), (58, 36), (64, 54), (32, 54)], WHITE),
        polygon([(28, 68), (68, 68), (73, 84), (23, 84)], WHITE),
    ])


@sprite("art", "balloon_red")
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


@sprite("art", "string")
def string():
    w, h = 24, 256
    return svg(w, h, [stroke_path(
        "M12 0C2 40 22 80 12 128S2 216 12 256", "#7F8FA0", 4)])


@sprite("art", "teddy")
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


@sprite("art", "scissors")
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


@sprite("art", "thorn_bush")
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


@sprite("art", "fence_post")
def fence_post():
    w, h = 64, 256
    return svg(w, h, [
        rect(8, 20, 48, 236, WOOD_DARK, 8),
        rect(8, 20, 40, 236, WOOD, 8),
        polygon([(8, 24), (32, 0), (56, 24)], WOOD_DARK),
        polygon([(8, 24), (32, 0), (48, 24)], WOOD),
        rect(0, 60, 64, 14, "#7A4A22", 6),
    ])


@sprite("art", "lamp")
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


@sprite("art", "lamp_lit")
def lamp_lit():
    """The lamp switched on, drawn over the lamp: a bright shade and a warm light below it."""
    w, h = 160, 240
    light = "#FFE98A"
    return svg(w, h, [
        polygon([(24, 104), (136, 104), (158, 236), (2, 236)], light, opacity=0.45),
        polygon([(24, 100), (52, 8), (108, 8), (136, 100)], "#FFE14D"),
        polygon([(80, 8), (108, 8), (136, 100), (80, 100)], "#FFD23F"),
        rect(20, 92, 120, 14, darker(GOLD, 0.25), 7),
        ellipse(80, 112, 22, 14, WHITE),
    ])


@sprite("art", "lamp_glow")
def lamp_glow():
    """The glow round a lit lamp's shade, with short rays, 320x320."""
    w, h = 320, 320
    items = [circle(160, 160, 150, "#FFE98A", opacity=0.35), circle(160, 160, 110, "#FFF3B8", opacity=0.5)]
    for k in range(12):
        a = k * 30
        x1, y1 = polar(160, 160, 118, a)
        x2, y2 = polar(160, 160, 156, a)
        items.append(stroke_path("M%.1f %.1fL%.1f %.1f" % (x1, y1, x2, y2), "#FFC83D", 10))
    return svg(w, h, items)


@sprite("art", "plug")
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


@sprite("art", "socket")
def socket():
    w, h = 160, 160
    return svg(w, h, [
        rect(0, 6, 160, 154, "#C9D3DC", 28),
        rect(0, 0, 160, 150, WHITE, 28),
        circle(80, 76, 52, "#EEF3F7"),
        rect(52, 54, 14, 34, TEXT, 6), rect(94, 54, 14, 34, TEXT, 6),
        circle(80, 112, 6, SUCCESS),
    ])


@sprite("art", "laser")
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


@sprite("art", "beam")
def beam():
    w, h = 32, 128
    return svg(w, h, [
        rect(0, 0, 32, 128, FAILURE, 16, opacity=0.45),
        rect(9, 0, 14, 128, "#FF8080", 7),
        rect(13, 0, 6, 128, WHITE, 3),
    ])


@sprite("art", "sight")
def sight():
    w, h = 128, 128
    ring = "#D63A3A"
    return svg(w, h, [
        circle(64, 64, 52, ring), circle(64, 64, 40, WHITE),
        circle(64, 64, 26, ring), circle(64, 64, 14, WHITE),
        rect(58, 0, 12, 30, ring, 6), rect(58, 98, 12, 30, ring, 6),
        rect(0, 58, 30, 12, ring, 6), rect(98, 58, 30, 12, ring, 6),
    ])


@sprite("art", "rock")
def rock():
    w, h = 192, 144
    return svg(w, h, [
        path("M16 136L6 80L40 24L104 6L160 30L186 90L172 136Z", "#7F8FA0"),
        path("M104 6L160 30L186 90L172 136H110L124 70Z", "#6B7B8C"),
        path("M40 24L104 6L124 70L60 60Z", "#9AA9B8"),
        rect(0, 128, 192, 16, "#5E6E7F", 8),
    ])


@sprite("art", "egg")
def egg():
    w, h = 96, 120
    return svg(w, h, [
        path("M48 2C78 2 94 54 94 76C94 102 74 118 48 118C22 118 2 102 2 76"
             "C2 54 18 2 48 2Z", "#E8DCC8"),
        path("M48 6C74 6 88 54 88 76C88 98 70 112 48 112C26 112 8 98 8 76"
             "C8 54 22 6 48 6Z", "#FFF7EA"),
        ellipse(32, 44, 9, 16, WHITE, transform="rotate(20 32 44)"),
    ])


@sprite("art", "hen")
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


@sprite("art", "trapdoor")
def trapdoor():
    w, h = 192, 40
    return svg(w, h, [
        rect(0, 4, w, 36, WOOD_DARK, 10),
        rect(0, 0, w, 32, WOOD, 10),
        rect(60, 0, 6, 32, WOOD_DARK), rect(126, 0, 6, 32, WOOD_DARK),
        circle(14, 16, 5, "#7A4A22"), circle(178, 16, 5, "#7A4A22"),
    ])


@sprite("art", "cart")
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


@sprite("art", "drive_button")
def drive_button():
    s = 160
    return svg(s, s, [
        circle(80, 84, 76, PRIMARY_DARK),
        circle(80, 78, 76, PRIMARY),
        circle(80, 78, 62, lighter(PRIMARY, 0.25)),
        polygon([(80, 26), (118, 70), (94, 70), (94, 130), (66, 130),
                 (66, 70), (42, 70)], TEXT),
    ])


@sprite("art", "turn_button")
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


@sprite("art", "goat")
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


@sprite("art", "whirlpool")
def whirlpool():
    s = 192
    items = [circle(96, 96, 94, "#2A9FDF"), circle(96, 96, 80, SECONDARY)]
    for r, a in ((64, 0), (44, 120), (24, 240)):
        items.append(path(arc_path(96, 96, r, a, a + 250), "none",
                          stroke=WHITE, stroke_width=9,
                          stroke_linecap="round", opacity=0.85))
    items.append(circle(96, 96, 10, TEXT))
    return svg(s, s, items)


@sprite("art", "flower")
def flower():
    s = 96
    items = []
    for k in range(6):
        x, y = polar(48, 48, 26, k * 60)
        items.append(circle(x, y, 18, "#FF8FC8"))
    items.append(circle(48, 48, 18, GOLD))
    return svg(s, s, items)


@sprite("art", "balloon_white")
def draw_balloon_white():
    """A white balloon for the levels that tint it with a random colour (the tint
    multiplies, so the face shows the colour itself and the shade a darker one)."""
    return balloon(WHITE)


@sprite("art", "balloon_yellow")
def draw_balloon_yellow():
    return balloon("#FFD23F")


@sprite("art", "balloon_blue")
def draw_balloon_blue():
    return balloon(SECONDARY)


@sprite("art", "arrow_right")
def draw_arrow_right():
    return arrow_button(True)


@sprite("art", "arrow_left")
def draw_arrow_left():
    return arrow_button(False)
