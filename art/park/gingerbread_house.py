"""The builders' house. Its roof takes the paint, and shows through a hole in the frame above it."""
from math import pi, sin

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import arch, iso, oval, rect, shift, smooth, spaced, up
from art.kit.iso import (LEFT_WALL, RIGHT_WALL, Art, ball, box, cream, cylinder, disc, drips, icing, linear, tube,
                         wafer_grid)
from art.kit.palette import (BLUE, CHOCOLATE, FROST, GINGER, GREEN, LEMON, ORANGE, PAINTABLE, PINK, PLUM, RASPBERRY,
                             VANILLA, VIOLET, WAFER, WHITE)
from art.kit.props import decorate, gumdrop, lollipop, plinth, window
from art.kit.themes import garland, ornament

FLOOR, EAVES, RIDGE = 6, 36, 66  # heights, in units
HALF, BACK, FRONT = .92, -1.1, .66  # the walls, in tiles
NEAR, FAR = FRONT + .12, BACK - .08  # the ends of the roof


def roof(across, row):
    """A point on the roof; `across` is -1 at the left eave, 0 on the ridge and 1 at the right eave."""
    return iso(across * (HALF + .22), row, RIDGE - abs(across) * (RIDGE - EAVES + 1) - 4 * sin(abs(across) * pi))


def verge(side, row):
    return [roof(side * i / 10, row) for i in range(11)]


SLOPE = verge(1, NEAR) + verge(1, FAR)[::-1]
GABLE_EDGE = verge(-1, NEAR)[::-1] + verge(1, NEAR)[1:]
GUTTER = [roof(1, NEAR), roof(1, FAR)]
CHIMNEY = roof(.55, -.6)
FLUE = up(CHIMNEY, 19)


def shingles(course):
    """The outlines of one course, counted from the ridge, each with the arc of its gloss."""
    x, y = roof(course / 5, NEAR)

    def laid(points):
        return [(x + a * RIGHT_WALL[0] + b * .66, y + a * RIGHT_WALL[1] + b * .9) for a, b in points]

    starts = (i * 10 + course % 2 * 5 for i in range(-1, 6))
    return [(laid([(a, -3), (a + 10, -3)] + oval(a + 5, 6, 5, 5.4, 0, 180, 12)), laid(oval(a + 5, 6, 3.3, 3.7, 110, 165, 5)))
            for a in starts]


def housetint():
    art = Art()
    art.line(SLOPE, PAINTABLE.dark, 2)
    art.fill(SLOPE, PAINTABLE.dark)
    with art.clip(SLOPE):
        for course in range(4, -1, -1):
            for shingle, _ in shingles(course):
                art.fill(shift(shingle, .3, 1.4), PAINTABLE.line, .45)
                art.solid(shingle, PAINTABLE)
    return art


def roof_shine(art):
    """White cannot come from a tint, so the pale courses and the gloss lie above it."""
    with art.clip(SLOPE):
        for course in 1, 3:
            with art.cut_out(*(shingle for shingle, _ in shingles(course - 1))):
                for shingle, _ in shingles(course):
                    art.fill(shingle, WHITE, .42)
        for course in range(5):
            for _, glint in shingles(course):
                art.line(glint, WHITE, .8, .75)


def walls(art):
    middle = (BACK + FRONT) / 2
    box(art, iso(0, middle, FLOOR), HALF * 2, FRONT - BACK, EAVES - FLOOR, GINGER)
    with art.plane(iso(HALF, middle, FLOOR), RIGHT_WALL):
        art.fill(rect(-22, -30, 44, 14), PLUM, .2)
        for x in -9.5, 9.5:
            window(art, (x, -4.5), 8, 9.5)
    with art.plane(iso(0, FRONT, FLOOR), LEFT_WALL):
        gable = [(-23.4, 0), (-23.4, FLOOR - EAVES), (0, FLOOR - RIDGE + 2), (23.4, FLOOR - EAVES), (23.4, 0)]
        art.solid(gable, GINGER,
                  linear((0, -55), (0, 0), (0, GINGER.dark), (.3, GINGER.base), (.7, GINGER.light), (1, GINGER.base)))
        art.solid(arch(0, 0, 15, 22), RASPBERRY)
        art.line("M-2.5,-1V-21M2.5,-1V-21", RASPBERRY.line, .45, .6)
        cream(art, arch(0, -1.5, 17, 21.5), 1.7)
        ball(art, (4, -9), 1.3, LEMON)
        art.line(smooth([(-20 + i * 4, -30 + i % 2 * 4.5) for i in range(11)]), WHITE, 1.3)
        disc(art, (-1, -39), 6.4, VANILLA, (RASPBERRY,) * 5, .2)
        for at, candy in ((-15, -9), GREEN), ((-15, -18), LEMON), ((15, -9), BLUE), ((15, -18), VIOLET):
            ball(art, at, 2.7, candy)
    for col, row in (-HALF, FRONT), (HALF, BACK), (HALF, FRONT):
        tube(art, [(col, row, FLOOR + 1), (col, row, EAVES - 2)], 4, VANILLA, RASPBERRY)
    art.solid(verge(-1, NEAR) + verge(-1, FAR)[::-1], VANILLA)


