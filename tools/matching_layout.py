"""Colliders of the matching scenes' items that let a straight line reach any row.

A child drags a straight line from an item to the one it means in the other column. The
game judges the first item's collider that the pointer meets on the far half of the
screen, and a line aimed four rows away is steep: over a wide collider it would cross the
row next to its target first. So the side of a collider that faces the other column, and
its top and bottom, stay within `straight_line_reach` of the item's centre; the side
facing away keeps the card's full reach, so the card stays easy to press.

The rows are the game's (y = 9, 5.25, 1.5, -2.25, -6).
"""

ROWS = [9.0, 5.25, 1.5, -2.25, -6.0]
MARGIN = 0.25  # world units the line keeps clear of the neighbour row's collider


def straight_line_reach(span: float) -> float:
    """The largest reach (world units, from an item's centre) of a collider in a column
    whose items stand `span` units in x from the other column's.

    A line to an item's centre climbs at most `slope` units per unit of x (its two ends
    four rows apart); over the last r units of x it climbs slope * r, which keeps it off a
    neighbour collider of half-height r one row gap away while slope * r + r < gap."""
    gap = min(a - b for a, b in zip(ROWS, ROWS[1:]))
    slope = (ROWS[0] - ROWS[-1]) / span
    return (gap - MARGIN) / (slope + 1)


def collider(width: float, height: float, span: float, towards: int) -> dict:
    """A BoxCollider2D for a card of `width` x `height` world units, `span` units in x from
    the other column, which lies to the right (`towards` = 1) or to the left (-1)."""
    reach = straight_line_reach(span)
    inner = min(width / 2, reach)
    half_h = min(height / 2, reach)
    outer = width / 2
    size_x = inner + outer
    offset_x = towards * (inner - outer) / 2
    return {"type": "BoxCollider2D", "offset": [round(offset_x, 4), 0],
            "size": [round(size_x, 4), round(2 * half_h, 4)]}
