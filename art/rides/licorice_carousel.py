"""Ponies and unicorns on licorice poles, galloping round a stack of allsorts."""
from functools import partial
from math import cos, radians, sin, tau

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, oval, smooth, up
from art.kit.iso import Art, ball, band, box, cylinder, lathe, piping, shadow, swirl
from art.kit.palette import (BLUE, BLUSH, FROST, LEMON, LICORICE, ORANGE, PAINTABLE, PINK, PLUM, RASPBERRY, VANILLA,
                             VIOLET, WHITE)
from art.kit.props import contact_shadow, steps, twist
from art.kit.riders import keep_in_depth, rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament

FLOOR, EAVES, SPAN, ORBIT, SADDLE = 9, 63, 46, 41, 13
CREST, CAP = (0, -EAVES), (0, -EAVES - 22)
ROOF = smooth([(SPAN, 0), (SPAN * .78, 8), (SPAN * .4, 16), (8, 25)])
SECONDS = 9


def carouselbase():
    art = Art()
    contact_shadow(art, oval(0, 0, 56, 56 * SQUASH))
    deck = cylinder(art, (0, 0), 56, FLOOR, LICORICE, PINK)
    band(art, deck, 0, 2.8, PINK)
    band(art, deck, 4.8, 2.2, VANILLA)
    with art.plane((0, -FLOOR), (1, 0), (0, SQUASH)):
        art.solid(oval(0, 0, 51, steps=64), PINK, VANILLA.base)
        swirl(art, (0, 0), 51, (BLUSH,) * 8, .12)
    shadow(art, (4, -FLOOR - 3), 42, colour=PINK.dark, strength=.5)
    piping(art, oval(0, -FLOOR, 53.5, 53.5 * SQUASH, -35, 215), 1.7, LEMON, VANILLA, gap=7.5)
    with art.part():
        steps(art, 0, 1.72, .75, 2, 3.4, VANILLA, RASPBERRY)
    return art


def rooftint():
    """The column belongs here so that the near ponies can pass in front of it, and still under the valance."""
    art = Art()
    column = cylinder(art, (0, -FLOOR), 13, EAVES - FLOOR, LICORICE)
    for k in range(6):
        band(art, column, 3 + k * 8.6, 5.8, PAINTABLE)
    lathe(art, CREST, ROOF, PAINTABLE, shine=False)
    return art


def valance(art, at, radius, count, drop, *candies):
    """The scalloped flaps on the near side of a round canopy."""
    for k in range(count):
        edge = oval(*at, radius, radius * SQUASH, k * 180 / count, (k + 1) * 180 / count, 12)
        hem = [(x, y + drop * (.55 + .45 * abs(sin(radians(i * 15))) ** .6)) for i, (x, y) in enumerate(edge)]
        art.solid(edge + hem[::-1], candies[k % len(candies)])


def allsort(art, at, size, candy):
    block = box(art, at, size / 30, size / 30, size * .8, candy, radius=1.4)
    for down, layer in (.16, LICORICE), (.32, VANILLA), (.48, LICORICE):
        band(art, block, size * down, size * .16, layer)


def roofbase():
    art = Art()
    lathe(art, CREST, ROOF, None, VANILLA, count=8, turn=22.5)
    valance(art, CREST, SPAN, 8, 8.5, LEMON, VANILLA)
    twist(art, oval(*CREST, SPAN, SPAN * SQUASH, -8, 188), 4.2)
    for k, at in enumerate(oval(0, 2.6 - EAVES, SPAN, SPAN * SQUASH, 0, 180, 4)):
        allsort(art, at, 7.4, (LEMON, ORANGE, PINK, BLUE)[k % 4])
    with art.part():
        shadow(art, up(CAP, -3, 1.5), 20, strength=.25)
        valance(art, CAP, 15, 5, 4.5, LEMON)
        lathe(art, CAP, smooth([(15, 0), (11, 4), (4, 7.5), (1, 13)]), LICORICE, PINK, count=5)
        ball(art, up(CAP, 13.6), 2.8, LEMON)
    return art