def roof_trim(art):
    crest = [roof(0, NEAR), roof(0, FAR)]
    art.solid(GUTTER + drips(GUTTER, 7, 3.6)[::-1], VANILLA)
    for edge, radius in (verge(1, FAR), 2.6), (crest, 3.4), (GUTTER, 2.3), (GABLE_EDGE, 3.3):
        cream(art, edge, radius)
    for i, at in list(enumerate(spaced(crest, 12)))[::-1]:
        gumdrop(art, up(at, 2), 4.3, (GREEN, LEMON, VIOLET, ORANGE, BLUE)[i % 5])
    with art.part():
        chimney = cylinder(art, CHIMNEY, 6.4, 19, WAFER, taper=.85)
        wafer_grid(art, chimney.side, slope=.8)
        icing(art, chimney, CHOCOLATE, 6, 3.2)
        art.fill(oval(*FLUE, 3.8, 2.1), CHOCOLATE.line)
        cream(art, oval(*CHIMNEY, 5.4, 3.4, -10, 190), 1.8)


def gingerbread_man(art, at, size):
    with art.part(), art.place(at, size):
        for colour, extra, nudge in (GINGER.line, .7, .5), (GINGER.dark, 0, .5), (GINGER.light, -.7, -.1):
            with art.place((nudge, nudge * .4)):
                art.line("M-3.2,-2L-1,-8V-12M3.2,-2L1,-8V-12M-6,-9L0,-11.5L6.2,-14", colour, 4.4 + extra, ink=True)
                art.line("M0,-17h.1", colour, 9 + extra, ink=True)
        art.line("M-2,-15.8Q0,-13.8 2,-15.8M-4.6,-3.6l2.6,1M4.6,-3.6l-2.6,1M-5.4,-10.6l1,2.4M4.4,-14.6l1.2,2.4", WHITE, .7)
        for x in -1.5, 1.5:
            art.fill(oval(x, -17.8, .6, .8), PLUM)
        ball(art, (0, -10.5), 1, RASPBERRY)
        ball(art, (0, -7.6), 1, GREEN)


def housebase():
    art = Art()
    with art.cut_out(SLOPE):
        decorate(art, plinth(art, 2.95, FLOOR, CHOCOLATE, FROST, 16), (9, -FLOOR), 47, BLUE.base, 70,
                 (RASPBERRY, VANILLA, LEMON))
        with art.part():
            walls(art)
    roof_shine(art)
    with art.part(.1):
        roof_trim(art)
    for row in .88, 1.22:
        cylinder(art, iso(0, row, FLOOR), 5.4, 1.4, PINK)
    with art.part():
        lollipop(art, iso(-1.15, 1.15, FLOOR), 17, 7, BLUE)
        for row, size, candy in (-.85, 5, GREEN), (-.3, 3.6, ORANGE), (.3, 4.4, VIOLET):
            gumdrop(art, iso(1.27, row, FLOOR), size, candy)
    gingerbread_man(art, iso(.85, 1.25, FLOOR), .95)
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, GUTTER)
    garland(art, theme, GABLE_EDGE, 1.1)
    ornament(art, theme, 1, up(roof(0, NEAR), 1))
    ornament(art, theme, 0, iso(1.3, -.9, FLOOR - 2))
    ornament(art, theme, 1, iso(1.32, .36, FLOOR - 2), .95)
    ornament(art, theme, 2, iso(-.62, 1.25, FLOOR))
    return art


def assets():
    base, tint = housebase(), housetint()
    yield Sheet(PARK + "Gingerbread_house", {"housebase": base, "housetint": tint} | themed("house", decoration))
    yield HitShape("gingerbread_house", [base, tint])

    rig = BuildingRig("gingerbread_house", height=88)
    rig.painted(rig.slot("roof", "housetint"))
    rig.slot("house", "housebase")
    rig.decoration("decoration", "house_deco_{}")
    rig.slot("smoke", "_em/smoke_1", at=up(FLUE, 2))
    # The emitter exists only once the rig has been drawn, so neither event can be at time 0.
    rig.idle.event(.1, "_em/smoke_1", "startEmitter").hold(4)
    rig.animation("off").event(.1, "_em/smoke_1", "stopEmitter")
    yield rig
