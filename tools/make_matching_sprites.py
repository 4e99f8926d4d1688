#!/usr/bin/env python3
"""Draw the picture-matching scene's two card sprites: the white card behind a picture
and the halo that marks a selected one (levels/resources/matching/picture_card.svg and
picture_halo.svg). Standard library only; the same bytes every run. Usage:

    python3 tools/make_matching_sprites.py [output_dir]
"""

import os
import sys

PICTURE_CARD_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="264" height="264" viewBox="0 0 264 264">
  <rect x="0" y="10" width="264" height="254" rx="48" ry="48" fill="#C5D5E4"/>
  <rect x="0" y="0" width="264" height="252" rx="48" ry="48" fill="#FFFFFF"/>
</svg>
"""

PICTURE_HALO_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="296" height="296" viewBox="0 0 296 296">
  <rect x="0" y="0" width="296" height="296" rx="62" ry="62" fill="#FFFFFF"/>
</svg>
"""

SPRITES = {"picture_card": PICTURE_CARD_SVG, "picture_halo": PICTURE_HALO_SVG}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "levels", "resources", "matching")
    os.makedirs(out, exist_ok=True)
    for name, drawing in sorted(SPRITES.items()):
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(drawing)


if __name__ == "__main__":
    main()
