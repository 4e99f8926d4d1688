"""The frame of a level: the sky, the title, the hint, the home button, the win and
lose panels and the quit dialog (the last child of the Canvas, over everything)."""

from .kit import comp, image, instance, look, obj, secondary_face, show_on_tap, sprite, tap_image, text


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


def title_line(words, y=1600, size=84):
    return text("Title", (540, y), words, (1000, 130), size)


def hint_parts(note):
    """The hint button (top right) and the note it shows, hidden until asked for."""
    return [
        obj("HintNote", (540, 1470), [comp("Image", sprite="ui/panel", size=[900, 150], slice=60,
                                           raycastTarget=False)],
            [text("Text", (0, 4), note, (840, 110), 52)], active=False),
        tap_image("HintButton", (970, 1810), "ui/round_button", (150, 150),
                  [show_on_tap("/Canvas/HintNote")],
                  children=[image("Glyph", (0, 4), "ui/icon_hint", (80, 80))]),
    ]


def levels_button(pos=(0, -420)):
    """The win panel's way to the level select."""
    return instance("Levels", "button", pos, scale=[0.9, 0.9, 1], components=[comp("reloadThis")],
                    overrides={".": secondary_face(), "Label": {"Text": {"text": "Levels"}}})


def win_panel(spread=205):
    """The win panel as the levels place it: lower on the screen than the prefab, the
    Reload and Menu buttons `spread` px either side, and a Levels button."""
    return instance("WinPanel", "win_panel", (540, 980), overrides={
        "Backdrop": {"position": [0, -20, 0]},
        "Star": {"position": [0, 330, 0]},
        "Title": {"position": [0, 130, 0]},
        "Next": {"position": [0, -60, 0]},
        "Reload": {"position": [-spread, -250, 0]},
        "Menu": {"position": [spread, -250, 0]}}, children=[levels_button()])


def home():
    return instance("Home", "home_button")


def lose_panel():
    return instance("LosePanel", "lose_panel")


def quit_dialog():
    return instance("QuitDialog", "quit_dialog")


def again_button():
    """A round button beside the hint that plays the level again from the start, for
    levels that can get stuck without being lost."""
    return tap_image("Again", (800, 1810), "ui/round_button", (150, 150), [comp("reload")],
                     children=[image("Glyph", (0, 4), "ui/icon_reload", (80, 80))])
