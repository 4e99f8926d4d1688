"""The scene kit's own checks: python3 -m unittest tools.scenes.test_kit

The shipped scenes are compared byte for byte by LevelRun.EveryShippedSceneComesFromTheKit;
these are the kit's rules that a scene relies on without showing them."""

import io
import json
import os
import subprocess
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

from . import registry
from .kit import obj, pill, text

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir))


def keys(o):
    return list(o)


class ObjectKeys(unittest.TestCase):
    def test_keys_come_out_in_the_order_written(self):
        cases = [
            # (object, its keys in the file)
            (obj("A", (1, 2), [{"type": "T"}], [obj("B")], tag="P"),
             ["name", "position", "tag", "components", "children"]),
            (obj("A", tag="P", position=(1, 2), components=[{"type": "T"}]),
             ["name", "tag", "position", "components"]),
            (obj("A", position=(1, 2), components=[{"type": "T"}], active=False),
             ["name", "position", "components", "active"]),
            (obj("A", None, None, [obj("B")]), ["name", "children"]),
            (obj("A", children=[obj("B")]), ["name", "children"]),
        ]
        for o, want in cases:
            with self.subTest(o=o):
                self.assertEqual(keys(o), want)

    def test_positions_and_scales_are_three_numbers_however_given(self):
        cases = [((1, 2), [1, 2, 0]), ((1, 2, 3), [1, 2, 3]), ([0.5, -1.0], [0.5, -1.0, 0])]
        for given, want in cases:
            with self.subTest(given=given):
                self.assertEqual(obj("A", given)["position"], want)
                self.assertEqual(obj("A", position=given)["position"], want)
                self.assertEqual(obj("A", scale=given)["scale"], want)
        # The third number stays the integer 0 the files have always written, not 0.0.
        self.assertEqual(json.dumps(obj("A", (1.5, 2))["position"]), "[1.5, 2, 0]")

    def test_empty_components_and_children_are_left_out(self):
        self.assertEqual(keys(obj("A", (0, 0), [], [])), ["name", "position"])

    def test_text_without_colour_keeps_the_text_components_own(self):
        self.assertNotIn("color", text("T", (0, 0), "hi", (10, 10), 20, color=None)["components"][0])
        self.assertEqual(text("T", (0, 0), "hi", (10, 10), 20)["components"][0]["color"], "#243447")

    def test_pill_pieces_are_not_shared_between_buttons(self):
        # A level that edits one button's overrides must not change another's.
        a, b = pill("A", (0, 0), "A", secondary=True), pill("B", (0, 0), "B", secondary=True)
        a["overrides"]["."]["Image"]["sprite"] = "changed"
        self.assertEqual(b["overrides"]["."]["Image"]["sprite"], "ui/button_secondary")


class Registry(unittest.TestCase):
    def test_a_second_scene_of_the_same_name_is_refused(self):
        registry.load_families()
        name = next(iter(registry.SCENES))
        with self.assertRaises(ValueError):
            registry.scene(name)(lambda: {})

    def test_every_scene_of_the_build_list_is_registered(self):
        registry.load_families()
        with open(os.path.join(ROOT, "levels", "build.json"), encoding="utf-8") as f:
            listed = json.load(f)["scenes"]
        self.assertEqual(sorted(set(listed) - set(registry.SCENES)), [])

    def test_every_scene_is_a_fresh_document_each_call(self):
        # Levels edit what the frame helpers return; a second build must not see the edits.
        registry.load_families()
        for name, make in registry.SCENES.items():
            with self.subTest(scene=name):
                first = registry.dumps(make())
                self.assertEqual(registry.dumps(make()), first)

    def test_build_writes_only_the_named_files(self):
        with tempfile.TemporaryDirectory() as out:
            written = registry.build(["4", "prefabs/level_tile"], out)
            self.assertEqual(sorted(os.path.relpath(p, out) for p in written),
                             [os.path.join("prefabs", "level_tile.json"), os.path.join("scenes", "4.json")])


