"""Swiss-roll logs that plunge off a layer cake into a lagoon of chocolate."""
from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, along, arch, iso, length, lerp, oval, polar, rounded, shift, smooth, spaced, up
from art.kit.iso import LEFT_WALL, RIGHT_WALL, Art, band, box, cream, icing, linear, swirl, tube
from art.kit.painted import PaintedArt
from art.kit.palette import (CHOCOLATE, CUSTARD, GINGER, LEMON, LICORICE, PAINTABLE, PINK, RASPBERRY, VANILLA, WAFER,
                             WHITE, mix)
from art.kit.props import cherry, decorate, plinth, soft_serve, strawberry
from art.kit.riders import rider
from art.kit.rig import STEPPED, sampled, wave
from art.kit.themes import garland, ornament
from art.rides.course import Course, channel, heading, ramp, send

FLOOR, WATER, CAKE, TIER = 6, 9, 42, 66  # heights
FACE, LANE, BEND = -.2, .88, 1.02  # the row of the cake's near face, and the column and row that the river follows
COCOA = CHOCOLATE._replace(base=mix(CHOCOLATE.base, CHOCOLATE.light, .3))


def route(*corners):
    return spaced(smooth([iso(*corner) for corner in corners]), 2)


SUMMIT = route((-.3, -.78, CAKE + 2), (.5, -.78, CAKE + 2), (LANE, -.78, CAKE + 2), (LANE, -.3, CAKE + 2))
PLUNGE = route((LANE, -.3, CAKE + 2), (LANE, -.02, CAKE + 2), (LANE, .35, WATER + 3), (LANE, .56, WATER))
RIVER = route((LANE, .56, WATER), (LANE, BEND, WATER), (.4, BEND, WATER), (-.5, BEND, WATER), (-1, BEND, WATER),
              (-1, .5, WATER), (-1, FACE + .1, WATER))
COURSE = Course((2.2, SUMMIT), (.7, PLUNGE), (4.1, RIVER), (1, [RIVER[-1], SUMMIT[0]]))
FALL_TOP, FALL_FOOT = iso(-.1, FACE, CAKE), iso(-.1, FACE + .22, WATER)
LOGS, SECONDS, START = 3, 9, .12


def ground():
    art = Art()
    decorate(art, plinth(art, 2.98, FLOOR, CHOCOLATE, PINK, 10), (10, -8), 44, PINK.dark, 70)
    return art


def doorway(art, at, wall):
    with art.plane(at, wall):
        art.fill(arch(0, 1, 19, 22), linear((0, -12), (0, 1), (0, LICORICE.line), (.6, CHOCOLATE.line), (1, COCOA.base)))
        with art.part(.3):
            tube(art, arch(0, 0, 20, 21), 2.8, VANILLA, RASPBERRY)


def cake():
    art = PaintedArt()
    with art.part():
        lower = box(art, iso(0, -.78, FLOOR), 2.8, 1.16, CAKE - FLOOR, WAFER, radius=4)
        for down in 13, 25:
            band(art, lower, down, 5.4, PAINTABLE)
        icing(art, lower, VANILLA, 9, 5)
    with art.part():
        upper = box(art, iso(-.82, -.8, CAKE), 1, 1.02, TIER - CAKE, PAINTABLE, radius=4)
        band(art, upper, 15, 3, VANILLA)
        icing(art, upper, CHOCOLATE, 8)
    with art.part():
        soft_serve(art, iso(-.82, -.8, TIER + 1), 9, VANILLA)
        cherry(art, iso(-.82, -.8, TIER + 18), 4)
    for col in .1, .65, 1.2:
        with art.part():
            strawberry(art, iso(col, -1.25, CAKE + 1), 4.6)
    return art


