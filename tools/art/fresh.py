"""Props of the lamp, the magic fish and the singing frog (art/)."""

from .jumpers import FROG, FROG_BELLY, FROG_DARK, frog_eye, frog_seated
from .registry import sprite
from .svg import GOLD, TEXT, WHITE, circle, darker, ellipse, path, polygon, rect, svg


@sprite("art", "ceiling_lamp")
def ceiling_lamp():
    """A lamp hanging from the ceiling on its cord, with an empty socket under the
    shade where a bulb screws in, 240x420 (the socket's foot at y 330)."""
    return svg(240, 420, [
        rect(112, 0, 16, 200, "#9AA9B8", 8),
        polygon([(30, 290), (80, 190), (160, 190), (210, 290)], GOLD),
        polygon([(120, 190), (160, 190), (210, 290), (120, 290)], darker(GOLD, 0.12)),
        rect(20, 282, 200, 18, darker(GOLD, 0.25), 9),
        rect(92, 294, 56, 40, "#7F8FA0", 10),
        rect(100, 322, 40, 10, "#5E6E80", 5),
    ])


FISH_BODY = "M20 80C60 20 150 14 200 60L250 24V136L200 100C150 146 60 140 20 80Z"


@sprite("art", "fish")
def fish():
    """A round fish swimming right, 260x160, white so that a tint gives its colour; its
    eye and fins are shades that keep their look under any tint."""
    return svg(260, 160, [
        path(FISH_BODY, WHITE, transform="matrix(-1 0 0 1 270 0)"),
        path("M110 44Q130 10 160 30L150 52Z", "#D9DEE4"),
        path("M120 80Q150 96 130 118", "none", stroke="#C5CCD4", stroke_width=8, stroke_linecap="round"),
        circle(200, 70, 16, WHITE), circle(204, 70, 9, TEXT),
    ])


@sprite("art", "fish_rim")
def fish_rim():
    """The ring round a tinted fish, 260x160: a dark edge outside a white band, so that
    any colour inside stands out from one of the two."""
    outline = dict(transform="matrix(-1 0 0 1 270 0)", stroke_linejoin="round")
    return svg(260, 160, [
        path(FISH_BODY, TEXT, stroke=TEXT, stroke_width=22, **outline),
        path(FISH_BODY, WHITE, stroke=WHITE, stroke_width=10, **outline),
    ])


@sprite("art", "net")
def net():
    """A fishing net on a long handle, 220x320: the hoop at the top."""
    return svg(220, 320, [
        rect(100, 170, 20, 150, "#B8733A", 10),
        rect(100, 170, 8, 150, "#94592A", 4),
        ellipse(110, 96, 96, 86, "none", stroke="#94592A", stroke_width=14),
        path("M30 110Q110 230 190 110", "#FFFFFF", opacity=0.55),
        path("M60 60L160 170M110 20L110 180M160 60L60 170M22 110H198", "none", stroke=WHITE,
             stroke_width=5, opacity=0.8),
    ])


@sprite("art", "dragonfly")
def dragonfly():
    """A dragonfly seen from above, 240x200, head up."""
    wing = "#D7F3FF"
    return svg(240, 200, [
        ellipse(70, 70, 62, 22, wing, transform="rotate(-12 70 70)"),
        ellipse(170, 70, 62, 22, wing, transform="rotate(12 170 70)"),
        ellipse(72, 110, 56, 20, wing, transform="rotate(14 72 110)"),
        ellipse(168, 110, 56, 20, wing, transform="rotate(-14 168 110)"),
        rect(110, 60, 20, 136, "#1F8FB8", 10),
        circle(120, 48, 24, "#2BB0E0"),
        circle(110, 42, 8, TEXT), circle(130, 42, 8, TEXT),
    ])


def note_shapes(colour):
    """Two joined notes in one colour, on a 120x140 box."""
    return [
        ellipse(30, 116, 24, 18, colour, transform="rotate(-20 30 116)"),
        ellipse(92, 100, 24, 18, colour, transform="rotate(-20 92 100)"),
        rect(44, 24, 10, 96, colour, 5),
        rect(106, 8, 10, 96, colour, 5),
        polygon([(44, 24), (116, 8), (116, 30), (44, 46)], colour),
    ]


@sprite("art", "music_note")
def music_note():
    """Two joined notes, 120x140."""
    return svg(120, 140, note_shapes(TEXT))


@sprite("art", "music_note_white")
def music_note_white():
    """The notes in white, for a tint to colour them."""
    return svg(120, 140, note_shapes("#FFFFFF"))


@sprite("art", "frog_sing")
def frog_sing():
    """The frog sitting with its mouth wide open in a song, 128x128."""
    return svg(128, 128, frog_seated() + [
        ellipse(64, 96, 28, 14, FROG_BELLY),
        ellipse(64, 72, 18, 13, TEXT),
        ellipse(64, 77, 10, 6, "#FF6B6B"),
    ] + frog_eye(40, 42) + frog_eye(88, 42))