def every_object(objects):
    for o in objects:
        yield o
        yield from every_object(o.get("children", []))


class TheFrame(unittest.TestCase):
    """The frame of every screen comes from its prefabs."""

    def scenes(self):
        registry.load_families()
        return {name: make() for name, make in registry.SCENES.items()}

    def test_no_scene_moves_a_prefabs_children(self):
        for name, doc in self.scenes().items():
            for o in every_object(doc["objects"]):
                for path, patch in o.get("overrides", {}).items():
                    if path in (".", ""):
                        continue
                    with self.subTest(scene=name, instance=o["name"], path=path):
                        self.assertEqual(sorted({"position", "rotation", "scale"} & set(patch)), [])

    def test_a_levels_title_is_the_title_prefab_in_a_named_style(self):
        from .frame import TITLE_STYLES
        places = {tuple(pos) for pos, _, _ in TITLE_STYLES.values()}
        for name, doc in self.scenes().items():
            if not (name.isdigit() and 1 <= int(name) <= 42):
                continue
            canvas = next(o for o in doc["objects"] if o["name"] == "Canvas")
            for o in canvas["children"]:
                if o["name"] != "Title" or "children" in o:  # a title made of pieces is part of the puzzle
                    continue
                with self.subTest(level=name):
                    self.assertEqual(o.get("prefab"), "title")
                    self.assertIn(tuple(o.get("position", [540, 1600, 0])[:2]), places)

    def test_every_panel_is_the_prefab_in_its_own_place(self):
        for name, doc in self.scenes().items():
            for o in every_object(doc["objects"]):
                if o.get("name") in ("WinPanel", "LosePanel"):
                    with self.subTest(scene=name):
                        self.assertEqual(o.get("prefab"), {"WinPanel": "win_panel", "LosePanel": "lose_panel"}[o["name"]])
                        self.assertNotIn("position", o)

    def test_every_cross_is_heard(self):
        # A cross is an object with the cross behaviour or the cross picture, outside the
        # lose panel (whose own cross comes with the panel's sound).
        def shows_cross(o):
            return any(c.get("type") == "cross" or c.get("sprite") == "ui/cross" for c in o.get("components", []))

        found = 0
        for name, doc in self.scenes().items():
            if not (name.isdigit() and 1 <= int(name) <= 42):
                continue
            for o in every_object(doc["objects"]):
                if not shows_cross(o):
                    continue
                found += 1
                with self.subTest(scene=name, cross=o["name"]):
                    sounds = [c for c in o["components"] if c.get("type") == "AudioSource"]
                    self.assertEqual([(c.get("clip"), c.get("playOnAwake")) for c in sounds],
                                     [("sounds/failure", True)])
        self.assertGreater(found, 0, "no cross found: the check looks for the wrong thing")


class Command(unittest.TestCase):
    def run_kit(self, *args):
        return subprocess.run([sys.executable, "-m", "tools.scenes"] + list(args), cwd=ROOT,
                              capture_output=True, text=True)

    def test_an_unknown_name_writes_nothing_and_fails(self):
        with tempfile.TemporaryDirectory() as out:
            r = self.run_kit("--out", out, "4", "no-such-level")
            self.assertEqual(r.returncode, 2)
            self.assertIn("no-such-level", r.stderr)
            self.assertFalse(os.path.exists(os.path.join(out, "scenes", "4.json")))

    def test_out_without_a_folder_fails(self):
        r = self.run_kit("--out")
        self.assertEqual(r.returncode, 2)

    def test_list_names_every_scene_and_prefab(self):
        r = self.run_kit("--list")
        self.assertEqual(r.returncode, 0)
        names = r.stdout.split()
        self.assertIn("menu", names)
        self.assertIn("prefabs/level_tile", names)


if __name__ == "__main__":
    with redirect_stdout(io.StringIO()):
        unittest.main()
