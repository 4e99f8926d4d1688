"""The picture-matching scene's two card sprites (matching/): the white card behind a
picture and the halo that marks a selected one. (The word cards, halo and knob of
matching/ are drawn by hand.)"""

from .registry import sprite

PICTURE_CARD_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="264" height="264" viewBox="0 0 264 264">
  <rect x="0" y="10" width="264" height="254" rx="48" ry="48" fill="#C5D5E4"/>
  <rect x="0" y="0" width="264" height="252" rx="48" ry="48" fill="#FFFFFF"/>
</svg>
"""

PICTURE_HALO_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="296" height="296" viewBox="0 0 296 296">
  <rect x="0" y="0" width="296" height="296" rx="62" ry="62" fill="#FFFFFF"/>
</svg>
"""


@sprite("matching", "picture_card")
def picture_card():
    return PICTURE_CARD_SVG


@sprite("matching", "picture_halo")
def picture_halo():
    return PICTURE_HALO_SVG