def structure():
    art = Art()
    shore = rounded([iso(-1.4, FACE, WATER), iso(1.34, FACE, WATER), iso(1.34, 1.38, WATER), iso(-1.4, 1.38, WATER)], 7)
    art.solid(shore, CHOCOLATE, linear((0, -30), (0, 26), (0, CHOCOLATE.dark), (.4, COCOA.base), (1, CHOCOLATE.light)))
    with art.clip(shore), art.plane(FALL_FOOT, (1, 0), (0, SQUASH)):
        for radius in 17, 27, 39:
            art.line(oval(0, 0, radius), GINGER.base, 2.6, .4)
    with art.part(.3):
        cream(art, smooth([iso(-1.4, FACE, WATER), iso(-1.4, 1, WATER), iso(-1.4, 1.4, WATER), iso(-1, 1.4, WATER),
                           iso(1, 1.4, WATER), iso(1.38, 1.4, WATER), iso(1.38, 1, WATER), iso(1.38, FACE, WATER)]), 2.6)
    with art.cut_out(oval(*up(PLUNGE[-1], -7, -5), 17, 10)):
        channel(art, SUMMIT + PLUNGE[1:], 19, RASPBERRY, COCOA, 3)
    art.line(shift(SUMMIT[4:] + PLUNGE[1:-4], -2.4, -.6), GINGER.base, 2.6, .5)
    cream(art, shift([(-11, -6), (-2, -1), (9, 3)], *PLUNGE[-1]), 2.6, CUSTARD)
    doorway(art, iso(-.95, FACE, WATER), LEFT_WALL)
    doorway(art, iso(-.32, -.78, CAKE + 2), RIGHT_WALL)
    return art


def fallb():
    art = Art()
    with art.plane(FALL_TOP, LEFT_WALL):
        art.solid("M-6,2Q-6,-3 0,-7H12Q6,-3 5,4L4,38H-10Z", CHOCOLATE,
                  linear((-9, 0), (7, 0), (0, CHOCOLATE.light), (.5, COCOA.base), (1, COCOA.dark)))
    return art


def streaks(points, step, gap, offsets):
    """Glints that move half their spacing from one step to the next."""
    art = Art()
    for k, (dx, dy) in enumerate(offsets):
        start = (step / 2 + k * .37) % 1 * gap
        while start + 5 < length(points):
            glint = shift([along(points, start + d) for d in (0, 2.5, 5)], dx, dy)
            art.fill(smooth([glint[0], up(glint[1], .9, .9), glint[2], up(glint[1], -.9, -.9)], True), GINGER.light, .9)
            start += gap
    return art


def fall(step):
    art = streaks([up(FALL_TOP, -3, -1), up(FALL_FOOT, 2, 1)], step, 13, ((-3.4, -1), (0, 0), (3.4, 2)))
    art.paint += streaks(PLUNGE, step, 13, ((-3, 0), (3, 1))).paint
    return art


def foam(step):
    art = Art()
    cream(art, shift([(-8, -2), (0, 2), (7, 4)], *FALL_FOOT), 3, CUSTARD, step)
    return art


def splash(step):
    """A crown of chocolate: rising, at its height, and sinking."""
    art, (wide, high) = Art(), ((11, 10), (17, 19), (20, 9))[step]
    for side in -1, 1:
        with art.place((0, 0), flip=side < 0):
            tips = [(0, 4), (3, -high * .4), (wide * .45, -high), (wide * .55, -high * .35), (wide, -high * .8),
                    (wide * .8, -high * .15), (wide * 1.2, -high * .2), (wide * .6, 4)]
            art.solid(rounded(tips, 3), COCOA._replace(light=WAFER.base))
    cream(art, [(-wide * .6, 2), (0, 5), (wide * .6, 2)], 2.6, CUSTARD, step)
    return art


def drops(shine):
    art = Art()
    for i in range(7):
        at = polar(20 + i % 2 * 5, i * 24 - 72)
        if shine:
            art.fill(oval(*up(at, .6, -.5), .7), WHITE)
        else:
            art.solid(oval(*at, 1.8, 2.2), COCOA)
    return art


