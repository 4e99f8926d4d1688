"""The game shell's scenes: the splash, the main menu and the level select (and the
level select's tile prefab). They repeat one layout many times (42 level tiles, 40
other-games entries), kept here once.

Layout (logical screen 1080 x 1920, origin bottom left): 48 px side margins, 96 px at
the top, the bottom 170 px left free for the banner.
"""

from .kit import TAP, TEXT, bind, comp, obj, pill
from .registry import prefab, scene

WHITE = "#FFFFFF"
SECONDARY = "#4CC2FF"
ENTRY = "#EAF6FF"
DIM = "#243447B3"


def caption(name, x, y, words, size, w=1000, h=None, font="title", colour=TEXT, align="center"):
    """The shell's text: aligned, as tall as one and a half lines unless told."""
    return obj(name, (x, y), [comp("Text", text=words, font=font, fontSize=size, color=colour, alignment=align,
                                   size=[w, h or int(size * 1.5)])])


def plate(name, x, y, w, h, sprite=None, colour=None, radius=None, hit=False, active=True, slice_=None):
    """The shell's image: a sprite or a plain colour, with rounded corners or nine-sliced."""
    c = comp("Image", size=[w, h], raycastTarget=hit)
    if sprite:
        c["sprite"] = sprite
    if colour:
        c["color"] = colour
    if radius:
        c["cornerRadius"] = radius
    if slice_:
        c["slice"] = slice_
    if not active:
        return obj(name, position=(x, y), components=[c], active=False)
    return obj(name, (x, y), [c])


def background():
    return plate("Background", 540, 960, 1080, 1920, sprite="ui/background")


def round_button(name, x, y, icon, label, *, components=None, on_click=None, size=160):
    button = {"type": "Button", "pressedColor": "#D9E6F2", "clickSound": TAP}
    if on_click:
        button["onClick"] = on_click
    o = {"name": name, "position": [x, y, 0], "components": [
        {"type": "Image", "sprite": "ui/round_button", "size": [size, size]}, button] + (components or []),
        "children": [plate("Icon", 0, 4, 96, 96, sprite=icon)]}
    if label:
        o["children"].append(caption("Caption", 0, -size // 2 - 40, label, 44, w=320))
    return o


def dim(x, y):
    """A translucent dark sheet over the whole screen (centre at x, y) that takes the taps
    meant for what is behind it; it fades in with its dialog."""
    o = plate("Dim", x, y, 1080, 1920, colour=DIM, hit=True)
    o["components"].append({"type": "Pop", "from": 1})
    return o


def quit_dialog(with_menu):
    """The quit dialog: child 0 of the `rusure` object, hidden until the back key. Its card
    pops up over the dimmed screen."""
    d = "/Canvas/QuitDialog"
    buttons = [pill("Stay", (0, -60), "Stay", label_color=None, on_click=[bind(d, "rusure", "rusureNo")])]
    if with_menu:
        buttons.append(pill("Menu", (-205, -250), "Menu", label_color=None, secondary=True, scale=0.9,
                            on_click=[bind(d, "rusure", "rusureYES")]))
        buttons.append(pill("Quit", (205, -250), "Quit", label_color=None, secondary=True, scale=0.9,
                            on_click=[bind(d, "rusure", "Quit")]))
    else:
        buttons.append(pill("Quit", (0, -250), "Quit", label_color=None, secondary=True, scale=0.9,
                            on_click=[bind(d, "rusure", "Quit")]))
    dialog = {"name": "Dialog", "active": False, "position": [0, 0, 0], "children": [
        dim(540, 960),
        {"name": "Card", "position": [540, 1000, 0], "components": [
            {"type": "Image", "sprite": "ui/panel", "size": [900, 880], "slice": 80, "raycastTarget": True},
            {"type": "Pop"}],
         "children": [
            plate("Icon", 0, 310, 120, 120, sprite="ui/round_button"),
            plate("Glyph", 0, 314, 72, 72, sprite="ui/icon_quit"),
            caption("Title", 0, 195, "Leave Quirk?", 84, w=800),
            # True of the menu and the level select: reached levels stay marked. (A level
            # scene's dialog, the prefab, says that the level will start over.)
            caption("Note", 0, 100, "Levels you reached stay marked.", 48, w=800),
        ] + buttons},
    ]}
    return {"name": "QuitDialog", "position": [0, 0, 0], "components": [{"type": "rusure"}],
            "children": [dialog]}


# [SECTION] Splash (build index 0)

@scene("splash")
def splash():
    balls = [("ball_red", 250, 1420, 130), ("ball_blue", 840, 1500, 110),
             ("ball_yellow", 190, 720, 100), ("ball_green", 880, 780, 140)]
    return {"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            background(),
            plate("Star", 540, 1390, 300, 300, sprite="ui/star"),
            caption("Title", 540, 1100, "Quirk", 200, h=260),
            caption("Subtitle", 540, 930, "little puzzles, big tricks", 60),
            caption("Loading", 540, 330, "getting the puzzles ready...", 44),
        ] + [plate(n.split("_")[1].title() + "Ball", x, y, s, s, sprite="art/" + n) for n, x, y, s in balls]},
        # The banner lives here: this scene is entered once per run, and the object
        # persists across every later load. It carries its own canvas, over every
        # scene's: a tap on the banner opens the other-games panel (never a web address
        # straight away); the panel's entries open theirs.
        {"name": "Ads", "components": [
            {"type": "admob"}, {"type": "Canvas", "sortingOrder": 10},
            {"type": "otherOrThis", "otherGames": "/Ads/GamesPanel"}],
         "children": [
            {"name": "BannerTap", "position": [540, 85, 0], "components": [
                {"type": "Image", "size": [1080, 170], "color": "#FFFFFF00"},
                {"type": "Button", "clickSound": TAP,
                 "onClick": [bind("/Ads", "otherOrThis", "EnaOdrGems")]}]},
            games_panel("/Ads/GamesPanel"),
         ]},
        {"name": "Redirect", "components": [{"type": "redirect"}]},
    ]}


