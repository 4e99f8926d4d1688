#!/usr/bin/env python3
"""Writes a placeholder scene for every level 1..42 that has no real scene yet.

A placeholder is recognised by its root object named "Placeholder"; real level scenes
are never touched. Run from anywhere: python3 tools/make_placeholder_levels.py
"""
import json
import pathlib

LEVELS = pathlib.Path(__file__).resolve().parent.parent / "levels"


def placeholder(n: int) -> dict:
    """A title, a "Skip" button that reveals the win panel, the win panel itself with
    `next`, `reload`, `menu` and (added here) `reloadThis` buttons, the home button and
    the quit dialog. A level built from it keeps the last three."""
    return {
        "objects": [
            {"name": "Placeholder"},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Background", "position": [540, 960, 0], "components": [
                    {"type": "Image", "sprite": "ui/background", "size": [1080, 1920], "raycastTarget": False}]},
                {"name": "Title", "position": [540, 1740, 0], "components": [
                    {"type": "Text", "text": f"Level {n}", "font": "title", "fontSize": 110,
                     "color": "#243447", "size": [1000, 160]}]},
                {"name": "Soon", "position": [540, 1610, 0], "components": [
                    {"type": "Text", "text": "This puzzle is still being built", "font": "title",
                     "fontSize": 52, "color": "#243447", "size": [1000, 90]}]},
                {"name": "Picture", "position": [540, 1080, 0], "components": [
                    {"type": "Image", "sprite": "art/box", "size": [300, 300], "raycastTarget": False}]},
                {"name": "Skip", "prefab": "button", "position": [540, 300, 0],
                 "components": [{"type": "hint", "showHint": True, "Obj": "/Canvas/WinPanel"}],
                 "overrides": {".": {"Image": {"sprite": "ui/button_secondary"},
                                     "Button": {"pressedSprite": "ui/button_secondary_pressed"}},
                               "Label": {"Text": {"text": "Skip"}}}},
                {"name": "Home", "prefab": "home_button"},
                {"name": "WinPanel", "prefab": "win_panel", "position": [540, 980, 0],
                 # The backdrop covers the screen: 960 - 980 below the panel's centre.
                 "overrides": {"Backdrop": {"position": [0, -20, 0]},
                               "Next": {"position": [0, -60, 0]},
                               "Reload": {"position": [-205, -250, 0]},
                               "Menu": {"position": [205, -250, 0]}},
                 "children": [
                     {"name": "Levels", "prefab": "button", "position": [0, -420, 0], "scale": [0.9, 0.9, 1],
                      "components": [{"type": "reloadThis"}],
                      "overrides": {".": {"Image": {"sprite": "ui/button_secondary"},
                                          "Button": {"pressedSprite": "ui/button_secondary_pressed"}},
                                    "Label": {"Text": {"text": "Levels"}}}}]},
                # A way out of every level: the home button, and the quit dialog on the
                # back key (the last child, over everything).
                {"name": "QuitDialog", "prefab": "quit_dialog"},
            ]},
        ]
    }


def main() -> None:
    scenes = LEVELS / "scenes"
    for n in range(1, 43):
        path = scenes / f"{n}.json"
        if path.exists():
            doc = json.loads(path.read_text())
            if not any(o.get("name") == "Placeholder" for o in doc.get("objects", [])):
                continue
        path.write_text(json.dumps(placeholder(n), indent=1) + "\n")


if __name__ == "__main__":
    main()
