"""The parental gate's keypad."""
from functools import partial

from art.interface.buttons import cross, piped, sweet
from art.interface.library.common import LIBRARY, button_pair, dialog_tiles, zestrune_logo
from art.kit.assets import Sheet, named
from art.kit.palette import FROST, LEMON, RED, WHITE
from art.kit.shapes import slab, softened
from art.kit.ui import Art


def calculatorback():
    art = Art(32, 24).solid(softened([(-15, 0), (-6, -9), (14, -9), (14, 9), (-6, 9)], 3), RED, 1.2)
    return art.add(piped("M-0.6,-3.8 L6.6,3.2", "M6.6,-3.8 L-0.6,3.2", width=2.6, flavour=RED))


def holder_result():
    return Art(58, 30).well(slab(0, 0, 54, 25, 7), FROST._replace(dark=FROST.light, base=WHITE))


def assets():
    folder = LIBRARY + "QZContentParentalGate/"
    yield Sheet(folder + "QZContentParentalGate", named(calculatorback, holder_result, zestrune_logo)
                | button_pair("closesimple", partial(cross, 34), RED)
                | button_pair("number", lambda flavour: sweet(50, 50, flavour, 14), LEMON))
    yield Sheet(folder + "QZContentParentalGateTiles", dialog_tiles())
