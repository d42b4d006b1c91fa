"""Bottle-cap boats bumping round a pool that two giant bottles keep full of orange soda."""
import random
from math import asin, cos, radians, sin, tau

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, diamond, iso, oval, path, polar, rect, rounded, shift, spaced, up
from art.kit.iso import Art, ball, band, box, cream, cylinder, linear, tube
from art.kit.painted import PaintedArt
from art.kit.palette import (BLUE, CHOCOLATE, GREEN, LEMON, ORANGE, PAINTABLE, RASPBERRY, RED, STEEL, SUGAR, VANILLA,
                             WHITE, YELLOW)
from art.kit.props import contact_shadow, steps
from art.kit.riders import keep_in_depth, rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament
from art.rides.course import heading

BRIM, LEVEL, ORBIT, HULL = 12, 9, 29, 10.5
MOUTH, SPLASH = (14, -62), (7, -33)  # of the right bottle; the left one mirrors it
BOATS, BUMPS, SECONDS = 4, 4, 10


def pool():
    art, rng = PaintedArt(), random.Random(2)
    contact_shadow(art, rounded(diamond(1.48), 18))
    tub = box(art, (0, 0), 2.96, 2.96, BRIM, PAINTABLE, radius=18)
    band(art, tub, BRIM - 2.4, 2.4, CHOCOLATE)
    for at in spaced(shift(tub.rim, 0, 5.6), 8)[1:-1]:
        art.fill(oval(*at, 1.5, 1.7, steps=12), VANILLA.base)
    soda = shift(rounded(diamond(1.35), 17), 0, -BRIM)
    art.solid(soda, ORANGE, ORANGE.dark)
    with art.clip(soda):
        art.fill(shift(soda, 0, 4), linear((0, -44), (0, 24), (0, ORANGE.base), (1, LEMON.base)))
        for _ in range(70):
            art.line(oval(rng.uniform(-56, 56), rng.uniform(-40, 22), rng.uniform(.6, 1.7), steps=12), LEMON.light, .6)
    tube(art, soda + soda[:1], 3, VANILLA)
    with art.part():
        steps(art, 0, 1.5, .7, 2, 4, VANILLA, RASPBERRY)
    return art


def citrus(art, at, radius, candy):
    with art.part(), art.place(at):
        art.solid(oval(0, 0, radius), candy, candy.base)
        art.fill(oval(0, 0, radius * .84), VANILLA.base)
        for k in range(8):
            art.fill(rounded([polar(radius * .1, k * 45), polar(radius * .78, k * 45 - 19),
                              polar(radius * .78, k * 45 + 19)], 1), candy.base)


def bottle(art, glass, label):
    """Its mouth is on the origin, and it lies to the right."""
    body = "M0,-3.4H9C16,-3.4 17,-11 26,-11H47Q52,-11 52,-6V6Q52,11 47,11H26C17,11 16,3.4 9,3.4H0Z"
    art.solid(body, glass, linear((0, -11), (0, 11), (0, glass.light), (.4, glass.base), (1, glass.dark)))
    art.solid(rect(26, -11.4, 17, 22.8, 1), VANILLA)
    for x in 26, 40.6:
        art.fill(rect(x, -11.2, 2.4, 22.4), label.base)
    citrus(art, (34.5, 0), 5.4, ORANGE)
    art.line("M10,-1.4Q15,-2 18,-5.4T24,-8M45,-8H48", WHITE, 1.5, .9)
    for x, y, radius in (20, 3, 1.3), (15, 1, .8), (23, -2, .9), (47, 3, 1.2), (23, 7, .8):
        art.line(oval(x, y, radius, steps=12), WHITE, .5, .8)
    art.solid(rect(-1.4, -4.6, 3.8, 9.2, 1.6), glass)


def bottles():
    art = Art()
    for flip, glass, label in (True, GREEN, RED), (False, RASPBERRY, BLUE):
        with art.place((0, 0), flip=flip):
            for foot in (26, -32), (48, -19):
                with art.part():
                    tube(art, [foot, (41, -68)], 4, VANILLA, label)
                    ball(art, foot, 3.6, label)
            with art.part(), art.place(MOUTH, .96, -22):
                bottle(art, glass, label)
    citrus(art, (-55, -18), 9, GREEN)
    citrus(art, (55, -18), 9, YELLOW)
    return art


