"""The counting, code, zone and trick levels of the run, framed the same way: the
background, the title line, the level's own user interface, the hint button and its
note, the home button, the win and lose panels and the quit dialog."""

from .frame import (again_button, cross, hint, home, lose_panel, quit_dialog, screen_background, title, win_panel,
                    world_backdrop)
from .kit import (WHITE, bind, canvas, comp, image, instance, obj, pill, scene_doc, show_on_tap, sprite, tap_image, text,
                  to_screen)
from .registry import scene


def note_style(ui):
    """The hint's note goes lower down in a level with a line under its title (`Sub`,
    high up), which the note would cover at its usual place."""
    for o in ui:
        if o.get("name") == "Sub" and o["position"][1] > 1300:
            return "hint_under"
    return "hint"


def level(heading, ui, world=(), note=None, background=True, camera=None, title_size=None, again=False, win=None,
          note_lines=1, note_under=False):
    """A whole level: the world objects, then the Canvas with the level's own user
    interface between the title and the panels (`note`: the hint's words, on
    `note_lines` lines, lower down if `note_under`; `win`: the level's own win panel)."""
    frame = []
    if background:
        frame.append(screen_background())
    if heading is not None:
        # A title that is part of the puzzle comes as the level's own object.
        frame.append(heading if isinstance(heading, dict) else title(heading, font_size=title_size))
    frame += list(ui)
    if note:
        frame.append(hint(note, "hint_under" if note_under else note_style(ui), lines=note_lines))
    if again:
        frame.append(again_button())
    frame += [home(), win or win_panel(), lose_panel(), quit_dialog()]
    objects = list(world)
    if world and not background:
        objects.insert(0, world_backdrop())
    objects.append(canvas(frame))
    return scene_doc(objects, camera)


def number_pad(answer, y=520, ok_y=300, start="0", also_right=()):
    """Minus, the display, plus and OK, as in the first counting level (`also_right`: more
    behaviours of OK, judging the same display)."""
    number = "/Canvas/Display/Number"
    return [
        tap_image("Minus", (250, y), "ui/round_button", (170, 170), [comp("minus", no_of_balls=number)],
                  children=[image("Icon", (0, 6), "levels/icon_minus", (96, 96))]),
        image("Display", (540, y), "levels/display", (340, 180),
              children=[text("Number", (0, 6), start, (320, 160), 110)]),
        tap_image("Plus", (830, y), "ui/round_button", (170, 170), [comp("plus", no_of_balls=number)],
                  children=[image("Icon", (0, 6), "levels/icon_plus", (96, 96))]),
        pill("OK", (540, ok_y), "OK", [comp("ok", answer=answer, winPanl="/Canvas/WinPanel",
                                             loseCross="/Canvas/Cross", no_of_balls=number)] + list(also_right)),
    ]


def pressed_mark(art, size):
    """The pressed mark of a code button drawn with `art` at `size`: a ring round its rim
    (a frame round a square tile), over the button and around its symbol, never on it."""
    return image("Mark", (0, 0), "levels/mark_tile" if art == "ui/tile" else "levels/mark", size, active=False)


def code_board(name, pos, label, buttons, y_label=8):
    """A check button whose children 0..6 are the code buttons in the secret order, each
    with its pressed mark as child 0. `buttons`: (name, offset from the board, sprite,
    size, colour, extra children)."""
    kids = []
    for bname, off, art, size, colour, extra in buttons:
        kids.append(tap_image(bname, off, art, size, color=colour, children=[pressed_mark(art, size)] + list(extra)))
    kids.append(text("Label", (0, y_label), label, (400, 120), 64))
    return obj(name, pos, [comp("Image", sprite="ui/button_primary", size=[420, 160]),
                           comp("Button", pressedSprite="ui/button_primary_pressed", clickSound="sounds/tap"),
                           comp("parent1", winPanl="/Canvas/WinPanel", croSS="/Canvas/Cross")], kids)