# [SECTION] Main menu

# Ten groups of four other games: name, picture, address slug.
OTHER_GAMES = [
    ("Rocket Hop", "art/bird", "rocket-hop"), ("Puzzle Garden", "art/box", "puzzle-garden"),
    ("Bouncy Ball", "art/ball_red", "bouncy-ball"), ("Coin Dash", "art/coin", "coin-dash"),
    ("Candle Quest", "art/candle", "candle-quest"), ("Bubble Pop", "art/bubble", "bubble-pop"),
    ("Road Trip", "art/car", "road-trip"), ("Cup Stack", "art/cup", "cup-stack"),
    ("Eye Spy", "art/eye", "eye-spy"), ("Flag Race", "art/goal_flag", "flag-race"),
    ("Basket Catch", "art/basket", "basket-catch"), ("Crate Tower", "art/box", "crate-tower"),
    ("Blue Bird", "art/bird", "blue-bird"), ("Wheel Spin", "art/wheel", "wheel-spin"),
    ("Spike Jump", "art/hazard_spikes", "spike-jump"), ("Rope Swing", "art/rope_segment", "rope-swing"),
    ("Gold Rush", "art/coin", "gold-rush"), ("Green Goal", "art/ball_green", "green-goal"),
    ("Yellow Drop", "art/ball_yellow", "yellow-drop"), ("Blue Roll", "art/ball_blue", "blue-roll"),
    ("Bubble Bath", "art/bubble", "bubble-bath"), ("Hill Climb", "art/car", "hill-climb"),
    ("Night Light", "art/candle", "night-light"), ("Tea Party", "art/cup", "tea-party"),
    ("Platform Pals", "art/platform", "platform-pals"), ("Peek a Boo", "art/eye", "peek-a-boo"),
    ("Egg Basket", "art/basket", "egg-basket"), ("Tiny Wheels", "art/wheel", "tiny-wheels"),
    ("Star Catcher", "art/coin", "star-catcher"), ("Red Rebound", "art/ball_red", "red-rebound"),
    ("Flappy Feather", "art/bird", "flappy-feather"), ("Box Drop", "art/box", "box-drop"),
    ("Finish Line", "art/goal_flag", "finish-line"), ("Sky Bubbles", "art/bubble", "sky-bubbles"),
    ("Lime Lob", "art/ball_green", "lime-lob"), ("Sunny Side", "art/ball_yellow", "sunny-side"),
    ("Sticky Spikes", "art/hazard_spikes", "sticky-spikes"), ("Knot Master", "art/rope_segment", "knot-master"),
    ("Cocoa Cups", "art/cup", "cocoa-cups"), ("Block Party", "art/platform", "block-party"),
]
assert len(OTHER_GAMES) == 40

ENTRY_ROWS = [1330, 1130, 930, 730]


# Native sizes of the art sprites that are not square (docs/assets.md).
ART_SIZES = {"art/car": (256, 128), "art/goal_flag": (128, 192), "art/candle": (96, 192), "art/cup": (160, 180),
             "art/platform": (400, 60), "art/hazard_spikes": (256, 64), "art/rope_segment": (32, 96),
             "art/basket": (192, 160)}


