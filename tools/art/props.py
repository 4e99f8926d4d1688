"""The puzzle props of the kit (art/): balls, crates, platforms, coins, cups and the rest."""

from .registry import sprite
from .svg import (FAILURE, GOLD, PRIMARY, PRIMARY_DARK, SECONDARY, SECONDARY_DARK, SUCCESS, TEXT, WHITE,
    arc_path, circle, circle_sub, darker, ellipse, path, polar, polygon, rect, rect_sub, stroke_path, svg)
from .ui import pill_button, tile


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


@sprite("art", "box")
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


@sprite("art", "platform")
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


@sprite("art", "goal_flag")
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


@sprite("art", "coin")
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


@sprite("art", "bubble")
def bubble():
    s = 128
    return svg(s, s, [
        circle(64, 64, 58, "#BFE9FF", opacity=0.45),
        circle(64, 64, 58, "none", stroke=SECONDARY, stroke_width=8,
               opacity=0.75),
        stroke_path(arc_path(64, 64, 42, 200, 250), WHITE, 10, opacity=0.9),
        circle(92, 88, 6, WHITE, opacity=0.7),
    ])


@sprite("art", "cup")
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


@sprite("art", "candle")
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


@sprite("art", "eye")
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


@sprite("art", "car")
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


@sprite("art", "wheel")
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


@sprite("art", "bird")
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


@sprite("art", "rope_segment")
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


@sprite("art", "hazard_spikes")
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


@sprite("art", "basket")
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


@sprite("ui", "button_primary")
def draw_button_primary():
    return pill_button(PRIMARY, PRIMARY_DARK, False)


@sprite("ui", "button_primary_pressed")
def draw_button_primary_pressed():
    return pill_button(PRIMARY, PRIMARY_DARK,
                                                  True)


@sprite("ui", "button_secondary")
def draw_button_secondary():
    return pill_button(SECONDARY, SECONDARY_DARK, False)


@sprite("ui", "button_secondary_pressed")
def draw_button_secondary_pressed():
    return pill_button(SECONDARY,
                                                    SECONDARY_DARK, True)


@sprite("ui", "tile")
def draw_tile():
    return tile(False)


@sprite("ui", "tile_reached")
def draw_tile_reached():
    return tile(True)


@sprite("art", "ball_red")
def draw_ball_red():
    return ball("red")


@sprite("art", "ball_blue")
def draw_ball_blue():
    return ball("blue")


@sprite("art", "ball_green")
def draw_ball_green():
    return ball("green")


@sprite("art", "ball_yellow")
def draw_ball_yellow():
    return ball("yellow")
