"""Units, colours and the object and component helpers every scene is built from.

Screen positions are pixels of the 1080 x 1920 screen (origin bottom left); world
positions are world units (the default camera shows 10 above and below the centre,
96 px a unit). An object's keys come out in the order they are written: the name,
then a position given in its place, then the keywords as they stand, then components
and children given in their places (so `obj("A", (1, 2), [c], tag="T")` and
`obj("A", tag="T", position=(1, 2), components=[c])` differ only in key order).
"""

TEXT = "#243447"  # labels and titles: dark on the bright fills
WHITE = "#FFFFFF"
CLEAR = "#FFFFFF00"  # an invisible face that still takes taps
PX = 96.0  # screen pixels per world unit with the default camera
TAP = "sounds/tap"


def secondary_face():
    """The `button` prefab's overrides that turn its face to the secondary (blue) one."""
    return {"Image": {"sprite": "ui/button_secondary"}, "Button": {"pressedSprite": "ui/button_secondary_pressed"}}


# ------------------------------------------------------------------ units --

def to_world(x, y):
    """A screen pixel to the world point under it (default camera)."""
    return ((x - 540) / PX, (y - 960) / PX)


def to_screen(x, y):
    """A world point (default camera) to the nearest screen pixel."""
    return (round(540 + x * PX), round(960 + y * PX))


def px(x, y, size=10.0):
    """A world point to canvas pixels, to a tenth, for an orthographic camera of `size`
    at the origin."""
    k = 960.0 / size
    return [round(540 + x * k, 1), round(960 + y * k, 1), 0]


def vec3(v):
    """A position or scale as the scene file writes it: three numbers."""
    return list(v) + [0] * (3 - len(v))


# ------------------------------------------------------------- components --

def comp(type_, **fields):
    """A component: its type, then its fields in the order given."""
    c = {"type": type_}
    c.update(fields)
    return c


def look(art, size, order=0, **fields):
    """A SpriteRenderer: the sprite drawn at `size` world units, by sorting order."""
    return comp("SpriteRenderer", sprite=art, size=list(size), sortingOrder=order, **fields)


def box(size, **fields):
    return comp("BoxCollider2D", size=list(size), **fields)


def circle(radius, **fields):
    return comp("CircleCollider2D", radius=radius, **fields)


def body(**fields):
    return comp("Rigidbody2D", **fields)


def show_on_tap(target, show=True):
    """A `hint` handler: a click sets the target's active flag."""
    return comp("hint", showHint=show, Obj=target)


def bind(target, type_, call, arg=None):
    """One entry of a Button's onClick: call `call` on the `type_` behaviour of `target`."""
    b = {"target": target, "type": type_, "call": call}
    if arg is not None:
        b["arg"] = arg
    return b


# ---------------------------------------------------------------- objects --

def obj(name, pos=None, components=None, children=None, /, **keys):
    """An object. Keywords keep their order; `position` and `scale` given as keywords
    are written as three numbers too."""
    o = {"name": name}
    if pos is not None:
        o["position"] = vec3(pos)
    for k, v in keys.items():
        if k in ("position", "scale", "rotation") and v is not None:
            v = vec3(v)
        elif k in ("components", "children"):
            v = list(v)
        o[k] = v
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def instance(name, prefab_name, pos=None, **keys):
    """An instance of a prefab: its name, the prefab, then the keys as given
    (position, scale, components, overrides, children)."""
    o = {"name": name, "prefab": prefab_name}
    if pos is not None:
        o["position"] = vec3(pos)
    o.update(keys)
    return o


def text(name, pos, words, size, font_size, color=TEXT, font="title", align=None, **keys):
    """A line of text; `color=None` leaves the Text's own colour."""
    t = comp("Text", text=words, font=font, fontSize=font_size)
    if color:
        t["color"] = color
    t["size"] = list(size)
    if align:
        t["alignment"] = align
    return obj(name, pos, [t], **keys)


def image(name, pos, sprite_name, size, color=None, raycast=False, extra=(), children=None, **keys):
    """A picture on the canvas; it lets taps through unless `raycast`."""
    i = comp("Image", sprite=sprite_name, size=list(size))
    if color:
        i["color"] = color
    if not raycast:
        i["raycastTarget"] = False
    return obj(name, pos, [i] + list(extra), children, **keys)


def tap_image(name, pos, sprite_name, size, behaviours=(), color=None, children=None, **keys):
    """An image that is a button: clicks tap, then run the behaviours' handlers."""
    i = comp("Image", sprite=sprite_name, size=list(size))
    if color:
        i["color"] = color
    return obj(name, pos, [i, comp("Button", clickSound=TAP)] + list(behaviours), children, **keys)


def pill(name, pos, label, behaviours=(), secondary=False, scale=None, on_click=None, font_size=None,
         label_color=TEXT):
    """The kit's pill button (the `button` prefab: a dark label on the bright face)."""
    o = instance(name, "button", pos)
    if scale:
        o["scale"] = [scale, scale, 1]
    if behaviours:
        o["components"] = list(behaviours)
    label_text = {"text": label}
    if label_color:
        label_text["color"] = label_color
    if font_size:
        label_text["fontSize"] = font_size
    over = {"Label": {"Text": label_text}}
    root = {}
    if secondary:
        root = secondary_face()
    if on_click:
        root.setdefault("Button", {})["onClick"] = on_click
    if root:
        over["."] = root
    o["overrides"] = over
    return o


def sprite(name, pos, art, size, order=0, color=None, components=(), children=None, **keys):
    """A world object drawn by one sprite, with more components after it."""
    s = comp("SpriteRenderer", sprite=art, size=list(size), sortingOrder=order)
    if color:
        s["color"] = color
    return obj(name, pos, [s] + list(components), children, **keys)


def canvas(children, **fields):
    """The screen-space root: its children are in screen pixels."""
    return obj("Canvas", None, [comp("Canvas", **fields)], children)


def scene_doc(objects, camera=None):
    """A scene file: the camera (when not the default), then the root objects."""
    s = {}
    if camera:
        s["camera"] = camera
    s["objects"] = list(objects)
    return s
