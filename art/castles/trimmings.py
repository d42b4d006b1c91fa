"""The finery that all three castles put on as they grow."""
from math import cos, radians, sin

from art.kit.geometry import SQUASH, arch, iso, lerp, rect, smooth, spaced, up
from art.kit.iso import ball, lathe, piping, shadow, tube
from art.kit.palette import ASSORTED, CHOCOLATE, LEMON, RASPBERRY, BLUE, VANILLA, WAFER, WHITE, YELLOW
from art.kit.props import decorate, plinth, steps, window
from art.kit.shapes import TWINKLE

FLOOR = 11  # the height of the plinth


def grounds(art, level, frosting, confetti):
    """The plinth; the last level has it beaded with gold."""
    cake = plinth(art, 5.6, FLOOR, CHOCOLATE, frosting, 38, WAFER)
    decorate(art, cake, (8, 2 - FLOOR), 60 + 4 * level, frosting.dark, 190, confetti)
    if level == 7:
        piping(art, [lerp(p, (0, -FLOOR), .025) for p in cake.top + cake.top[:1]], 2.1, YELLOW, gap=5.4)


def red_carpet(art, from_row):
    art.solid([iso(c, r, FLOOR) for c, r in ((-.5, from_row), (.5, from_row), (.5, 2.8), (-.5, 2.8))], RASPBERRY)
    steps(art, 0, 2.72, 1.1, 3, FLOOR / 3, VANILLA, RASPBERRY)


def footing(art, at, radius, floor):
    """The shadow of something that stands on frosting of the colour `floor`."""
    shadow(art, up(at, -1.5, radius * .2), radius * 1.35, colour=floor.line, strength=.5)


def round_wall(at, radius, degrees):
    """The foot of a round wall at that bearing (90 faces us), and the wall's slope there."""
    a = radians(degrees)
    return up(at, -radius * SQUASH * sin(a), radius * cos(a)), -SQUASH * cos(a) / sin(a)


def windows_round(art, at, radius, bearings, width=5.8, height=9, frame=VANILLA):
    for bearing in bearings:
        sill, slope = round_wall(at, radius, bearing)
        window(art, sill, width, height, frame, slope)


def chocolate_door(art, width, height):
    """A chocolate bar in a candy-cane frame, standing on the origin of the current plane."""
    door = arch(0, 0, width, height)
    art.solid(door, CHOCOLATE, CHOCOLATE.dark)
    with art.clip(door):
        for column in range(4):
            for row in range(5):
                art.solid(rect((column - 2) * width / 4 + .3, -6.2 - row * 6.2, width / 4 - .6, 5.6), CHOCOLATE)
    for x in -2.4, 2.4:
        ball(art, (x, -height * .38), 1.4, LEMON)
    tube(art, arch(0, -1.5, width + 2.5, height), width * .19, VANILLA, RASPBERRY)


def onion_dome(art, at, radius, candy, stripe=VANILLA):
    """Returns its tip."""
    profile = smooth([(.85, 0), (1.3, .35), (1.15, .95), (.3, 1.4), (.05, 2.05)])
    lathe(art, at, [(r * radius, z * radius) for r, z in profile], candy, stripe, count=4, twist=-210)
    return up(at, radius * 2.05)


def crown(art, at, size):
    with art.part(), art.place(at, size):
        art.solid("M-6,0L-8,-8L-3.6,-5L0,-10.5L3.6,-5L8,-8L6,0Q0,2.4 -6,0Z", YELLOW)
        for tip in (-8, -8), (0, -10.5), (8, -8):
            ball(art, tip, 1.5, YELLOW)
        for gem, radius, candy in ((0, -2.4), 1.7, BLUE), ((-4.1, -2.4), 1, RASPBERRY), ((4.1, -2.4), 1, RASPBERRY):
            ball(art, gem, radius, candy)


def bunting(art, start, end, sag=7):
    cord = smooth([start, up(lerp(start, end, .5), -sag * 1.4), end])
    knots = spaced(cord, 7)
    for i, (p, q) in enumerate(zip(knots, knots[1:])):
        art.solid([lerp(p, q, .08), lerp(p, q, .92), up(lerp(p, q, .5), -6.4)], ASSORTED[i % 6])
    art.line(cord, VANILLA.base, .7, ink=True)


def sparkles(art, *spots):
    """Stars at each (x, y, size)."""
    for x, y, size in spots:
        with art.place((x, y), size):
            art.line(TWINKLE, YELLOW.base, 1.3)
            art.fill(TWINKLE, WHITE)
