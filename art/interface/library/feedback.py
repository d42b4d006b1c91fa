"""The feedback, screening and blocked-version dialogs, and the rating dialog's strip."""
from functools import partial

from art.interface.box_tiles import REPEAT
from art.interface.buttons import sweet
from art.interface.library.common import LIBRARY, button_pair, long_button, paper
from art.kit.assets import Frame, Sheet
from art.kit.palette import FROST, LOCKED, YELLOW
from art.kit.shapes import moved, star
from art.kit.ui import Art, gloss


def rating_star(flavour):
    art = Art(40, 40).solid(moved(star(20.6, 11.4, 5, 4.6), 0, 1.6), flavour, 2)
    return art.add(gloss("M-0.5,-12.6 C-2,-11 -3,-8.6 -4.6,-6.4", 2.1))


def assets():
    yield Sheet(LIBRARY + "QZContentFeedback/QZContentFeedback", {
        "box_rating": paper(314, 184), "ratingstar_off": rating_star(LOCKED), "ratingstar_on": rating_star(YELLOW),
    } | long_button() | button_pair("quillmarkshort", partial(sweet, 86, 38), FROST))
    strip = paper(2 * 46 + REPEAT, 112)
    yield Sheet(LIBRARY + "QZContentRating/QZContentRatingTiles", {
        "box_quillmarksimple_center": Frame(strip, (REPEAT, 112), trim=False),
        "box_quillmarksimple_left": Frame(strip, (46, 112), (-(46 + REPEAT) / 2, 0), trim=False)})
