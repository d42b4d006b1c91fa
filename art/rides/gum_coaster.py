"""Gumball cars on a string of bubble gum, wound twice round a giant gumball machine."""
import random
from math import cos, hypot, sin, tau

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, arch, iso, oval, smooth, up
from art.kit.iso import Art, ball, cylinder, dome, gloss, lathe, shadow, tube
from art.kit.painted import PaintedArt
from art.kit.palette import (ASSORTED, BLUE, CHOCOLATE, FROST, GREEN, LEMON, ORANGE, PAINTABLE, PINK, PLUM, RASPBERRY,
                             STEEL, VANILLA, WHITE, YELLOW)
from art.kit.props import decorate, plinth, steps
from art.kit.riders import keep_in_depth, rider, start_and_stop
from art.kit.svg import gradient
from art.kit.themes import garland, ornament
from art.rides.coaster import Circuit, on_screen

FLOOR, GLOBE, GLASS = 6, (0, -66), 28
RAIL, CARS, SECONDS = 5.4, 5, 7


def track(share):
    """Low and wide on the first time round the front, high and tight on the second."""
    angle, climb = 2 * tau * share, (1 - cos(tau * share)) / 2
    radius = 53 - 15 * climb
    return radius * sin(angle), radius * SQUASH * cos(angle) * (.86 + .14 * climb), 11 + 40 * climb


def stretch(first, last):
    return on_screen([track(first + (last - first) * i / 80) for i in range(81)])


CIRCUIT = Circuit([track(i / 240) for i in range(240)], lambda point: 2.2 - point[2] / 50,
                  lambda point, heading: heading[0] < 0)


def prop(art, share):
    """A stack of gumballs under the rail."""
    x, y, z = track(share)
    shadow(art, (x + 2, y - FLOOR), 7, colour=YELLOW.dark, strength=.6)
    for k, height in enumerate(range(FLOOR + 2, round(z), 6)):
        ball(art, (x, y - height), 3.7, ASSORTED[(k + round(share * 10)) % 6])


def gumbase():
    art = Art()
    decorate(art, plinth(art, 2.95, FLOOR, CHOCOLATE, LEMON, 16), (5, -FLOOR), 36, LEMON.dark, 60,
             (RASPBERRY, VANILLA, BLUE))
    for share in .125, .875, .375, .625:
        with art.part():
            prop(art, share)
    steps(art, .6, 1.42, .8, 2, 3, VANILLA, RASPBERRY)
    with art.part():
        for at, candy in ((8, 26), BLUE), ((1, 28), RASPBERRY):
            ball(art, at, 3.2, candy)
    return art


def cable(*stretches):
    """Lengths of rail. Those on the near side end in gumballs, which hide the joints."""
    art = Art()
    for first, last in stretches:
        rail = stretch(first, last)
        with art.part(.3):
            tube(art, rail, RAIL, PINK, RASPBERRY._replace(base=RASPBERRY.light), 9)
        for at in (rail[0], rail[-1]) if len(stretches) == 1 else ():
            with art.part(.2):
                ball(art, at, 4.2, VANILLA)
    return art


def gumballs(art):
    rng = random.Random(4)
    for row in range(7):
        for k in range(-4, 5):
            x, y = (k + row % 2 / 2) * 8 + rng.uniform(-.8, .8), row * 6.4 - 11 + rng.uniform(-1.2, 1.2)
            if hypot(x, y) < GLASS - 1:
                ball(art, up(GLOBE, -y, x), 4.6, (*ASSORTED, VANILLA)[(k * 2 + row * 3) % 7])


