"""The engine's own alerts, which the engine finds by these paths: the popups' glazed candy box, cut into a top,
a middle row that repeats down the card, and a bottom, and the popups' long buttons."""
from art.interface.box_tiles import CANDY_CORNER, REPEAT, glazed_candy_box
from art.interface.buttons import sweet
from art.kit.assets import Frame, Image
from art.kit.palette import GREEN, ORANGE

TILES = 9  # the card is 312 wide, room for two long buttons side by side


def assets():
    box = glazed_candy_box(TILES)
    top = CANDY_CORNER[1]
    yield Image("Alerts/Top.png", Frame(box, (box.width, top), (0, -(box.height - top) / 2), trim=False))
    yield Image("Alerts/Middle.png", Frame(box, (box.width, REPEAT), (0, 0), trim=False))
    yield Image("Alerts/Bottom.png", Frame(box, (box.width, top), (0, (box.height - top) / 2), trim=False))
    yield Image("Alerts/Green.png", sweet(128, 42, GREEN))
    yield Image("Alerts/Orange.png", sweet(128, 42, ORANGE))
