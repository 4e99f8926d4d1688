"""The jumping, pushing and shooting levels: 8 (ride a lily pad to the flag), 13 (keep the
ball up), 16 (the box that hitches a ride), 19 (which ball reaches the star?), 23 (ring
the bell) and 28 (scare the birds). They share one frame: the sky, a title and a hint
line, the home button, the win (and lose) panel and the quit dialog. World units: the
camera shows 10 units above and below its centre, 96 px a unit on the 1080 x 1920 screen."""

from .frame import hint, home, lose_panel, quit_dialog, sky, title, try_again, win_panel
from .kit import TEXT, body, box, canvas, circle, comp, image, look, obj, scene_doc, text
from .registry import scene


def level_canvas(heading, line, extra=(), lose=False, win_title=None, note=None, again=False, lose_title=None,
                 note_style="hint_low"):
    """The jumpers' frame: the title and a hint line at the top, the level's own user
    interface (`note`: the words of its hint, low down, clear of the play), then the home
    button, the panels and the quit dialog (`again`: the "Try again!" card of a level that
    starts itself over; `note_style`: "hint_side" where the play fills the bottom right
    corner)."""
    children = [
        title(heading, "wide"),
        text("Hint", (600, 1695, 0), line, (860, 80), 46, color=None, font="words"),
    ]
    children += list(extra)
    if note:
        children.append(hint(note, note_style))
    children.append(home())
    if again:
        children.append(try_again())
    children.append(win_panel(title=win_title))
    if lose:
        children.append(lose_panel(title=lose_title))
    children.append(quit_dialog())
    return canvas(children)


# ------------------------------------------------------------------ levels --

def frame_walls(left, right, bottom, top, colour="#4CC2FF", t=0.6, **collider):
    """Four walls around a box; the inner edges at the given coordinates."""
    cx, cy = (left + right) / 2, (bottom + top) / 2
    w, h = right - left + 2 * t, top - bottom + 2 * t
    return [
        obj("Floor", (cx, bottom - t / 2, 0), [look("ui/tile", (w, t), 1, color=colour), box((w, t), **collider)]),
        obj("Ceiling", (cx, top + t / 2, 0), [look("ui/tile", (w, t), 1, color=colour), box((w, t), **collider)]),
        obj("WallLeft", (left - t / 2, cy, 0), [look("ui/tile", (t, h), 1, color=colour), box((t, h), **collider)]),
        obj("WallRight", (right + t / 2, cy, 0), [look("ui/tile", (t, h), 1, color=colour), box((t, h), **collider)]),
    ]


def spikes(name, position, length, angle=0):
    """A row of spikes pointing up (turned by `angle`): touching it restarts the level."""
    return obj(name, tag="Respawn", rotation=[0, 0, angle], position=position,
               components=[look("art/hazard_spikes", (length, 0.6), 3), box((length, 0.45))])


@scene(19)
def level_19():
    """Three balls, one tap: each flies up and to the right at the same angle and
    bounces off the walls. Only one of them banks off the wall into the star; the
    others run into the spikes in the top-left corner."""
    balls = []
    for name, x, colour in (("Left", -3.0, "blue"), ("Middle", -0.5, "green"), ("Right", 2.0, "yellow")):
        balls.append(obj(name, (x, -5.8, 0), [
            look("art/ball_" + colour, (1.5, 1.5), 5),
            circle(0.75, friction=0),
            body(gravityScale=0, fixedRotation=True),
            {"type": "AudioSource", "clip": "sounds/bounce"},
            {"type": "bullet1", "winPanl": "/Canvas/WinPanel", "again": "/Canvas/TryAgain"},
        ], [obj("Arrow", rotation=[0, 0, 42], position=(0.95, 0.86, 0),
                components=[look("ui/icon_next", (0.6, 0.6), 6, color="#243447")])]))
    star = obj("Star", tag="Finish", position=(1.8, 2.3, 0), components=[look("art/goal_star", (1.4, 1.4), 2), circle(0.55)])
    return scene_doc([sky()] + frame_walls(-4.6, 4.6, -6.6, 5.2, friction=0) + [
        spikes("SpikesTop", (-2.9, 4.95, 0), 3.4, 180),
        spikes("SpikesLeft", (-4.35, 3.2, 0), 4.0, -90),
        star] + balls + [
        level_canvas("Who gets the star?", "Tap a ball. They all fly the same way",
               extra=[hint("The right wall is like a mirror", "hint_low")],
               win_title="Bull's-eye!", again=True)])


