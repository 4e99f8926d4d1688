"""The frame of a level: the sky, the title, the hint, the home button, the win and
lose panels and the quit dialog (the last child of the Canvas, over everything)."""

from .kit import comp, image, instance, look, obj, secondary_face, show_on_tap, sprite, tap_image, text
from .registry import prefab


def world_backdrop():
    """The sky of the kit behind a level played in the world (the Canvas draws on top)."""
    return sprite("Sky", (0, 0, 5), "ui/background", (11.25, 20), order=-100)


def sky(camera_y=0.0):
    """The world's backdrop behind everything, centred on a camera at height camera_y."""
    return obj("Sky", (0, camera_y, 0), [look("ui/background", (11.25, 20), -100)])


def world_background(size=10.0):
    """The background sprite filling a camera of `size` at the origin."""
    h = 2 * size
    return obj("Background", (0, 0, 5), [look("ui/background", [h * 1080 / 1920, h], -100)])


def screen_background():
    return image("Background", (540, 960), "ui/background", (1080, 1920))


# The three places a level's title takes: (position, size, font size).
TITLE_STYLES = {
    # Under the corner buttons, across the screen: the levels played on the canvas.
    "under": ((540, 1600), (1000, 130), 84),
    # Between the home and the hint buttons, for levels that have both up there.
    "top": ((540, 1770), (700, 130), 76),
    # From the home button to the right edge, for levels with nothing at the top right.
    "wide": ((610, 1790), (840, 130), 68),
}


@prefab("title")
def title_prefab():
    """A level's title line, in the "under" style; scenes give its words and style."""
    pos, size, font_size = TITLE_STYLES["under"]
    return text("Title", pos, "", size, font_size)


def title(words, style="under", font_size=None):
    """An instance of the title in one of the TITLE_STYLES; `font_size` only for a title
    too long for its line."""
    pos, size, style_font = TITLE_STYLES[style]
    patch = {"text": words}
    if style != "under":
        patch["size"] = list(size)
        patch["fontSize"] = style_font
    if font_size:
        patch["fontSize"] = font_size
    return instance("Title", "title", None if style == "under" else pos, overrides={".": {"Text": patch}})


def _help(button_pos, note_pos):
    """The hint: a round button that shows the note (hidden until asked for). A shown note
    lies over the level on a clear screen of its own: the next tap anywhere closes it and
    reaches nothing of the level (the corner buttons and panels above it keep theirs)."""
    shield = obj("Shield", (540 - note_pos[0], 960 - note_pos[1]),
                 [comp("Image", color="#FFFFFF00", size=[1080, 1920]), comp("Button"), show_on_tap("..", False)])
    return obj("Help", None, None, [
        obj("Note", note_pos, [comp("Image", sprite="ui/panel", size=[900, 140], slice=60, raycastTarget=False)],
            [shield, text("Text", (0, 4), "", (840, 100), 52, font="words")], active=False),
        tap_image("Button", button_pos, "ui/round_button", (150, 150), [show_on_tap("../Note")],
                  children=[image("Glyph", (0, 4), "ui/icon_hint", (80, 80))]),
    ])


@prefab("hint")
def hint_prefab():
    """The hint at the top right, its note under the title."""
    return _help((970, 1810), (540, 1480))


@prefab("hint_under")
def hint_under_prefab():
    """The hint at the top right, its note lower down: for levels with words of their
    own (a line, a question, a score) under the title."""
    return _help((970, 1810), (540, 1260))


@prefab("hint_low")
def hint_low_prefab():
    """The hint at the bottom right, its note high up: for levels where a tap anywhere
    plays, so that the button sits clear of the play."""
    return _help((960, 270), (540, 1580))


@prefab("hint_side")
def hint_side_prefab():
    """The hint half way up the right edge, its note high up: for levels where a tap
    anywhere plays and the play fills the bottom right corner."""
    return _help((975, 1000), (540, 1580))


# The note's panel and its text box, for words on one line or on two.
NOTE_SIZES = {1: ((900, 140), (840, 100)), 2: ((900, 210), (840, 150))}


