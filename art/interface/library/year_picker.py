"""The year picker's wheel."""
from art.interface.library.common import LIBRARY, button_pair, dialog_tiles, long_button, zestrune_logo
from art.kit.assets import Image, Sheet, named
from art.kit.palette import BLUE, PLUM, WHITE, YELLOW
from art.kit.shapes import slab, softened
from art.kit.ui import Art, fill, linear, mask, stroke

WINDOW = slab(0, 0, 80, 120, 10)


def arrow_up(flavour):
    return Art(40, 22).solid(softened([(0, -12), (20, 8), (-20, 8)], 6), flavour, 1.5)


def wheel_base():
    return Art(92, 128).solid(slab(0, 0, 88, 125, 13), BLUE, 1).add(fill(WINDOW, WHITE))


def wheel_top():
    """Rounds the rows into a drum and frames the chosen one."""
    drum = linear((0, BLUE.line, 0.6), (0.3, BLUE.base, 0), (0.7, BLUE.base, 0), (1, BLUE.line, 0.6))
    focus = slab(0, 0, 84, 25, 7)
    return Art(92, 128).add(fill(WINDOW, drum), stroke(WINDOW, BLUE.line, 0.9), fill(focus, YELLOW.base, 0.15),
                            stroke(focus, PLUM, 3.8), stroke(focus, YELLOW.base, 2.2))


def assets():
    folder = LIBRARY + "QZContentYearPicker/"
    yield Sheet(folder + "QZContentYearPicker", named(wheel_base, wheel_top, zestrune_logo) | long_button()
                | button_pair("miniarrow", arrow_up, YELLOW))
    yield Sheet(folder + "QZContentYearPickerTiles", dialog_tiles())
    yield Image(folder + "wheel_mask.png", mask(88, 128, WINDOW), scale=4)