def machine():
    art = PaintedArt()
    cylinder(art, (0, -FLOOR), 24, 3.4, STEEL)
    lathe(art, (0, -FLOOR - 3), smooth([(22, 0), (21, 5), (17, 14), (16, 28), (19, 34)]), PAINTABLE)
    with art.part():
        art.solid(arch(0, 4, 14, 13), STEEL)
        art.fill(arch(0, 3, 9.6, 9.6), PLUM)
        ball(art, (0, .2), 3.4, GREEN)
    with art.part():
        art.solid(oval(0, -16, 5.4, 5), YELLOW)
        tube(art, [(-4.4, -14), (4.4, -18)], 2.4, STEEL)
    cylinder(art, (0, -41), 20, 4, STEEL)
    globe = oval(*GLOBE, GLASS, steps=64)
    art.solid(globe, FROST)
    with art.clip(oval(*GLOBE, GLASS - 1.2, steps=64)):
        gumballs(art)
    art.fill(globe, gradient("radialGradient", 'cx=".4" cy=".36" r=".66"',
                             ((0, WHITE, .12), (.5, WHITE, 0), (.8, BLUE.base, .05), (1, BLUE.dark, .5))))
    gloss(art, GLOBE, GLASS - 3.4, start=185, end=240, width=4)
    art.line(oval(*GLOBE, GLASS - 3, None, 10, 45, 10), WHITE, 1.2, .7)
    with art.part():
        dome(art, up(GLOBE, GLASS - 5), 14, 8, PAINTABLE)
        ball(art, up(GLOBE, GLASS + 5), 3.4, STEEL)
    return art


def gumball_car(number, candy, bubble):
    art = Art()
    art.solid(oval(0, -10, 7, 2.6), candy, candy.line)
    rider(art, (0, -8.4), number, "wave" if bubble else "cheer", scale=.95)
    with art.part():
        art.solid(oval(0, -9, 7.4, 7.4, -8, 188) + oval(0, -10, 7.3, 2.2, 180, 0), candy)
        gloss(art, (0, -8), 5.6, 5, 115, 175, 1.5)
    if bubble:
        ball(art, (5, -15), 3.8, PINK)
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, oval(*up(GLOBE, GLASS - 6), 16, 8, 185, -5))
    ornament(art, theme, 0, up(GLOBE, GLASS - 1))
    ornament(art, theme, 0, (-28, 0), 1.05)
    ornament(art, theme, 0, (28, 0), 1.05)
    garland(art, theme, [iso(-1.2, 1.5, FLOOR - 3), iso(.05, 1.5, FLOOR - 3)], .9)
    garland(art, theme, [iso(1.5, 1.2, FLOOR - 3), iso(1.5, -1.2, FLOOR - 3)], .9)
    return art


def assets():
    top = machine()
    frames = {"gumbase": gumbase(), "gumtop": top, "gumtint": top.tint(), "cable1": cable((.625, .875), (.125, .375)),
              "cable2": cable((.375, .625)), "cable3": cable((-.125, .125)),
              "gumdude1": gumball_car(0, GREEN, False), "gumdude2": gumball_car(1, ORANGE, True)}
    yield Sheet(PARK + "Gum_coaster", frames | themed("gum", decoration))
    yield HitShape("gum_coaster", [frames[name] for name in ("gumbase", "gumtop", "cable1", "cable3")])

    rig = BuildingRig("gum_coaster", height=104, paint="sky")
    rig.slot("base", "gumbase")
    rig.slot("rail", "cable1")
    depths = {(rig.slot("machine", "gumtop"), rig.painted(rig.slot("enamel", "gumtint")), rig.slot("high_rail", "cable2"),
               rig.decoration("decoration", "gum_deco_{}"), rig.slot("low_rail", "cable3")): 0}
    for i in range(CARS):
        def distance(phase, i=i):
            return CIRCUIT.travelled(start_and_stop(phase, .1)) + (CARS // 2 - i) * 15

        car = rig.part(f"car{i}", f"gumdude{i % 2 + 1}")
        CIRCUIT.run(rig.idle, car, SECONDS, distance)
        depths[car,] = lambda phase, distance=distance: CIRCUIT.at(distance(phase))[1]
    keep_in_depth(rig.idle, SECONDS, depths)
    yield rig
