#!/usr/bin/env python3
"""Shoot every level into one picture for review: each level after its opening and
after its winning replay (tests/data/solutions/N.txt), side by side, in build order.

    tools/contact_sheet.sh [--build DIR] [--out FILE.png] [--levels 1-42]

Needs a build with the window backend (`quirk shot`) and Pillow (Debian's
python3-pil, installed by tools/setup.sh --test). A level without a recorded
solution shows its opening twice, the second marked "no replay"; a replay that
does not reach the win panel is marked "not won".
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    sys.exit("contact_sheet: needs Pillow (apt-get install python3-pil, or tools/setup.sh --test)")

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, os.pardir))
THUMB = (216, 384)  # a fifth of the 1080 x 1920 screen
COLUMNS = 6
OPENING_FRAMES = 30
AFTER_WIN = 40      # frames after the win panel shows: it has popped up
SETTLE = 60 * 45    # the slowest level decides within this many frames of its last step


def last_frame(script):
    last = 0
    with open(script, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                last = max(last, int(line.split()[0]))
    return last


def win_frame(quirk, levels, level, script):
    """The frame in which the replay shows the win panel, or None."""
    frames = last_frame(script) + SETTLE
    out = subprocess.run([quirk, "run", "--levels", levels, "--scene", level, "--input", script,
                          "--frames", str(frames), "--trace", "-"], capture_output=True, text=True)
    for line in out.stdout.splitlines():
        e = json.loads(line)
        if e.get("event") == "active" and e.get("path") == "/Canvas/WinPanel" and e.get("value"):
            return e["frame"]
    return None


def shoot(quirk, levels, level, frames, png, script=None):
    args = [quirk, "shot", "--levels", levels, "--scene", level, "--frames", str(frames), "--out", png]
    if script:
        args += ["--input", script]
    res = subprocess.run(args, capture_output=True, text=True)
    if res.returncode != 0:
        sys.stderr.write("contact_sheet: level %s: %s" % (level, res.stderr))
        return None
    return Image.open(png).convert("RGB").resize(THUMB)


def level_range(text):
    a, _, b = text.partition("-")
    return [str(n) for n in range(int(a), int(b or a) + 1)]


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--build", default=os.path.join(ROOT, "build"))
    p.add_argument("--levels-dir", default=os.path.join(ROOT, "levels"))
    p.add_argument("--solutions", default=os.path.join(ROOT, "tests", "data", "solutions"))
    p.add_argument("--levels", default="1-42", help="a level or a range, e.g. 4 or 1-42")
    p.add_argument("--out", default=os.path.join(ROOT, "build", "contact_sheet.png"))
    a = p.parse_args()
    quirk = os.path.join(a.build, "quirk")
    if not os.access(quirk, os.X_OK):
        sys.exit("contact_sheet: no quirk command at %s (build first)" % quirk)

    names = level_range(a.levels)
    cell_w, cell_h = THUMB[0] * 2 + 24, THUMB[1] + 64
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * cell_w + 24, rows * cell_h + 24), (36, 52, 71))
    draw = ImageDraw.Draw(sheet)
    try:
        font = ImageFont.truetype("DejaVuSans-Bold.ttf", 26)
    except OSError:
        font = ImageFont.load_default()
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        for i, level in enumerate(names):
            x = 24 + (i % COLUMNS) * cell_w
            y = 24 + (i // COLUMNS) * cell_h
            opening = shoot(quirk, a.levels_dir, level, OPENING_FRAMES, os.path.join(tmp, "open.png"))
            script = os.path.join(a.solutions, level + ".txt")
            note = ""
            won = None
            if os.path.exists(script):
                at = win_frame(quirk, a.levels_dir, level, script)
                if at is None:
                    note = "not won"
                    at = last_frame(script) + 60
                won = shoot(quirk, a.levels_dir, level, at + AFTER_WIN, os.path.join(tmp, "won.png"), script)
            else:
                note = "no replay"
            if note:
                problems.append("level %s: %s" % (level, note))
            for j, im in enumerate((opening, won or opening)):
                if im is not None:
                    sheet.paste(im, (x + j * (THUMB[0] + 4), y + 44))
            draw.text((x, y + 6), "%s%s" % (level, "  (" + note + ")" if note else ""),
                      fill=(255, 210, 63) if note else (255, 255, 255), font=font)
            sys.stderr.write("contact_sheet: level %s%s\n" % (level, " " + note if note else ""))
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    sheet.save(a.out)
    print(a.out)
    for line in problems:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
