"""The scene kit: every scene of the game is a function here, registered by name.

    python3 -m tools.scenes                 # every scene, into levels/
    python3 -m tools.scenes 4 menu          # just these
    python3 -m tools.scenes --out DIR       # elsewhere (DIR/scenes, DIR/prefabs)
    python3 -m tools.scenes --list          # the registered names

`kit` holds the units and the object and component helpers, `frame` the pieces that
frame a level (title, hint, home button, panels, quit dialog); the families' modules
(`tricks`, `jumpers`, `tap_drag`, `machines`, `worlds3d`, `gallery`, `shell`,
`matching`) hold one function per scene. Standard library only; the same bytes every run.
"""

from .registry import PREFABS, SCENES, build, prefab, scene  # noqa: F401
