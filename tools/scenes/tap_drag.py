"""The tap-away, reveal and drag levels (3, 5 and 7) and the helpers' gallery. Each
scene is plain data; the layout arithmetic (world units to canvas pixels, rows of
crates, the gallery's grid) is kept here."""

from .frame import cross, hint, home, lose_panel, quit_dialog, title, win_panel, world_background
from .kit import canvas, look, px, text
from .registry import scene


def level(objects, heading, line, note, panels):
    ui = [title(heading, "top"),
          text("Line", [540, 1630, 0], line, (1000, 90), 52, font="words"),
          home()]
    ui.append(hint(note))
    ui += panels
    ui.append(quit_dialog())
    return {"camera": {"size": 10}, "objects": [world_background()] + objects + [canvas(ui)]}


# ------------------------------------------------------------- level 3 --
# Who is hiding? Nine crates; tap them away. Behind one a creature blinks; tapping it wins.

def crate(name, x, y):
    return {"name": name, "position": [x, y, -1], "components": [
        {"type": "BoxCollider2D", "size": [2.1, 2.1]}, {"type": "onClkDelMe"}, {"type": "bxDole"}],
        "children": [
            {"name": "Glint", "active": False, "position": [0.7, 0.75, 0], "components": [
                look("ui/star", [0.6, 0.6], 6)]},
            {"name": "Face", "components": [look("art/box", [2.1, 2.1], 5)]}]}


def peeker(name, x, y, extra):
    return {"name": name, "position": [x, y, 0], "components": [
        look("art/peeker", [1.9, 1.9], 2), {"type": "BoxCollider2D", "size": [1.9, 1.9]}, {"type": "aankhe"}] + extra,
        "children": [{"name": "Eyes", "position": [0, 0.2, 0], "components": [look("art/eyes_open", [1.2, 0.6], 3)],
                      "children": [{"name": "Pupils", "components": [look("art/pupils", [1.2, 0.6], 4)]}]}]}


@scene(3)
def level3():
    xs, ys = [-2.3, 0, 2.3], [-0.1, -2.4, -4.7]
    crates, props = [], []
    balls = {(0, 0): "ball_red", (2, 1): "ball_green", (1, 2): "ball_yellow", (0, 2): "ball_blue"}
    n = 0
    for row, y in enumerate(ys):
        for col, x in enumerate(xs):
            n += 1
            crates.append(crate("Crate%d" % n, x, y))
            if (col, row) in balls:
                props.append({"name": "Ball%d" % n, "position": [x, y - 0.3, 0], "components": [
                    look("art/" + balls[(col, row)], [1.1, 1.1], 1)]})
    objects = [
        {"name": "Floor", "position": [0, -6.1, 0], "components": [look("art/platform", [8.4, 0.7], 1)]},
        {"name": "Crates", "children": crates},
        peeker("Peeker", 2.3, -4.7, [{"type": "onClkShowObj", "cross": "/Canvas/WinPanel"}]),
        {"name": "Candle", "position": [-4.0, 2.4, 0], "components": [
            look("art/candle", [0.8, 1.6], 1), {"type": "candl"}]},
        {"name": "Star", "position": [3.9, 2.6, 0], "components": [
            look("ui/star", [1.1, 1.1], 1), {"type": "JustRotateIt", "rotSpeed": 0.6}]},
        {"name": "Spinner", "position": [-4.3, -7.6, 0], "components": [
            look("ui/star", [0.8, 0.8], 1, color="#FFC83D"), {"type": "zRot"}]},
        {"name": "Spinner2", "position": [4.3, -7.6, 0], "components": [
            look("ui/star", [0.8, 0.8], 1, color="#4CC2FF"), {"type": "zRot"}]},
    ] + props
    return level(objects, "Who is hiding?", "Tap the boxes away", "Look for two blinking eyes",
                 [win_panel()])


