"""Levels taller than the screen, and the bubble: 4 (the bubble lift), 10 (the ball that
shrinks on its way down a tower, the camera falling with it) and 22 (apples thrown up to
the chicks' nest high in a tree, the camera flying with them). World units: the camera
shows 10 units above and below its centre, 96 px a unit on the 1080 x 1920 screen."""

from .frame import cross, hint, home, lose_panel, quit_dialog, title, try_again, win_panel
from .kit import TEXT, canvas, comp, image, instance, look, obj, scene_doc, show_on_tap, tap_image, text
from .registry import scene

WALL = "#4CC2FF"
DARK_WALL = "#2FA6E6"


def tile(name, pos, size, colour=WALL, order=1, rotation=0, tag=None, components=(), **collider):
    """A solid bar of the kit's tile."""
    keys = {}
    if tag:
        keys["tag"] = tag
    if rotation:
        keys["rotation"] = [0, 0, rotation]
    return obj(name, pos, [look("ui/tile", size, order, color=colour),
                           comp("BoxCollider2D", size=list(size), **collider)] + list(components), **keys)


def falling_sky():
    """The sky rides on a camera that moves: a child of the camera, behind everything."""
    return obj("Sky", (0, 0, 15), [look("ui/background", (11.25, 20), -100)])


# ------------------------------------------------------------------- level 4 --

BUBBLE = (-0.4, -4.85)  # the bubble's middle; it grows from a radius of 1.2 by 0.4 a tap
RIM = -2.55  # the top of the rock beside it


@scene(4)
def help_the_frog_up():
    """The frog sits on a bubble beside a rock too high to climb. Every tap blows the
    bubble bigger and lifts the frog; four taps lift it over the rock's edge and it
    slides down to its lily pad. One tap too many and the bubble pops, small again,
    and the frog drops back: not too big! Five pops and the level starts over."""
    bubble = obj("Bubble", (BUBBLE[0], BUBBLE[1], 0), [
        look("art/bubble", (8, 8), 2), comp("CircleCollider2D", radius=4, friction=0),
        comp("bbl1", coinCollector="/Canvas/Pops")], scale=[0.3, 0.3, 1])
    frog = obj("Frog", (0.55, -3.3, 0), [
        comp("BoxCollider2D", size=[0.9, 0.9], friction=0), comp("Rigidbody2D", fixedRotation=True),
    ], [obj("Sitting", (0, 0.1, 0), [look("art/frog_sit", (1.3, 1.3), 6)])], tag="Player")
    rock = [
        tile("Rock", (1.6, (RIM - 7.4) / 2, 0), (1.2, RIM + 7.4), "#8C5A2B", order=3),
        tile("Slide", (2.14, RIM - 0.37, 0), (2.4, 0.4), "#37C871", order=3, rotation=-18, friction=0),
        obj("Pad", (4.1, RIM - 1.3, 0), [look("art/lily_pad", (2.0, 0.55), 4),
                                          comp("BoxCollider2D", size=[1.8, 0.3]),
                                          # No win once the level is starting over.
                                          comp("col", first="/Canvas/TryAgain", second="/Canvas/WinPanel",
                                               tagRa="Player")],
            [obj("Flag", (0.5, 1.0, 0), [look("art/goal_flag", (1.0, 1.5), 5)]),
             obj("Reeds", (1.0, 0.5, 0), [comp("BoxCollider2D", size=[0.2, 1.2])])]),
        tile("PadRock", (4.1, (RIM - 1.45 - 7.4) / 2, 0), (1.4, RIM - 1.45 + 7.4), "#8C5A2B", order=3),
        # With the bubble popped for good the frog falls in: the level starts over.
        obj("Water", (0, -7.6, 0), [look("art/water", (11.6, 2.4), 5), comp("BoxCollider2D", size=[11.6, 1.4]),
                                    comp("col", first="/Canvas/WinPanel", second="/Canvas/TryAgain",
                                         tagRa="Player")]),
    ]
    # The pops so far, one puff a pop with its sound; the fifth pop is the bubble's last.
    puffs = [image("Pop%d" % (i + 1), (220 + 160 * i, 1480), "art/spark", (140, 140),
                   extra=[comp("AudioSource", clip="sounds/pop", playOnAwake=True)], active=False)
             for i in range(5)]
    pops = obj("Pops", None, None, puffs)
    ui = [
        title("Help the frog up!", "top", font_size=68),
        text("Line", (540, 1640), "Tap the bubble to blow it bigger", (980, 80), 48, color=None, font="words"),
        pops,
        try_again(),
        hint("Not too big, or it pops!", "hint_under"),
        home(),
        win_panel(title="Hop!"),
        lose_panel(),
        quit_dialog(),
    ]
    # Closer in than the default camera: the frog, the bubble and the rocks fill the screen.
    return scene_doc([obj("Sky", (0, 0, 5), [look("ui/background", (11.25, 20), -100)]), bubble, frog] + rock
                     + [canvas(ui)], camera={"size": 7, "position": [1.5, -3.0, -10]})