def pony(coat, mane, horn=False):
    """Drawn round the middle of its body."""
    art = Art()
    twist(art, [(2, SADDLE - 1), (2, SADDLE - 43)], 2.2)
    art.solid("M-7,-2C-12,-8 -16,-1 -13,5C-11.5,2 -9,3 -7,0Z", mane)
    for leg in ([(4, 2), (9, 3), (9, 7)], [(-4, 2), (-6, 6), (-9, 7.5)], [(3, 3), (6.5, 6), (5.5, 9)],
                [(-3, 3), (-3, 7), (-5, 9.5)]):
        art.line(smooth(leg), coat.line, 3.4, ink=True)
        art.line(smooth(leg), coat.base, 2.6)
        art.solid(oval(*leg[-1], 1.5, 1.3), LICORICE)
    art.solid("M8,-14L13.6,-20L11,-12Z" if horn else "M5,-13L5,-17.5L8.5,-13.5Z", LEMON if horn else coat)
    art.solid("M-8,0C-8,-5 -3,-5 1,-4.5C2,-8 2,-14.5 7.5,-14.5C11,-14.5 11.5,-11.5 14,-10C16.5,-8 14,-4 11,-5L8,-5.8"
              "C9,2 6,5.5 0,5.5C-5,5.5 -8,4 -8,0Z", coat)
    art.solid("M9.5,-13.5C7,-18 0,-16 .5,-11.5C-2,-10 -1.5,-7.5 -.8,-7C-2,-4 2,-3 3,-5.5C5,-7 4,-9 5,-11.5"
              "Q7.5,-11.5 9.5,-13.5Z", mane)
    art.solid("M-6.4,-4Q-3,-3.4 .4,-4.5C1.4,3 -6.9,3 -6.4,-4Z", RASPBERRY)
    art.fill(oval(8.8, -10, .85, 1.1), PLUM)
    art.fill(oval(8.6, -7.6, 1.2, .8), RASPBERRY.light, .6)
    art.fill(oval(13.3, -8.2, .45), PLUM)
    return art


def jockey(number, arms):
    art = Art()
    rider(art, (-3.8, -3.6), number, arms, "astride", scale=.9)
    return art


def decoration(theme):
    art = Art()
    ornament(art, theme, 0, up(CAP, 2), 1.05)
    garland(art, theme, oval(*CREST, SPAN, SPAN * SQUASH, 186, -6), 1.05)
    for x in -1, 1:
        ornament(art, theme, 1, (x * (SPAN - 3), -EAVES), .95)
        ornament(art, theme, 1, (x * 55, 9), .9)
    ornament(art, theme, 0, (36, 30), .85)
    ornament(art, theme, 2, (0, 34), 1.2)
    return art


def bearing(seat, phase):
    return tau * (seat / 6 - phase) + radians(28)


def position(seat, phase):
    angle = bearing(seat, phase)
    return ORBIT * cos(angle), ORBIT * SQUASH * sin(angle) + 2 * wave(phase, 6, seat / 2)


def turned(seat, phase):
    """A pony narrows as it comes round each end, then faces the other way."""
    across = sin(bearing(seat, phase))
    return min(1, .72 + .8 * abs(across)) * (1 if across > 0 else -1), 1


def assets():
    # A side view serves all the way round, so the "front" and "back" frames are two different mounts and riders.
    frames = {"carouselbase": carouselbase(), "rooftint": rooftint(), "roofbase": roofbase(),
              "horsefront": pony(FROST, PINK), "horseback": pony(VANILLA, VIOLET, horn=True),
              "carouselmanfront": jockey(4, "wave"), "carouselmanback": jockey(1, "hold")}
    yield Sheet(PARK + "Licorice_carousel", frames | themed("licorice", decoration))
    yield HitShape("licorice_carousel", [frames[name] for name in ("carouselbase", "rooftint", "roofbase")])

    rig = BuildingRig("licorice_carousel", height=102, paint="violet")
    rig.slot("base", "carouselbase")
    # The canopy hides the poles' tops until a pony is near enough for the valance to do it.
    depths = {(rig.painted(rig.slot("canopy", "rooftint")),): .72}
    for i, coat in enumerate((WHITE, WHITE, WHITE, LEMON.light, WHITE, PINK.light)):
        mount = rig.part(f"pony{i}", ("horsefront", "horseback")[i % 2], (0, -FLOOR - SADDLE), colour=coat)
        guest = rig.slot(f"rider{i}", ("carouselmanfront", "carouselmanback")[i % 2], mount)
        rig.idle.move(mount, sampled(partial(position, i), SECONDS))
        rig.idle.scale(mount, sampled(partial(turned, i), SECONDS))
        depths[mount, guest] = lambda phase, i=i: sin(bearing(i, phase))
    keep_in_depth(rig.idle, SECONDS, depths)
    rig.slot("roof", "roofbase")
    rig.decoration("decoration", "licorice_deco_{}")
    yield rig
