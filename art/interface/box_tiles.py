"""The edges and corners of the popups' box and of the tutorial's text box.

Each box is drawn whole, one edge tile larger than its corners, and its frames are cut from that drawing. The game
fills the middle with a flat colour, so the tiles must reach that same colour on their inner sides.
"""
from art.kit.assets import Frame, Sheet
from art.kit.palette import CREAM, PLUM, ROSE, YELLOW
from art.kit.shapes import moved, slab
from art.kit.ui import Art, fill, inside, stroke

TEXT_BOX_FILL = "#E6FAFF"
REPEAT = 20  # the length of an edge tile


def pieces(art, corner):
    """The eight pieces of a box, by side: (-1, -1) is the top-left corner and (0, -1) the top edge."""

    def piece(sides):
        size = tuple(extent if side else REPEAT for side, extent in zip(sides, corner))
        centre = tuple(side * (whole - extent) / 2 for side, whole, extent in zip(sides, (art.width, art.height), size))
        return Frame(art, size, centre, trim=False)

    return {(x, y): piece((x, y)) for x in (-1, 0, 1) for y in (-1, 0, 1) if x or y}


def candy_box():
    """Lemon cream in a candy-cane frame. Five stripes go round each corner and one along each edge tile."""
    art = Art(2 * 65 + REPEAT, 2 * 59 + REPEAT)
    frame = slab(0, 0, art.width - 14, art.height - 14, 22)
    toasting = (stroke(frame, YELLOW.base, 14 + step * 3, 0.035) for step in range(14))
    art.add(inside(frame, fill(frame, CREAM), *toasting, stroke(moved(frame, 0.8, 2), YELLOW.line, 19, 0.12),
                   stroke(moved(frame, 0.4, 1), YELLOW.line, 15, 0.18)))
    return art.cane(frame, 11, 20.09)


def piped_box(corner, colour, rim, radius, width):
    """A flat sheet with a piped rim, lit evenly so that its tiles can be mirrored."""
    art = Art(2 * corner + REPEAT, 2 * corner + REPEAT)
    line = slab(0, 0, art.width - width - 2.6, art.height - width - 2.6, radius)
    return art.add(stroke(line, PLUM, width + 2.4), fill(line, colour), stroke(line, rim.dark, width + 0.6),
                   stroke(line, rim.base, width - 0.5), stroke(line, rim.light, width * 0.25))


def assets():
    # Corners are a little larger than the insets that the styles give, so that no gap can open beside them.
    candy = pieces(candy_box(), (66, 60))
    text = pieces(piped_box(36, TEXT_BOX_FILL, ROSE, 10, 2.4), (36, 36))
    yield Sheet("assets/Bases/Tiles", {
        "box_border_bottom": candy[0, 1], "box_border_left": candy[-1, 0],
        "box_border_right": candy[1, 0], "box_border_top": candy[0, -1],
        "box_corner_botleft": candy[-1, 1], "box_corner_botright": candy[1, 1],
        "box_corner_topleft": candy[-1, -1], "box_corner_topright": candy[1, -1],
        "boxtutorial_corner_left": text[-1, 0], "boxtutorial_corner_top": text[0, -1],
        "boxtutorial_corner_topleft": text[-1, -1]})