# ------------------------------------------------------------- level 5 --
# Where is Pip? Three cups; one wiggles. Tapping it lifts the cup and shows Pip; a wrong
# cup shows the cross.

def cup(name, x, right):
    show = [{"type": "onClkShowObj", "cross": "/Peeker"}, {"type": "onClkShowObj", "cross": "/Canvas/WinPanel"},
            {"type": "onClkDelMe"}, {"type": "winCup"}] if right else [
        {"type": "onClkShowObj", "cross": "/Canvas/Cross"}]
    return {"name": name, "position": [x, -1.0, -1], "components": [
        look("art/cup", [2.4, 2.7], 5, flipY=True), {"type": "BoxCollider2D", "size": [2.4, 2.7]}] + show}


@scene(5)
def level5():
    objects = [
        {"name": "Table", "position": [0, -2.7, 0], "components": [look("art/platform", [10, 0.7], 1)]},
        {"name": "Cups", "children": [cup("Left", -3.2, False), cup("Middle", 0, False), cup("Right", 3.2, True)]},
        dict(peeker("Peeker", 3.2, -1.3, []), active=False),
        {"name": "Sun", "position": [0, 4.4, 0], "components": [
            look("ui/star", [2.0, 2.0], 1), {"type": "alldn", "initialscale": [1, 1, 1],
                                                "wantscale": [1.15, 1.15, 1], "secondsForOneLength": 0.8}]},
    ]
    balloons = []
    for i, (x, y) in enumerate([(150, 1330), (930, 1330), (150, 470), (930, 470)]):
        balloons.append({"name": "Balloon%d" % (i + 1), "position": [x, y, 0], "components": [
            {"type": "Image", "sprite": "art/balloon_white", "size": [130, 180], "raycastTarget": False},
            {"type": "chngClr"}]})
    return level(objects, "Where is Pip?", "Pip hides under one cup", "One cup cannot sit still",
                 balloons + [cross((540, 1180), 360), win_panel()])


# ------------------------------------------------------------- level 7 --
# Into the basket! Drag the crate over to the basket; the wall of crates is too tall to
# lift it over, but a held crate slides through walls. Dropped on the spikes, it is lost.

@scene(7)
def level7():
    wall = [{"name": "Brick%d" % i, "position": [0.4, -4.8 + i * 1.2, 0], "components": [
        look("art/platform", [1.2, 1.2], 1, color="#C9D6E3")]} for i in range(9)]
    objects = [
        {"name": "Floor", "position": [0, -5.8, 0], "components": [
            look("art/platform", [11.4, 0.8], 1), {"type": "BoxCollider2D", "size": [11.4, 0.8]}]},
        {"name": "Shelf", "position": [-3.2, 0.2, 0], "components": [
            look("art/platform", [3.4, 0.5], 1), {"type": "BoxCollider2D", "size": [3.4, 0.5]}]},
        {"name": "Wall", "position": [0, 0, 0], "components": [
            {"type": "BoxCollider2D", "size": [1.2, 10.8], "offset": [0.4, 0]}], "children": wall},
        {"name": "Spikes", "position": [-2.9, -5.05, 0], "tag": "Respawn", "components": [
            look("art/hazard_spikes", [4.6, 0.7], 2), {"type": "BoxCollider2D", "size": [4.6, 0.7]},
            {"type": "col", "tagRa": "Player", "first": "/Canvas/WinPanel", "second": "/Canvas/LosePanel"}]},
        {"name": "Basket", "position": [3.3, -4.3, 0], "children": [
            {"name": "Look", "components": [look("art/basket", [2.8, 2.2], 4)]},
            {"name": "LeftSide", "position": [-1.3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.2, 2]}]},
            {"name": "RightSide", "position": [1.3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.2, 2]}]},
            {"name": "Bottom", "position": [0, -0.95, 0], "components": [
                {"type": "BoxCollider2D", "size": [2.4, 0.3]},
                {"type": "col", "tagRa": "Player", "first": "/Canvas/LosePanel", "second": "/Canvas/WinPanel"}]}]},
        {"name": "Arrow", "position": [3.3, -1.6, 0], "rotation": [0, 0, -90], "components": [
            look("art/arrow", [1.2, 0.6], 3), {"type": "alldn", "initialscale": [1, 1, 1],
                                                 "wantscale": [1.25, 1.25, 1], "secondsForOneLength": 0.6}]},
        {"name": "Bird", "position": [-1, 5.9, 0], "components": [
            look("art/bird", [1.2, 0.9], 3), {"type": "box1", "spd": 0.03}]},
        {"name": "Balloon", "position": [-4.3, 4.2, 0], "components": [
            look("art/balloon_white", [1.1, 1.5], 2), {"type": "myColor", "isAlpha": True}]},
        {"name": "Crate", "tag": "Player", "position": [-3.2, 1.3, 0], "components": [
            look("art/box", [1.6, 1.6], 6), {"type": "Rigidbody2D", "fixedRotation": True},
            {"type": "BoxCollider2D", "size": [1.6, 1.6]}, {"type": "dragMe"}]},
    ]
    return level(objects, "Into the basket!", "Drag the crate into the basket", "Keep holding: walls cannot stop it",
                 [win_panel(), lose_panel()])


