"""A ski jump of whipped cream that sweeps down from the top of a wobbling caramel pudding."""
from math import pi, sin

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, lerp, oval, shift, smooth, spaced, up
from art.kit.iso import Art, Block, cylinder, icing, lathe, linear, tube
from art.kit.painted import PaintedArt
from art.kit.palette import BLUE, CHOCOLATE, FROST, GREEN, LEMON, PAINTABLE, RASPBERRY, SUGAR, VANILLA, VIOLET, WAFER
from art.kit.props import cherry, decorate, flag, plinth, soft_serve
from art.kit.riders import keep_in_depth, rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament
from art.rides.course import Course, channel, ramp, send

FLOOR, DISH = 6, (-11, -15)
FOOT, CROWN, HEIGHT = 30, 22, 41  # the pudding's two radii, and its height
SLOPE = spaced(smooth([(-12, -60), (14, -64), (40, -52), (51, -22), (40, 0), (22, 12), (11, 9)]), 2)
LEAP = [up(lerp(SLOPE[-1], (-29, 9), i / 20), 24 * sin(pi * i / 20)) for i in range(21)]
RUN_OUT = smooth([LEAP[-1], (-45, 2), (-52, -8), (-38, -21), (-20, -34)])
COURSE = Course((1.3, SLOPE[:22]), (1.3, SLOPE[21:]), (1.1, LEAP), (1.6, RUN_OUT), (.7, [RUN_OUT[-1], SLOPE[0]]))
SKIERS, SECONDS = ((1, BLUE), (0, RASPBERRY), (3, VIOLET)), 6


def fir(art, at, size):
    with art.part(), art.place(at, size):
        for y, radius in (0, 7), (-5, 5.6), (-9.6, 4):
            art.solid(f"M0,{y - 9}L{radius},{y}Q0,{y + 4} {-radius},{y}Z", GREEN)
        art.solid("M0,-18.6L2.4,-13.4Q1,-12 0,-13.4Q-1,-12 -2.4,-13.4Z", SUGAR)


def track():
    art = Art()
    decorate(art, plinth(art, 2.95, FLOOR, CHOCOLATE, FROST, 14), up(DISH, -4, 8), 38, BLUE.base, 30)
    for side in -1, 1:
        art.line(shift(RUN_OUT, side * 1.2, side * 1.2), BLUE.base, .9, .7)
    with art.part():
        cylinder(art, up(DISH, -2), FOOT + 4, 2, BLUE, SUGAR)
    for i, ground in (16, -28), (27, -17), (38, -6):
        with art.part():
            tube(art, [(SLOPE[i][0] - 2, ground), up(SLOPE[i], 0, -2)], 6, WAFER, CHOCOLATE)
    channel(art, SLOPE, 19, RASPBERRY, SUGAR, 5)
    for side in -1, 1:
        trail = [(x + side * 1.3 + 2.4 * sin(i / 3), y + side * .8) for i, (x, y) in enumerate(SLOPE[:-3])]
        art.line(trail, FROST.dark, .7, .6)
    for i, candy in (19, LEMON), (30, BLUE):
        flag(art, up(SLOPE[i], 2, 7), candy, .8)
    for at, size in ((-12, 20), .55), ((-1, 25), .7):
        fir(art, at, size)
    return art


def pudding():
    """It stands on the origin."""
    art = PaintedArt()
    lathe(art, (0, 0), smooth([(FOOT - 2, 0), (FOOT + 1, 3), (CROWN + 2, HEIGHT - 6), (CROWN, HEIGHT)]), LEMON,
          LEMON._replace(base="#FFE98A", dark=LEMON.base), 12)
    top = oval(0, -HEIGHT, CROWN + 1, CROWN * SQUASH, steps=64)
    rim = oval(0, -HEIGHT, CROWN + 1, CROWN * SQUASH, 180, 0)
    crown = Block(top, rim, rim, lambda candy: linear((-CROWN, 0), (CROWN, 0), (.3, candy.base), (1, candy.dark)))
    icing(art, crown, PAINTABLE, 15, 5.4, 4)
    with art.part():
        soft_serve(art, (-1, -HEIGHT - 2), 13, VANILLA)
        cherry(art, (0, -HEIGHT - 27), 5.4)
    return art


def skier(number, candy):
    art = Art()
    for dx, dy in (1.6, -1.4), (-.6, .6):
        tube(art, shift(smooth([(-8, 0), (8, 0), (10, -3)]), dx, dy), 1.5, candy)
    art.solid("M-2,-11Q-8,-9 -11,-14L-11.6,-9.6Q-6,-6.4 -1,-9Z", candy)
    rider(art, (0, -4.6), number, legs="stand")
    with art.part(.25):
        art.solid("M-4.6,-15.6C-5,-22 4.6,-22 4.6,-16Q0,-17.6 -4.6,-15.6Z", candy)
        art.solid(oval(-1.4, -21.2, 1.7), SUGAR)
    return art


def decoration(theme):
    """It wobbles with the pudding."""
    art = Art()
    garland(art, theme, oval(0, -4, FOOT, FOOT * SQUASH, 175, 20), .9)
    ornament(art, theme, 0, (-17, 5 - HEIGHT), 1.1)
    ornament(art, theme, 1, (11, 9 - HEIGHT), 1.1)
    return art


def assets():
    flan = pudding()
    frames = {"track": track(), "pudding": flan, "syrup": flan.tint()}
    frames |= {f"puddingman{i}": skier(*look) for i, look in enumerate(SKIERS, 1)}
    yield Sheet(PARK + "Pudding_ski", frames | themed("ski", decoration))
    served = Art()
    served.stamp(flan, DISH)
    yield HitShape("pudding_ski", [frames["track"], served])

    rig = BuildingRig("pudding_ski", height=98, paint="caramel")
    rig.slot("track", "track")
    body = rig.part("pudding", "pudding", DISH)
    rig.idle.scale(body, sampled(lambda phase: (1 + .03 * wave(phase, 9), 1 - .045 * wave(phase, 9)), SECONDS, 108))
    syrup = rig.painted(rig.slot("syrup", "syrup", body))
    depths = {(body, syrup, rig.decoration("decoration", "ski_deco_{}", bone=body)): 0}
    for i in range(len(SKIERS)):
        def leg(phase, i=i):
            return COURSE.progress(phase + i / 3 + .3)

        feet = rig.bone(f"skis{i}")
        send(rig.idle, feet, SECONDS, lambda phase: COURSE.at(phase + i / 3 + .3),
             lambda phase: .01 if leg(phase) > 4 else 1, .5)
        waist = rig.bone(f"waist{i}", (0, -9), feet)
        rig.idle.turn(waist, sampled(lambda phase: -360 * ramp(leg(phase), 2.1, 2.9), SECONDS, 180))
        guest = rig.slot(f"skier{i}", f"puddingman{i + 1}", waist, (0, 9))
        depths[guest,] = lambda phase, leg=leg: 1 if 1 < leg(phase) < 3.4 else -1
    keep_in_depth(rig.idle, SECONDS, depths)
    yield rig
