#!/usr/bin/env python3
"""Writes levels/scenes/words.json, the word-matching scene, from the layout below.

Two columns of five cards in the world (the rows' heights are fixed by the game:
y = 9, 5.25, 1.5, -2.25, -6), their labels on the canvas, the win panel and a title.
Run from anywhere: python3 tools/make_words_scene.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from matching_layout import collider  # noqa: E402

LEVELS = pathlib.Path(__file__).resolve().parent.parent / "levels"

# The camera shows 25 world units of height (76.8 px per unit on the 1920 px screen),
# raised so that the bottom row clears the 170 px banner and the title has room on top.
CAMERA_SIZE = 12.5
CAMERA_Y = 2.6
PX_PER_UNIT = 1920 / (2 * CAMERA_SIZE)

CARD_W, CARD_H = 392 / PX_PER_UNIT, 200 / PX_PER_UNIT  # the card sprite at its own size
HALO_W, HALO_H = 424 / PX_PER_UNIT, 232 / PX_PER_UNIT
KNOB = 56 / PX_PER_UNIT
COLUMN_X = 3.6  # card centres at -3.6 and 3.6: a 160 px lane between the columns

MATCH = "#37C871"        # the fixed line and the marks of a matched pair
MATCHED_CARD = "#1F7A45"  # tint of matched cards: white labels on it reach 5.3:1
SELECTED = "#FFC83D"      # the selection halo while dragging
LABEL = "#243447"


def r(x: float) -> float:
    return round(x, 4)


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


def label(name: str) -> dict:
    return {"name": name, "components": [
        {"type": "Text", "text": "", "font": "words", "fontSize": 76, "color": LABEL, "size": [380, 180]}]}


def scene() -> dict:
    left, right, labels = [], [], []
    for i in range(5):
        left.append(item(f"Left{i}", -COLUMN_X, {
            "type": "leftSide", "c": MATCH, "cc": MATCHED_CARD,
            "myText": f"/Canvas/Labels/LeftLabel{i}", "rightWala": f"/Right/Right{i}",
            "rightText": f"/Canvas/Labels/RightLabel{i}"}, CARD_W / 2))
        right.append(item(f"Right{i}", COLUMN_X, {
            "type": "rightSide", "c": MATCH, "cc": MATCHED_CARD, "leftWala": f"/Left/Left{i}"}, -CARD_W / 2))
    labels = [label(f"LeftLabel{i}") for i in range(5)] + [label(f"RightLabel{i}") for i in range(5)]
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
                {"name": "Back", "position": [124, 1752, 0], "components": [
                    {"type": "Image", "sprite": "ui/round_button", "size": [140, 140]},
                    {"type": "Button", "clickSound": "sounds/tap"},
                    {"type": "menu"}], "children": [
                    {"name": "Icon", "position": [0, 4, 0], "components": [
                        {"type": "Image", "sprite": "ui/icon_back", "size": [84, 84], "raycastTarget": False}]}]},
                {"name": "WinPanel", "prefab": "win_panel", "overrides": {
                    "Title": {"Text": {"text": "All matched!"}},
                    "Next": {"active": False},
                    "Reload": {"position": [0, -110, 0], "scale": [1, 1, 1],
                               "Image": {"sprite": "ui/button_primary"},
                               "Button": {"pressedSprite": "ui/button_primary_pressed"}},
                    "Reload/Label": {"Text": {"text": "New round"}},
                    "Menu": {"position": [0, -330, 0]}}},
                # The back key opens the quit dialog, as in every level; last, so it draws on top.
                {"name": "QuitDialog", "prefab": "quit_dialog", "overrides": {
                    "Dialog/Card/Note": {"Text": {"text": "This round will start over."}}}},
            ]},
        ],
    }


def main() -> None:
    path = LEVELS / "scenes" / "words.json"
    path.write_text(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