def ball(name, pos, colour="red", radius=0.5, tag="Player", extra=()):
    """A ball of the kit that falls and rolls."""
    return sprite(name, pos, "art/ball_" + colour, (2 * radius, 2 * radius), order=3, tag=tag,
                  components=[comp("Rigidbody2D"), comp("CircleCollider2D", radius=radius, bounciness=0.1)]
                  + list(extra))


def solid(name, pos, art, size, collider=None, rotation=0, order=1, components=(), **keys):
    """A static prop that things rest on."""
    extra = {"rotation": [0, 0, rotation]} if rotation else {}
    extra.update(keys)
    return sprite(name, pos, art, size, order=order,
                  components=[comp("BoxCollider2D", size=list(collider or size))] + list(components), **extra)


def trapdoor_button(name, world_pos, target, size=(300, 140)):
    """An invisible button over a shelf of the world: a tap hides the shelf."""
    return tap_image(name, to_screen(*world_pos), None, size, [show_on_tap(target, False)], color="#FFFFFF00")


def ground(y=-9.4):
    """The grass along the bottom, and the screen's sides as walls that keep things in view."""
    return solid("Ground", (0, y), "art/platform", (12, 1.4), collider=(12, 1.2), order=2, children=[
        obj("LeftEdge", (-6.1, 10), [comp("BoxCollider2D", size=[1, 22])]),
        obj("RightEdge", (6.1, 10), [comp("BoxCollider2D", size=[1, 22])]),
    ])


@scene(6)
def biggest_star():
    """Tap the biggest star: the biggest one is the title's own."""
    field = [((210, 1160), 150, "#FFC83D"), ((480, 1250), 180, "#FF8A3D"), ((810, 1180), 160, "#FFD23F"),
             ((330, 880), 200, "#FFC83D"), ((730, 900), 140, "#FF8A3D"), ((560, 620), 170, "#FFD23F"),
             ((210, 540), 140, "#FF8A3D"), ((870, 560), 150, "#FFC83D")]
    stars = [tap_image("Star%d" % (i + 1), pos, "ui/star", (size, size), [show_on_tap("/Canvas/Cross")],
                       color=colour) for i, (pos, size, colour) in enumerate(field)]
    heading = obj("Title", (540, 1600), None, [
        text("Words", (-130, 0), "Tap the biggest", (700, 130), 84, align="right"),
        tap_image("Star", (330, 6), "ui/star", (220, 220), [show_on_tap("/Canvas/WinPanel")]),
    ])
    ui = [image("Night", (540, 900), "ui/panel", (980, 1000), color="#2E3F66")] + stars + [cross((540, 900))]
    return level(heading, ui, note="Not on the dark card...")


@scene(9)
def blast_off():
    """Seven numbered buttons: count down from seven, then Go."""
    # Light faces, so that the dark numbers read well on every one.
    colours = ["#FF9A9A", "#FFB27A", "#FFE07A", "#7FE0A6", "#8AD6FF", "#B8C4FF", "#E8C0FF"]
    # Screen places of 7, 6, 5, ... 1, around the rocket.
    places = [(900, 1000), (180, 650), (180, 1350), (900, 650), (900, 1350), (540, 650), (180, 1000)]
    places = [(x - 540, y - 300) for x, y in places]
    buttons = []
    for i in range(7):
        n = 7 - i
        label = text("Number", (0, 6), str(n), (180, 160), 110)
        buttons.append(("N%d" % n, places[i], "levels/code_button", (200, 200), colours[i], [label]))
    board = code_board("Go", (540, 300), "Go!", buttons)
    ui = [image("Rocket", (540, 1150), "art/rocket", (270, 468)), board, cross((540, 1000))]
    return level("Blast off!", ui, note="Rockets count down...")