def picture(sprite, x, y, box):
    """A picture fitted into a box x box square with its own aspect; the car gets its wheels."""
    w, h = ART_SIZES.get(sprite, (1, 1))
    k = box / max(w, h)
    o = plate("Picture", x, y, round(w * k), round(h * k), sprite=sprite)
    if sprite == "art/car":
        # Wheel arches at (64, 104) and (192, 104) of the 256 x 128 body.
        o["children"] = [plate(f"Wheel{i}", round((ax - 128) * k), round((64 - 104) * k), round(64 * k),
                               round(64 * k), sprite="art/wheel") for i, ax in ((1, 64), (2, 192))]
    return o


def games_panel(panel="/Canvas/GamesPanel"):
    """The other-games panel at `panel`. Its root sits at the card's centre, so that the
    whole panel pops up about it (children are placed relative to it), over the dimmed
    screen."""
    cx, cy = 540, 1010
    entries = [{"name": "Header", "active": False, "position": [0, 0, 0]}]  # child 0 is not an entry
    for i, (name, picture_sprite, slug) in enumerate(OTHER_GAMES):
        y = ENTRY_ROWS[i % 4]
        entries.append({
            "name": f"Game{i + 1}", "active": False, "position": [540 - cx, y - cy, 0], "components": [
                {"type": "Image", "size": [800, 170], "color": ENTRY, "cornerRadius": 40},
                {"type": "Button", "pressedColor": "#D9E6F2", "clickSound": TAP},
                {"type": "openUrl", "url": f"https://example.com/games/{slug}", "gate": panel + "/Gate"}],
            "children": [
                picture(picture_sprite, -310, 0, 124),
                caption("Name", 40, 0, name, 58, w=480, align="left"),
                plate("Go", 320, 0, 110, 110, sprite="ui/round_button"),
                plate("Arrow", 320, 2, 64, 64, sprite="ui/icon_next"),
            ]})
    return {"name": "GamesPanel", "active": False, "position": [cx, cy, 0], "components": [{"type": "Pop"}],
            "children": [
        dim(540 - cx, 960 - cy),
        plate("Card", 0, 0, 920, 1400, sprite="ui/panel", slice_=80, hit=True),
        caption("Title", 540 - cx, 1560 - cy, "More games", 84, w=700),
        # Each opening shows one group of four of these (the `games` behaviour).
        {"name": "Entries", "position": [0, 0, 0], "components": [{"type": "games"}], "children": entries},
        round_button("Close", 890 - cx, 1630 - cy, "ui/icon_close", None, size=150,
                     components=[{"type": "hint", "showHint": False, "Obj": panel}]),
        pill("Done", (540 - cx, 480 - cy), "Close", label_color=None, secondary=True,
             behaviours=[{"type": "hint", "showHint": False, "Obj": panel}]),
        # Last, so that it draws over the entries.
        grown_ups_gate(panel + "/Gate", 540 - cx, 960 - cy),
    ]}


def grown_ups_gate(gate, x, y):
    """The grown-ups' gate in front of every web address: three numbers asked for in words
    ("Tap seven, two, five") on a pad of numerals, and a way back. Child 0 `Check` is
    hidden until an entry asks for its address; its card is centred on (x, y)."""
    card = gate + "/Check/Card"
    keys = []
    for d in range(1, 10):
        col, row = (d - 1) % 3, (d - 1) // 3
        keys.append({"name": f"Key{d}", "position": [(col - 1) * 230, 60 - row * 210, 0], "components": [
            {"type": "Image", "sprite": "ui/round_button", "size": [176, 176]},
            {"type": "Button", "pressedColor": "#D9E6F2", "clickSound": TAP,
             "onClick": [bind(gate, "grownUps", "key", d)]}],
            "children": [caption("Digit", 0, 4, str(d), 84, w=150)]})
    check = {"name": "Check", "active": False, "position": [0, 0, 0], "children": [
        dim(x, y),
        # Over the other-games card, at its place and size.
        {"name": "Card", "position": [x, y + 50, 0], "components": [
            {"type": "Image", "sprite": "ui/panel", "size": [920, 1400], "slice": 80, "raycastTarget": True},
            {"type": "Pop"}],
         "children": [
            caption("Title", 0, 580, "For grown-ups", 80, w=800),
            caption("Note", 0, 490, "Ask a grown-up to read this:", 44, w=800),
            caption("Question", 0, 395, "Tap seven, two, five", 64, w=820),  # asked afresh each time
            caption("Entered", 0, 280, "_  _  _", 72, w=400),
        ] + keys + [
            pill("Back", (0, -540), "Back", label_color=None, secondary=True, scale=0.9,
                 on_click=[bind(gate, "grownUps", "close")]),
        ]},
    ]}
    return {"name": "Gate", "position": [0, 0, 0], "components": [
        {"type": "grownUps", "question": card + "/Question", "entered": card + "/Entered"}],
        "children": [check]}


