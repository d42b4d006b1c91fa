"""The decks, counters and roofs from which the stands are built."""
from math import cos, radians, sin

from art.kit.geometry import SQUASH, diamond, iso, lerp, oval, rect, rounded, shift, smooth, up
from art.kit.iso import LEFT_WALL, RIGHT_WALL, Art, band, box, cylinder, linear, shadow, tube
from art.kit.palette import BLUSH, CHOCOLATE, LEMON, LICORICE, ORANGE, PLUM, VANILLA, WHITE
from art.kit.props import contact_shadow, decorate, visitor

FLOOR, COUNTER, EAVES = 3.5, 13, 34  # heights, in units
HALF = .68  # half the side of a square booth, in tiles
HAIR = CHOCOLATE, LEMON, LICORICE, ORANGE


def deck(shade_radius=36):
    """A new picture of the iced biscuit that every stand is built on."""
    art = Art()
    contact_shadow(art, rounded(diamond(.96), 9))
    biscuit = box(art, (0, 0), 1.94, 1.94, FLOOR, CHOCOLATE, VANILLA, radius=9)
    band(art, biscuit, 0, 1.2, BLUSH)
    decorate(art, biscuit, (3, -2), shade_radius, BLUSH.base, 50)
    return art


def _interior(art, opening, candy, vendor_at, look):
    art.solid(opening, candy, linear(up(vendor_at, 24), vendor_at, (0, candy.line), (1, candy.dark)))
    with art.clip(opening), art.part():
        visitor(art, vendor_at, VANILLA, HAIR[look % 4], look, seated=True)


def dots(art, lit):
    for x in -11, -3.7, 3.7, 11:
        art.fill(oval(x, -3.6, 2), WHITE, .9 if lit else .55)


def checks(art, lit):
    for i in range(8):
        art.fill(rect(-15.2 + i * 3.8, -4.4 - i % 2 * 3.6, 3.8, 3.6, .1), WHITE, .9 if lit else .55)


def planks(art, _):
    art.line("".join(f"M{x},-.6V-8" for x in range(-12, 13, 6)), PLUM, .5, .4)


def square_booth(art, body, posts, pattern, wares, look):
    """Four posts over a counter; pattern(art, lit) dresses each wall, and wares(art) stocks the right-hand one."""
    with art.part():
        box(art, (0, -FLOOR), HALF * 2, HALF * 2, COUNTER - FLOOR, body, radius=3)
        for side, at in (LEFT_WALL, iso(0, HALF, FLOOR)), (RIGHT_WALL, iso(HALF, 0, FLOOR)):
            with art.plane(at, side):
                pattern(art, side is LEFT_WALL)
        box(art, (0, 1 - COUNTER), HALF * 2 + .16, HALF * 2 + .16, 2.4, VANILLA, radius=4)
        sill = [(-29, -COUNTER - 5), iso(HALF - .17, HALF - .17, COUNTER + 1.4), (29, -COUNTER - 5)]
        _interior(art, sill + [(29, -EAVES), (-29, -EAVES)], posts, (-14, -2.6), look)
        for row in -.26, .26:
            with art.place(iso(HALF - .04, row, COUNTER + 5), .25):
                wares(art)
        for col, row in (-HALF, HALF), (HALF, -HALF), (HALF, HALF):
            tube(art, [(col, row, COUNTER + 1.5), (col, row, EAVES)], 2.4, VANILLA, posts)


def round_booth(art, body, posts, wares, look, dress=None, eaves=EAVES):
    """A drum with a counter all round; dress(block) decorates its wall."""
    with art.part():
        drum = cylinder(art, (0, -FLOOR), 23, COUNTER - FLOOR, body, taper=.92)
        if dress:
            dress(drum)
        cylinder(art, (0, 1 - COUNTER), 25, 2.4, VANILLA)
        sill = oval(0, -COUNTER - 2, 20, 19 * SQUASH, 180, 0)
        _interior(art, sill + [(20, -eaves), (-20, -eaves)], posts, (-3, 1.4), look)
        for x, y in ((9, -8), (15, -11)) if wares else ():
            with art.place((x, y), .25):
                wares(art)
        for angle in map(radians, (18, 162)):
            foot = 22.4 * cos(angle), 22.4 * SQUASH * sin(angle) - COUNTER - 1.5
            tube(art, [foot, up(foot, eaves - COUNTER)], 2.4, VANILLA, posts)


def striped_awning(art, candy):
    """The square booth's roof, flat on top for a sign."""
    wide, narrow, rise = .76, .42, 6.5

    def rib(t, lit):
        return smooth([iso(t * reach, reach, z) if lit else iso(reach, -t * reach, z)
                       for reach, z in ((narrow, EAVES + rise), (wide - .05, EAVES + rise - 1.5), (wide, EAVES))])

    with art.part():
        for lit in True, False:
            for i in range(7):
                cloth, a, b = (candy, VANILLA)[i % 2], rib(i / 3.5 - 1, lit), rib((i + 1) / 3.5 - 1, lit)
                hem = [up(lerp(a[-1], b[-1], (1 - x) / 2), -y) for x, y in oval(0, 0, 1, 3, 0, 180, 10)]
                tones = (cloth.light, cloth.base) if lit else (cloth.base, cloth.dark)
                art.solid(a + hem + b[::-1], cloth, linear(a[0], a[-1], (0, tones[0]), (1, tones[1])))
        box(art, (0, 1 - EAVES - rise), narrow * 2 + .1, narrow * 2 + .1, 2.5, candy, radius=4)
    shadow(art, (2, -EAVES - rise - 1), 15, colour=candy.line, strength=.6)


def hatch(art, at, trim, look, width=22):
    """A serving window under a little awning, for a stand that is one giant snack; `at` is the middle of its sill."""
    with art.part(), art.plane(at, (.97, .16)):
        half = width / 2
        art.solid(rect(-half - 1.6, -16, width + 3.2, 17, 2.4), VANILLA)
        _interior(art, rect(-half, -15, width, 15, 2), trim, (0, 7), look)
        art.solid(rect(-half - 3.4, -.8, width + 6.8, 3.2, 1.6), VANILLA)
        flap = (width + 6) / 5
        for i in range(5):
            left = -half - 3 + i * flap
            hem = shift(oval(0, 0, flap / 2, 2.4, 0, 180, 10), left + flap / 2, -14)
            art.solid([(left * .8, -20), ((left + flap) * .8, -20)] + hem, (trim, VANILLA)[i % 2])


def sign(art, draw, height, scale=1):
    with art.part(.7), art.place((0, -height), scale):
        draw(art)