SPOTS = [("Sun", (200, 730)), ("Door", (522, 470)), ("Window", (602, 545)), ("Chimney", (608, 668)),
         ("Apple", (825, 650)), ("Flower", (300, 400))]


@scene(15)
def six_changes():
    """Two pictures, six changes: each found one is ringed."""
    spots = []
    for name, pos in SPOTS:
        ring = "/Canvas/Rings/" + name
        spots.append(tap_image(name, pos, None, (140, 140), [show_on_tap(ring)], color="#FFFFFF00"))
    rings = [image(name, pos, "art/found_ring", (170, 170), active=False) for name, pos in SPOTS]
    marks = ["/Canvas/Rings/" + name for name, _ in SPOTS]
    judge = obj("Judge", None, [comp("showWinPanl", winPanl="/Canvas/WinPanel", losePanl="/Canvas/LosePanel",
                                     on=marks[0], tw=marks[1], th=marks[2], fo=marks[3], fi=marks[4], si=marks[5])])
    ui = [
        image("Before", (540, 1180), "art/spot_a", (900, 540)),
        image("After", (540, 560), "art/spot_b", (900, 540)),
        text("Sub", (540, 180), "Tap them in the bottom picture", (1000, 80), 48),
        obj("Spots", None, None, spots),
        obj("Rings", None, None, rings),
    ]
    return level("Find 6 changes!", ui, [judge], note="Look up at the roof, and count the apples", note_lines=2,
                 note_under=True)


@scene(21)
def dont_touch():
    """A timer bar fills by itself; the big red button loses."""
    ui = [
        text("Sub", (540, 1480), "(not even the big red button)", (1000, 80), 50),
        tap_image("RedButton", (540, 980), "art/big_red_button", (520, 372), [show_on_tap("/Canvas/LosePanel")]),
        obj("BarFrame", (540, 520), [comp("Image", size=[860, 110], color="#24344733", cornerRadius=30,
                                          raycastTarget=False)]),
        obj("Bar", (540, 520), [comp("Image", size=[820, 70], color="#37C871", cornerRadius=24, fillAmount=0,
                                     raycastTarget=False),
                                comp("timr", winPanl="/Canvas/WinPanel")]),
        text("Wait", (540, 400), "Waiting...", (600, 80), 52),
    ]
    return level("Don't touch anything!", ui, note="Patience is the answer")


@scene(26)
def ghost_in_the_middle():
    """The ghost floats at the centre of the four balls: drop the right two."""
    heights = [4.0, 2.0, 0.0, -2.0]
    xs = [-4.2, -1.4, 1.4, 4.2]
    colours = ["red", "yellow", "green", "blue"]
    # The grass stands 0.8 higher than the kit's ground, so that a dropped ball rests wholly
    # above the banner; the star and the pit are 0.4 higher for it (two dropped balls move
    # the middle by half their rise).
    world = [ground(-8.6)]
    ui = [text("Sub", (540, 1480), "Tap a shelf to drop its ball", (1000, 80), 50)]
    for i, (x, h) in enumerate(zip(xs, heights)):
        world.append(solid("Shelf%d" % (i + 1), (x, h - 0.75), "art/plank", (1.8, 0.5)))
        world.append(ball("Ball%d" % (i + 1), (x, h), colours[i]))
        ui.append(trapdoor_button("Drop%d" % (i + 1), (x, h - 0.75), "/Shelf%d" % (i + 1), size=(200, 140)))
    world += [
        sprite("Star", (0, -3.25), "art/star_zone", (2.2, 2.2), order=1, tag="Finish",
               components=[comp("BoxCollider2D", size=[1.2, 0.4], isTrigger=True)]),
        sprite("Spikes", (0, -6.5), "art/hazard_spikes", (2.6, 0.65), order=1),
        obj("Pit", (0, -5.6), [comp("BoxCollider2D", size=[1.2, 3.8], isTrigger=True)], tag="Respawn"),
        sprite("Ghost", (0, 1.0), "art/ghost", (1.5, 1.7), order=6,
               components=[comp("Rigidbody2D", bodyType="kinematic"),
                           comp("CircleCollider2D", radius=0.2, isTrigger=True),
                           comp("PlayerMiddle", g1="/Ball1", g2="/Ball2", g3="/Ball3", g4="/Ball4",
                                winPanl="/Canvas/WinPanel", losePanl="/Canvas/LosePanel")]),
    ]
    return level("Ghost to the star!", ui, world, background=False, again=True,
                 note="The ghost stays in the middle of the four balls", note_lines=2)


