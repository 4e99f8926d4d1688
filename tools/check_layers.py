#!/usr/bin/env python3
"""Checks that the includes between the game's files follow the floors of
docs/architecture.md: a file includes files of its own floor or of floors below it,
never above; nothing outside app/, tests/, bench/ and fuzz/ includes app/ Prints each
include that breaks a rule and exits 1 when there is one."""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Floors of the runtime, lowest first. A runtime file not named here is an error, so
# that a new file gets its floor on purpose.
FLOORS = [
    ("base", ["assert", "component_pool", "limits", "math", "input", "random", "trace", "resources", "prefs", "text",
              "web_address"]),
    ("scene", ["scene", "scene_tree"]),
    ("types", ["type_registry"]),
    ("lifecycle", ["routine", "behaviour", "lifecycle", "types"]),
    ("files", ["scene_file"]),
    ("game", ["system", "game"]),
    ("components", ["components", "pop", "ads", "physics_part", "physics_events", "physics2d",
                    "physics3d", "ui_pointer", "event_receiver", "download", "download_curl", "mpeg", "speech",
                    "speech_server", "speech_start", "speech_voice"]),
    ("runs", ["session", "level_check", "level_watch", "platform_desktop", "window/", "web/"]),
]
# The game's folders of behaviours stand on the runtime; the app, the tests and the
# benchmarks assemble everything.
MODULES = ["answers", "effects", "matching", "motion", "outcome", "physics", "shell"]
TOP = {"modules": len(FLOORS), "app": len(FLOORS) + 1}


def floor_of(path):
    """The floor number of a tracked file, or None for files outside the rules."""
    parts = path.split("/")
    if parts[0] == "runtime":
        rest = "/".join(parts[1:])
        stem = rest.rsplit(".", 1)[0]
        for i, (_, names) in enumerate(FLOORS):
            for n in names:
                if (n.endswith("/") and rest.startswith(n)) or stem == n:
                    return i
        return -1
    if parts[0] in MODULES:
        return TOP["modules"]
    if parts[0] == "app":
        return TOP["app"]
    return None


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
            there = floor_of(target)
            if there is None or there == -1:
                continue
            if there > here:
                problems.append(f"{f}: includes {target}, a floor above its own")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
