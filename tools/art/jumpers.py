"""Sprites of the jumping, pushing and shooting levels (art/)."""

from .registry import sprite
from .svg import (FAILURE, GOLD, PRIMARY, PRIMARY_DARK, SECONDARY, SECONDARY_DARK, TEXT, WHITE, arc_path,
    circle, ellipse, faceted_star, path, polygon, rect, star_points, stroke_path, svg)
from .ui import cloud


# Props of the jumping, pushing and shooting levels (8, 10, 13, 16, 19, 23, 28).
# Kept in this one section, registered into ART at its end.

FROG, FROG_DARK, FROG_BELLY = "#5BD16E", "#3CB356", "#D8F5C9"


def frog_eye(cx, cy):
    return [circle(cx, cy, 17, FROG_DARK), circle(cx, cy - 2, 15, FROG),
            circle(cx, cy - 2, 10, WHITE), circle(cx + 2, cy - 1, 5.5, TEXT)]


def frog_seated():
    """The sitting frog's shadow, feet and body, on a 128x128 box."""
    return [
        ellipse(64, 120, 50, 8, TEXT, opacity=0.12),
        ellipse(24, 104, 22, 14, FROG_DARK),
        ellipse(104, 104, 22, 14, FROG_DARK),
        ellipse(64, 84, 48, 36, FROG_DARK),
        ellipse(64, 80, 46, 34, FROG),
    ]


@sprite("art", "frog_sit")
def frog_sit():
    """The jumper sitting, 128x128: wide body, folded legs, big eyes."""
    return svg(128, 128, frog_seated() + [
        ellipse(64, 92, 28, 18, FROG_BELLY),
        stroke_path("M48 70Q64 80 80 70", TEXT, 5),
        circle(44, 64, 5, "#FF9AB5", opacity=0.7),
        circle(84, 64, 5, "#FF9AB5", opacity=0.7),
    ] + frog_eye(40, 42) + frog_eye(88, 42))


@sprite("art", "frog_jump")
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


@sprite("art", "lily_pad")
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


@sprite("art", "water")
def water():
    """A strip of water, 512x128, with wave crests."""
    crest = "".join("M%d 20Q%d 4 %d 20" % (x, x + 32, x + 64) for x in range(0, 512, 64))
    return svg(512, 128, [
        rect(0, 16, 512, 112, "#2FA6E6"),
        rect(0, 56, 512, 72, "#2A8FCB"),
        stroke_path(crest, "#7FD3FF", 8),
        stroke_path("M40 80H120M220 96H300M380 76H460", WHITE, 6, opacity=0.45),
    ])


@sprite("art", "soft_cloud")
def soft_cloud():
    """A solid cloud to ride on, 256x112."""
    return svg(256, 112, [
        path(cloud(0, 14, 0.985), "#BFD8EA"),
        path(cloud(0, 6, 0.985), WHITE),
        ellipse(96, 44, 36, 10, WHITE, opacity=0.8),
    ])


@sprite("art", "paddle")
def paddle():
    """The finger's paddle, 256x48: a rounded bar with grip stripes."""
    items = [rect(0, 8, 256, 40, PRIMARY_DARK, 20), rect(0, 0, 256, 40, PRIMARY, 20)]
    for x in (88, 120, 152):
        items.append(rect(x, 10, 16, 20, PRIMARY_DARK, 8))
    items.append(rect(20, 6, 216, 6, WHITE, 3, opacity=0.35))
    return svg(256, 48, items)


@sprite("art", "goal_star")
def goal_star():
    """A gold star on a round glow, 160x160: the target of the launch and kick levels."""
    return svg(160, 160, [
        circle(80, 80, 78, GOLD, opacity=0.25),
        circle(80, 80, 60, GOLD, opacity=0.3),
    ] + faceted_star(80, 82, 62, 28, "#FFD65C", "#F2B120"))


@sprite("art", "ring")
def ring():
    """A bubble ring the bouncing ball flies through, 128x128."""
    return svg(128, 128, [
        circle(64, 64, 56, "#BFE9FF", opacity=0.3),
        circle(64, 64, 56, "none", stroke="#A85BE0", stroke_width=10),
        stroke_path(arc_path(64, 64, 42, 200, 250), WHITE, 8, opacity=0.9),
    ])


@sprite("art", "spark")
def spark():
    """The flash of the bouncing ball, 128x128: a soft white burst."""
    pts = star_points(64, 64, 62, 24, points=8, rotate=-90)
    return svg(128, 128, [polygon(pts, "#FFF6C2", opacity=0.9), circle(64, 64, 26, WHITE)])


@sprite("art", "bell")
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


@sprite("art", "owl")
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


@sprite("art", "cannon")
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


@sprite("art", "shot")
def shot():
    """A cannon ball, 64x64."""
    return svg(64, 64, [circle(32, 32, 30, TEXT), circle(30, 30, 26, "#4F6680"),
                        circle(22, 20, 7, WHITE, opacity=0.6)])


@sprite("art", "toy_gun")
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


@sprite("art", "cork")
def cork():
    """The cork in the gun's barrel, 64x48."""
    return svg(64, 48, [path("M8 10H48L58 38H2Z", "#B07A45"), path("M8 10H30L32 38H2Z", "#D9A866"),
                        rect(4, 36, 58, 8, "#8C5A2B", 4)])


@sprite("art", "gift")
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


@sprite("art", "wire")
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


@sprite("art", "bird_up")
def draw_bird_up():
    return bird_pose(True)


@sprite("art", "bird_down")
def draw_bird_down():
    return bird_pose(False)
