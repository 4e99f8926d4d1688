"""Scenes and prefabs by name, and how they are written out."""

import json
import os

SCENES = {}
PREFABS = {}

# The families, imported in this order so that the registry lists the run's scenes
# first; each module registers its own scenes as it is imported.
FAMILIES = ("tricks", "jumpers", "tap_drag", "machines", "worlds3d", "fresh_turn", "fresh_interface", "fresh_heights", "fresh_steps", "shell", "matching")


def _register(table, name):
    def wrap(fn):
        if name in table:
            raise ValueError("two scenes named %r" % name)
        table[name] = fn
        return fn
    return wrap


def scene(name):
    """Registers a function as the source of levels/scenes/NAME.json."""
    return _register(SCENES, str(name))


def prefab(name):
    """Registers a function as the source of levels/prefabs/NAME.json."""
    return _register(PREFABS, str(name))


def load_families():
    import importlib
    for family in FAMILIES:
        importlib.import_module(__package__ + "." + family)


def dumps(doc):
    """A scene file's text: one space an indent, a newline at the end."""
    return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


def build(names, root):
    """Writes the named scenes and prefabs (every one when `names` is empty) under
    root/scenes and root/prefabs; returns the paths written."""
    load_families()
    wanted = list(names) or list(SCENES) + ["prefabs/" + n for n in PREFABS]
    jobs = []
    for name in wanted:  # every name is checked before anything is written
        if name.startswith("prefabs/"):
            table, folder, key = PREFABS, "prefabs", name[len("prefabs/"):]
        else:
            table, folder, key = SCENES, "scenes", name
        if key not in table:
            raise KeyError("no scene or prefab named %r (python3 -m tools.scenes --list)" % name)
        jobs.append((os.path.join(root, folder, key + ".json"), table[key]))
    for path, make in jobs:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(dumps(make()))
    return [path for path, _ in jobs]