# ------------------------------------------------------------------ level 10 --

TOP = 1.6  # the tray's floor
LID = -27.0  # the lid over the cup at the bottom of the tower
PIPE = (-3.0, -1.2)  # the narrow pipe at the foot of the ring tube, and its hole in the lid
HOLE = (1.2, 3.0)  # the hole in the lid under the plain tube
FOOT = -23.1  # the judge's bands: below the pipe's mouth, above a big ball stuck on the lid
DIVIDER = 0.2  # the plain tube lies between the divider and the right wall
WALL_INSIDE = 4.0


def tray(name, slope, walls, active):
    """The tray the ball waits on: flat with two walls, or tipped one way (`slope`
    degrees, positive down to the left) with the wall on the high side only."""
    parts = [tile("Floor", (0, 0), (3.0, 0.4), DARK_WALL, rotation=slope, friction=0)]
    for side in walls:
        parts.append(tile("Wall" + ("Left" if side < 0 else "Right"), (1.5 * side, 1.2), (0.4, 2.8), DARK_WALL))
    return obj(name, (0, TOP), None, parts, active=active)


@scene(10)
def into_the_little_cup():
    """A big ball hops on a tray at the top of a tower taller than the screen; the cup
    at its foot has a small hole. Tip the tray: one tube is full of rings, and every
    ring the ball falls through makes it a little smaller, small enough for the hole;
    down the plain tube it stays too big and sticks on the lid. The camera falls with
    the ball."""
    rings = []
    for k in range(30):
        y = -0.8 - 0.64 * k
        rings.append(obj("Ring%d" % (k + 1), (-2.1, y, 0), [
            look("art/ring", (2.6, 0.5), 2), comp("BoxCollider2D", size=[3.6, 0.3], isTrigger=True)]))
    tower = [
        tile("WallLeft", (-4.2, -12.5), (0.4, 37)),
        tile("WallRight", (4.2, -12.5), (0.4, 37)),
        # The divider between the tubes, with a roof that sends the ball one way or the other.
        tile("Divider", (0, -13.2), (0.4, 27.6)),
        tile("Roof", (0, 0.7), (1.0, 1.0), rotation=45),
        # The ring tube narrows into a pipe that ends at its own hole in the lid.
        tile("NarrowLeft", (-3.6, -21.6), (1.6, 0.4), rotation=-45),
        tile("NarrowRight", (-0.6, -21.6), (1.6, 0.4), rotation=45),
        tile("PipeLeft", (PIPE[0] - 0.2, -24.6), (0.4, 4.8)),
        tile("PipeRight", (PIPE[1] + 0.2, -24.6), (0.4, 4.8)),
    ]
    lid_parts = [(-4.0, PIPE[0]), (PIPE[1], HOLE[0]), (HOLE[1], 4.0)]
    lid = [tile("Lid%d" % (i + 1), ((a + b) / 2, LID, 0), (b - a, 0.4), "#FF8A3D")
           for i, (a, b) in enumerate(lid_parts)]
    cup = obj("Cup", (0, LID - 2.6, 0), [look("art/basket", (8.8, 5.0), 3)], [
        tile("Floor", (0, -1.6), (8.0, 0.4), "#C2410C"),
        obj("Star", (1.6, -0.5, 0), [look("art/goal_star", (1.4, 1.4), 2)]),
    ])
    # Two unseen bands near the foot of the tower, above where a big ball sticks on the
    # lid: once the ball has come out under the band across both tubes, and three seconds
    # have let it settle in the cup or on the lid, the judge asks whether it came out under
    # the band across the plain tube. Like a ring, each band shrinks the ball a little.
    judge = obj("Judge", (0, FOOT, 0), [
        comp("result1", winPanl="/Canvas/WinPanel", losePanl="/Canvas/LosePanel", maxCount=1, minCount=0),
    ], [
        obj("Foot", None, [comp("BoxCollider2D", size=[8.0, 1.0], isTrigger=True), comp("EntryCounter")]),
        obj("PlainTube", ((DIVIDER + WALL_INSIDE) / 2, 0, 0), [
            comp("BoxCollider2D", size=[WALL_INSIDE - DIVIDER, 1.0], isTrigger=True), comp("EntryCounter")]),
    ])
    ball = obj("Ball", (0, TOP + 1.4, 0), [
        look("art/ball_red", (0.8, 0.8), 5),
        comp("CircleCollider2D", radius=0.4, friction=0),
        comp("Rigidbody2D", gravityScale=0.5, fixedRotation=True),
        comp("jump1"),
    ], [obj("Flash", active=False, position=(0, 0, 0), components=[look("art/spark", (1.3, 1.3), 6)])],
        tag="Player", scale=[3, 3, 1])
    trays = [tray("TrayFlat", 0, (-1, 1), True), tray("TrayLeft", 35, (1,), False),
             tray("TrayRight", -35, (-1,), False)]

    def tip(name, pos, arrow, show, other):
        return tap_image(name, pos, "ui/round_button", (200, 200), [
            show_on_tap("/TrayFlat", False), show_on_tap("/" + other, False), show_on_tap("/" + show)],
            children=[image("Arrow", (0, 4), "art/" + arrow, (110, 110))])

    ui = [
        title("Into the little cup!", "top", font_size=64),
        text("Line", (540, 1640), "The ball is too big. Tip the tray!", (980, 80), 48, color=None, font="words"),
        tip("TipLeft", (230, 360), "arrow_left", "TrayLeft", "TrayRight"),
        tip("TipRight", (850, 360), "arrow_right", "TrayRight", "TrayLeft"),
        hint("Every ring makes it smaller"),
        home(),
        win_panel(title="It fits!"),
        lose_panel(title="Too big!"),
        quit_dialog(),
    ]
    camera = {"position": [0, TOP + 1.4 - 3.0, -10],
              "components": [comp("followYplus", player="/Ball", speed=4, maxY=-3)],
              "children": [falling_sky()]}
    return scene_doc(trays + tower + [obj("Rings", None, None, rings)] + lid + [cup, judge, ball, canvas(ui)],
                     camera=camera)


