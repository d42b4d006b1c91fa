"""The biscuit on which the shop offers a ride, a stand or a theme."""
from art.kit.assets import Sheet, named
from art.kit.palette import CHOCOLATE, CUSTARD, PLUM, WAFER, WHITE
from art.kit.shapes import dripping, moved, oval, rays, scalloped, slab
from art.kit.ui import Art, crescent, fill, glow, inside, linear, stroke


def holder_base():
    """The icing behind the picture, near white because the game tints it."""
    shape = slab(0, -20, 86, 96, 8)
    return Art(100, 180).add(inside(
        shape, fill(shape, linear((0.2, "#E4E0E4"), (1, "#C4BCC8"))),
        fill(moved(rays(80, 12), 0, -18), glow(WHITE, 0.8)), fill(oval(0, -18, 44), glow(WHITE))))


def holder_top():
    """The shop cell's biscuit, with a window for the picture and cream on which the name is written."""
    window = slab(0, -20, 81, 90, 9)
    biscuit = scalloped(slab(0, 0, 90, 172, 12), 11, 2.3)
    cream = dripping(-50, 50, -92, -57, [(-38, 7, 15), (-25, 6, 5), (24.6, 5.4, 4), (37.4, 7.4, 10)])
    art = Art(100, 180).under(inside(window, fill(oval(0, -18, 52), glow(WHITE, 0.6)), crescent(window, 2, 2, PLUM, 0.2)))
    art.solid(biscuit + moved(window, side=-1), WAFER, 1.8,
              linear((0, WAFER.light), (0.7, WAFER.light), (1, WAFER.base), to=(0.3, 1)))
    return art.add(inside(
        biscuit, fill(moved(cream, 0.6, 2.2), PLUM, 0.25), stroke(cream, CUSTARD.line, 1.1),
        inside(cream, fill(cream, CUSTARD.dark), fill(moved(cream, -0.7, -1.7), linear((0, WHITE), (1, CUSTARD.base))),
               crescent(biscuit, -1.3, 0, CUSTARD.dark))))


def chocolate_plaque(width, height):
    """A ground for white lettering."""
    return Art(width, height).well(slab(0, -0.4, width - 2, height - 2.4, 6), CHOCOLATE)


def assets():
    yield Sheet("assets/ContentShop/Cell", named(holder_base, holder_top) | {"holder_promo": chocolate_plaque(84, 22)})