@scene(27)
def corners_count():
    """Seven shapes pressed from the fewest corners to the most."""
    colours = ["#FF4D4D", "#FF8A3D", "#FFD23F", "#37C871", "#4CC2FF", "#A9B8FF", "#E0A8FF"]
    # Screen places of the shapes with 0, 1, ... 6 corners.
    places = [(760, 1000), (320, 650), (540, 1320), (760, 650), (320, 1000), (180, 1320), (900, 1320)]
    buttons = []
    for k in range(7):
        x, y = places[k]
        shape = image("Shape", (0, 6), "art/shape_%d" % k, (150, 150), color=colours[k])
        buttons.append(("Corners%d" % k, (x - 540, y - 300), "levels/code_button", (210, 210), WHITE, [shape]))
    board = code_board("Check", (540, 300), "Check", buttons)
    ui = [text("Sub", (540, 1480), "Tap all seven, then Check", (1000, 80), 50), board, cross((540, 1000))]
    return level("Corners count!", ui, note="Start with the one that has no corners", note_lines=2)


def lock_plate(name, art, **keys):
    """A padlock on its door plate; the plate hides whatever lies under it."""
    return obj(name, (540, 1050), [comp("Image", sprite="ui/panel", size=[440, 480], slice=50, raycastTarget=False)],
               [image("Lock", (0, 0), art, (360, 420))], **keys)


@scene(30)
def the_lock():
    """A padlock asks for a code: it is the level's own number."""
    ui = [
        obj("Badge", (540, 1470), [comp("Image", sprite="ui/panel", size=[360, 110], slice=50, raycastTarget=False)],
            [text("Text", (0, 4), "Level 30", (340, 90), 56)]),
        lock_plate("Padlock", "art/padlock"),
        # The same plate with the lock open, over the shut one from the moment of the win.
        lock_plate("Open", "art/padlock_open", active=False),
    ] + number_pad("30", start="20", also_right=[comp("ok", answer="30", winPanl="/Canvas/Open",
                                                      no_of_balls="/Canvas/Display/Number")]) + [cross((540, 1050))]
    return level("Open the lock", ui, note="The code is already on the screen", note_lines=2,
                 note_under=True)


@scene(35)
def grains_of_sand():
    """An impossible count; the hint button is the answer."""
    ui = [image("Beach", (540, 1080), "art/sand", (900, 520)),
          text("Sub", (540, 1480), "Too hard? Ask for help!", (1000, 80), 50)] + number_pad("1000000") + [
        cross((540, 1080)),
        # The help is the answer: the hint button opens the win panel.
        instance("Help", "hint", overrides={"Button": {"hint": {"Obj": "/Canvas/WinPanel"}}}),
    ]
    return level("How many grains of sand?", ui, title_size=72)


def coin3d(name, pos):
    """A coin that falls in the 3D world (a flat box, so it rests where it lands)."""
    return sprite(name, pos, "art/coin", (0.7, 0.7), order=3,
                  components=[comp("Rigidbody3D", mass=0.2), comp("BoxCollider", size=[0.6, 0.6, 0.6], friction=0.2)])


def solid3d(name, pos, art, size, rotation=0, order=1):
    extra = {"rotation": [0, 0, rotation]} if rotation else {}
    return sprite(name, pos, art, size, order=order,
                  components=[comp("BoxCollider", size=[size[0], size[1], 2], friction=0.1)], **extra)


