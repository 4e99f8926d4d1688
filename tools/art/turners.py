"""Props of the levels where things turn to face something (art/): the sun and the
sunflower that watches it, the bee, the owl that watches the finger and its look, the
mouse and its cheese."""

from .registry import sprite
from .svg import GOLD, PRIMARY, TEXT, WHITE, circle, darker, ellipse, path, polar, polygon, rect, stroke_path, svg


@sprite("art", "sun")
def sun():
    """The sun, 200x200: a round gold face in a ring of pointed rays."""
    rays = []
    for i in range(12):
        a = i * 30
        tip = polar(100, 100, 98, a)
        left = polar(100, 100, 62, a - 11)
        right = polar(100, 100, 62, a + 11)
        rays.append(polygon([left, tip, right], "#FFB020"))
    return svg(200, 200, rays + [
        circle(100, 100, 64, darker(GOLD, 0.12)),
        circle(98, 97, 60, GOLD),
        circle(78, 92, 7, TEXT),
        circle(118, 92, 7, TEXT),
        stroke_path("M80 116Q98 130 116 116", TEXT, 6),
        ellipse(76, 70, 16, 9, WHITE, opacity=0.5, transform="rotate(-30 76 70)"),
    ])


@sprite("art", "sunflower")
def sunflower():
    """A sunflower's head, 200x200, looking along +x: gold petals round a brown face
    whose eyes are on its right side."""
    petals = []
    for i in range(12):
        a = i * 30 + 15
        cx, cy = polar(100, 100, 68, a)
        petals.append(ellipse(cx, cy, 30, 15, "#FFC21A", transform="rotate(%d %s %s)" % (a, round(cx, 2),
                                                                                          round(cy, 2))))
    return svg(200, 200, petals + [
        circle(100, 100, 50, "#7A4A22"),
        circle(98, 98, 46, "#94602F"),
        circle(118, 84, 13, WHITE),
        circle(124, 85, 7, TEXT),
        circle(118, 116, 13, WHITE),
        circle(124, 117, 7, TEXT),
        stroke_path("M132 96Q140 100 132 104", "#FF7A9C", 5),
    ])


@sprite("art", "bee")
def bee():
    """A bee, 160x120, facing left: a striped gold body under two pale wings."""
    body, stripe = "#FFC21A", TEXT
    return svg(160, 120, [
        ellipse(96, 30, 30, 22, WHITE, opacity=0.85, transform="rotate(20 96 30)"),
        ellipse(62, 32, 26, 20, WHITE, opacity=0.85, transform="rotate(-20 62 32)"),
        polygon([(142, 72), (158, 78), (142, 84)], stripe),
        ellipse(82, 78, 62, 36, darker(body, 0.15)),
        ellipse(80, 75, 58, 32, body),
        rect(72, 44, 14, 62, stripe, 6),
        rect(104, 48, 14, 54, stripe, 6),
        circle(40, 70, 9, WHITE),
        circle(37, 70, 5, TEXT),
        stroke_path("M30 50Q22 30 12 26", stripe, 5),
    ])


@sprite("art", "owl_awake")
def owl_awake():
    """An owl wide awake, 160x160, looking up (+y): a round brown head with big round
    eyes near its top."""
    return svg(160, 160, [
        path("M28 34L52 50L38 62Z", "#8C5A2B"),
        path("M132 34L108 50L122 62Z", "#8C5A2B"),
        ellipse(80, 90, 64, 62, "#8C5A2B"),
        ellipse(80, 86, 60, 58, "#B07A45"),
        ellipse(80, 118, 34, 30, "#E8CFA5"),
        circle(54, 68, 24, "#F4E3C2"),
        circle(106, 68, 24, "#F4E3C2"),
        circle(54, 60, 11, TEXT),
        circle(106, 60, 11, TEXT),
        circle(50, 56, 4, WHITE),
        circle(102, 56, 4, WHITE),
        path("M73 76L87 76L80 92Z", PRIMARY),
    ])


@sprite("art", "look")
def look():
    """A watcher's look, 200x400: a pale cone of light from the bottom middle (where
    the eyes are) widening upwards."""
    return svg(200, 400, [
        polygon([(84, 400), (0, 0), (200, 0), (116, 400)], "#FFF3A8", opacity=0.45),
        polygon([(94, 400), (40, 0), (160, 0), (106, 400)], "#FFF7C8", opacity=0.5),
    ])


@sprite("art", "mouse")
def mouse():
    """A grey mouse, 160x120, facing right: round ears, a pink nose and a curly tail."""
    fur, shade = "#9AA5B1", "#7D8894"
    return svg(160, 120, [
        stroke_path("M30 84Q4 80 10 58Q16 40 4 32", "#E88FA8", 6),
        ellipse(72, 80, 50, 32, shade),
        ellipse(70, 76, 46, 28, fur),
        circle(96, 40, 20, shade),
        circle(96, 40, 12, "#F2B8C8"),
        ellipse(114, 72, 32, 24, fur),
        polygon([(128, 58), (156, 76), (128, 88)], fur),
        circle(154, 76, 6, "#FF7A9C"),
        circle(124, 66, 6, TEXT),
        circle(122, 64, 2, WHITE),
        ellipse(60, 106, 12, 6, shade),
        ellipse(96, 106, 12, 6, shade),
    ])


@sprite("art", "cheese")
def cheese():
    """A wedge of cheese, 160x120, with holes."""
    face, shade = "#FFD23F", "#E8B10C"
    return svg(160, 120, [
        polygon([(8, 112), (8, 56), (152, 20), (152, 112)], shade),
        polygon([(8, 104), (8, 56), (152, 20), (152, 104)], face),
        polygon([(8, 56), (152, 20), (152, 36), (8, 64)], "#FFE57A"),
        circle(48, 82, 11, shade),
        circle(98, 66, 8, shade),
        circle(124, 88, 12, shade),
        circle(76, 100, 6, shade),
    ])