def hint(note, style="hint", lines=1):
    """An instance of the hint (`style`: "hint", "hint_under", "hint_low" or "hint_side")
    with its note's words, on `lines` lines (1 or 2)."""
    panel, box = NOTE_SIZES[lines]
    over = {"Note/Text": {"Text": {"text": note}}}
    if lines != 1:
        over["Note/Text"]["Text"]["size"] = list(box)
        over["Note"] = {"Image": {"size": list(panel)}}
    return instance("Help", style, overrides=over)


def panel_button(name, pos, label, behaviour, secondary=False):
    """A button of a panel: the `button` prefab with its label, full size, or smaller
    and blue for the secondary ones."""
    o = instance(name, "button", pos)
    if secondary:
        o["scale"] = [0.9, 0.9, 1]
    o["components"] = [comp(behaviour)]
    o["overrides"] = {".": secondary_face(), "Label": {"Text": {"text": label}}} if secondary else {
        "Label": {"Text": {"text": label}}}
    return o


@prefab("win_panel")
def win_panel_prefab():
    """The win panel as every level shows it, hidden until won: the star and the title
    over Next, then Again and Menu side by side, then Levels. It pops up with its sound
    over a dark backdrop that covers the screen from the panel's place (20 px below its
    centre)."""
    return obj("WinPanel", (540, 980), [comp("Pop", sound="sounds/success")], [
        obj("Backdrop", (0, -20), [comp("Image", color="#243447A6", size=[1080, 1920]), comp("Pop", **{"from": 1})]),
        obj("Face", None, [comp("Image", sprite="ui/panel", size=[900, 1100])]),
        image("Star", (0, 330), "ui/star", (260, 260)),
        text("Title", (0, 130), "Well done!", (800, 140), 96, color=None),
        panel_button("Next", (0, -60), "Next", "next"),
        panel_button("Reload", (-205, -250), "Again", "reload", secondary=True),
        panel_button("Menu", (205, -250), "Menu", "menu", secondary=True),
        panel_button("Levels", (0, -420), "Levels", "reloadThis", secondary=True),
    ], active=False)


def win_panel(title=None, hidden=(), labels=None, children=()):
    """An instance of the win panel: its own title, some of its buttons hidden or
    relabelled, and the level's own additions as children."""
    over = {}
    if title:
        over["Title"] = {"Text": {"text": title}}
    for name in hidden:
        over[name] = {"active": False}
    for name, label in (labels or {}).items():
        over[name + "/Label"] = {"Text": {"text": label}}
    o = instance("WinPanel", "win_panel")
    if over:
        o["overrides"] = over
    if children:
        o["children"] = list(children)
    return o


def home():
    return instance("Home", "home_button")


def lose_panel(title=None):
    o = instance("LosePanel", "lose_panel")
    if title:
        o["overrides"] = {"Title": {"Text": {"text": title}}}
    return o


def quit_dialog():
    return instance("QuitDialog", "quit_dialog")


def again_button():
    """A round button beside the hint that plays the level again from the start, for
    levels that can get stuck without being lost."""
    return tap_image("Again", (800, 1810), "ui/round_button", (150, 150), [comp("reload")],
                     children=[image("Glyph", (0, 4), "ui/icon_reload", (80, 80))])


def cross(pos=(540, 1000), size=400):
    """A wrong answer's cross, hidden until the `cross` behaviour shows it: heard as well
    as seen, the failure sound plays each time it shows. Every level's cross is this one."""
    return image("Cross", pos, "ui/cross", (size, size),
                 extra=[comp("AudioSource", clip="sounds/failure", playOnAwake=True), comp("cross")], active=False)


@prefab("try_again")
def try_again_prefab():
    """The card of a level that starts itself over: "Try again!" pops up with the failure
    sound over the play, and the level loads again a second later (`restartSoon`)."""
    return obj("TryAgain", (540, 1000), [comp("Pop", sound="sounds/failure"), comp("restartSoon")], [
        obj("Face", None, [comp("Image", sprite="ui/panel", size=[760, 300], slice=60, raycastTarget=False)]),
        text("Title", (0, 4), "Try again!", (680, 140), 88),
    ], active=False)


def try_again():
    """An instance of the "Try again!" card; the level's behaviour that starts it over
    points its `again` at "/Canvas/TryAgain"."""
    return instance("TryAgain", "try_again")
