"""The matching scenes: word pairs ("words": opposites, rhymes, same meaning, picked by
the file the menu names) and pictures beside their spoken words ("pictures").

Both use one camera: 25 world units of height (76.8 px per unit on the 1920 px screen),
raised so that the bottom row clears the 170 px banner and the title has room on top.
The rows' heights are fixed by the game: y = 9, 5.25, 1.5, -2.25, -6.
"""

from .frame import home, win_panel
from .registry import scene

CAMERA_SIZE = 12.5
CAMERA_Y = 2.6
PX_PER_UNIT = 1920 / (2 * CAMERA_SIZE)
KNOB = 56 / PX_PER_UNIT
SELECTED = "#FFC83D"  # the selection halo while dragging, and the marks before the game colours them
LABEL = "#243447"


def r(x: float) -> float:
    return round(x, 4)


# ---------------------------------------------------------------- colliders --
# A child drags a straight line from an item to the one it means in the other column. The
# game judges the first item's collider that the pointer meets on the far half of the
# screen, and a line aimed four rows away is steep: over a wide collider it would cross the
# row next to its target first. So the side of a collider that faces the other column, and
# its top and bottom, stay within `straight_line_reach` of the item's centre; the side
# facing away keeps the card's full reach, so the card stays easy to press.

ROWS = [9.0, 5.25, 1.5, -2.25, -6.0]  # the game's rows
MARGIN = 0.25  # world units the line keeps clear of the neighbour row's collider


def straight_line_reach(span: float) -> float:
    """The largest reach (world units, from an item's centre) of a collider in a column
    whose items stand `span` units in x from the other column's.

    A line to an item's centre climbs at most `slope` units per unit of x (its two ends
    four rows apart); over the last r units of x it climbs slope * r, which keeps it off a
    neighbour collider of half-height r one row gap away while slope * r + r < gap."""
    gap = min(a - b for a, b in zip(ROWS, ROWS[1:]))
    slope = (ROWS[0] - ROWS[-1]) / span
    return (gap - MARGIN) / (slope + 1)


def collider(width: float, height: float, span: float, towards: int) -> dict:
    """A BoxCollider2D for a card of `width` x `height` world units, `span` units in x from
    the other column, which lies to the right (`towards` = 1) or to the left (-1)."""
    reach = straight_line_reach(span)
    inner = min(width / 2, reach)
    half_h = min(height / 2, reach)
    outer = width / 2
    size_x = inner + outer
    offset_x = towards * (inner - outer) / 2
    return {"type": "BoxCollider2D", "offset": [round(offset_x, 4), 0],
            "size": [round(size_x, 4), round(2 * half_h, 4)]}


# ------------------------------------------------------------------ words --
# Two columns of five cards in the world, their labels on the canvas, the win panel and
# a title.

CARD_W, CARD_H = 392 / PX_PER_UNIT, 200 / PX_PER_UNIT  # the card sprite at its own size
HALO_W, HALO_H = 424 / PX_PER_UNIT, 232 / PX_PER_UNIT
KNOB = 56 / PX_PER_UNIT
COLUMN_X = 3.6  # card centres at -3.6 and 3.6: a 160 px lane between the columns

MATCH = "#37C871"        # the fixed line and the marks of a matched pair
MATCHED_CARD = "#1F7A45"  # tint of matched cards: white labels on it reach 5.3:1


def item(name: str, x: float, behaviour: dict, inner: float) -> dict:
    return {
        "name": name,
        "position": [x, 0, 0],
        "components": [
            {"type": "SpriteRenderer", "sprite": "matching/card", "size": [r(CARD_W), r(CARD_H)], "sortingOrder": 2},
            # Cut on the side that faces the other column, so that straight lines work.
            collider(CARD_W, CARD_H, 2 * COLUMN_X, 1 if x < 0 else -1),
            {"type": "LineRenderer", "points": [[0, 0, 0], [0, 0, 0]], "width": 0.2, "sortingOrder": 4,
             "enabled": False},
            behaviour,
        ],
        "children": [
            {"name": "Selected", "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "matching/halo", "size": [r(HALO_W), r(HALO_H)],
                 "color": SELECTED, "sortingOrder": 1}]},
            {"name": "Matched", "active": False, "position": [r(inner), 0, 0], "children": [
                {"name": "Knob", "components": [
                    {"type": "SpriteRenderer", "sprite": "matching/knob", "size": [r(KNOB), r(KNOB)],
                     "color": SELECTED, "sortingOrder": 5}]}]},
        ],
    }


