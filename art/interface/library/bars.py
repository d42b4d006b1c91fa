"""The masks that the library's bars lay over their fill: a rounded bar, and a taller one with room for a label."""
from art.kit.assets import Image
from art.kit.shapes import slab
from art.kit.ui import mask

GENERAL = "assets/General/"


def assets():
    yield Image(GENERAL + "mask_life_bar.png", mask(208, 28, slab(0, 0, 200, 20, 10)))
    yield Image(GENERAL + "mask_loading_bar.png", mask(216, 36, slab(0, 0, 208, 28, 14)))
