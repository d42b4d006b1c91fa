"""The sweets of the four decoration themes, so that a theme looks the same on every building."""
from art.kit.geometry import oval, rect, shift, smooth, spaced, up
from art.kit.iso import ball, box, cream, cylinder, disc, drips, gloss, linear, tube
from art.kit.palette import (ASSORTED, CHOCOLATE, FROST, GREEN, LEMON, ORANGE, PINK, PLUM, RASPBERRY, RED, SUGAR, VANILLA,
                             WAFER, WHITE, YELLOW, Candy)
from art.kit.props import candy_cane, cherry, strawberry

BLUEBERRY = Candy("#A9B4FF", "#6468E0", "#4440AE", "#2C2478")
_SAUCES = {"choco": CHOCOLATE, "sugar": SUGAR, "berry": RASPBERRY}


def ornament(art, theme, kind, at, size=1):
    """One of the theme's three sweets, standing on `at`. Kind 0 is about 22 units high, 1 about 14 and 2 about 8."""
    with art.part(), art.place(at, size):
        _ORNAMENTS[theme][kind % 3](art)


def garland(art, theme, edge, size=1):
    """The theme's trimming along a line of points that runs from left to right: an eave, a rim or a rail."""
    beads = sorted(enumerate(spaced(edge, 6.4 * size)), key=lambda bead: bead[1][1])
    with art.part():
        if sauce := _SAUCES.get(theme):
            art.solid(edge + drips(edge, 9 * size, 3.4 * size)[::-1], sauce, sauce.base)
        if theme == "choco":
            cream(art, edge, 2.7 * size, CHOCOLATE)
        elif theme == "sugar":
            for i, at in beads:
                _sugar_cube(art, up(at, -2 * size), 4.6 * size, (SUGAR, FROST)[i % 2])
        elif theme == "gummy":
            for i, at in beads:
                ball(art, at, 3.3 * size, ASSORTED[i % len(ASSORTED)])
        else:
            for i, at in beads:
                (_raspberry if i % 2 else _blueberry)(art, at, 3.1 * size)


def _chocolate_bar(art):
    with art.plane((0, 0), (.95, .2), (-.1, 1)):
        art.solid(rect(-5, -22.6, 13.6, 22, 1.4), CHOCOLATE, CHOCOLATE.dark)
        art.solid(rect(-6.8, -22, 13.6, 22, 1.4), CHOCOLATE, CHOCOLATE.base)
        for x in -5.8, .4:
            for y in -21, -15.4:
                art.solid(rect(x, y, 5.4, 4.8), CHOCOLATE)
        art.solid([(-7.2, -10), (-4, -12.4), (-1, -10.4), (3, -12.6), (5.6, -10.8), (9, -12.4), (9, -7), (-7.2, -6)], YELLOW)
        art.solid(rect(-7.4, -8.4, 16.4, 8.8, 1), RED)
        art.fill(oval(.2, -4, 4, 2.2), VANILLA.base)


def _truffle(art):
    case = cylinder(art, (0, -1), 7, 4, YELLOW, taper=.75)
    for x, y in spaced(case.rim, 2.6)[1:-1]:
        art.line([(x, y), (x * .76, y + 3)], YELLOW.line, .4, .6)
    ball(art, (0, -8.4), 5.8, CHOCOLATE)
    art.line(smooth([(-3, -6), (1, -14), (-1, -3.6), (4.4, -12.4), (2.6, -4), (5, -8)]), WAFER.light, .8)


def _chocolate_drop(art):
    art.solid("M.8,-9C1,-5.4 5,-4 5,-.8C5,2.6 -5,2.6 -5,-.8C-5,-4 -.6,-5.4 .8,-9Z", CHOCOLATE)
    art.line("M-3.2,-1.4Q-2.8,-3 -1.2,-4.2", WHITE, .9, .75)


def _sugar_cube(art, at, side, candy):
    box(art, at, side / 34, side / 34, side * .8, candy, radius=.9)


