#!/usr/bin/env python3
"""Draw the 33 frames of the win panel's animation: levels/resources/re/1.svg to 33.svg.

A smiling golden star turns and bobs inside a ring of turning rays while four sparkles
twinkle. Frame 33 leads back into frame 1 without a jump: the star turns by one point
(72 degrees) and the rays by one ray over the loop.

Standard library only. Usage:

    python3 tools/make_win_animation.py [resources_dir]
"""

import math
import os
import sys

FRAMES = 33
SIZE = 320


def n(v):
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def star(cx, cy, outer, inner, rot):
    pts = []
    for i in range(10):
        a = math.radians(rot - 90 + i * 36)
        rad = outer if i % 2 == 0 else inner
        pts.append(f"{n(cx + rad * math.cos(a))},{n(cy + rad * math.sin(a))}")
    return " ".join(pts)


def sparkle(cx, cy, r, fill):
    d = (f"M{n(cx)} {n(cy - r)} Q{n(cx)} {n(cy)} {n(cx + r)} {n(cy)} Q{n(cx)} {n(cy)} {n(cx)} {n(cy + r)} "
         f"Q{n(cx)} {n(cy)} {n(cx - r)} {n(cy)} Q{n(cx)} {n(cy)} {n(cx)} {n(cy - r)}z")
    return f'<path d="{d}" fill="{fill}"/>'


def frame(k):
    t = (k - 1) / FRAMES  # 0 .. 1 over the loop
    c = SIZE / 2
    out = [f'<circle cx="{n(c)}" cy="{n(c)}" r="150" fill="#FFF4C2"/>']
    rays = 12
    for i in range(rays):
        a0 = math.radians(i * 360 / rays - t * 360 / rays)
        a1 = a0 + math.radians(12)
        pts = [(c, c), (c + 150 * math.cos(a0), c + 150 * math.sin(a0)), (c + 150 * math.cos(a1), c + 150 * math.sin(a1))]
        out.append('<polygon points="' + " ".join(f"{n(x)},{n(y)}" for x, y in pts) + '" fill="#FFE07A"/>')
    bob = 6 * math.sin(2 * math.pi * t)
    rot = 72 * t
    cy = c + bob
    out.append(f'<polygon points="{star(c + 4, cy + 8, 110, 50, rot)}" fill="#E0A420" fill-opacity="0.45"/>')
    out.append(f'<polygon points="{star(c, cy, 110, 50, rot)}" fill="#FFC83D"/>')
    out.append(f'<polygon points="{star(c, cy, 78, 36, rot)}" fill="#FFD84D"/>')
    # The face stays upright while the star turns.
    out.append(f'<ellipse cx="{n(c - 20)}" cy="{n(cy - 8)}" rx="9" ry="12" fill="#5A3A12"/>')
    out.append(f'<ellipse cx="{n(c + 20)}" cy="{n(cy - 8)}" rx="9" ry="12" fill="#5A3A12"/>')
    out.append(f'<circle cx="{n(c - 17)}" cy="{n(cy - 12)}" r="3.5" fill="#FFFFFF"/>')
    out.append(f'<circle cx="{n(c + 23)}" cy="{n(cy - 12)}" r="3.5" fill="#FFFFFF"/>')
    out.append(f'<path d="M{n(c - 22)} {n(cy + 14)} Q{n(c)} {n(cy + 36)} {n(c + 22)} {n(cy + 14)}" fill="none" '
               f'stroke="#5A3A12" stroke-width="7" stroke-linecap="round"/>')
    out.append(f'<ellipse cx="{n(c - 40)}" cy="{n(cy + 12)}" rx="10" ry="6" fill="#FF8A8A" fill-opacity="0.7"/>')
    out.append(f'<ellipse cx="{n(c + 40)}" cy="{n(cy + 12)}" rx="10" ry="6" fill="#FF8A8A" fill-opacity="0.7"/>')
    for i, (x, y, col) in enumerate(((50, 60, "#4CC2FF"), (272, 70, "#FF8A3D"), (60, 262, "#37C871"),
                                     (262, 256, "#E84A9C"))):
        r = 10 + 9 * (0.5 + 0.5 * math.sin(2 * math.pi * (t + i / 4)))
        out.append(sparkle(x, y, r, col))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">' + "".join(out) + "</svg>\n")


def main():
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "levels", "resources")
    out = os.path.join(base, "re")
    os.makedirs(out, exist_ok=True)
    for k in range(1, FRAMES + 1):
        with open(os.path.join(out, f"{k}.svg"), "w", encoding="utf-8") as f:
            f.write(frame(k))
    print(f"make_win_animation: {FRAMES} frames written to {out}")


if __name__ == "__main__":
    main()