def word_label(name: str) -> dict:
    return {"name": name, "components": [
        {"type": "Text", "text": "", "font": "words", "fontSize": 76, "color": LABEL, "size": [380, 180]}]}


@scene("words")
def words() -> dict:
    left, right, labels = [], [], []
    for i in range(5):
        left.append(item(f"Left{i}", -COLUMN_X, {
            "type": "leftSide", "c": MATCH, "cc": MATCHED_CARD,
            "myText": f"/Canvas/Labels/LeftLabel{i}", "rightWala": f"/Right/Right{i}",
            "rightText": f"/Canvas/Labels/RightLabel{i}"}, CARD_W / 2))
        right.append(item(f"Right{i}", COLUMN_X, {
            "type": "rightSide", "c": MATCH, "cc": MATCHED_CARD, "leftWala": f"/Left/Left{i}"}, -CARD_W / 2))
    labels = [word_label(f"LeftLabel{i}") for i in range(5)] + [word_label(f"RightLabel{i}") for i in range(5)]
    return {
        "camera": {"projection": "orthographic", "size": CAMERA_SIZE, "position": [0, CAMERA_Y, -10],
                   "background": "#CFEFFF"},
        "objects": [
            {"name": "Background", "position": [0, CAMERA_Y, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "ui/background",
                 "size": [r(1080 / PX_PER_UNIT), r(1920 / PX_PER_UNIT)], "sortingOrder": -10}]},
            {"name": "Left", "components": [
                {"type": "words", "g": "/Right"},
                {"type": "AudioSource", "clip": "sounds/failure"}], "children": left},
            {"name": "Right", "components": [
                {"type": "AudioSource", "clip": "sounds/success"}], "children": right},
            {"name": "Rules", "components": [{"type": "isWin", "winPanl": "/Canvas/WinPanel"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Labels", "children": labels},
                {"name": "Title", "position": [540, 1752, 0], "components": [
                    {"type": "Text", "text": "Join the pairs", "font": "title", "fontSize": 84, "size": [640, 120]}]},
                {"name": "Hint", "position": [540, 1636, 0], "components": [
                    {"type": "Text", "text": "Drag a line from a word to its partner", "font": "title",
                     "fontSize": 44, "size": [1000, 70]}]},
                home(),
                win_panel(title="All matched!", hidden=("Next", "Levels"), labels={"Reload": "New round"}),
                # The back key opens the quit dialog, as in every level; last, so it draws on top.
                {"name": "QuitDialog", "prefab": "quit_dialog", "overrides": {
                    "Dialog/Card/Note": {"Text": {"text": "This round will start over."}}}},
            ]},
        ],
    }


# --------------------------------------------------------------- pictures --
# Five pictures on white cards in the left column, five word cards in the right one,
# the words' labels on the canvas, the objects "right" and "wrong" that play the two
# sounds, the win panel with the turning star, and a title. The pictures and the word
# items are named and shuffled by the game when the scene loads; a press on any of them
# speaks its name.

PICTURE_CARD = 264 / PX_PER_UNIT  # square card behind a picture
PICTURE = 216 / PX_PER_UNIT       # the picture itself
PICTURE_HALO = 296 / PX_PER_UNIT
WORD_W, WORD_H = 424 / PX_PER_UNIT, 200 / PX_PER_UNIT  # the word card (matching/card, widened)
WORD_HALO_W, WORD_HALO_H = 456 / PX_PER_UNIT, 232 / PX_PER_UNIT
KNOB = 56 / PX_PER_UNIT
PICTURE_X = -3.6
WORD_X = 3.75


def marks(halo: str, halo_size, inner: float) -> list:
    return [
        {"name": "Selected", "active": False, "components": [
            {"type": "SpriteRenderer", "sprite": halo, "size": [r(halo_size[0]), r(halo_size[1])],
             "color": SELECTED, "sortingOrder": 1}]},
        {"name": "Matched", "active": False, "position": [r(inner), 0, 0], "children": [
            {"name": "Knob", "components": [
                {"type": "SpriteRenderer", "sprite": "matching/knob", "size": [r(KNOB), r(KNOB)],
                 "color": SELECTED, "sortingOrder": 7}]}]},
    ]