def log(sponge, pair, back):
    """It heads to the right: towards us, or with `back` away."""
    art, slope = Art(), -1 if back else 1
    far, near = (-slope * 8, -7.4), (slope * 8, 1.4)
    tube(art, [far, near], 11, sponge)
    art.line([up(lerp(far, near, .1), 3), up(lerp(far, near, .75), 3)], sponge.line, 4.6)
    for t, number in zip((.12, .6), pair):
        rider(art, up(lerp(far, near, t), 2.4), number, "cheer", back=back, scale=.85)
    with art.part(.25):
        face = up(near, 0, slope * .6)
        art.solid(oval(*face, 5.4), sponge, CUSTARD.base)
        swirl(art, face, 5, (sponge,), 1.8)
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, [iso(-1.32, -.29, TIER), iso(-.32, -.29, TIER), iso(-.32, -1.3, TIER)], .85)
    garland(art, theme, [iso(1.4, FACE - .1, CAKE - 2), iso(1.4, -1.34, CAKE - 2)], .95)
    ornament(art, theme, 0, iso(-1.2, -.35, TIER), 1)
    ornament(art, theme, 0, iso(1.48, -.9, FLOOR - 2), 1)
    ornament(art, theme, 1, iso(1.45, -.2, FLOOR - 2))
    return art


def flicker(rig, slot, frames, rate):
    steps = SECONDS * rate
    rig.idle.show(slot, sampled(lambda phase: frames[round(phase * steps) % len(frames)], SECONDS, steps))


def add_splash(rig):
    """Each log sets it off at the foot of the plunge."""
    def age(phase):
        return ((phase + START - 2.8 / 8) * LOGS % 1) / .24

    crown = rig.part("splash", None, up(PLUNGE[-1], -6, -3))
    rig.idle.show(crown, sampled(lambda phase: f"impact{int(age(phase) * 3) + 1}" if age(phase) < 1 else None,
                                 SECONDS, 180))
    spray = rig.part("spray", "drops", parent=crown)
    rig.slot("glints", "drops_shine", spray)
    rig.idle.scale(spray, sampled(lambda phase: .5 + .7 * age(phase) ** .5 if age(phase) < 1 else .01,
                                  SECONDS, 180), STEPPED)


def assets():
    layers = cake()
    frames = {"bg1": ground(), "bg2": layers, "filling": layers.tint(), "structure": structure(), "fallb": fallb(),
              "drops": drops(False), "drops_shine": drops(True)}
    for i, (sponge, pair) in enumerate(((RASPBERRY, (0, 3)), (LEMON, (5, 1))), 1):
        frames |= {f"cart{i}a": log(sponge, pair, False), f"cart{i}b": log(sponge, pair, True), f"fall{i}": fall(i),
                   f"river{i}": streaks(RIVER[:-3], i, 15, ((-1.6, -1), (1.6, 2)))}
    for i in range(3):
        frames |= {f"impact{i + 1}": splash(i), f"river_impact{i + 1}": foam(i)}
    yield Sheet(PARK + "Chocolate_flume", frames | themed("flume", decoration))
    yield HitShape("chocolate_flume", [frames["bg1"], layers])

    rig = BuildingRig("chocolate_flume", height=114, paint="raspberry")
    rig.slot("ground", "bg1")
    rig.slot("cake", "bg2")
    rig.painted(rig.slot("filling", "filling"))
    rig.slot("flume", "structure")
    rig.slot("fall", "fallb")
    flicker(rig, rig.slot("pour"), ("fall1", "fall2"), 8)
    flicker(rig, rig.slot("current"), ("river1", "river2"), 4)
    flicker(rig, rig.slot("foam"), ("river_impact1", "river_impact2", "river_impact3"), 6)
    rig.decoration("decoration", "flume_deco_{}")
    for i in range(LOGS):
        def motion(phase):
            return COURSE.at(phase + i / LOGS + START)

        def leg(phase):
            return COURSE.progress(phase + i / LOGS + START)

        boat = rig.bone(f"boat{i}")
        send(rig.idle, boat, SECONDS, motion, lambda phase: ramp(leg(phase), -.05, .22) * ramp(leg(phase), 3.02, 2.88))
        roll = rig.part(f"log{i}", None, (0, -1), boat)
        rig.idle.turn(roll, sampled(lambda phase: -26 * ramp(leg(phase), 1, 1.3) * ramp(leg(phase), 2, 1.7)
                                    + 3 * wave(phase, 9), SECONDS, 180))
        rig.idle.show(roll, sampled(lambda phase: f"cart{i % 2 + 1}{'ab'[heading(motion, phase)[1] < 0]}", SECONDS, 270))
    add_splash(rig)
    yield rig