# ------------------------------------------------------------- gallery --
# Every tap, drag, motion, colour and ambient helper at work, each above a label that
# names it. A designers' page, listed after the levels and not reachable from the menu.

G = 16.0  # the gallery camera's size: 60 px a world unit
GY = -3.0  # the gallery camera's height: the ladder of bars sits at heights 2 to 8.3


def gpx(x, y):
    return px(x, y - GY, G)


def orbit(name, x, y, radius, target_name, speed=1.5, art="art/ball_red", size=0.45):
    """A pivot at (x, y) that spins, carrying a small ball `radius` away: a moving target."""
    return {"name": name, "position": [x, y, 0], "components": [{"type": "JustRotateIt", "rotSpeed": speed}],
            "children": [{"name": target_name, "position": [radius, 0, 0], "components": [
                look(art, [size, size], 4)]}]}


@scene("gallery")
def gallery():
    cols = [-6.0, 0.0, 6.0]
    rows = [0.2 - 2.4 * r for r in range(8)]
    cells = [
        "onClkDelMe", "onClkShowObj", "dragMe",
        "dragMe3d", "UIElementDragger", "rot",
        "rott", "rotateTowards", "JustRotateIt",
        "zRot", "moveInForward", "alldn",
        "myColor", "changeMyColor", "chngClr",
        "aankhe", "bxDole", "candl",
        "winCup", "followCam", "followCamXY",
        "followYCam", "followYplus", "followp",
    ]
    at = {}
    for i, name in enumerate(cells):
        at[name] = (cols[i % 3], rows[i // 3])
    world, ui = [], []

    def place(name, obj_y=0.45):
        x, y = at[name]
        return x, y + obj_y

    def label(name, note=None):
        x, y = at[name]
        ui.append(text("Label_" + name, gpx(x, y - 0.75), name, (350, 60), 40, font="body"))

    for name in cells:
        label(name)

    x, y = place("onClkDelMe")
    world.append({"name": "TapAway", "position": [x, y, 0], "components": [
        look("art/box", [1.1, 1.1], 2), {"type": "BoxCollider2D", "size": [2.3, 1.3]}, {"type": "onClkDelMe"}]})
    x, y = place("onClkShowObj")
    world.append({"name": "Reveal", "position": [x - 0.8, y, 0], "components": [
        look("art/cup", [1.0, 1.1], 2, flipY=True), {"type": "BoxCollider2D", "size": [2.3, 1.3]},
        {"type": "onClkShowObj", "cross": "/Revealed"}]})
    world.append({"name": "Revealed", "active": False, "position": [x + 1.0, y, 0], "components": [
        look("ui/star", [1.1, 1.1], 3), {"type": "cross"}]})
    x, y = place("dragMe")
    world.append({"name": "DragShelf", "position": [x, y - 0.7, 0], "components": [
        look("art/platform", [2.4, 0.3], 1), {"type": "BoxCollider2D", "size": [2.4, 0.3]}]})
    world.append({"name": "Drag", "position": [x, y, 0], "components": [
        look("art/box", [1.0, 1.0], 2), {"type": "Rigidbody2D", "fixedRotation": True},
        {"type": "BoxCollider2D", "size": [1.0, 1.0]}, {"type": "dragMe"}]})
    x, y = place("dragMe3d")
    world.append({"name": "Drag3d", "position": [x, y, 2], "components": [
        look("art/ball_blue", [1.0, 1.0], 2), {"type": "BoxCollider2D", "size": [1.6, 1.3]}, {"type": "dragMe3d"}]})
    x, y = place("UIElementDragger")
    ui.append({"name": "DragTile", "position": gpx(x, y), "components": [
        {"type": "Image", "sprite": "ui/star", "size": [70, 70]}, {"type": "UIElementDragger"}]})
    x, y = place("rot")
    world.append({"name": "PointUp", "position": [x, y, 0], "components": [{"type": "rot"}], "children": [
        {"name": "Look", "rotation": [0, 0, 90], "components": [look("art/arrow", [1.1, 0.55], 2)]}]})
    x, y = place("JustRotateIt")
    world.append({"name": "Spin", "position": [x, y, 0], "components": [
        look("art/wheel", [1.0, 1.0], 2), {"type": "JustRotateIt", "rotSpeed": 2}]})
    x, y = place("rott")
    world.append({"name": "CopyTurn", "position": [x, y, 0], "components": [
        look("art/arrow", [1.1, 0.55], 2), {"type": "rott", "target": "/Spin"}]})
    x, y = place("rotateTowards")
    world.append({"name": "Aim", "position": [x, y, 0], "components": [
        look("art/arrow", [0.9, 0.45], 2), {"type": "rotateTowards", "target": "/AimOrbit/AimTarget"}]})
    world.append(orbit("AimOrbit", x, y, 0.9, "AimTarget", 1.2))
    x, y = place("zRot")
    world.append({"name": "RandomSpin", "position": [x, y, 0], "components": [
        look("ui/star", [1.0, 1.0], 2), {"type": "zRot"}]})
    x, y = place("moveInForward")
    world.append({"name": "Walk", "position": [x - 0.8, y, 0], "components": [
        look("art/car", [1.4, 0.7], 2), {"type": "BoxCollider2D", "size": [1.6, 1.3]},
        {"type": "moveInForward", "x": True}]})
    x, y = place("alldn")
    world.append({"name": "Pulse", "position": [x, y, 0], "components": [
        look("ui/star", [1.0, 1.0], 2), {"type": "alldn", "initialscale": [0.8, 0.8, 1],
                                            "wantscale": [1.2, 1.2, 1], "secondsForOneLength": 0.7}]})
    x, y = place("myColor")
    world.append({"name": "Tint", "position": [x, y, 0], "components": [
        look("art/bubble", [1.1, 1.1], 2), {"type": "myColor", "isAlpha": True}]})
    x, y = place("changeMyColor")
    world.append({"name": "Tint2", "position": [x, y, 0], "components": [
        look("art/bubble", [1.1, 1.1], 2), {"type": "changeMyColor"}]})
    x, y = place("chngClr")
    ui.append({"name": "TintImage", "position": gpx(x, y), "components": [
        {"type": "Image", "sprite": "art/bubble", "size": [66, 66], "raycastTarget": False}, {"type": "chngClr"}]})
    x, y = place("aankhe")
    world.append(peeker("Blink", x, y, []))
    world[-1]["scale"] = [0.6, 0.6, 1]
    x, y = place("bxDole")
    world.append({"name": "Wobble", "position": [x, y - 0.1, 0], "components": [{"type": "bxDole"}], "children": [
        {"name": "Glint", "active": False, "position": [0.4, 0.45, 0], "components": [look("ui/star", [0.4, 0.4], 4)]},
        {"name": "Face", "components": [look("art/box", [1.0, 1.0], 3)]}]})
    x, y = place("candl")
    world.append({"name": "Tip", "position": [x, y, 0], "components": [
        look("art/candle", [0.55, 1.1], 2), {"type": "candl"}]})
    x, y = place("winCup")
    world.append({"name": "Rock", "position": [x, y, 0], "components": [
        look("art/cup", [0.95, 1.05], 2), {"type": "winCup"}]})
    x, y = place("followCam")
    world.append(orbit("PlayerOrbit", x, y, 0.6, "Player"))
    world.append({"name": "Snap", "position": [x, y, -10], "components": [
        look("art/bubble", [0.9, 0.9], 5), {"type": "followCam"}]})
    x, y = place("followCamXY")
    world.append(orbit("XYOrbit", x, y, 0.7, "XYTarget"))
    world.append({"name": "EaseXY", "position": [x, y, 0], "components": [
        look("art/ball_green", [0.45, 0.45], 5), {"type": "followCamXY", "player": "/XYOrbit/XYTarget", "speed": 3}]})
    x, y = place("followYCam")
    world.append(orbit("YOrbit", x + 0.6, y, 0.6, "YTarget"))
    world.append({"name": "EaseY", "position": [x - 1.1, y, 0], "components": [
        look("art/ball_green", [0.45, 0.45], 5), {"type": "followYCam", "player": "/YOrbit/YTarget", "speed": 3}]})
    x, y = place("followYplus")
    world.append(orbit("YPlusOrbit", x + 0.6, y - 0.2, 0.5, "YPlusTarget"))
    world.append({"name": "EaseYPlus", "position": [x - 1.1, y, 0], "components": [
        look("art/ball_green", [0.45, 0.45], 5),
        {"type": "followYplus", "player": "/YPlusOrbit/YPlusTarget", "speed": 3, "maxY": 0.4}]})
    x, y = place("followp")
    world.append(orbit("ChaseOrbit", x, y, 0.7, "ChaseTarget", 2.5))
    world.append({"name": "Chase", "position": [x, y, 0], "components": [
        look("art/arrow", [0.6, 0.3], 5),
        {"type": "followp", "plyr": "/ChaseOrbit/ChaseTarget", "mindistance": 1, "speed": 4}]})

    # The wide helpers: a box that runs between x = -2 and 2, and a ladder of sliding bars.
    world.append({"name": "Runner", "position": [0, 9.6, 0], "components": [
        look("art/box", [1.0, 1.0], 2), {"type": "box1", "spd": 0.04}]})
    ui.append(text("Label_box1", gpx(4.6, 9.6), "box1", (300, 60), 40, font="body"))
    bars = [{"name": "Bar%d" % i, "components": [
        look("art/platform", [1.0, 1.0], 2), {"type": "move", "enabled": False}]} for i in range(2)]
    world.append({"name": "Ladder", "position": [0, 2, 0], "components": [{"type": "adjustY"}], "children": bars})
    ui.append(text("Label_adjustY", gpx(-5.6, 5.2), "adjustY", (300, 60), 40, font="body"))
    ui.append(text("Label_move", gpx(-5.6, 4.4), "+ move", (300, 60), 40, font="body"))
    world.append({"name": "Floor", "position": [0, -18.8, 0], "components": [
        {"type": "BoxCollider2D", "size": [18, 0.4]}]})

    header = [text("Title", [560, 1835, 0], "Helpers at work", (640, 110), 64)]
    ui = header + [home()] + ui + [quit_dialog()]
    background = world_background(G)
    background["position"] = [0, GY, 5]
    return {"camera": {"size": G, "position": [0, GY, -20]},
            "objects": [background] + world + [canvas(ui)]}