def soda_fall(step):
    art, (x0, y0), (x1, y1) = Art(), MOUTH, SPLASH
    for flip in False, True:
        with art.place((0, 0), flip=flip):
            art.solid(f"M{x0 - 2},{y0 - 2}Q{x1 - 4},{y0 + 3} {x1 - 4},{y1}h8Q{x1 + 2},{y0 + 8} {x0},{y0 + 3}Z", ORANGE)
            for y in y0 + 7 + step * 5, y0 + 17 + step * 5:
                art.line([(x1 + .2, y), (x1 - .2, y + 4)], LEMON.light, 1.2)
    cream(art, [(-13, y1), (0, y1 + 3), (13, y1)], 3.6, SUGAR, step)
    return art


def waves():
    art = Art()
    art.line(path(oval(0, 0, HULL + 2, (HULL + 2) * SQUASH)), WHITE, 1.3, .8)
    return art


def bottle_cap(candy):
    art = Art()
    cap = cylinder(art, (0, 0), HULL - 1, 4.6, candy, taper=1.14)
    for x, y in spaced(cap.rim, 2.8)[1:-1]:
        art.line([(x, y + 1), (x * 1.13, y + 4.8)], candy.light, .9)
    art.solid(oval(0, -4.6, HULL - 3.4, (HULL - 3.4) * SQUASH), STEEL)
    return art


def driver(number):
    art = Art()
    rider(art, (0, -4), number, ("cheer", "wave", "cheer")[number % 3])
    return art


def straw(side):
    """The exhaust of a boat that heads to that side."""
    art = Art()
    tube(art, [(-side * 7.6, -4), (-side * 9, -13), (-side * 12.6, -15)], 2, VANILLA, RASPBERRY)
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, [iso(*at, BRIM - 2) for at in ((.55, 1.46), (1.34, 1.34), (1.46, .6), (1.46, -1))], .85)
    for side in -1, 1:
        ornament(art, theme, 0, (side * 54, -1), 1.1)
        ornament(art, theme, 1, (side * 36, -79))
    return art


def boat_at(number, phase):
    """Each boat is knocked to and fro between its neighbours, while all drift round."""
    rebound = asin(wave(phase, BUMPS) * .98) / asin(.98) * (-1) ** number
    angle = tau * (number / BOATS + phase + .12) + radians(23) * rebound
    reach = ORBIT - 2 + 4 * (1 - abs(rebound)) * wave(phase, 3, number * .4)
    return up((reach * cos(angle) * 1.15, reach * SQUASH * sin(angle) * .92), LEVEL - 2)


def assets():
    tub = pool()
    frames = {"soda_base": tub, "pool": tub.tint(), "bottles": bottles(), "waves": waves(), "soda_fall1": soda_fall(0),
              "soda_fall2": soda_fall(1), "boat_left": straw(-1), "boat_right": straw(1)}
    for i, candy in enumerate((RASPBERRY, GREEN, BLUE)):
        frames |= {f"boat_bot{i}": bottle_cap(candy), f"boat_top{i}": driver((0, 1, 4)[i])}
    yield Sheet(PARK + "Bumper_boat", frames | themed("bumper", decoration))
    yield HitShape("bumper_boat", [tub, frames["bottles"]])

    rig = BuildingRig("bumper_boat", height=92, paint="lagoon")
    rig.slot("soda", "soda_base")
    rig.painted(rig.slot("pool", "pool"))
    ripples = [rig.slot(f"ripple{i}", "waves", rig.bone(f"ripple{i}", parent=rig.bone(f"boat{i}"))) for i in range(BOATS)]
    rig.slot("bottles", "bottles")
    rig.idle.show(rig.slot("fall"), sampled(lambda phase: f"soda_fall{round(phase * 70) % 2 + 1}", SECONDS, 70))
    depths = {}
    for i, ripple in enumerate(ripples):
        def motion(phase, i=i):
            return boat_at(i, phase)

        rig.idle.move(f"boat{i}", sampled(motion, SECONDS, 160))
        rig.idle.scale(ripple, sampled(lambda phase: .95 + .3 * ((phase * BUMPS * 2 + .5) % 1), SECONDS, 160))
        hull = rig.part(f"hull{i}", f"boat_bot{(0, 1, 2, 1)[i]}", parent=f"boat{i}")
        rig.idle.turn(hull, sampled(lambda phase: 9 * wave(phase, BUMPS * 4) * wave(phase, BUMPS) ** 4, SECONDS, 160))
        exhaust = rig.slot(f"straw{i}", None, hull)
        rig.idle.show(exhaust, sampled(lambda phase: "boat_left" if heading(motion, phase)[0] < 0 else "boat_right",
                                       SECONDS))
        guest = rig.slot(f"driver{i}", f"boat_top{(0, 1, 2, 2)[i]}", hull)
        depths[hull, exhaust, guest] = lambda phase, motion=motion: motion(phase)[1]
    rig.decoration("decoration", "bumper_deco_{}")
    keep_in_depth(rig.idle, SECONDS, depths)
    yield rig
