"""What the library's dialogs share."""
from functools import partial

from art.interface.box_tiles import REPEAT, pieces, piped_box
from art.interface.buttons import darker, piped, pressed, sweet
from art.kit.assets import Frame
from art.kit.geometry import polar
from art.kit.palette import BLUE, CUSTARD, FROST, GREEN, ORANGE, SUGAR, WHITE, Candy
from art.kit.shapes import box, oval, pt, slab
from art.kit.ui import Art, fill, inside, linear, stroke

LIBRARY = "qzkivolibrary/QZAssets/"
DIALOG_FILL = "#C6E9FF"  # the flat colour that the gate and the year picker lay between their tiles


def button_pair(name, draw, flavour):
    """The two looks of a button; `draw` takes a flavour."""
    return {f"bt_{name}_notpressed": draw(flavour), f"bt_{name}_pressed": pressed(draw(darker(flavour)))}


def long_button(draw=partial(sweet, 110, 38)):
    return button_pair("quillmarklong", draw, Candy("#E4FFC2", GREEN.light, GREEN.base, GREEN.line))


def paper(width, height, pattern=""):
    """A sheet of icing with a blue rim; `pattern` is drawn on the icing."""
    art = Art(width, height).solid(slab(0, 0, width - 3, height - 3, 20), BLUE, 1.6, BLUE.base)
    return art.solid(slab(0, -0.4, width - 12, height - 13, 15.5), SUGAR._replace(line=BLUE.dark), 1.2,
                     linear((0, WHITE), (1, FROST.light)), pattern)


def zestrune_logo():
    """A slice of orange with a rune cut in it."""
    segments = stroke("".join(f"M0,0 L{pt(*polar(13, angle))} " for angle in range(0, 360, 45)), ORANGE.light, 1)
    art = Art(36, 36).solid(oval(0, 0, 16), ORANGE, 1.4).add(fill(oval(0, 0, 13.4), CUSTARD.base))
    art.add(inside(oval(0, 0, 12), fill(oval(0, 0, 12), ORANGE.base), segments))
    return art.add(piped("M-5,-4.6 L5,-7", "M5,-7 L-5,7", "M-5,7 L5,4.6", width=3.4, flavour=ORANGE))


def dialog_tiles():
    """The box and header of the gate and the year picker. The current builders mirror the top-left corner, the
    top and left edges and the header's left end for the other sides; the first builders mirror nothing, and
    take each side's own piece, cut from the same drawing."""
    sheet = pieces(piped_box(34, DIALOG_FILL, BLUE, 16, 4), (34, 34))
    header = Art(2 * 34 + REPEAT, 64)
    panel = slab(0, 20, header.width - 12, 92, 13)
    header.add(inside(box(-50, -32, 50, 29), fill(panel, linear((0, WHITE), (0.6, CUSTARD.base)))),
               fill(box(6 - header.width / 2, 28, header.width / 2 - 6, 30.4), BLUE.base))
    return {"box_quillmark_left": sheet[-1, 0], "box_quillmark_top": sheet[0, -1],
            "box_quillmark_right": sheet[1, 0], "box_quillmark_bottom": sheet[0, 1],
            "box_quillmark_topleft": sheet[-1, -1], "box_quillmark_topright": sheet[1, -1],
            "box_quillmark_bottomright": sheet[1, 1], "box_quillmark_bottomleft": sheet[-1, 1],
            "boxheaderbig_center": Frame(header, (REPEAT, 64), trim=False),
            "boxheaderbig_left": Frame(header, (34, 64), (-(34 + REPEAT) / 2, 0), trim=False),
            "boxheaderbig_right": Frame(header, (34, 64), ((34 + REPEAT) / 2, 0), trim=False)}
