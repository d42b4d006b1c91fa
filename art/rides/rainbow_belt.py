"""A flying carpet of sour belt, swung higher and higher until it goes right over the rainbow."""
from math import cos, tau

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import THEMES, BuildingRig
from art.kit.geometry import iso, oval, polar, rect, rounded, shift, spaced, up
from art.kit.iso import Art, ball, cream, cylinder, disc, linear
from art.kit.palette import (BLUE, CHOCOLATE, FROST, GREEN, LEMON, ORANGE, PAINTABLE, RASPBERRY, RED, SUGAR, VANILLA,
                             VIOLET, WHITE, YELLOW)
from art.kit.props import decorate, floss, gumdrop, plinth, steps
from art.kit.riders import rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament
from art.rides.course import ramp

FLOOR, HUB, ARM = 6, (0, -46), 38
BOW, BOW_RADIUS, BELT = (0, -44), 50, 4.4
COLOURS = RED, ORANGE, LEMON, GREEN, BLUE, VIOLET
LIGHTS, SECONDS = 11, 10


def bow(radius):
    return [(-radius, -18), *oval(*BOW, radius, None, 180, 360), (radius, -18)]


def belts():
    art = Art()
    decorate(art, plinth(art, 2.95, FLOOR, CHOCOLATE, FROST, 14), (4, -FLOOR), 34, BLUE.base, 60)
    with art.part():
        art.solid(shift(bow(BOW_RADIUS + 2) + bow(BOW_RADIUS - 5.5 * BELT)[::-1], 2.4, -1), VIOLET, VIOLET.line)
        for i, candy in enumerate(COLOURS):
            middle = BOW_RADIUS - i * BELT
            art.solid(bow(middle + BELT / 2) + bow(middle - BELT / 2)[::-1], candy,
                      linear((-50, -90), (50, -10), (0, candy.light), (.3, candy.base), (.75, candy.base),
                             (1, candy.dark)))
            for k, at in enumerate(spaced(bow(middle), 4.6 + i * .3)):
                art.fill(oval(*up(at, k % 3 - 1), .5, steps=6), WHITE, .7)
    for side in -1, 1:
        for x, y, radius in (34, -21, 13), (50, -17, 12), (40, -11, 13):
            with art.part():
                floss(art, (side * x, y), radius, radius * .72, SUGAR, 8, x)
    column(art, VANILLA)
    steps(art, 0, 1.44, .8, 2, 3, VANILLA, RASPBERRY)
    return art


def column(art, candy):
    art.solid(rounded([(-12, -9), (-5, -52), (5, -52), (12, -9), (0, -5)], 4), candy)


def post():
    """Its stripes are holes, through which the white column behind it shows."""
    art = Art()
    with art.cut_out(*([(-11 + k, -12 - k * 6), (10 - k, -17 - k * 6), (9.4 - k, -20 - k * 6), (-10.4 + k, -15 - k * 6)]
                       for k in (0, 1.5, 3))):
        cylinder(art, (0, -FLOOR - 2), 17, 4, PAINTABLE)
        column(art, PAINTABLE)
    return art


def bigplank():
    art = Art()
    art.solid(rounded([(-4, -22), (4, -22), (6.4, 0), (4.4, ARM), (-4.4, ARM), (-6.4, 0)], 3), VANILLA)
    for y in range(-14, ARM, 6):
        ball(art, (0, y), 1.7, YELLOW)
    return art


def sweet(radius, *stripes):
    art = Art()
    disc(art, (0, 0), radius, VANILLA, stripes, depth=0)
    return art


def center_candy():
    art = Art()
    art.solid(rounded([polar(5.6 if i % 2 else 11.5, i * 36) for i in range(10)], 2), YELLOW)
    ball(art, (0, 0), 3, RASPBERRY)
    return art


def lolipop_light():
    art = Art()
    ball(art, (0, 0), 2.7, LEMON._replace(light=WHITE, base=LEMON.light))
    return art


def seat():
    art = Art()
    for x in -16.5, 16.5, -5.5, 5.5:
        art.solid(rect(x - 6, -13, 12, 18, 5), PAINTABLE)
    return art


