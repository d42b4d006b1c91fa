"""The feedback, screening and blocked-version dialogs, and the rating dialog's strip."""
from functools import partial

from art.interface.box_tiles import REPEAT
from art.interface.buttons import sweet
from art.interface.library.common import LIBRARY, button_pair, long_button, paper
from art.kit.assets import Frame, Sheet
from art.kit.palette import FROST, LOCKED, PINK, PLUM, YELLOW
from art.kit.shapes import dripping, moved, star
from art.kit.ui import Art, fill, gloss, linear, sprinkles, stroke


def rating_star(flavour):
    art = Art(40, 40).solid(moved(star(20.6, 11.4, 5, 4.6), 0, 1.6), flavour, 2)
    return art.add(gloss("M-0.5,-12.6 C-2,-11 -3,-8.6 -4.6,-6.4", 2.1))


def glazed_box():
    """The question lies on the glaze, whose drips keep clear of the stars."""
    glaze = dripping(-160, 160, -95, -37.5, [(-138, 9, 20), (-118, 8, 9), (117, 8, 14), (137, 9, 7)])
    return paper(314, 184, "".join([
        fill(moved(glaze, 0.6, 2), PLUM, 0.14), fill(glaze, linear((0, "#FFE9F2"), (1, PINK.light))),
        stroke(glaze, PINK.base, 1.2),
        sprinkles((-136, -70, 30), (-122, -77, -35), (-126, -58, 70), (-139, -50, -20),
                  (135, -72, -40), (121, -76, 15), (126, -60, 40), (139, -52, -65))]))


def roomy_sweet(width, flavour):
    """Drawn a little smaller than its frame, since the rating strip leaves its buttons no margin."""
    return Art(width, 38).put(sweet(width - 3, 34, flavour), 0, -0.5)


def assets():
    yield Sheet(LIBRARY + "QZContentFeedback/QZContentFeedback", {
        "box_rating": glazed_box(), "ratingstar_off": rating_star(LOCKED), "ratingstar_on": rating_star(YELLOW),
    } | long_button(partial(roomy_sweet, 110)) | button_pair("quillmarkshort", partial(roomy_sweet, 86), FROST))
    strip = paper(2 * 46 + REPEAT, 112)
    yield Sheet(LIBRARY + "QZContentRating/QZContentRatingTiles", {
        "box_quillmarksimple_center": Frame(strip, (REPEAT, 112), trim=False),
        "box_quillmarksimple_left": Frame(strip, (46, 112), (-(46 + REPEAT) / 2, 0), trim=False)})
