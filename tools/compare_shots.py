#!/usr/bin/env python3
"""Shoot every scene of the build list with two builds of the game and compare the
pictures pixel for pixel: a change to the painter must not change what is drawn.

    tools/compare_shots.py --before OLD/quirk --after build/quirk [--tolerance 0]
                           [--frames 30] [--bands 8] [--scenes 1,2,menu]

Each scene is shot after its opening frames and, where it has one, after its recorded
solution (tests/data/solutions/NAME.txt) has played and the win panel has shown. A pixel
differs when one of its channels differs by more than the tolerance (0: exactly equal).
Prints one line per shot and exits 1 when any shot differs. Needs Pillow (python3-pil,
installed by tools/setup.sh --test).
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

try:
    from PIL import Image, ImageChops
except ImportError:
    sys.exit("compare_shots: needs Pillow (apt-get install python3-pil, or tools/setup.sh --test)")

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, os.pardir))
AFTER_SOLUTION = 100  # frames after a solution's last step: the win panel has popped up


def last_frame(script):
    last = 0
    with open(script, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                last = max(last, int(line.split()[0]))
    return last


def shoot(quirk, levels, scene, frames, png, bands, script=None):
    args = [quirk, "shot", "--levels", levels, "--scene", scene, "--frames", str(frames), "--out", png]
    if script:
        args += ["--input", script]
    env = dict(os.environ, QUIRK_RENDER_BANDS=str(bands))
    res = subprocess.run(args, capture_output=True, text=True, env=env)
    if res.returncode != 0:
        return None, res.stderr.strip()
    return Image.open(png).convert("RGBA"), ""


def differing(a, b, tolerance):
    """Pixels of which some channel differs by more than the tolerance, and the largest
    difference of any channel."""
    diff = ImageChops.difference(a, b)
    worst = max(hi for _, hi in diff.getextrema())
    if worst <= tolerance:
        return 0, worst
    mask = None
    for band in diff.split():
        over = band.point(lambda v: 255 if v > tolerance else 0)
        mask = over if mask is None else ImageChops.lighter(mask, over)
    return sum(1 for v in mask.getdata() if v), worst


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--before", required=True, help="the game built before the change")
    ap.add_argument("--after", required=True, help="the game built with it")
    ap.add_argument("--levels", default=os.path.join(ROOT, "levels"))
    ap.add_argument("--tolerance", type=int, default=0, help="largest channel difference allowed (0-255)")
    ap.add_argument("--frames", type=int, default=30, help="opening frames before the first shot")
    ap.add_argument("--bands", type=int, default=8, help="drawing bands (QUIRK_RENDER_BANDS)")
    ap.add_argument("--scenes", default="", help="comma-separated scene names (default: the build list)")
    args = ap.parse_args()

    if args.scenes:
        scenes = args.scenes.split(",")
    else:
        with open(os.path.join(args.levels, "build.json"), encoding="utf-8") as f:
            scenes = json.load(f)["scenes"]
    bad = 0
    with tempfile.TemporaryDirectory(prefix="quirk-shots-") as tmp:
        for scene in scenes:
            shots = [("opening", args.frames, None)]
            script = os.path.join(ROOT, "tests", "data", "solutions", scene + ".txt")
            if os.path.exists(script):
                shots.append(("solved", last_frame(script) + AFTER_SOLUTION, script))
            for what, frames, input_file in shots:
                pictures = []
                for name, quirk in (("before", args.before), ("after", args.after)):
                    png = os.path.join(tmp, "%s-%s-%s.png" % (scene, what, name))
                    pictures.append(shoot(quirk, args.levels, scene, frames, png, args.bands, input_file))
                (a, why_a), (b, why_b) = pictures
                if a is None or b is None:
                    print("%-10s %-8s cannot be shot: %s" % (scene, what, why_a or why_b))
                    bad += 1
                    continue
                if a.size != b.size:
                    print("%-10s %-8s sizes differ: %s against %s" % (scene, what, a.size, b.size))
                    bad += 1
                    continue
                n, worst = differing(a, b, args.tolerance)
                print("%-10s %-8s %s (largest channel difference %d)" %
                      (scene, what, "same" if n == 0 else "%d pixels differ" % n, worst))
                bad += n > 0
    print("%d of the shots differ beyond a tolerance of %d" % (bad, args.tolerance))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