@scene(32)
def feed_the_piggy():
    """Exactly five coins into the piggy bank: the shelves hold four, three and two."""
    world = [
        solid3d("Floor", (0, -9.4), "art/platform", (12, 1.4)),
        solid3d("FunnelLeft", (-3.2, -0.6), "art/plank", (5.2, 0.4), rotation=-38),
        solid3d("FunnelRight", (3.2, -0.6), "art/plank", (5.2, 0.4), rotation=38),
        sprite("Piggy", (0, -4.6), "art/piggy", (4.2, 3.3), order=4),
        obj("Slot", (0, -4.0), [comp("BoxCollider", size=[2.4, 1.6, 2], isTrigger=True),
                                comp("coinsCollector", winPanl="/Canvas/WinPanel", txt="/Canvas/Display/Number",
                                     txtFinal="/Canvas/WinPanel/Coins")]),
        obj("PiggyFloor", (0, -5.4), [comp("BoxCollider", size=[3.2, 0.4, 2])]),
    ]
    ui = [text("Sub", (540, 1480), "Tap a shelf to open it, then OK", (1000, 80), 50)]
    shelves = [("Left", -3.6, 4), ("Middle", 0.0, 3), ("Right", 3.6, 2)]
    for name, x, count in shelves:
        world.append(solid3d(name + "Shelf", (x, 2.8), "art/plank", (2.6, 0.5)))
        for i in range(count):
            row, col = divmod(i, 3)
            cx = x + (col - (min(count - row * 3, 3) - 1) / 2.0) * 0.75
            world.append(coin3d("%sCoin%d" % (name, i + 1), (cx, 3.4 + row * 0.65)))
        ui.append(trapdoor_button("Open" + name, (x, 2.8), "/%sShelf" % name, size=(260, 140)))
    ui += [
        image("Display", (290, 230), "levels/display", (340, 180),
              children=[text("Number", (0, 6), "0", (320, 160), 110)]),
        pill("OK", (770, 230), "OK", [comp("ok", answer="5", winPanl="/Canvas/WinPanel", loseCross="/Canvas/Cross",
                                             no_of_balls="/Canvas/Display/Number")]),
        cross((540, 1000)),
    ]
    # The count of coins that made it, above the star.
    win = win_panel(children=[text("Coins", (0, 495), "", (800, 60), 40)])
    return level("Feed the piggy 5 coins", ui, world, background=False, again=True,
                 note="Which two shelves make five?", win=win)


@scene(36)
def catch_the_egg():
    """The egg must fall straight into the nest: the ramp under it has to go first."""
    # The grass, the nest and the spikes stand 0.8 higher than the kit's ground, so that the
    # whole nest shows above the banner.
    world = [
        ground(-8.6),
        solid("Shelf", (0.5, 2.6), "art/plank", (1.6, 0.5)),
        sprite("Egg", (0.5, 3.35), "art/egg_spotted", (0.85, 1.05), order=3, tag="Player",
               components=[comp("Rigidbody2D"), comp("CircleCollider2D", radius=0.45, friction=0.6),
                           comp("delOnCol", tagRa="Respawn")]),
        solid("Ramp", (0.6, -0.6), "art/plank", (4.6, 0.45), rotation=-22),
        sprite("Nest", (0.5, -7.1), "art/nest", (3.0, 1.4), order=4, children=[
            obj("Bed", (0, -0.45), [comp("BoxCollider2D", size=[2.4, 0.3]),
                                    comp("colStay", first="/Canvas/LosePanel", second="/Canvas/WinPanel",
                                         tagRa="Player")]),
            obj("RimLeft", (-1.3, 0), [comp("BoxCollider2D", size=[0.3, 0.9])]),
            obj("RimRight", (1.3, 0), [comp("BoxCollider2D", size=[0.3, 0.9])]),
        ]),
        solid("Spikes", (4.2, -7.6), "art/hazard_spikes", (2.6, 0.65), collider=(2.6, 0.5), tag="Respawn",
              components=[comp("col", first="/Canvas/WinPanel", second="/Canvas/LosePanel", tagRa="Player")]),
    ]
    ui = [
        text("Sub", (540, 1480), "Tap things to take them away", (1000, 80), 50),
        trapdoor_button("OpenShelf", (0.5, 2.6), "/Shelf", size=(200, 140)),
        trapdoor_button("TakeRamp", (0.6, -0.6), "/Ramp", size=(420, 160)),
    ]
    return level("Into the nest!", ui, world, background=False, again=True,
                 note="The nest is right under the egg...")