@scene(16)
def level_16():
    """A box that slides straight up or down, one tap at a time, until it bumps
    into something and sticks. The basket is far to the right, out of its way: it
    has to hitch a ride on a passing cloud and drop at the right moment."""
    clouds = [obj("Cloud%d" % (i + 1), (-8.0 - 6.5 * i, 3.0, 0), [
        look("art/soft_cloud", (2.6, 1.14), 2), box((2.4, 0.8), friction=0),
        body(bodyType="kinematic", velocity=[1.2, 0]),
        # Off the right edge, back behind the last: the clouds come round every 30 s.
        {"type": "comeRound", "to": 8.0, "span": 36.0}]) for i in range(5)]
    arrow = lambda name, angle: obj(name, active=False, rotation=[0, 0, angle], position=(0, 0, 0),
                                    components=[look("ui/icon_next", (0.7, 0.7), 6, color="#243447")])
    block = obj("Box", (-3.2, -4.6, 0), [
        look("art/box", (1.2, 1.2), 5),
        box((1.2, 1.2), friction=0),
        body(gravityScale=0, fixedRotation=True, linearDamping=5),
        {"type": "pushMe", "winPanl": "/Canvas/WinPanel", "again": "/Canvas/TryAgain"},
    ], [arrow("Down", -90), arrow("Up", 90)])
    ground = [
        obj("Ledge", (-3.2, -5.5, 0), [look("art/platform", (3.0, 0.6), 3), box((3.0, 0.5))]),
        obj("Ceiling", (0, 6.1, 0), [look("ui/tile", (11.6, 0.5), 3, color="#4CC2FF"), box((60, 0.5))]),
        obj("Basket", tag="Finish", position=(3.0, -6.0, 0),
            components=[look("art/basket", (2.6, 2.2), 6), box((2.0, 0.8), offset=[0, -0.3])]),
        spikes("Spikes1", (-4.3, -7.4, 0), 2.6),
        spikes("Spikes2", (-1.7, -7.4, 0), 2.6),
        spikes("Spikes3", (0.6, -7.4, 0), 2.0),
        spikes("Spikes4", (5.5, -7.4, 0), 2.2),
        # Under the spikes and far beyond the screen: a box dropped anywhere but the
        # basket restarts the level.
        obj("Pit", tag="Respawn", position=(25, -8.0, 0), components=[box((70, 0.6))]),
    ]
    return scene_doc([sky()] + ground + clouds + [block,
                  level_canvas("Box in the basket!", "Tap: the box goes up. Tap again: down.",
                               note="Ride a cloud, then drop off", win_title="In!", again=True,
                               # Up the right edge, clear of the basket's rim and of the
                               # box's ways up from its ledge and down into the basket.
                               note_style="hint_side")])


