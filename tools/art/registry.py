"""Sprites by folder and name, and how they are written out."""

import importlib
import os

SPRITES = {}  # "folder/name" -> a function returning the SVG text

# The families, each registering its drawings as it is imported.
FAMILIES = ("ui", "props", "vehicles", "peekers", "jumpers", "tricks", "turners", "fresh", "levels", "vocabulary", "matching")


def sprite(folder, name):
    """Registers a function as the source of levels/resources/FOLDER/NAME.svg."""
    key = folder + "/" + name

    def wrap(fn):
        if key in SPRITES:
            raise ValueError("two sprites named %r" % key)
        SPRITES[key] = fn
        return fn
    return wrap


def load_families():
    for family in FAMILIES:
        importlib.import_module(__package__ + "." + family)


def build(names, root):
    """Writes the named sprites ("folder/name"; every one when `names` is empty) under
    root; returns the paths written. Every name is checked before anything is written."""
    load_families()
    wanted = list(names) or list(SPRITES)
    unknown = [n for n in wanted if n not in SPRITES]
    if unknown:
        raise KeyError("no sprite named %r (python3 -m tools.art --list)" % unknown[0])
    written = []
    for key in wanted:
        path = os.path.join(root, key + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(SPRITES[key]())
        written.append(path)
    return written