@scene(42)
def how_many_balls_now():
    """The finale: level 1's question again, with everything learnt on the way: balls in
    sight, balls behind clouds, balls in the basket and the ball in the title."""
    heading = obj("Title", (470, 1600), None, [
        text("H", (-330, 0), "H", (110, 130), 80, align="right"),
        image("O", (-246, -8), "art/ball_blue", (48, 48)),
        text("Rest", (176, 0), "w many balls now?", (800, 130), 80, align="left"),
    ])
    balls = [("art/ball_red", (-340, -190)), ("art/ball_yellow", (-200, -190)), ("art/ball_green", (-270, -70)),
             ("art/ball_blue", (80, 220)), ("art/ball_red", (350, 60))]
    hidden = [("art/ball_green", (-250, 145)), ("art/ball_yellow", (20, -15))]
    clouds = [("CloudA", (-250, 160)), ("CloudB", (20, 0)), ("CloudC", (300, 230))]
    card = obj("Picture", (540, 1080), [comp("Image", sprite="levels/count_card", size=[920, 720],
                                             raycastTarget=False)],
               [image("Ball%d" % (i + 1), pos, art, (140, 140)) for i, (art, pos) in enumerate(balls)]
               + [image("Hidden%d" % (i + 1), pos, art, (96, 96)) for i, (art, pos) in enumerate(hidden)]
               + [image("InBasket1", (170, -150), "art/ball_green", (120, 120)),
                  image("InBasket2", (320, -150), "art/ball_yellow", (120, 120)),
                  image("Basket", (245, -250), "art/basket", (320, 260))]
               + [tap_image(name, pos, "art/cloud", (440, 248), [show_on_tap(".", False)]) for name, pos in clouds])
    ui = [card] + number_pad("10") + [cross((540, 1080))]
    # The last level: no Next; in its place, back to the first level or any level at random.
    first = pill("FirstLevel", (-205, -60), "Level 1", [comp("loadThisScene")], scale=0.9,
                 on_click=[bind(".", "loadThisScene", "loadScene", 1)])
    surprise = pill("Surprise", (205, -60), "Surprise!", [comp("randomLevel")], secondary=True, scale=0.9)
    win = win_panel(title="You did it all!", hidden=("Next",), children=[first, surprise])
    return level(heading, ui, note="Remember the very first level?", again=True, win=win)


# ------------------------------------------------------------ laid by hand --
# The first counting level and the first code level, laid out one object at a time.

