"""Levels that move step by step: 24 (a rocket climbs past sliding bars to a star far
above the screen, the camera riding along), 39 (a breathing ball sent up through a gap
in a hedge: it changes size on the way), 40 (a car that always faces the star: move
the star to steer it round the cones). World units: the camera shows 10 units above and
below its centre, 96 px a unit on the 1080 x 1920 screen."""

from .frame import hint, home, quit_dialog, title, try_again, win_panel
from .kit import box, canvas, comp, look, obj, scene_doc, sprite, text
from .registry import scene

SKY = "#BFE6FF"


def step_canvas(heading, line, note, win_title=None):
    """The frame of these levels: the title and a line under it, the hint low down (the
    play is in the middle of the screen), the home button, the "Try again!" card of a
    level that starts itself over, the win panel and the quit dialog."""
    return canvas([
        title(heading, "wide"),
        text("Line", (600, 1695), line, (860, 80), 46, color=None, font="words"),
        hint(note, "hint_low"),
        home(),
        try_again(),
        win_panel(title=win_title),
        quit_dialog(),
    ])


def driver(name, pos, art, size, rotation, extra=()):
    """Something that steps along its own x while it is held, and is judged by what it
    touches: a "Respawn" starts the level over (with the card), the "Finish" wins. Its
    picture is a child turned so that the picture's nose is its own x."""
    return obj(name, pos, [
        box((1.5, 1.5)),  # a finger's size, the picture's middle
        comp("Rigidbody2D", gravityScale=0, fixedRotation=True),
        comp("moveInForward", x=True),
        comp("gadi1", winPanl="/Canvas/WinPanel", again="/Canvas/TryAgain"),
    ] + list(extra), [obj("Look", None, [look(art, size, 6)], rotation=(0, 0, -90))], rotation=(0, 0, rotation))


# ------------------------------------------------------------------ levels --

@scene(24)
def up_to_the_star():
    """The star is far above the screen. Holding the rocket flies it straight up, and the
    camera goes with it; a ladder of bars slides across its way, each at its own speed,
    and a bump starts the climb over. Let go between the bars and wait for a gap."""
    x = 3.0  # the rocket's line, right of the middle: the bars cross it now and then
    bars = [obj("Bar%d" % (i + 1), (0, 0), [
        look("art/hazard_spikes", (0.7, 0.9), 3), box((0.7, 0.5)), comp("move", enabled=False)], tag="Respawn")
        for i in range(5)]
    # adjustY puts the first bar 2 to 4 units up and each next one 3 or 4 above it.
    ladder = obj("Ladder", (0, 0), [comp("adjustY")], bars)
    clouds = [sprite("Cloud%d" % (i + 1), (cx, cy, 1), "art/cloud", (2.6, 1.5), order=-50)
              for i, (cx, cy) in enumerate([(-2.5, -1.0), (4.5, 4.0), (-1.5, 9.5), (5.0, 14.0), (-2.8, 19.0),
                                            (4.2, 25.5)])]
    ground = sprite("Ground", (x, -4.5), "art/platform", (12, 1.4), order=2)
    soil = sprite("Soil", (x, -11.1), "ui/tile", (16, 12), order=1, color="#B07A45")
    star = obj("Star", (x, 24.0), [look("art/goal_star", (1.8, 1.8), 5), box((1.6, 1.2))], tag="Finish")
    rocket = driver("Player", (x, -3.0), "art/rocket", (1.2, 2.1), 90)
    return scene_doc(clouds + [soil, ground, ladder, star, rocket,
                               step_canvas("Fly to the star!", "Hold the rocket to fly up", "Let go to stop",
                                           win_title="To the stars!")],
                     camera={"position": [x, -3.0, -10], "background": SKY, "components": [comp("followCam")]})


@scene(40)
def the_car_follows_the_star():
    """A car that always faces the star and drives ahead while held. The star sits on the
    flag, so the car points straight at a row of cones; but the star can be dragged
    anywhere: put it where the car should go, drive, then put it back on the flag."""
    star = obj("Star", (3.0, 5.9), [look("art/goal_star", (1.5, 1.5), 7), box((1.6, 1.6), isTrigger=True),
                                     comp("dragMe3d")])
    car = driver("Car", (-3.8, -5.5), "art/car_top", (0.9, 1.6), 0, [comp("rotateTowards", target="/Star")])
    cones = [obj("Cone%d" % (i + 1), (cx, cy), [look("art/cone", (0.85, 1.0), 3), box((0.7, 0.8))], tag="Respawn")
             for i, (cx, cy) in enumerate([(-1.4, -1.6), (-0.4, -0.5), (0.6, 0.6), (1.6, 1.7)])]
    flag = obj("Goal", (3.0, 5.0), [look("art/finish_line", (2.4, 0.5), 2), box((2.4, 0.5))], tag="Finish",
               children=[obj("Flag", (0.9, 1.0), [look("art/goal_flag", (1.0, 1.5), 4)])])
    return scene_doc([flag] + cones + [car, star,
                                             step_canvas("Get to the flag!", "Hold the car to drive", "Move the star",
                                                         win_title="You made it!")],
                     camera={"position": [0, 0, -10], "background": "#C8F0BE"})


@scene(39)
def through_the_gap():
    """A ball that breathes, big and small, under a thorn hedge with a gap in it. A tap
    anywhere sends it straight up; the gap only lets it through while it is small, and it
    keeps changing on the way: send it up while it is still big and shrinking."""
    arrow = lambda name, angle: obj(name, (0, 0), [look("ui/icon_next", (0.7, 0.7), 6, color="#243447")],
                                    active=False, rotation=(0, 0, angle))
    ball = obj("Ball", (0, -4.6), [
        look("art/ball_blue", (1.0, 1.0), 5),
        comp("CircleCollider2D", radius=0.5, friction=0),
        comp("Rigidbody2D", gravityScale=0, fixedRotation=True, linearDamping=5),
        # Small (0.6) to big (1.8) and back: three seconds of the game clock.
        comp("alldn", initialscale=[0.6, 0.6, 1], wantscale=[1.8, 1.8, 1], secondsForOneLength=1.5),
        comp("pushMe", winPanl="/Canvas/WinPanel", again="/Canvas/TryAgain"),
    ], [arrow("Down", -90), arrow("Up", 90)])
    gap = 1.0
    half = (11.6 - gap) / 2
    # Each hedge reaches from its edge of the screen to the gap.
    hedges = [obj("Hedge%s" % side, (sign * (gap / 2 + half / 2), 1.0),
                  [look("art/hedge", (half, 0.9), 3), box((half, 0.5))], tag="Respawn",
                  children=[obj("Thorns", (0, -0.45), [look("art/hazard_spikes", (half, 0.5), 2)],
                                rotation=(0, 0, 180))])
              for side, sign in (("Left", -1), ("Right", 1))]
    ledge = sprite("Ledge", (0, -6.4), "art/platform", (4.0, 0.6), order=3, components=[box((4.0, 0.5))])
    ceiling = obj("Ceiling", (0, 7.6), [box((20, 0.5))])
    star = obj("Star", (0, 5.8), [look("art/goal_star", (1.8, 1.8), 5), box((1.6, 1.2))], tag="Finish")
    return scene_doc([ledge, ceiling, star] + hedges + [ball,
                                                       step_canvas("Through the gap!", "Tap to send the ball up",
                                                                   "It keeps changing on the way",
                                                                   win_title="Squeezed through!")],
                     camera={"position": [0, 0, -10], "background": SKY})
