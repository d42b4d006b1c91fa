"""The building site that stands on a plot of three tiles until its ride or stand is ready."""
from art.kit.geometry import SQUASH, iso, oval, shift, up
from art.kit.iso import Art, ball, box, cone, cylinder, tube, wafer_grid
from art.kit.palette import (BLUSH, CHOCOLATE, GINGER, LEMON, LILAC, MINT, ORANGE, PINK, PLUM, RASPBERRY, VANILLA,
                             VIOLET, WAFER, WHITE)
from art.kit.props import decorate, gumdrop, plinth

DECK = 5


def barrier(art, start, end):
    """A striped plank between two posts, given as (col, row)."""
    with art.part():
        for col, row in start, end:
            tube(art, [(col, row, DECK), (col, row, DECK + 10)], 2, VANILLA)
        tube(art, [(*start, DECK + 7), (*end, DECK + 7)], 3.4, LEMON, CHOCOLATE, 8)
        for col, row in start, end:
            ball(art, iso(col, row, DECK + 11), 2, RASPBERRY)


def crane(art, col, row):
    """A wafer mast and a candy-cane jib, lifting a sugar lump."""
    foot, top = iso(col, row, DECK), iso(col, row, DECK + 60)
    tip, tail = shift([top], -44, -2)[0], shift([top], 12, .5)[0]
    with art.part():
        box(art, foot, .5, .5, 4, CHOCOLATE)
        mast = box(art, up(foot, 4), .22, .22, 54, WAFER, radius=1)
        wafer_grid(art, mast.side, gap=4.5)
        art.line([up(tip, 0, 3), up(top, 9), tail], PLUM, .6)
        tube(art, [top, up(top, 8)], 1.6, VANILLA)
        tube(art, [tip, tail], 3.4, VANILLA, RASPBERRY)
        ball(art, up(top, 9), 2, LEMON)
        gumdrop(art, up(tail, -6), 4, VIOLET)
    art.line([up(tip, -2, 5), up(tip, -12, 5)], PLUM, .7)
    with art.part():
        box(art, up(tip, -21, 5), .3, .3, 7, VANILLA, radius=1)


def building_site():
    art = Art()
    ground = plinth(art, 2.8, DECK, CHOCOLATE, WAFER, 6)
    decorate(art, ground, (4, -2), 30, WAFER.dark, 26, (GINGER, CHOCOLATE, VANILLA))
    barrier(art, (-1.2, 1.05), (-1.2, -.1))
    barrier(art, (-1.05, -1.2), (0, -1.2))
    crane(art, .75, -.85)
    bricks = [(-.55, -.5, 0), (0, -.5, 0), (-.55, .05, 0), (-.55, .6, 0), (-.55, -.5, 1), (-.55, .05, 1)]
    for i, (col, row, course) in enumerate(bricks):
        with art.part(.3):
            box(art, iso(col, row, DECK + course * 7), .52, .52, 7, (PINK, MINT, BLUSH, LILAC)[i % 4], radius=1.4)
    for level in range(3):
        with art.part(.3):
            plank = box(art, iso(.55, .3, DECK + level * 2.6), .42, .9 - level * .1, 2.6, GINGER, WAFER, 1)
            wafer_grid(art, plank.top, gap=3.6, slope=SQUASH)
    barrier(art, (1.2, -.9), (1.2, .3))
    barrier(art, (-.9, 1.2), (.3, 1.2))
    with art.part():
        foot = iso(1, 1, DECK)
        cylinder(art, foot, 6, 1.4, ORANGE)
        cone(art, up(foot, 1.4), 4.4, 12, ORANGE)
        art.line(oval(*up(foot, 7.4), 2, 1, 0, 180), WHITE, 1.8)
    return art
