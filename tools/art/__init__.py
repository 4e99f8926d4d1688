"""The art kit: every generated sprite of the game is a function here, registered by
folder and name, drawn with the palette and shapes of `svg`.

    python3 -m tools.art                 # every sprite, into levels/resources/
    python3 -m tools.art art/box ui/tile # just these
    python3 -m tools.art --out DIR       # elsewhere (DIR/ui, DIR/art, ...)
    python3 -m tools.art --list          # the registered names

Families: `ui` (panels, buttons, icons, banners), `props` (the kit's puzzle props),
`vehicles`, `peekers`, `jumpers`, `tricks` (the props of those levels), `levels` (the
counting and code levels' own sprites), `vocabulary` (the drawn vocabulary pictures)
and `matching` (the picture-matching cards). Standard library only; the same bytes every
run.
"""