def beltmen():
    art = Art()
    for number, x in enumerate((-16.5, -5.5, 5.5, 16.5)):
        rider(art, (x, 1), number, ("cheer", "wave")[number % 2])
    return art


def seat_rainbow():
    art = Art()
    with art.part():
        cream(art, [(-19, 9), (0, 11), (19, 9)], 4.4, SUGAR)
    with art.part():
        for i, candy in enumerate((RED, LEMON, GREEN, BLUE)):
            ripple = [(x, 1.6 + i * 2.1 - (x / 24) ** 4 * 4 + .8 * cos(x / 3.4)) for x in range(-24, 25)]
            art.line(ripple, candy.base, 2.4, ink=True)
        for side in -1, 1:
            disc(art, (side * 25, -1), 4.8, VANILLA, (RASPBERRY, ORANGE), depth=0)
    return art


def fence():
    art = Art()
    for side in -1, 1:
        for i, reach in enumerate((-1, -.55, -.05, .45, .9)):
            if side > 0 or abs(reach) > .5:
                x, y = iso(1.28, reach, FLOOR)
                gumdrop(art, (side * x, y), 3.6, COLOURS[(i + side) % 6])
    return art


def on_the_rainbow(theme):
    art = Art()
    garland(art, theme, oval(*BOW, BOW_RADIUS - 1, None, 238, 302), 1.1)
    for side in -1, 1:
        ornament(art, theme, 0, (side * 48, -16), 1.2)
    return art


def on_the_ground(theme):
    art = Art()
    garland(art, theme, [iso(1.45, 1.2, FLOOR), iso(1.45, -1.1, FLOOR)], .75)
    ornament(art, theme, 1, (0, 27))
    ornament(art, theme, 1, (-50, 0))
    return art


def swing(phase):
    """Two swings to gather speed, then twice over the top."""
    if phase < .4:
        return -118 * ramp(phase, -.1, .4) * wave(phase / .4, 1.25)
    return -118 + 838 * ramp(phase, .4, .96)


def assets():
    frames = {"belts": belts(), "post": post(), "bigplank": bigplank(), "biglolipop": sweet(11, RASPBERRY, ORANGE),
              "center_candy": center_candy(), "lolipop_light": lolipop_light(), "seat": seat(), "beltmen": beltmen(),
              "seat_rainbow": seat_rainbow(), "fence": fence()}
    for theme in THEMES:
        frames |= {f"belt_deco_{theme}1": on_the_rainbow(theme), f"belt_deco_{theme}2": on_the_ground(theme)}
    yield Sheet(PARK + "Rainbow_belt", frames)
    yield HitShape("rainbow_belt", [frames["belts"]])

    rig = BuildingRig("rainbow_belt", height=100, paint="fuchsia")
    rig.slot("base", "belts")
    for i in range(LIGHTS):
        light = rig.part(f"light{i}", "lolipop_light", shift([polar(BOW_RADIUS + 3, 18 * i - 90)], *BOW)[0])
        rig.idle.scale(light, sampled(lambda phase: 1 + .25 * wave(phase, 10, i / 4), SECONDS, 80))
    rig.decoration("crest", "belt_deco_{}1")
    rig.painted(rig.slot("post", "post"))
    arm = rig.painted(rig.part("arm", "bigplank", HUB))
    rig.idle.turn(arm, sampled(swing, SECONDS, 300))
    rig.part("weight", "biglolipop", (0, -24), arm, upright=True)
    rig.idle.spin(rig.part("star", "center_candy", HUB), SECONDS, -2)
    rig.slot("fence", "fence")
    carpet = rig.painted(rig.part("carpet", "seat", (0, ARM), arm, upright=True))
    riders = rig.part("riders", "beltmen", parent=carpet)
    rig.idle.move(riders, sampled(lambda phase: (0, .8 * cos(tau * 12 * phase) - .8), SECONDS))
    rig.slot("belt", "seat_rainbow", carpet)
    rig.decoration("trimming", "belt_deco_{}2")
    yield rig
