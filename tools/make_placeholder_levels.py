#!/usr/bin/env python3
"""Writes a placeholder scene for every level 1..42 that has no real scene yet.

A placeholder is recognised by its root object named "Placeholder"; real level scenes
are never touched. Run from anywhere: python3 tools/make_placeholder_levels.py
"""
import json
import pathlib

LEVELS = pathlib.Path(__file__).resolve().parent.parent / "levels"


def placeholder(n: int) -> dict:
    return {
        "objects": [
            {"name": "Placeholder"},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Background", "position": [540, 960, 0], "components": [
                    {"type": "Image", "sprite": "ui/background", "size": [1080, 1920], "raycastTarget": False}]},
                {"name": "Title", "position": [540, 1700, 0], "components": [
                    {"type": "Text", "text": f"Level {n}", "font": "title", "fontSize": 110, "size": [1000, 160]}]},
                {"name": "Soon", "position": [540, 1500, 0], "components": [
                    {"type": "Text", "text": "This puzzle is still being built", "font": "title",
                     "fontSize": 52, "size": [1000, 100]}]},
                {"name": "WinPanel", "prefab": "win_panel"},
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
