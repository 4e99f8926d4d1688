"""The art kit's palette and shapes: every sprite script draws with these.

The files are loaded by SDL2_image's built-in SVG rasteriser, so they keep to what it
draws well: rect (with rx/ry), circle, ellipse, path, polygon, polyline, linear and
radial gradients, fill/stroke opacity and transforms. No text, filters, masks, clip
paths or CSS classes. Every file sets width and height to the pixel size it is meant to
be drawn at, with a matching viewBox. The style: simple shapes, solid fills, a darker
shade of the same colour for depth, no outline thinner than 4 px.
"""

import math


# Palette (see the look-and-feel brief).
SKY_TOP = "#CFEFFF"
SKY_BOTTOM = "#F4FBFF"
WHITE = "#FFFFFF"
PRIMARY = "#FF8A3D"
PRIMARY_DARK = "#E0702A"
SECONDARY = "#4CC2FF"
SECONDARY_DARK = "#2FA6E6"
SUCCESS = "#37C871"
FAILURE = "#FF4D4D"
TEXT = "#243447"
GOLD = "#FFC83D"


def n(v):
    """Format a number compactly."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def rgb(colour):
    c = colour.lstrip("#")
    return int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)


def hexcol(r, g, b):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(x))))
                                   for x in (r, g, b))


def darker(colour, amount=0.15):
    r, g, b = rgb(colour)
    k = 1.0 - amount
    return hexcol(r * k, g * k, b * k)


def lighter(colour, amount=0.3):
    r, g, b = rgb(colour)
    return hexcol(r + (255 - r) * amount, g + (255 - g) * amount,
                  b + (255 - b) * amount)


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = n(value)
        out.append('%s="%s"' % (key, value))
    return " ".join(out)


def rect(x, y, w, h, fill, r=0, **kw):
    rr = n(r) if r else None
    return "<rect %s/>" % attrs(x=n(x), y=n(y), width=n(w), height=n(h),
                                rx=rr, ry=rr, fill=fill, **kw)


def circle(cx, cy, r, fill, **kw):
    return "<circle %s/>" % attrs(cx=n(cx), cy=n(cy), r=n(r), fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return "<ellipse %s/>" % attrs(cx=n(cx), cy=n(cy), rx=n(rx), ry=n(ry),
                                   fill=fill, **kw)


def path(d, fill, **kw):
    return '<path d="%s" %s/>' % (d, attrs(fill=fill, **kw))


def stroke_path(d, colour, width, **kw):
    return '<path d="%s" %s/>' % (d, attrs(
        fill="none", stroke=colour, stroke_width=n(width),
        stroke_linecap="round", stroke_linejoin="round", **kw))


def polygon(points, fill, **kw):
    pts = " ".join("%s,%s" % (n(x), n(y)) for x, y in points)
    return '<polygon points="%s" %s/>' % (pts, attrs(fill=fill, **kw))


def group(items, **kw):
    return "<g %s>%s</g>" % (attrs(**kw), "".join(items))


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """A linear gradient over the shape's bounding box. The end points are
    written as percentages: the rasteriser reads plain numbers as pixels."""
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (n(o), c)
                for o, c in stops)
    return ('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" '
            'y2="%s%%">%s</linearGradient>' % (
                gid, n(100 * x1), n(100 * y1), n(100 * x2), n(100 * y2), s))


def svg(w, h, items, defs=()):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">' % (w, h, w, h))
    body = ""
    if defs:
        body += "<defs>" + "".join(defs) + "</defs>"
    body += "".join(items)
    return head + body + "</svg>\n"


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_points(cx, cy, outer, inner, points=5, rotate=-90.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        pts.append(polar(cx, cy, r, rotate + i * 180.0 / points))
    return pts


def faceted_star(cx, cy, outer, inner, light, dark):
    """A five-point star, each point split into a light and a dark facet."""
    pts = star_points(cx, cy, outer, inner)
    out = [polygon(pts, light)]
    for i in range(0, 10, 2):
        tip = pts[i]
        right = pts[(i + 1) % 10]
        out.append(polygon([(cx, cy), tip, right], dark))
    return out


def circle_sub(cx, cy, r):
    """A clockwise circle sub-path, for building one shape out of several
    overlapping circles (non-zero fill paints the union once)."""
    return "M%s %sa%s %s 0 1 1 %s 0a%s %s 0 1 1 %s 0Z" % (
        n(cx - r), n(cy), n(r), n(r), n(2 * r), n(r), n(r), n(-2 * r))


def rect_sub(x, y, w, h):
    """A clockwise rectangle sub-path."""
    return "M%s %sh%sv%sh%sZ" % (n(x), n(y), n(w), n(h), n(-w))


def arc_path(cx, cy, r, start, end):
    """An arc from angle `start` to `end` (degrees, clockwise on screen)."""
    x0, y0 = polar(cx, cy, r, start)
    x1, y1 = polar(cx, cy, r, end)
    large = 1 if (end - start) % 360 > 180 else 0
    return "M%s %sA%s %s 0 %d 1 %s %s" % (n(x0), n(y0), n(r), n(r), large,
                                          n(x1), n(y1))


def crescent(cx, cy, r, depth, angle=45.0):
    """The shaded crescent on the far side of a ball, facing `angle`."""
    a = angle - 90.0
    x0, y0 = polar(cx, cy, r, a)
    x1, y1 = polar(cx, cy, r, a + 180.0)
    # Inner arc through the point `depth` in from the rim.
    sag = r - depth
    big = (r * r + sag * sag) / (2.0 * sag)
    return "M%s %sA%s %s 0 0 1 %s %sA%s %s 0 0 0 %s %sZ" % (
        n(x0), n(y0), n(r), n(r), n(x1), n(y1), n(big), n(big), n(x0), n(y0))


# The 32-unit grid of the vocabulary pictures: a document drawn at `size` pixels over a
# `grid` x `grid` view box, and shapes with their attributes in one fixed order, a
# rotation about a point, and extra attributes as written.

def scaled(size, grid, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (size, size, grid, grid, body))


def grid_circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}"{extra}/>'


def grid_ellipse(cx, cy, rx, ry, fill, rot=0, extra=""):
    t = f' transform="rotate({n(rot)} {n(cx)} {n(cy)})"' if rot else ""
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" fill="{fill}"{t}{extra}/>'


def grid_rect(x, y, w, h, fill, rx=0, rot=None, extra=""):
    """`rot`: (degrees, about x, about y)."""
    t = f' transform="rotate({n(rot[0])} {n(rot[1])} {n(rot[2])})"' if rot else ""
    return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{n(rx)}" '
            f'fill="{fill}"{t}{extra}/>')


def grid_path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


def grid_stroke(d, stroke, w=1.0, cap="round"):
    """A stroked path with no fill."""
    return (f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{n(w)}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round"/>')


def grid_polygon(points, fill):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}"/>'