def line() -> dict:
    return {"type": "LineRenderer", "points": [[0, 0, 0], [0, 0, 0]], "width": 0.2, "sortingOrder": 4,
            "enabled": False}


def picture(i: int) -> dict:
    # The scene's own sprite is replaced by the drawn one when the scene loads.
    return {
        "name": f"Picture{i}",
        "position": [PICTURE_X, 0, 0],
        "components": [
            {"type": "SpriteRenderer", "sprite": "zz/Owl", "size": [r(PICTURE), r(PICTURE)], "sortingOrder": 6},
            # Cut on the side that faces the words, so that straight lines work.
            collider(PICTURE_CARD, PICTURE_CARD, WORD_X - PICTURE_X, 1),
            line(),
            {"type": "picture"},
            {"type": "myNameIs"},
        ],
        "children": marks("matching/picture_halo", (PICTURE_HALO, PICTURE_HALO), PICTURE_CARD / 2) + [
            {"name": "Card", "components": [
                {"type": "SpriteRenderer", "sprite": "matching/picture_card",
                 "size": [r(PICTURE_CARD), r(PICTURE_CARD)], "sortingOrder": 5}]}],
    }


def word(i: int) -> dict:
    return {
        "name": f"Word{i}",
        "position": [WORD_X, 0, 0],
        "components": [
            {"type": "SpriteRenderer", "sprite": "matching/card", "size": [r(WORD_W), r(WORD_H)], "sortingOrder": 2},
            # Cut on the side that faces the pictures, so that straight lines work.
            collider(WORD_W, WORD_H, WORD_X - PICTURE_X, -1),
            line(),
            {"type": "myText", "T": f"/Canvas/Labels/Label{i}"},
            {"type": "myNameIs"},
        ],
        "children": marks("matching/halo", (WORD_HALO_W, WORD_HALO_H), -WORD_W / 2),
    }


def picture_label(i: int) -> dict:
    return {"name": f"Label{i}", "components": [
        {"type": "Text", "text": "", "font": "words", "fontSize": 60, "color": LABEL, "size": [424, 150]}]}


@scene("pictures")
def pictures() -> dict:
    return {
        "camera": {"projection": "orthographic", "size": CAMERA_SIZE, "position": [0, CAMERA_Y, -10],
                   "background": "#CFEFFF", "components": [{"type": "AudioSource"}]},
        "objects": [
            {"name": "Background", "position": [0, CAMERA_Y, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "ui/background",
                 "size": [r(1080 / PX_PER_UNIT), r(1920 / PX_PER_UNIT)], "sortingOrder": -10}]},
            {"name": "Pictures", "components": [
                {"type": "myChildrenName1", "g": "/Words"},
                {"type": "AudioSource", "clip": "sounds/failure"}], "children": [picture(i) for i in range(5)]},
            {"name": "Words", "components": [
                {"type": "AudioSource", "clip": "sounds/success"}], "children": [word(i) for i in range(5)]},
            {"name": "right", "components": [{"type": "AudioSource", "clip": "sounds/success"}]},
            {"name": "wrong", "components": [{"type": "AudioSource", "clip": "sounds/failure"}]},
            {"name": "Rules", "components": [{"type": "isWin", "winPanl": "/Canvas/WinPanel"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Labels", "children": [picture_label(i) for i in range(5)]},
                {"name": "Title", "position": [540, 1752, 0], "components": [
                    {"type": "Text", "text": "What is it?", "font": "title", "fontSize": 84,
                     "size": [700, 120]}]},
                {"name": "Hint", "position": [540, 1636, 0], "components": [
                    {"type": "Text", "text": "Tap to hear a name, drag a line to its word", "font": "title",
                     "fontSize": 42, "size": [1000, 70]}]},
                home(),
                # The picture of the rescued animal stands in for the star.
                win_panel(title="All named!", hidden=("Star", "Next", "Levels"), labels={"Reload": "New round"},
                          children=[{"name": "Rescue", "position": [0, 310, 0], "components": [
                              {"type": "Image", "sprite": "re/1", "size": [300, 300], "raycastTarget": False},
                              {"type": "rescue"}]}]),
                # The back key opens the quit dialog, as in every level; last, so it draws on top.
                {"name": "QuitDialog", "prefab": "quit_dialog", "overrides": {
                    "Dialog/Card/Note": {"Text": {"text": "This round will start over."}}}},
            ]},
        ],
    }


