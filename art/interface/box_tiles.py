"""The edges and corners of the popups' box and of the tutorial's text box.

Each box is drawn whole, one edge tile larger than its corners, and its frames are cut from that drawing. The game
fills the middle with a flat colour, so the tiles must reach that same colour on their inner sides. The pieces meet
edge to edge, and the middle starts where they end: a box that fades would show any overlap as a bright seam.
Their sides are even numbers of units, as the sheets keep them.
"""
from art.interface.plates import title_glaze
from art.kit.assets import Frame, Sheet
from art.kit.palette import CREAM, PLUM, RASPBERRY, ROSE, YELLOW
from art.kit.shapes import moved, slab
from art.kit.ui import Art, fill, inside, stroke

TEXT_BOX_FILL = "#E6FAFF"
REPEAT = 20  # the length of an edge tile
# The sheets keep frames to whole pairs of units, so a corner must be that too, or it would reach past its edge.
CANDY_CORNER = (66, 60)


def pieces(art, corner):
    """The eight pieces of a box, by side: (-1, -1) is the top-left corner and (0, -1) the top edge."""

    def piece(sides):
        size = tuple(extent if side else REPEAT for side, extent in zip(sides, corner))
        centre = tuple(side * (whole - extent) / 2 for side, whole, extent in zip(sides, (art.width, art.height), size))
        return Frame(art, size, centre, trim=False)

    return {(x, y): piece((x, y)) for x in (-1, 0, 1) for y in (-1, 0, 1) if x or y}


def candy_box(tiles=1):
    """Lemon cream in a candy-cane frame, `tiles` edge tiles wide. Five stripes go round each corner and one along
    each edge tile."""
    art = Art(2 * CANDY_CORNER[0] + tiles * REPEAT, 2 * CANDY_CORNER[1] + REPEAT)
    frame = slab(0, 0, art.width - 16, art.height - 16, 22)
    toasting = (stroke(frame, YELLOW.base, 14 + step * 3, 0.035) for step in range(14))
    art.add(inside(frame, fill(frame, CREAM), *toasting, stroke(moved(frame, 0.8, 2), YELLOW.line, 19, 0.12),
                   stroke(moved(frame, 0.4, 1), YELLOW.line, 15, 0.18)))
    return art.cane(frame, 11, 20.09)


def glazed_candy_box(tiles=1):
    """The candy box with the popups' glaze poured over its top, drips and sprinkles in its corners alone, so
    that its top edge tile is a plain band: the header of a box that has no title bar of its own."""
    art = candy_box(tiles)
    # Its middle lies 20 below the cane's outer edge, so that it covers the cane along the top.
    return art.put(title_glaze(RASPBERRY, art.width / 2 - 5), 0, 20 - 5 - (art.height - 16) / 2)


def piped_box(corner, colour, rim, radius, width):
    """A flat sheet with a piped rim, lit evenly so that its tiles can be mirrored."""
    art = Art(2 * corner + REPEAT, 2 * corner + REPEAT)
    line = slab(0, 0, art.width - width - 2.6, art.height - width - 2.6, radius)
    return art.add(stroke(line, PLUM, width + 2.4), fill(line, colour), stroke(line, rim.dark, width + 0.6),
                   stroke(line, rim.base, width - 0.5), stroke(line, rim.light, width * 0.25))


def assets():
    # Each corner is as large as the insets that the styles give.
    candy = pieces(candy_box(), CANDY_CORNER)
    glazed = pieces(glazed_candy_box(), CANDY_CORNER)
    text = pieces(piped_box(34, TEXT_BOX_FILL, ROSE, 10, 2.4), (34, 34))
    yield Sheet("assets/Bases/Tiles", {
        "box_border_bottom": candy[0, 1], "box_border_left": candy[-1, 0],
        "box_border_right": candy[1, 0], "box_border_top": candy[0, -1],
        "box_corner_botleft": candy[-1, 1], "box_corner_botright": candy[1, 1],
        "box_corner_topleft": candy[-1, -1], "box_corner_topright": candy[1, -1],
        "box_glazed_top": glazed[0, -1], "box_glazed_topleft": glazed[-1, -1], "box_glazed_topright": glazed[1, -1],
        "boxtutorial_corner_left": text[-1, 0], "boxtutorial_corner_top": text[0, -1],
        "boxtutorial_corner_topleft": text[-1, -1]})
