"""Levels whose trick is a piece of the screen itself or a world bigger than it: the bulb
of the hint button (12), the fish that never keeps its colour (37) and the frog that
sings out of sight (41)."""

from .frame import cross, hint, home, lose_panel, quit_dialog, title, win_panel, world_backdrop
from .kit import CLEAR, WHITE, canvas, comp, image, instance, obj, scene_doc, show_on_tap, sprite, tap_image, text
from .registry import scene

NIGHT = "#3A4A7A"  # the dark room: the sky's gradient under this tint


def frame(heading, ui, note, after_hint=(), win=None, lose=False, background=None, note_style="hint",
          note_over=None):
    """A level's canvas: its background, title and own interface, then the hint, then
    anything that must lie over the hint button, then the home button, the panels and
    the quit dialog."""
    kids = []
    if background:
        kids.append(background)
    kids.append(heading)
    kids += list(ui)
    help_ = hint(note, note_style)
    if note_over:
        help_["overrides"].update(note_over)
    kids.append(help_)
    kids += list(after_hint)
    kids += [home(), win or win_panel()]
    kids.append(lose_panel())
    kids.append(quit_dialog())
    return canvas(kids)


def light_title(words):
    """The title line in white, for a level played in the dark."""
    t = title(words)
    t["overrides"]["."]["Text"]["color"] = WHITE
    return t


# ------------------------------------------------------------------ 12 --

HINT_GLYPH = (970, 1814)  # where the hint button draws its bulb
BULB_IN_LAMP = (540, 1000)  # where the bulb hangs once screwed into the lamp


@scene(12)
def light_the_lamp():
    """The lamp has no bulb: the bulb is the hint button's own, and it comes out."""
    # The lamp's socket foot is 120 px under its centre; the bulb hangs 40 px under that.
    lamp_at = (BULB_IN_LAMP[0], BULB_IN_LAMP[1] + 160)
    room = [
        obj("Window", (250, 1180), [comp("Image", sprite="ui/panel", size=[300, 340], slice=60, color="#1F2A4D",
                                         raycastTarget=False)],
            [image("Star%d" % (i + 1), pos, "ui/star", (56, 56), color="#FFE89A")
             for i, pos in enumerate([(-70, 80), (60, 20), (-20, -90)])]),
        image("Lamp", lamp_at, "art/ceiling_lamp", (240, 420)),
        image("Teddy", (780, 520), "art/teddy", (300, 330)),
        # The empty socket: a bulb that arrives here lights the room.
        obj("Socket", BULB_IN_LAMP, [comp("BoxCollider2D", size=[60, 60], isTrigger=True)],
            tag="Finish"),
    ]
    # The hint button's glyph is this bulb: the button keeps its place and its note, the
    # bulb lies over it and can be pulled out.
    bulb = tap_image("Bulb", HINT_GLYPH, None, (140, 140), [
        show_on_tap("/Canvas/Help/Note"),
        comp("UIElementDragger"),
        comp("Rigidbody2D", bodyType="kinematic"),
        comp("BoxCollider2D", size=[80, 80], isTrigger=True),
        comp("PlayerMiddle", g1=".", g2=".", g3=".", g4=".", winPanl="/Canvas/WinPanel",
             losePanl="/Canvas/LosePanel"),
    ], color=CLEAR, children=[image("Glass", (0, 0), "ui/icon_hint", (80, 80))])
    backdrop = image("Background", (540, 960), "ui/background", (1080, 1920), color=NIGHT)
    return scene_doc([canvas_level(backdrop, light_title("Light the lamp!"), room, bulb)])


def canvas_level(backdrop, heading, room, bulb):
    return frame(heading, room, "A lamp needs a bulb!", after_hint=[bulb], background=backdrop,
                 note_over={"Button/Glyph": {"active": False}})


# ------------------------------------------------------------------ 37 --

POND = "#3FA9E8"
# The fish of the pond, row by row: (name, start x, height, speed in units a second,
# colour; None for the magic fish, whose colour never stays).
SHOAL = [
    ("Red", -4.0, 3.6, 1.0, "#FF4D4D"), ("Yellow", 2.5, 3.6, 1.0, "#FFD23F"),
    ("Green", -1.5, 1.0, 1.5, "#37C871"), ("Magic", 4.0, 1.0, 1.5, None),
    ("Orange", 0.5, -1.6, 0.75, "#FF8A3D"), ("Violet", -3.5, -4.2, 1.25, "#A85BE0"),
    ("White", 2.8, -4.2, 1.25, "#F4FBFF"),
]
# Each row crosses its 15 units in a whole number of seconds (15, 10, 20, 12): every
# minute the pond is as it was.
FISH_SIZE = (2.6, 1.6)


def swimmer(name, x, y, speed, colour):
    """A fish that swims right across the pond and comes round again from the left. Its
    ring (dark outside, white inside) keeps any colour of it clear of the water. The
    magic fish lets the net through to catch it; any other bumps the net."""
    look = comp("SpriteRenderer", sprite="art/fish", size=list(FISH_SIZE), sortingOrder=4)
    if colour:
        look["color"] = colour
    parts = [look, comp("Rigidbody2D", bodyType="kinematic", velocity=[speed, 0]),
             comp("CircleCollider2D", radius=0.5, isTrigger=colour is None), comp("comeRound", to=7.5, span=15)]
    if colour is None:
        # A new colour every half second: plainly never the same, and no flashing.
        parts.append(comp("myColor"))
    rim = obj("Rim", None, [comp("SpriteRenderer", sprite="art/fish_rim", size=list(FISH_SIZE), sortingOrder=3)])
    return obj(name, (x, y), parts, [rim], tag="Finish" if colour is None else "Fish")