def _sparkle(art, at, size):
    with art.place(at, size):
        art.fill("M0,-1Q.1,-.1 1,0Q.1,.1 0,1Q-.1,.1 -1,0Q-.1,-.1 0,-1Z", WHITE)


def _canes(art):
    candy_cane(art, (-1.4, -1), 21, 2.8, -1)
    candy_cane(art, (2, 0), 16, 2.8)
    _sugar_cube(art, (0, 1), 6, FROST)


def _cube_stack(art):
    for at, candy in ((-4.2, -1), FROST), ((4.2, 0), PINK), ((0, -6.4), SUGAR):
        _sugar_cube(art, at, 7, candy)
    _sparkle(art, (-4, -13), 3)


def _peppermint(art):
    disc(art, (0, -4), 4.6, VANILLA, (RASPBERRY,) * 5, .2)


def gummy_bear(art, candy=RED):
    """22 units high, with its feet on the origin."""
    for side in -1, 1:
        art.solid(oval(side * 4.4, -20, 2.3), candy)
    art.solid(rect(-6, -13, 12, 12.6, 5.4), candy)
    art.fill(oval(.2, -6, 3.2, 3.8), candy.light, .65)
    for side in -1, 1:
        art.solid(oval(side * 4.4, -1.6, 2.9, 2.5), candy)
        art.solid(oval(side * 5.8, -9.6, 2.3, 2.2), candy)
    art.solid(oval(0, -16, 5.8, 5), candy)
    art.fill(oval(0, -14.4, 2.5, 1.9), candy.light, .85)
    for x, y in (-2.2, -16.8), (2.2, -16.8), (0, -15):
        art.fill(oval(x, y, .7, steps=10), PLUM)
    gloss(art, (0, -16), 4.7, 4, 205, 260, 1.1)


def _gummy_worm(art):
    centreline = smooth([(-8, 0), (-6, -12), (0, -10), (0, 1), (7, 0), (6, -9)])
    tube(art, centreline, 4.2, ORANGE, GREEN, 11)
    for x in 5.2, 7:
        art.fill(oval(x, -8.6, .5, steps=8), PLUM)


def _gummy_cub(art):
    with art.place((0, 0), .5):
        gummy_bear(art, LEMON)


def _blueberry(art, at, radius):
    ball(art, at, radius, BLUEBERRY)
    art.line(oval(at[0] + radius * .2, at[1] - radius * .1, radius * .26, steps=5), BLUEBERRY.line, .6)


def _raspberry(art, at, radius):
    art.solid(oval(*at, radius), RASPBERRY, RASPBERRY.dark)
    for x, y in shift(oval(0, 0, radius * .66, steps=7)[:7] + [(0, 0)], *at):
        art.solid(oval(x, y, radius * .42, steps=12), RASPBERRY)
    art.fill(oval(at[0] - radius * .45, at[1] - radius * .5, radius * .16, steps=8), WHITE)


def _leaves(art):
    for flip in False, True:
        with art.place((0, 0), flip=flip):
            art.solid("M0,0C2,-5 8,-6 11,-4C10,1 4,3 0,0Z", GREEN, linear((0, -5), (0, 2), (0, GREEN.base), (1, GREEN.dark)))


def _big_strawberry(art):
    _leaves(art)
    strawberry(art, (0, -3), 9)


def _berry_heap(art):
    _blueberry(art, (-4, -3), 3.8)
    _raspberry(art, (0, -8.6), 4.6)
    _blueberry(art, (3.6, -2.2), 3.8)


def _cherry(art):
    cherry(art, (0, -3), 3.8)


_ORNAMENTS = {"choco": (_chocolate_bar, _truffle, _chocolate_drop), "sugar": (_canes, _cube_stack, _peppermint),
              "gummy": (gummy_bear, _gummy_worm, _gummy_cub), "berry": (_big_strawberry, _berry_heap, _cherry)}
