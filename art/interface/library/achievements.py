"""The achievement banner: a raspberry plaque that slides down from the top edge, and the medal beside its words."""
from art.interface.library.common import LIBRARY
from art.kit.assets import Sheet
from art.kit.palette import LEMON, RASPBERRY, SUGAR, WHITE, YELLOW
from art.kit.shapes import oval, slab, star
from art.kit.ui import Art, fill, linear

WIDTH, HEIGHT = 200, 50


def plaque():
    """Icing on a raspberry slab, lit from the upper left."""
    art = Art(WIDTH, HEIGHT).solid(slab(0, 0, WIDTH - 4, HEIGHT - 4, 15), RASPBERRY, 1.8)
    return art.solid(slab(1, -0.6, WIDTH - 16, HEIGHT - 15, 10), SUGAR._replace(line=RASPBERRY.dark), 1.2,
                     linear((0, WHITE), (1, SUGAR.dark)))


def medal():
    """A lemon drop pressed with a star."""
    art = Art(34, 34).solid(oval(0, 0, 14.5), YELLOW, 1.6)
    art.solid(star(9, 4.2, 5, 0.35), LEMON, 1)
    return art.add(fill(oval(-5, -6, 3.2, 1.8, -35), WHITE, 0.8))


def assets():
    yield Sheet(LIBRARY + "QZAchievements/QZAchievements", {"banner_plaque": plaque(), "banner_medal": medal()})
