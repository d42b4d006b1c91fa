"""The engine's own alerts, which the engine finds by these paths: the popups' glazed candy box, cut into a top,
a middle row that repeats down the card, and a bottom, and the popups' long buttons."""
from art.interface.box_tiles import CANDY_CORNER, REPEAT, candy_box, glazed_candy_box
from art.interface.buttons import sweet
from art.kit.assets import Frame, Image
from art.kit.palette import GREEN, ORANGE

TILES = 9  # the card is 312 wide, room for two long buttons side by side


def assets():
    box = glazed_candy_box(TILES)
    top = CANDY_CORNER[1]
    yield Image("Alerts/Top.png", Frame(box, (box.width, top), (0, -(box.height - top) / 2), trim=False))
    # From the box without its glaze, as the popups' side tiles are: in a box this short the glaze's drips
    # and their shadows reach into the middle row, and a repeated row would repeat them down the cane.
    plain = candy_box(TILES)
    yield Image("Alerts/Middle.png", Frame(plain, (plain.width, REPEAT), (0, 0), trim=False))
    yield Image("Alerts/Bottom.png", Frame(box, (box.width, top), (0, (box.height - top) / 2), trim=False))
    yield Image("Alerts/Green.png", sweet(128, 42, GREEN))
    yield Image("Alerts/Orange.png", sweet(128, 42, ORANGE))
