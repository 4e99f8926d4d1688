"""The levels where things turn to face something: 18 (the sunflower that watches the
sun), 33 (the far laser that turns with yours) and 38 (the owl that watches the
finger while the mouse sneaks by). World units: the camera shows 10 units above and
below its centre, 96 px a unit on the 1080 x 1920 screen."""

from .frame import cross, hint, home, lose_panel, quit_dialog, sky, title, try_again, win_panel
from .kit import body, box, canvas, circle, comp, look, obj, scene_doc, sprite
from .registry import scene

GRASS_Y = -8.6
WOOD = "#8C5A2B"


def frame(heading, note, extra=(), again=False, style="top"):
    """The Canvas of these levels: the title (between the home and the hint buttons), the
    hint (its note under the title), the level's own marks, then the home button, the
    panels and the quit dialog (`again`: the "Try again!" card of a level that starts
    itself over; `style`: "under" for a title too long to fit between the buttons)."""
    children = [title(heading, style)] + list(extra) + [hint(note), home()]
    if again:
        children.append(try_again())
    children += [win_panel(), lose_panel(), quit_dialog()]
    return canvas(children)


def grass():
    return sprite("Grass", (0, GRASS_Y), "art/platform", [12, 1.6], order=1)


def sight(name, length, width, tag=None, start=0.9, art="art/look", art_width=None):
    """What a turner sees or shoots, along its own up axis: a drawn cone or beam from
    `start` out to `start` + `length`, and (given a `tag`) a solid strip of `width` that
    the pieces listening for that tag can touch. It sits a little behind (z 0.5) so that
    presses reach the pieces in front of it."""
    parts = [look(art, [art_width or width, length], 2)]
    if tag is None:
        return obj(name, (0, start + length / 2, 0.5), parts)
    return obj(name, (0, start + length / 2, 0.5), parts + [box([width, length])], tag=tag)


@scene(18)
def flower_and_bee():
    """The sunflower always looks at the sun: to make it look at the bee down in the
    grass, drag the sun down to the bee."""
    head = obj("Flower", (-2.4, -1.0, 0.2),
               [look("art/sunflower", [2.6, 2.6], 4), circle(1.1),
                comp("rotateTowards", target="/Sun"), comp("onClkShowObj", cross="/Canvas/Cross")],
               # The look runs along the head's x axis (its up axis turned a quarter right).
               [obj("Look", (5.8, 0, 0.5), [look("art/look", [2.6, 9.6], 2), box([1.4, 9.6])], tag="Look",
                    rotation=[0, 0, -90])])
    bee = obj("Bee", (3.5, -6.5, 0),
              [look("art/bee", [1.7, 1.3], 6), circle(0.65),
               body(gravityScale=0, fixedRotation=True, linearDamping=10, mass=20),
               comp("col", first="/Canvas/LosePanel", second="/Bee/Glad", tagRa="Look"),
               comp("col", first="/Canvas/LosePanel", second="/Canvas/WinPanel", tagRa="Look")],
              [sprite("Glad", (0.9, 0.9), "ui/star", [0.9, 0.9], order=7, active=False)])
    return scene_doc([
        sky(),
        grass(),
        sprite("Stem", (-2.4, -4.9), "ui/tile", [0.36, 7.6], order=2, color="#3CB356"),
        sprite("Leaf", (-1.8, -5.2), "ui/tile", [1.1, 0.4], order=2, color="#3CB356", rotation=[0, 0, 30]),
        sprite("BeeFlower", (3.5, -7.7), "art/flower", [1.4, 1.4], order=3),
        head,
        bee,
        obj("Sun", (-3.3, 3.6, 0),
            [look("art/sun", [2.0, 2.0], 3), circle(1.1, isTrigger=True), comp("dragMe3d")]),
        frame("Flower, look at the bee!", "Flowers look at the sun", [cross((540, 1180), 300)], style="under"),
    ])


@scene(33)
def far_laser():
    """Your laser is too short for the balloon; the laser on the tower turns with yours
    and reaches it, so aim yours the way the far one must point."""
    near = obj("Laser", (-2.5, -6.4, 0), [look("art/laser", [1.5, 1.5], 5), comp("rot")],
               # Its own beam only shows: it is too short to reach anything.
               [sight("Beam", 2.2, 0.3, start=0.7, art="art/beam")])
    far = obj("FarLaser", (3.0, -1.0, 0), [look("art/laser", [1.5, 1.5], 5), comp("rott", target="/Laser")],
              [sight("Beam", 8.0, 0.5, "Beam", start=0.7, art="art/beam", art_width=0.4)])
    balloon = obj("Balloon", (0.0, 3.4, 0),
                  [look("art/balloon_red", [1.5, 2.0], 6), circle(0.8, offset=[0, 0.15]),
                   body(gravityScale=0, fixedRotation=True, linearDamping=10),
                   comp("col", first="/Canvas/LosePanel", second="/Pop", tagRa="Beam"),
                   comp("col", first="/Canvas/LosePanel", second="/Canvas/WinPanel", tagRa="Beam"),
                   comp("delOnCol", tagRa="Beam")],
                  [sprite("String", (0, -1.6), "art/string", [0.12, 1.4], order=5)])
    return scene_doc([
        sky(),
        grass(),
        sprite("Hill", (-2.5, -7.6), "art/platform", [3.2, 1.0], order=2),
        sprite("Tower", (3.0, -4.9), "ui/tile", [1.2, 7.0], order=2, color="#9AA9B8"),
        sprite("TowerTop", (3.0, -1.6), "ui/tile", [1.8, 0.4], order=3, color="#7F8FA0"),
        near,
        far,
        balloon,
        sprite("Pop", (0.0, 3.4), "art/spark", [2.4, 2.4], order=7, active=False),
        frame("Pop the balloon!", "The far laser turns with yours"),
    ])


@scene(38)
def sneak_past_the_owl():
    """While the finger is held the mouse runs to the cheese, and the owl turns to look
    at the finger: hold it up in the sky and the owl looks away from the mouse."""
    owl = obj("Owl", (0, 2.4, 0), [look("art/owl_awake", [2.0, 2.0], 4), comp("rot")],
              [sight("Look", 11.0, 2.0, "Look", start=0.6, art_width=2.8)])
    mouse = obj("Mouse", (-4.0, -6.2, 0),
                [look("art/mouse", [1.7, 1.3], 6), circle(0.55),
                 body(gravityScale=0, fixedRotation=True),
                 comp("followp", plyr="/Cheese", mindistance=1, speed=0.25),
                 comp("col", first="/Canvas/TryAgain", second="/Canvas/WinPanel", tagRa="Finish"),
                 comp("col", first="/Canvas/WinPanel", second="/Canvas/TryAgain", tagRa="Look")])
    return scene_doc([
        sky(),
        grass(),
        # The mouse's hole and the cheese's ledge; the run between them dips into the grass.
        sprite("LedgeLeft", (-4.0, -7.3), "art/platform", [2.4, 0.8], order=2),
        sprite("LedgeRight", (4.1, -7.3), "art/platform", [2.4, 0.8], order=2),
        sprite("Trunk", (0, -3.4), "ui/tile", [0.9, 9.6], order=2, color=WOOD),
        sprite("Branch", (0, 1.3), "ui/tile", [3.6, 0.4], order=3, color=WOOD),
        owl,
        obj("Cheese", (4.1, -6.2, 0), [look("art/cheese", [1.7, 1.3], 5), box([1.4, 1.0])], tag="Finish"),
        mouse,
        frame("Sneak to the cheese!", "The owl looks at your finger", again=True, style="under"),
    ])