def sound_switch(x, y):
    """A round button that turns every sound off or on; its icon shows which (a speaker,
    or a speaker crossed out), kept in the preferences store."""
    o = round_button("Sound", x, y, "ui/icon_sound_on", "Sound",
                     components=[{"type": "soundSwitch", "onMark": "/Canvas/Sound/Icon",
                                  "offMark": "/Canvas/Sound/IconOff"}])
    o["children"].insert(1, plate("IconOff", 0, 4, 96, 96, sprite="ui/icon_sound_off", active=False))
    return o


@scene("menu")
def menu():
    m = "/Canvas/Menu"
    return {"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            background(),
            caption("Title", 540, 1700, "Quirk", 150, h=200),
            caption("Tagline", 540, 1570, "little puzzles, big tricks", 52),
            # The operations the buttons are bound to.
            {"name": "Menu", "position": [0, 0, 0], "components": [
                {"type": "otherOrThis", "otherGames": "/Canvas/GamesPanel"}, {"type": "loadSinName"}]},
            pill("Play", (540, 1350), "Play", label_color=None, scale=1.3, on_click=[bind(m, "otherOrThis", "PlayRegularGame")]),
            caption("WordsCaption", 540, 1130, "Match the pairs", 56),
            pill("Opposites", (294, 980), "Opposites", label_color=None, secondary=True, scale=1.1, font_size=50,
                 on_click=[bind(m, "loadSinName", "loadwithFileName", "o")]),
            pill("Rhymes", (786, 980), "Rhymes", label_color=None, secondary=True, scale=1.1, font_size=50,
                 on_click=[bind(m, "loadSinName", "loadwithFileName", "r")]),
            pill("SameMeaning", (294, 780), "Same meaning", label_color=None, secondary=True, scale=1.1, font_size=44,
                 on_click=[bind(m, "loadSinName", "loadwithFileName", "s")]),
            pill("Pictures", (786, 780), "Pictures", label_color=None, secondary=True, scale=1.1, font_size=50,
                 on_click=[bind(m, "loadSinName", "LoadWithSceneName", "pictures")]),
            round_button("MoreGames", 220, 510, "ui/icon_games", "More games",
                         on_click=[bind(m, "otherOrThis", "EnaOdrGems")]),
            sound_switch(540, 510),
            round_button("Leave", 860, 510, "ui/icon_quit", "Quit",
                         components=[{"type": "hint", "showHint": True, "Obj": "/Canvas/QuitDialog/Dialog"}]),
            games_panel(),
            quit_dialog(with_menu=False),
        ]},
    ]}


# [SECTION] Level select ("123")

COLUMNS, ROWS = 6, 7
TILE, GAP = 144, 24


@scene("123")
def level_select():
    tiles = []
    left = 48 + TILE // 2
    top = 1540
    for i in range(COLUMNS * ROWS):
        col, row = i % COLUMNS, i // COLUMNS
        # The prefab's label is renumbered by `nameGenerator` in child order.
        tiles.append({"name": f"Level{i + 1}", "prefab": "level_tile",
                      "position": [left + col * (TILE + GAP), top - row * (TILE + GAP), 0]})
    return {"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            background(),
            caption("Title", 540, 1740, "Pick a level", 96, h=140),
            {"name": "Grid", "position": [0, 0, 0], "components": [{"type": "nameGenerator"}], "children": tiles},
            pill("Back", (540, 300), "Menu", label_color=None, secondary=True, behaviours=[{"type": "menu"}]),
            quit_dialog(with_menu=True),
        ]},
    ]}


@prefab("level_tile")
def level_tile():
    return {
        "name": "LevelTile",
        "components": [
            {"type": "Image", "sprite": "ui/tile", "size": [TILE, TILE]},
            {"type": "Button", "pressedColor": "#D9E6F2", "clickSound": TAP},
            {"type": "ButtonRa"},
            {"type": "reachedStar", "mark": "Star"},
        ],
        "children": [
            {"name": "Label", "position": [0, 6, 0], "components": [
                {"type": "Text", "text": "0", "font": "title", "fontSize": 50, "color": TEXT, "size": [TILE, 80]}]},
            {"name": "Star", "active": False, "position": [46, 46, 0], "components": [
                {"type": "Image", "sprite": "ui/star", "size": [60, 60], "raycastTarget": False}]},
        ],
    }


