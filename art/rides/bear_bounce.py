"""A giant gummy bear sits in a ring of jelly, and wobbles as the guests bounce at its feet."""

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, oval, smooth, up
from art.kit.iso import Art, band, cylinder, gloss, shadow, tube
from art.kit.painted import PaintedArt
from art.kit.palette import (ASSORTED, BLUE, FROST, LEMON, ORANGE, PAINTABLE, PINK, PLUM, RASPBERRY, VANILLA, VIOLET,
                             WHITE)
from art.kit.props import contact_shadow, gumdrop, steps
from art.kit.riders import rider
from art.kit.rig import sampled, wave
from art.kit.svg import gradient
from art.kit.themes import ornament

MAT, RING, SEAT = 9, 53, (0, -17)
SECONDS = 6
# Where each guest lands, how high and how often they bounce, and which bounce is a somersault.
JUMPERS = ((-40, -8), 34, 5, 2), ((40, -7), 40, 4, 1), ((-15, 8), 22, 7, None), ((17, 9), 30, 6, 4)


def ring(first, last, height=MAT):
    return oval(0, -height, RING, RING * SQUASH, first, last, 60)


def cushion(art):
    """A sour gummy worm for a cushion."""
    tube(art, ring(0, 360, MAT + 1), 7, LEMON, ORANGE, 20)


def capsule_back():
    art = Art()
    contact_shadow(art, oval(0, 0, RING + 4, (RING + 4) * SQUASH))
    drum = cylinder(art, (0, 0), RING + 4, MAT, VIOLET, BLUE)
    band(art, drum, 4.6, 2, VANILLA)
    for radius, candy in (44, FROST), (36, BLUE), (27, FROST), (18, BLUE), (9, FROST):
        art.fill(oval(0, -MAT, radius, radius * SQUASH), candy.base)
    shadow(art, up(SEAT, -2, 3), 38, 18, BLUE.line, .45)
    with art.part():
        cushion(art)
    for k, at in enumerate(ring(190, 350, MAT + 4)[::12]):
        with art.part():
            gumdrop(art, at, 4.6, ASSORTED[k % 6])
    return art


def capsule_front():
    art = Art()
    with art.clip([(-70, 2), (70, 2), (70, 60), (-70, 60)]), art.part():
        cushion(art)
    with art.part():
        steps(art, 0, 1.82, .75, 2, 3.6, VANILLA, RASPBERRY)
    return art


def giant_bear():
    """Sitting on the origin. Its edges are dark and its middle glows, as a jelly's do."""
    art = PaintedArt()
    jelly = gradient("radialGradient", 'cx=".48" cy=".56" r=".6"',
                     ((0, PAINTABLE.light), (.6, PAINTABLE.base), (.9, PAINTABLE.dark), (1, PAINTABLE.line)))

    def lump(x, y, rx, ry, angle=0):
        with art.place((x, y), angle=angle):
            art.solid(oval(0, 0, rx, ry), PAINTABLE, jelly)
            for size in .8, .66, .5:
                art.fill(oval(rx * .08, ry * .14, rx * size, ry * size), WHITE, .09)
            art.line(oval(0, 0, rx - 1.8, ry - 1.8, 20, 80, 10), WHITE, 1.1, .5)
        gloss(art, (x, y), rx * .8, ry * .8, width=min(rx, ry) * .2 + .3)

    for side in -1, 1:
        lump(side * 18, -73, 8.6, 8.6)
        art.fill(oval(side * 18.4, -73, 4.2), WHITE, .4)
    body = smooth([(-15, -50), (-27, -30), (-29, 2), (0, 7), (29, 2), (27, -30), (15, -50)], closed=True)
    art.solid(body, PAINTABLE, jelly)
    art.fill(oval(0, -17, 15, 17), WHITE, .36)
    art.line("M-20,-30Q-23,-24 -23.4,-19", WHITE, 2, .85)
    for x, y, radius in (-5, -22, 1.6), (5, -14, 2.2), (-3, -9, 1.2), (6, -25, 1):
        art.line(oval(x, y, radius, steps=14), WHITE, .6, .7)
    for side in -1, 1:
        with art.part(.15):
            lump(side * 27, -35, 8, 12, side * 42)
        with art.part(.15):
            lump(side * 20, -4, 11, 12)
        art.fill(oval(side * 20, -1, 5, 4.6), WHITE, .45)
        for toe in -1, 0, 1:
            art.fill(oval(side * 20 + toe * 4.6, -9.4 + abs(toe) * 1.8, 1.8), WHITE, .45)
    with art.part(.15):
        lump(0, -57, 24, 20)
    art.fill(oval(0, -50.4, 10.4, 8), WHITE, .55)
    for side in -1, 1:
        art.fill(oval(side * 9.6, -60, 2.6, 3.3), PLUM)
        art.fill(oval(side * 9.6 - .8, -61.2, 1), WHITE)
        art.fill(oval(side * 16, -53, 3.4, 2.2), PINK.light, .7)
    art.fill("M-4.4,-50Q0,-48.6 4.4,-50C4,-42.6 -4,-42.6 -4.4,-50Z", PLUM)
    art.fill(oval(0, -46, 2.4, 1.4), RASPBERRY.light)
    art.fill("M-3.4,-55.6Q0,-57.4 3.4,-55.6Q2.6,-52 0,-52Q-2.6,-52 -3.4,-55.6Z", PLUM)
    return art


