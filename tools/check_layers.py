#!/usr/bin/env python3
"""Checks that the includes between the game's files follow the floors of
docs/architecture.md: a file includes files of floors below it, or of its own floor
listed before it (a few pairs that know each other both ways excepted), never above;
nothing outside app/, tests/, bench/ and fuzz/ includes app/. Prints each include that
breaks a rule and exits 1 when there is one."""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Floors of the runtime, lowest first, each with its files lowest first. A runtime file not
# named here is an error, so that a new file gets its floor on purpose.
FLOORS = [
    ("base", ["assert", "component_pool", "limits", "text", "math", "input", "random", "trace", "resources", "prefs",
              "web_address"]),
    ("scene", ["scene", "scene_tree"]),
    ("types", ["type_registry"]),
    ("lifecycle", ["routine", "behaviour", "lifecycle", "types"]),
    ("files", ["scene_file"]),
    ("game", ["system", "game"]),
    ("components", ["components", "pop"]),
    ("physics", ["physics_part", "physics_events", "physics2d", "physics3d"]),
    ("ui", ["event_receiver", "ui_pointer"]),
    ("services", ["ads", "wav", "mpeg", "download", "download_curl", "speech_host", "speech_voice", "speech_server", "speech"]),
    ("runtime types", ["runtime_types"]),
    ("runs", ["session", "level_check", "level_watch", "platform_desktop", "window/", "web/"]),
]
# Inside a floor, a file includes the files listed before it. These pairs are the only
# ones that know each other both ways: an object and the tree that holds it, a behaviour
# or a routine and the scheduler that runs it.
BACK_UP = {("scene", "scene_tree"), ("routine", "lifecycle"), ("behaviour", "lifecycle")}
# The game's folders of behaviours stand on the runtime; the app, the tests and the
# benchmarks assemble everything.
MODULES = ["answers", "effects", "matching", "motion", "outcome", "physics", "shell"]
TOP = {"modules": len(FLOORS), "app": len(FLOORS) + 1}


def place_of(path):
    """(floor, position in the floor, name) of a tracked file; None for files outside the
    rules; (-1, 0, None) for a runtime file no floor names."""
    parts = path.split("/")
    if parts[0] == "runtime":
        rest = "/".join(parts[1:])
        stem = rest.rsplit(".", 1)[0]
        for i, (_, names) in enumerate(FLOORS):
            for j, n in enumerate(names):
                if (n.endswith("/") and rest.startswith(n)) or stem == n:
                    return i, j, n
        return -1, 0, None
    if parts[0] in MODULES:
        return TOP["modules"], 0, parts[0]
    if parts[0] == "app":
        return TOP["app"], 0, "app"
    return None


def floor_of(path):
    """The floor number of a tracked file, or None for files outside the rules."""
    place = place_of(path)
    return None if place is None else place[0]


def main():
    files = subprocess.run(["git", "ls-files", "*.h", "*.cpp"], cwd=ROOT, capture_output=True, text=True,
                           check=True).stdout.split()
    problems = []
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    for f in files:
        here = floor_of(f)
        if here == -1:
            problems.append(f"{f}: no floor is given to this runtime file in tools/check_layers.py")
            continue
        text = (ROOT / f).read_text(encoding="utf-8", errors="replace")
        for target in include.findall(text):
            if target.startswith("app/") and f.split("/")[0] not in ("app", "tests", "bench", "fuzz"):
                problems.append(f"{f}: includes {target}: only the app, the tests, the benchmarks and the fuzz targets include app/")
                continue
            if here is None:
                continue
            there = place_of(target)
            if there is None or there[0] == -1:
                continue
            if there[0] > here:
                problems.append(f"{f}: includes {target}, a floor above its own")
            elif there[0] == here and here < len(FLOORS):
                _, mine, name = place_of(f)
                if there[1] > mine and (name, there[2]) not in BACK_UP:
                    problems.append(f"{f}: includes {target}, listed after it on the {FLOORS[here][0]} floor")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
