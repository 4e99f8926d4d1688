#!/usr/bin/env python3
"""Writes levels/scenes/pictures.json, the word-to-picture matching scene, and its two
card sprites (levels/resources/matching/picture_card.svg and picture_halo.svg).

Five pictures on white cards in the left column, five word cards in the right one (the
rows' heights are fixed by the game: y = 9, 5.25, 1.5, -2.25, -6), the words' labels on
the canvas, the objects "right" and "wrong" that play the two sounds, the win panel with
the turning star, and a title. The pictures and the word items are named and shuffled by
the game when the scene loads; a press on any of them speaks its name.
Run from anywhere: python3 tools/make_pictures_scene.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from matching_layout import collider  # noqa: E402

LEVELS = pathlib.Path(__file__).resolve().parent.parent / "levels"

# The same camera as the words scene: 25 world units of height, 76.8 px per unit.
CAMERA_SIZE = 12.5
CAMERA_Y = 2.6
PX_PER_UNIT = 1920 / (2 * CAMERA_SIZE)

PICTURE_CARD = 264 / PX_PER_UNIT  # square card behind a picture
PICTURE = 216 / PX_PER_UNIT       # the picture itself
PICTURE_HALO = 296 / PX_PER_UNIT
WORD_W, WORD_H = 424 / PX_PER_UNIT, 200 / PX_PER_UNIT  # the word card (matching/card, widened)
WORD_HALO_W, WORD_HALO_H = 456 / PX_PER_UNIT, 232 / PX_PER_UNIT
KNOB = 56 / PX_PER_UNIT
PICTURE_X = -3.6
WORD_X = 3.75

SELECTED = "#FFC83D"  # the marks before the game colours them
LABEL = "#243447"


def r(x: float) -> float:
    return round(x, 4)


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


def label(i: int) -> dict:
    return {"name": f"Label{i}", "components": [
        {"type": "Text", "text": "", "font": "words", "fontSize": 60, "color": LABEL, "size": [424, 150]}]}


def scene() -> dict:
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
                {"name": "Labels", "children": [label(i) for i in range(5)]},
                {"name": "Title", "position": [540, 1752, 0], "components": [
                    {"type": "Text", "text": "What is it?", "font": "title", "fontSize": 84,
                     "size": [700, 120]}]},
                {"name": "Hint", "position": [540, 1636, 0], "components": [
                    {"type": "Text", "text": "Tap to hear a name, drag a line to its word", "font": "title",
                     "fontSize": 42, "size": [1000, 70]}]},
                {"name": "Back", "position": [124, 1752, 0], "components": [
                    {"type": "Image", "sprite": "ui/round_button", "size": [140, 140]},
                    {"type": "Button", "clickSound": "sounds/tap"},
                    {"type": "menu"}], "children": [
                    {"name": "Icon", "position": [0, 4, 0], "components": [
                        {"type": "Image", "sprite": "ui/icon_back", "size": [84, 84], "raycastTarget": False}]}]},
                {"name": "WinPanel", "prefab": "win_panel", "overrides": {
                    "Star": {"active": False},
                    "Title": {"Text": {"text": "All named!"}},
                    "Next": {"active": False},
                    "Reload": {"position": [0, -110, 0], "scale": [1, 1, 1],
                               "Image": {"sprite": "ui/button_primary"},
                               "Button": {"pressedSprite": "ui/button_primary_pressed"}},
                    "Reload/Label": {"Text": {"text": "New round"}},
                    "Menu": {"position": [0, -330, 0]}},
                 "children": [
                    {"name": "Rescue", "position": [0, 310, 0], "components": [
                        {"type": "Image", "sprite": "re/1", "size": [300, 300], "raycastTarget": False},
                        {"type": "rescue"}]}]},
                # The back key opens the quit dialog, as in every level; last, so it draws on top.
                {"name": "QuitDialog", "prefab": "quit_dialog", "overrides": {
                    "Dialog/Card/Note": {"Text": {"text": "This round will start over."}}}},
            ]},
        ],
    }


PICTURE_CARD_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="264" height="264" viewBox="0 0 264 264">
  <rect x="0" y="10" width="264" height="254" rx="48" ry="48" fill="#C5D5E4"/>
  <rect x="0" y="0" width="264" height="252" rx="48" ry="48" fill="#FFFFFF"/>
</svg>
"""

PICTURE_HALO_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="296" height="296" viewBox="0 0 296 296">
  <rect x="0" y="0" width="296" height="296" rx="62" ry="62" fill="#FFFFFF"/>
</svg>
"""


def main() -> None:
    (LEVELS / "scenes" / "pictures.json").write_text(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n")
    (LEVELS / "resources" / "matching" / "picture_card.svg").write_text(PICTURE_CARD_SVG)
    (LEVELS / "resources" / "matching" / "picture_halo.svg").write_text(PICTURE_HALO_SVG)


if __name__ == "__main__":
    main()