@scene(23)
def level_23():
    """A cannon that follows the finger and fires on letting go, each shot a little
    faster. Three shots into the bell win; but the owl sleeps right under the
    bell's middle, and a shot that wakes it loses: aim at the bell's rim."""
    wood = "#B07A45"
    tower = [
        obj("PostLeft", (-2.4, 2.3, 0), [look("ui/tile", (0.4, 6.8), 1, color=wood)]),
        obj("PostRight", (2.4, 2.3, 0), [look("ui/tile", (0.4, 6.8), 1, color=wood)]),
        obj("Beam", (0, 4.5, 0), [look("ui/tile", (5.6, 0.45), 2, color="#8C5A2B")]),
        obj("Roof", (0, 6.0, 0), [look("ui/tile", (6.4, 0.9), 2, color="#D63A3A")]),
        obj("Rope", (0, 4.1, 0), [look("ui/tile", (0.12, 0.7), 2, color=TEXT)]),
        obj("Grass", (0, -6.6, 0), [look("art/platform", (11.4, 1.0), 1)]),
    ]
    # Every ring is answered at once: a spark on the bell with its sound, and the next of
    # the three little bells over the tower lights up; the third ring wins. A shot into
    # the owl wakes it, and the level is lost there and then.
    judge = obj("Judge", (0, 0, 0), [{"type": "tally", "winPanl": "/Canvas/WinPanel", "losePanl": "/Canvas/LosePanel",
                                      "rings": "/Judge/Bell", "wakes": "/Judge/Owl", "mark": "/Judge/Bell/Ding",
                                      "lights": "/Canvas/Rings", "goal": 3}], [
        obj("Bell", (0, 3.0, 0), [look("art/bell", (2.6, 2.6), 3), box((2.6, 1.6), isTrigger=True),
                                  {"type": "ArrivalCounter"}], [
            obj("Ding", active=False, position=(0, 0.1, 0), components=[
                look("art/spark", (3.4, 3.4), 4),
                comp("AudioSource", clip="sounds/bounce", playOnAwake=True)]),
        ]),
        obj("Owl", tag="Player", position=(0, 0.7, 0),
            components=[look("art/owl", (1.6, 1.6), 3), box((1.0, 1.2), isTrigger=True),
                                 {"type": "ArrivalCounter"}]),
        obj("Branch", (0, -0.2, 0), [look("ui/tile", (4.8, 0.3), 2, color="#8C5A2B")]),
    ])
    cannon = obj("Cannon", (0, -5.3, 0), [look("art/cannon", (1.6, 1.6), 4), {"type": "gun2", "bullet1": "/Shot"}],
                 [obj("Muzzle", (0, 0.6, 0))])
    shot = obj("Shot", active=False, position=(0, -4.7, 0),
               components=[look("art/shot", (0.5, 0.5), 5), circle(0.25, isTrigger=True),
                                      body(bodyType="kinematic"), {"type": "bullet2", "startPos": "/Cannon/Muzzle"}])
    # The count of rings: three little bells, faint until rung.
    rings = obj("Rings", (540, 1610, 0), children=[
        image("Ring%d" % (i + 1), (-110 + 110 * i, 0, 0), "art/bell", (90, 90), color="#FFFFFF59")
        for i in range(3)])
    return scene_doc([sky()] + tower + [judge, cannon, shot,
                  level_canvas("Ring the bell 3 times!", "Let go to fire. Don't wake the owl!", note="Aim at the edge of the bell",
                         extra=[rings], lose=True, win_title="Ding dong!", lose_title="Oh no! The owl woke up")])


@scene(28)
def level_28():
    """Seven birds on a wire stay put while the cork is in the toy gun. The gun is
    hidden in the present: open it, and the gun slides out, spins wildly and
    settles pointing at the birds; tap it to pop the cork and they all fly off."""
    birds = []
    for i, x in enumerate((-2.4, -1.3, -0.2, 0.9, 2.0, 3.1, 4.2)):
        birds.append(obj("Bird%d" % (i + 1), scale=[-1, 1, 1] if i % 3 == 1 else [1, 1, 1],
                         position=(x, 4.25 + 0.1 * (i % 2), 0), components=[
            {"type": "bird", "gun": "/Gun/Cork"}], children=[
            obj("WingsUp", (0, 0, 0), [look("art/bird_up", (1.0, 1.0), 5)]),
            obj("WingsDown", active=False, position=(0, 0, 0), components=[look("art/bird_down", (1.0, 1.0), 5)]),
        ]))
    scenery = [
        obj("Wire", (0.9, 3.3, 0), [look("art/wire", (8.6, 2.4), 2)]),
        obj("Grass", (0, -6.6, 0), [look("art/platform", (11.4, 1.0), 1)]),
    ]
    gun = obj("Gun", (2.5, -5.0, 0), [
        look("art/toy_gun", (1.9, 0.95), 4),
        box((2.0, 1.5), enabled=False),
        {"type": "gun1", "coinKlektr": "/Canvas/Present"},
    ], [obj("Cork", rotation=[0, 0, 90], position=(-1.05, 0.2, 0), components=[look("art/cork", (0.5, 0.38), 5)])])
    present = obj("Present", (770, 492, 0), [
        {"type": "Image", "sprite": "art/gift", "size": [260, 260]},
        {"type": "Button", "clickSound": "sounds/pop"},
        {"type": "hint", "showHint": False, "Obj": "/Canvas/Present"},
    ])
    judge = obj("Judge", (0, 0, 0), [{"type": "winBird", "winPanl": "/Canvas/WinPanel"}])
    return scene_doc([sky()] + scenery + birds + [gun, judge,
                  level_canvas("Scare the birds away!", "They are not afraid of taps...",
                               extra=[present, hint("What could be inside the present?", "hint_low")],
                         win_title="Whoosh!")])


