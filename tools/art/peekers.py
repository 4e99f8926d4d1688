"""Props of the tap-away, reveal and drag levels and of the helpers' gallery (art/)."""

from .registry import sprite
from .svg import PRIMARY, PRIMARY_DARK, TEXT, WHITE, circle, ellipse, polygon, rect, svg


# Props of the tap-away, reveal and drag levels and of the helpers' gallery:
# a round creature that hides behind crates, its open eyes and its pupils as
# separate sprites (so the eyes can blink and the pupils glance), and an arrow
# pointing along +x.

@sprite("art", "peeker")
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


@sprite("art", "eyes_open")
def eyes_open():
    w, h = 160, 80
    return svg(w, h, [
        ellipse(40, 40, 36, 36, "#D5E1EA"),
        ellipse(38, 38, 33, 33, WHITE),
        ellipse(120, 40, 36, 36, "#D5E1EA"),
        ellipse(118, 38, 33, 33, WHITE),
    ])


@sprite("art", "pupils")
def pupils():
    w, h = 160, 80
    return svg(w, h, [
        circle(42, 42, 15, TEXT),
        circle(36, 36, 5, WHITE),
        circle(122, 42, 15, TEXT),
        circle(116, 36, 5, WHITE),
    ])


@sprite("art", "arrow")
def arrow():
    w, h = 160, 80
    return svg(w, h, [
        rect(4, 30, 100, 24, PRIMARY_DARK, 12),
        rect(4, 26, 100, 24, PRIMARY, 12),
        polygon([(92, 4), (156, 40), (92, 76)], PRIMARY_DARK),
        polygon([(92, 4), (150, 36), (92, 68)], PRIMARY),
    ])
