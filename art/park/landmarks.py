"""The lakes, rocks and trees that stand in the park's way, each on the middle of its footprint."""
from art.kit.assets import PARK, Sheet, named
from art.kit.geometry import iso, oval, path, shift, smooth
from art.kit.iso import Art, cream, cylinder, linear
from art.kit.palette import (BLUE, GINGER, GREEN, LEMON, ORANGE, PINK, RASPBERRY, SUGAR, VANILLA, VIOLET, WAFER, WHITE,
                             Candy)
from art.kit.props import candy_cane, contact_shadow, jelly_bean
from art.park.scenery import bush, candy_tree, doughnut, duck, fruit_slice, ripple, rock_candy, toadstools

SODA = Candy("#8FEFF5", "#55BCFA", "#4C8DF5", BLUE.line)


def pond(art, outline):
    """Soda inside a bank of whipped cream; `outline` is in tiles."""
    shore = smooth([iso(*p) for p in outline], True)
    contact_shadow(art, shore, 2.6)
    art.solid(shore, GINGER, GINGER.dark)
    with art.clip(shore):
        water = shift(shore, 0, 5.5)
        art.fill(water, linear((0, -30), (0, 30), (0, SODA.dark), (.4, SODA.base), (1, SODA.light)))
        art.line(path(water), SODA.light, 7, .35)
        art.line(path(water), WHITE, 1.2, .85)
        for x, y, width in (-36, 1, 9), (-16, -8, 6), (2, 17, 9), (27, -5, 7), (-8, 12, 5):
            ripple(art, (x, y), width)
        for x, y, radius in (-5, -2, 1.5), (-2, 1.5, .9), (31, 3, 1.3), (-24, 9, 1):
            art.line(oval(x, y, radius), WHITE, .5, .85)
    cream(art, shore + shore[:1], 3.1, seed=4)


def lake01():
    art = Art()
    pond(art, [(-1.25, 1.3), (-1.5, .35), (-1.05, -.12), (-1.3, -1.1), (-.3, -1.45), (1.1, -1.45), (1.5, -.6),
               (1.1, 0), (1.42, 1.1), (.55, 1.42), (-.4, 1.45)])
    art.line(oval(16, 4, 13, 6.8), WHITE, .7, .6)
    doughnut(art, (16, 1), 9.6, PINK)
    duck(art, (-17, 2))
    fruit_slice(art, (3, -13), 5.5, GREEN)
    with art.part():
        candy_cane(art, (28, -20), 19, 2.2, -1)
        candy_cane(art, (34, -18), 14, 2.2)
        for bean in (((31, -18), 5, GREEN, 15), ((-47, -8), 5, RASPBERRY, -30), ((-38, -13), 4, LEMON, 0),
                     ((24, 17), 5, VIOLET, -15), ((16, 22), 4, ORANGE, 15), ((-29, 20), 4.4, PINK, 20)):
            jelly_bean(art, *bean)
    return art


def wafer_boat(art, at):
    with art.part(), art.place(at):
        art.line(oval(0, 1, 15, 6), WHITE, .7, .6)
        art.solid("M-12,-5Q0,-2 12,-6Q10,4 0,3.6Q-9,4 -12,-5Z", WAFER)
        art.line("M-9,-1Q0,1.6 9,-1.6", WAFER.line, .5, .6)
        art.line("M0,-3.6V-25", GINGER.dark, 1.2, ink=True)
        art.solid("M1.2,-24Q12,-16 10.5,-8Q6,-8.6 1.2,-6.4Z", RASPBERRY)
        art.solid("M-1.2,-21Q-4,-12 -9.5,-7.5L-1.2,-6.4Z", VANILLA)


def lake02():
    """Four rows by three columns."""
    art = Art()
    pond(art, [(-1.35, 1.85), (-1.45, .7), (-1, -.1), (-1.45, -1), (-1.1, -1.9), (.2, -1.95), (1.4, -1.8), (1.42, -.5),
               (1.1, .4), (1.45, 1.3), (.9, 1.95), (-.3, 1.8)])
    fruit_slice(art, (-44, 8), 6, ORANGE)
    fruit_slice(art, (-31, 17), 4.6, LEMON)
    wafer_boat(art, (24, -9))
    duck(art, (-14, 9), flip=True)
    with art.part():
        for at, radius, candy in (((-22, -17), 5, PINK), ((-31, -12), 4, SUGAR),
                                  ((33, 14), 4.4, PINK), ((24, 19), 3.6, SUGAR)):
            cylinder(art, at, radius, radius * 1.3, candy)
    art.stamp(bush(), (-54, -2), .85)
    return art


def rock01():
    art = Art()
    art.stamp(rock_candy(BLUE), (19, -2), .85)
    art.stamp(rock_candy(VIOLET), (-3, 3), 1.6)
    art.stamp(rock_candy(PINK), (-24, 5), .6)
    return art


def tree01():
    art = Art()
    art.stamp(candy_tree(PINK), (0, 2), 1.55)
    art.stamp(bush(GREEN, LEMON), (-21, 6), .9)
    art.stamp(toadstools(), (18, 7), .85)
    return art


def assets():
    yield Sheet(PARK + "Landmarks", named(lake01, lake02, rock01, tree01))