@scene(1)
def how_many_balls():
    """How many balls? The ball in the title counts too."""
    return scene_doc(
        [
            canvas(
                [
                    screen_background(),
                    obj("Title", (473, 1655), None,
                        [
                            obj("H", (-338, 0),
                                [
                                    comp("Text",
                                        text="H",
                                        font="title",
                                        fontSize=96,
                                        alignment="right",
                                        size=[120, 140],
                                    ),
                                ],
                            ),
                            image("O", (-240, -10), "art/ball_blue", [56, 56]),
                            obj("Rest", (145, 0),
                                [
                                    comp("Text",
                                        text="w many balls?",
                                        font="title",
                                        fontSize=96,
                                        alignment="left",
                                        size=[700, 140],
                                    ),
                                ],
                            ),
                        ],
                    ),
                    image("Picture", (540, 1130), "levels/count_card",
                        [960, 860],
                        children=[
                            image("PileShadow", (-220, -245), "levels/shadow", [480, 70]),
                            image("BasketShadow", (240, -265), "levels/shadow", [400, 64]),
                            image("Ball1", (-355, -175), "art/ball_red", [150, 150]),
                            image("Ball2", (-220, -175), "art/ball_yellow", [150, 150]),
                            image("Ball3", (-85, -175), "art/ball_green", [150, 150]),
                            image("Ball4", (-288, -47), "art/ball_blue", [150, 150]),
                            image("Ball5", (-152, -47), "art/ball_red", [150, 150]),
                            image("InBasket1", (150, -10), "art/ball_green", [140, 140]),
                            image("InBasket2", (340, -14), "art/ball_yellow", [140, 140]),
                            image("InBasket3", (248, 6), "art/ball_red", [140, 140]),
                            image("Basket", (240, -120), "art/basket", [360, 300]),
                        ],
                    ),
                    cross((540, 1130)),
                    image("Minus", (250, 520), "ui/round_button",
                        [170, 170],
                        raycast=True,
                        extra=[
                            comp("Button", clickSound="sounds/tap"),
                            comp("minus", no_of_balls="/Canvas/Display/Number"),
                        ],
                        children=[image("Icon", (0, 6), "levels/icon_minus", [96, 96])],
                    ),
                    image("Display", (540, 520), "levels/display",
                        [340, 180],
                        children=[text("Number", (0, 6), "0", [320, 160], 110, color=None)],
                    ),
                    image("Plus", (830, 520), "ui/round_button",
                        [170, 170],
                        raycast=True,
                        extra=[
                            comp("Button", clickSound="sounds/tap"),
                            comp("plus", no_of_balls="/Canvas/Display/Number"),
                        ],
                        children=[image("Icon", (0, 6), "levels/icon_plus", [96, 96])],
                    ),
                    instance("OK", "button", (540, 300),
                        components=[
                            comp("ok",
                                answer="9",
                                winPanl="/Canvas/WinPanel",
                                loseCross="/Canvas/Cross",
                                no_of_balls="/Canvas/Display/Number",
                            ),
                        ],
                        overrides={"Label": {"Text": {"text": "OK"}}},
                    ),
                    hint("Look at the title too!"),
                    home(),
                    win_panel(),
                    quit_dialog(),
                ],
            ),
        ],
    )


@scene(2)
def paint_the_rainbow():
    """Paint the rainbow! Tap all seven colours in the rainbow's order, then Check."""
    # Children 0..6 in the secret order: the rainbow's, top to bottom.
    colours = [("Red", (115, 630), "#FF4D4D"), ("Orange", (0, 400), "#FF8A3D"), ("Yellow", (345, 630), "#FFD23F"),
               ("Green", (-345, 630), "#37C871"), ("Blue", (-230, 400), "#4CC2FF"),
               ("Indigo", (230, 400), "#4B5BD6"), ("Violet", (-115, 630), "#A85BE0")]
    board = code_board("Check", (540, 320), "Check",
                       [(n, off, "levels/code_button", (200, 200), c, []) for n, off, c in colours])
    return scene_doc(
        [
            canvas(
                [
                    screen_background(),
                    title("Paint the rainbow!", "top"),
                    image("Rainbow", (540, 1370), "levels/rainbow", [840, 440]),
                    text("Hint", (540, 1105), "Tap all seven, then Check", [1000, 90], 52, color=None),
                    board,
                    cross((540, 840)),
                    hint("Red is on the outside"),
                    home(),
                    win_panel(),
                    quit_dialog(),
                ],
            ),
        ],
    )
