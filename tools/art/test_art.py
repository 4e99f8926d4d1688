"""The art kit's checks: python3 -m unittest tools.art.test_art

Every generated sprite the game ships is what the kit draws, byte for byte; and the
shapes' rules that the drawings rely on."""

import os
import subprocess
import sys
import tempfile
import unittest

from . import registry
from .svg import attrs, circle, group, n, rect

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir))
RESOURCES = os.path.join(ROOT, "levels", "resources")
# Folders whose every SVG comes from the kit (zz/ also holds exported icons, matching/
# hand-drawn cards).
KIT_FOLDERS = ("ui", "art", "levels")


class ShippedSprites(unittest.TestCase):
    def test_every_generated_sprite_is_what_the_kit_draws(self):
        with tempfile.TemporaryDirectory() as out:
            written = registry.build([], out)
            for path in written:
                rel = os.path.relpath(path, out)
                with self.subTest(sprite=rel):
                    shipped = os.path.join(RESOURCES, rel)
                    self.assertTrue(os.path.exists(shipped), "%s is not shipped" % rel)
                    with open(path, "rb") as a, open(shipped, "rb") as b:
                        self.assertEqual(a.read(), b.read(), "%s differs from what the kit draws" % rel)

    def test_every_sprite_of_the_kit_folders_has_a_drawing(self):
        registry.load_families()
        for folder in KIT_FOLDERS:
            for name in sorted(os.listdir(os.path.join(RESOURCES, folder))):
                if name.endswith(".svg"):
                    with self.subTest(sprite=folder + "/" + name):
                        self.assertIn(folder + "/" + name[:-4], registry.SPRITES)


class Shapes(unittest.TestCase):
    def test_numbers_are_written_short(self):
        cases = [(3, "3"), (3.0, "3"), (2.9999999, "3"), (0.5, "0.5"), (1.25, "1.25"), (1.255, "1.25"),
                 (-4.10, "-4.1")]
        for value, want in cases:
            with self.subTest(value=value):
                self.assertEqual(n(value), want)

    def test_a_shape_without_a_fill_takes_its_groups(self):
        # The clouds and feet of several drawings rely on this: no fill attribute at all.
        shape = rect(0, 0, 10, 10, None, 2)
        self.assertNotIn("fill", shape)
        self.assertIn('fill="#FFFFFF"', group([shape, circle(1, 1, 1, None)], fill="#FFFFFF"))

    def test_attribute_names_follow_svg(self):
        self.assertEqual(attrs(stroke_width=4, fill_opacity=0.5, class_="x", opacity=None),
                         'stroke-width="4" fill-opacity="0.5" class="x"')


class Command(unittest.TestCase):
    def run_kit(self, *args):
        return subprocess.run([sys.executable, "-m", "tools.art"] + list(args), cwd=ROOT,
                              capture_output=True, text=True)

    def test_an_unknown_name_writes_nothing_and_fails(self):
        with tempfile.TemporaryDirectory() as out:
            r = self.run_kit("--out", out, "art/box", "art/no-such-sprite")
            self.assertEqual(r.returncode, 2)
            self.assertIn("no-such-sprite", r.stderr)
            self.assertFalse(os.path.exists(os.path.join(out, "art", "box.svg")))

    def test_a_second_drawing_of_the_same_name_is_refused(self):
        registry.load_families()
        with self.assertRaises(ValueError):
            registry.sprite("art", "box")(lambda: "")


if __name__ == "__main__":
    unittest.main()