# ------------------------------------------------------------------ level 22 --

def mesh(name, pos, shape, colour, scale, components=(), children=None):
    """A 3D shape of the world."""
    return obj(name, pos, [comp("MeshRenderer", shape=shape, color=colour)] + list(components), children,
               scale=list(scale))


# The camera climbs straight up its own line through the origin (a follower eases along
# an arc about the origin, which is a straight line only there), looking along -z and a
# little up; the apple's stump stands 3 units in front of it (the throw's spawn line).
NEST = (0, 28.0, -12)  # high in the tree, far above the first view
TEE = 3.2  # the apple's height on its stump; the camera starts level with it
CHICKS = 4


@scene(22)
def feed_the_chicks():
    """Feed the chicks! One apple each, then OK. A tap throws the apple up into the
    nest; the nest is far above the screen, and the camera flies up with every apple:
    only then can the chicks be seen, and counted."""
    leaves = "#3FA34D"
    tree = obj("Tree", None, None, [
        mesh("Trunk", (-6.2, 13.5, -14.5), "box", "#9C6B3F", (1.0, 29, 1.0)),
        mesh("Crown1", (-6.0, 24.0, -15), "sphere", leaves, (4.5, 3.5, 3)),
        mesh("Crown2", (3.0, 26.5, -15), "sphere", leaves, (4.5, 3.5, 3)),
        mesh("Crown3", (-3.0, 31.5, -15.5), "sphere", leaves, (7, 4, 3)),
        mesh("Branch", (-3.2, NEST[1] - 0.9, -13.2), "box", "#8C5A2B", (6.4, 0.4, 0.6)),
    ])
    chicks = []
    for i in range(CHICKS):
        x = -1.875 + i * 1.25
        chicks.append(mesh("Chick%d" % (i + 1), (x, NEST[1] + 0.45, NEST[2] - 0.6), "sphere", "#FFD93D",
                           (1.0, 1.0, 1.0), children=[
                               mesh("Beak", (0, 0, 0.5), "box", "#FF8A3D", (0.3, 0.2, 0.3)),
                               mesh("EyeLeft", (-0.2, 0.2, 0.42), "sphere", TEXT, (0.12, 0.12, 0.12)),
                               mesh("EyeRight", (0.2, 0.2, 0.42), "sphere", TEXT, (0.12, 0.12, 0.12)),
                           ]))
    nest = obj("Nest", None, None, [
        mesh("Bowl", (0, NEST[1] - 0.4, NEST[2] - 0.3), "box", "#B07A45", (5.6, 0.8, 1.6)),
    ] + chicks)
    ground = [
        mesh("Grass", (0, -0.5, -20), "box", "#6CC04A", (24, 1, 28), components=[comp("BoxCollider")]),
        mesh("Hills", (-9, -3, -38), "sphere", "#7FD36A", (20, 12, 10)),
        mesh("Stump", (0, TEE / 2 - 0.6, -3), "box", "#9C6B3F", (2.8, TEE - 0.4, 0.8)),
    ]
    target = obj("Target", NEST, [
        comp("SphereCollider", radius=1.2, isTrigger=True),
        comp("coinsCollector", winPanl="/Canvas/WinPanel", txt="/Canvas/Score/Number"),
    ])
    apple = obj("Ball", (0, TEE, -3), [
        comp("SphereCollider", radius=0.4),
        comp("Rigidbody3D", mass=0.5, isKinematic=True),
        comp("throwMe", target="/Target", y=TEE),
    ], [
        mesh("Body", None, "sphere", "#FF4D4D", (0.5, 0.5, 0.5), children=[
            mesh("Stem", (0, 0.55, 0), "box", "#8C5A2B", (0.1, 0.3, 0.1)),
            mesh("Leaf", (0.18, 0.55, 0), "box", leaves, (0.3, 0.1, 0.15)),
        ]),
    ])
    ui = [
        title("Feed the chicks!", "top", font_size=68),
        text("Tip", (540, 1650), "One apple each, then press OK", (960, 80), 50, color=None, font="words"),
        image("Score", (540, 1470), "levels/display", (300, 160),
              children=[text("Number", (0, 6), "0", (280, 140), 100, color=None)]),
        cross((540, 1050), 360),
        instance("Again", "button", (290, 300), components=[comp("reload")], overrides={
            ".": {"Image": {"sprite": "ui/button_secondary"},
                  "Button": {"pressedSprite": "ui/button_secondary_pressed"}},
            "Label": {"Text": {"text": "Again", "color": TEXT}}}),
        instance("OK", "button", (790, 300), components=[
            comp("ok", answer=str(CHICKS), winPanl="/Canvas/WinPanel", loseCross="/Canvas/Cross",
                 no_of_balls="/Canvas/Score/Number")],
            overrides={"Label": {"Text": {"text": "OK", "color": TEXT}}}),
        hint("Who is up in the tree?", "hint_under"),
        home(),
        win_panel(title="Yum yum!"),
        quit_dialog(),
    ]
    camera = {"projection": "perspective", "fieldOfView": 85, "position": [0, TEE, 0], "rotation": [0, 180, 0],
              "background": "#CFEFFF", "components": [comp("followYCam", player="/Ball", speed=3)]}
    return scene_doc(ground + [tree, nest, target, apple, canvas(ui)], camera=camera)