@scene(37)
def catch_the_magic_fish():
    """Seven fish swim round the pond; the magic one never keeps its colour."""
    net = obj("Net", (0, -6.5), [
        # The hoop catches; its middle is what bumps into a fish that is not the one.
        comp("CircleCollider2D", radius=0.85, isTrigger=True),
        comp("CircleCollider2D", radius=0.2),
        comp("Rigidbody2D", gravityScale=0, fixedRotation=True, linearDamping=20),
        comp("dragMe3d"),
        comp("col", first="/Canvas/WinPanel", second="/Canvas/Cross", tagRa="Fish"),
        comp("PlayerMiddle", g1=".", g2=".", g3=".", g4=".", winPanl="/Canvas/WinPanel",
             losePanl="/Canvas/LosePanel"),
    ], [sprite("Look", (0, -0.68), "art/net", (2.0, 2.9), order=6)])
    world = [
        world_backdrop(),
        sprite("Pond", (0, -0.6), "ui/panel", (10.8, 10.8), order=1, color=POND),
        obj("Fish", None, None, [swimmer(*f) for f in SHOAL]),
        net,
    ]
    ui = [text("Sub", (540, 1480), "Drag the net onto it", (1000, 80), 50), cross((540, 1000))]
    heading = title("Catch the magic fish!")
    return scene_doc(world + [frame(heading, ui, "Its colour never stays the same", note_style="hint_under")])


# ------------------------------------------------------------------ 41 --

MEADOW = "#BFE6B4"
FROG_AT = (14.0, 9.5)  # far up and to the right of the first screen


def letter_tile(name, offset, letter, behaviours=()):
    """A letter tile of a word: a tap on it answers with the whole word."""
    return tap_image(name, offset, "ui/tile", (140, 150), list(behaviours),
                     children=[text("Letter", (0, 4), letter, (120, 120), 84)])


def word_row(name, y, word, answer):
    """A word made of letter tiles across the screen, 142 px apart; a tap on any of them
    shows `answer`."""
    return obj(name, None, None, [letter_tile("%s%d" % (letter, i + 1), (540 + (i - 3) * 142, y), letter,
                                              [show_on_tap(answer)]) for i, letter in enumerate(word)])


@scene(41)
def frog_out_of_sight():
    """What is the frog doing? It is out of sight: fly the dragonfly and the view follows
    it; the frog sings, and a tap on the word that says so answers."""
    pads = [(-3.2, -2.0, 2.4), (2.8, 1.8, 2.2), (6.5, 3.8, 2.0), (9.6, 6.2, 2.2), (12.0, 4.0, 1.8),
            (FROG_AT[0], FROG_AT[1] - 0.9, 3.0), (17.5, 12.0, 2.0), (4.0, 9.0, 2.0), (-2.0, 6.0, 2.4)]
    world = [
        sprite("Pond", (7.0, 5.0), "ui/panel", (28, 24), order=0, color="#57B8EA"),
        obj("Pads", None, None, [sprite("Pad%d" % (i + 1), (x, y), "art/lily_pad", (w, w / 4), order=1)
                                  for i, (x, y, w) in enumerate(pads)]),
        sprite("Frog", FROG_AT, "art/frog_sing", (2.4, 2.4), order=3),
        # The last note strays far from the song and peeks in at the right; it twinkles in
        # ever new colours, so the eye follows it towards the singer.
        obj("Song", None, None, [
            sprite("Note%d" % (i + 1), pos, "art/music_note_white" if i == 3 else "art/music_note", (1.0, 1.16),
                   order=3,
                   components=[comp("alldn", initialscale=[0.8, 0.8, 1], wantscale=[1.15, 1.15, 1],
                                    secondsForOneLength=0.5 + 0.15 * i)]
                   + ([comp("changeMyColor")] if i == 3 else []))
            for i, pos in enumerate([(FROG_AT[0] - 1.9, FROG_AT[1] + 1.5), (FROG_AT[0] + 1.7, FROG_AT[1] + 2.2),
                                     (FROG_AT[0] - 0.4, FROG_AT[1] + 3.0), (5.3, 4.6)])]),
        sprite("Dragonfly", (0, 1.5), "art/dragonfly", (2.0, 1.67), order=8,
               components=[comp("BoxCollider2D", size=[2.0, 1.8]), comp("dragMe3d")]),
    ]
    # Two words, one choice: any tile of SINGING answers, any tile of JUMPING is wrong.
    sing = word_row("Singing", 590, "SINGING", "/Canvas/WinPanel")
    jump = word_row("Jumping", 350, "JUMPING", "/Canvas/Cross")
    ui = [
        obj("Keys", (540, 470), [comp("Image", sprite="ui/panel", size=[1060, 600], slice=60,
                                      raycastTarget=False)]),
        sing, jump, cross((540, 1000)),
    ]
    camera = {"position": [0, 0, -10], "background": MEADOW,
              "components": [comp("followCamXY", player="/Dragonfly", speed=1.0)]}
    heading = title("What is the frog doing?", font_size=72)
    # A light band behind the title keeps it readable over the pond going by.
    header = obj("Header", (540, 1730), [comp("Image", color="#FFFFFFB3", size=[1080, 380], raycastTarget=False)])
    return scene_doc(world + [frame(heading, ui, "The pond is bigger than the screen", background=header)],
                     camera=camera)