def jumper(number):
    """Drawn round the middle, which is 10 units above the feet."""
    art = Art()
    rider(art, (0, 5), number, "cheer", "star")
    return art


def jumper_shadow():
    art = Art()
    shadow(art, (0, 0), 8, 3.8, BLUE.line, .5)
    return art


def decoration(theme):
    """The bear wears it: a necklace, a hat, and a sweet in each paw."""
    art = Art()
    for at in sorted(oval(0, -40, 21, 10, 160, 20, 4), key=lambda at: at[1]):
        ornament(art, theme, 2, at, 1.05)
    ornament(art, theme, 1, (0, -73), 1.25)
    for side in -1, 1:
        ornament(art, theme, 0, (side * 34, -39), 1.05)
    return art


def add_jumper(rig, number, at, height, bounces, somersault):
    def flight(phase):
        """From 0 to 1 and back through each bounce."""
        share = phase * bounces % 1
        return 4 * share * (1 - share)

    def tumble(phase):
        bounce, share = divmod(phase * bounces, 1)
        if bounce == somersault:
            return (-1) ** number * 360 * share * share * (3 - 2 * share)
        return 14 * wave(phase, bounces / 2) * flight(phase)

    def keys(motion):
        return sampled(motion, SECONDS, bounces * 20)

    shade = rig.part(f"shadow{number}", "bounceman_shadow", at)
    kid = rig.part(f"guest{number}", f"bounceman{(number + number // 2) % 2 + 1}", up(at, 10))
    rig.idle.scale(shade, keys(lambda phase: 1 - .5 * flight(phase)))
    rig.idle.move(kid, keys(lambda phase: (0, -height * flight(phase)))).turn(kid, keys(tumble))
    rig.idle.scale(kid, keys(lambda phase: (1.12, .86) if flight(phase) < .01 and 0 < phase < 1 else 1))


def assets():
    bear = giant_bear()
    frames = {"capsule_back": capsule_back(), "capsule_front": capsule_front(), "bear": bear, "bear_light": bear.tint(),
              "bounceman1": jumper(2), "bounceman2": jumper(3), "bounceman_shadow": jumper_shadow()}
    yield Sheet(PARK + "Bear_bounce", frames | themed("bear", decoration))
    seated = Art()
    seated.stamp(bear, SEAT)
    yield HitShape("bear_bounce", [frames["capsule_back"], seated])

    rig = BuildingRig("bear_bounce", height=100, paint="cherry")
    rig.slot("mat", "capsule_back")
    giant = rig.part("bear", "bear", SEAT)
    rig.painted(rig.slot("flavour", "bear_light", giant))
    rig.decoration("decoration", "bear_deco_{}", bone=giant)
    rig.idle.scale(giant, sampled(lambda phase: (1 + .035 * wave(phase, 6), 1 - .04 * wave(phase, 6)), SECONDS))
    rig.idle.turn(giant, sampled(lambda phase: 2.4 * wave(phase, 3), SECONDS))
    for number, jump in enumerate(JUMPERS):
        add_jumper(rig, number, *jump)
    rig.slot("cushion", "capsule_front")
    yield rig