@scene(13)
def level_13():
    """A ball that gets a kick upwards at every touch. A paddle follows the finger:
    keep the ball bouncing on it and every bounce goes higher, until the ball is
    high enough for the star cloud to turn solid; touching the cloud wins. A ball
    that falls past the paddle lands in the water."""
    walls = [
        obj("WallLeft", (-5.7, 3, 0), [look("ui/tile", (0.6, 18), 1, color="#4CC2FF"), box((0.6, 18))]),
        obj("WallRight", (5.7, 3, 0), [look("ui/tile", (0.6, 18), 1, color="#4CC2FF"), box((0.6, 18))]),
        obj("Water", (0, -6.2, 0), [look("art/water", (11.6, 2.4), 2), box((11.6, 1.6), offset=[0, -0.2]),
                                    {"type": "col", "first": "/Canvas/WinPanel", "second": "/Canvas/LosePanel",
                                     "tagRa": "Player"}]),
    ]
    goal = obj("Goal", tag="Finish", position=(0, 9.3, 0),
               components=[look("art/soft_cloud", (4.4, 1.9), 3), box((11, 1.0), enabled=False)],
               children=[obj("Star", (0, 0.15, 0), [look("art/goal_star", (1.3, 1.3), 4)])])
    # It starts over the paddle's first place (the finger's, at the screen's left edge).
    ball = obj("Ball", tag="Player", position=(-4.6, 3.0, 0), components=[
        look("art/ball_yellow", (1.2, 1.2), 5),
        circle(0.6, bounciness=0.85, friction=0.2),
        body(velocity=[0.8, 0], fixedRotation=True),
        {"type": "ContinueJump", "speed": 4, "finish": "/Goal", "winPanl": "/Canvas/WinPanel"},
    ])
    paddle = obj("Paddle", (0, -3.4, 0), [look("art/paddle", (2.8, 0.52), 4), box((2.8, 0.45)),
                                          {"type": "gun2"}])
    return scene_doc([sky(3.0)] + walls + [goal, ball, paddle,
                  level_canvas("Bounce it to the star!", "Every bounce goes higher", lose=True, note="Keep the ball on the paddle", win_title="So high!")],
                 camera={"position": [0, 3.0, -10]})


@scene(8)
def level_8():
    """A frog that jumps straight up at every tap, and a leaf platform with a flag
    far to the right. The frog cannot move sideways by itself: it has to land on a
    lily pad drifting past, ride it, and jump up onto the flag's platform when
    under it. The platform wins once the frog rests on it beside the flag."""
    frog = obj("Frog", tag="Player", position=(-3.8, -5.25, 0), components=[
        box((0.9, 0.9), friction=0),
        body(fixedRotation=True),
        {"type": "jumpMe", "speed": 10},
    ], children=[
        obj("Sitting", (0, 0.1, 0), [look("art/frog_sit", (1.3, 1.3), 6)]),
        obj("Jumping", active=False, position=(0, 0.1, 0), components=[look("art/frog_jump", (1.3, 1.3), 6)]),
        obj("Spot", (0, 0, 0)),
        obj("Shadow", (0, -0.45, 0), [look("levels/shadow", (1.1, 0.22), 5)]),
    ])
    pads = [obj("Pad%d" % (i + 1), (-7.5 - 4.5 * i, -3.0, 0), [
        look("art/lily_pad", (2.6, 0.65), 3), box((2.4, 0.4), friction=0),
        body(bodyType="kinematic", velocity=[1.0, 0]),
        # Off the right edge, back behind the last: the pads come round every 30 s.
        {"type": "comeRound", "to": 8.0, "span": 30.0}]) for i in range(6)]
    goal = obj("Goal", (3.3, 5.0, 0), [
        look("art/platform", (3.0, 0.5), 4), box((3.0, 0.5)),
        {"type": "finish", "winPanl": "/Canvas/WinPanel", "g": "/Pad1"},
    ], [obj("Flag", (0.9, 1.15, 0), [look("art/goal_flag", (1.2, 1.8), 5)])])
    scenery = [
        obj("Bank", (-3.8, -6.0, 0), [look("art/platform", (3.6, 0.6), 4), box((3.6, 0.5))]),
        obj("Water", (0, -7.4, 0), [look("art/water", (11.6, 2.4), 2), box((11.6, 1.4)),
                                    {"type": "col", "first": "/Canvas/WinPanel", "second": "/Canvas/LosePanel",
                                     "tagRa": "Player"}]),
    ]
    return scene_doc([sky()] + scenery + pads + [goal, frog,
                  level_canvas("Hop up to the flag!", "Tap to jump. Frogs only go straight up!", lose=True, note="Ride a lily pad to the flag",
                         win_title="Hop hop!")])


