"""A lattice pie that rises up its pole and flings a ring of swings out wide."""
from functools import partial
from math import atan2, cos, degrees, pi, radians, sin, tau

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, iso, oval, shift, spaced, up
from art.kit.iso import Art, ball, cream, cylinder, gloss, lathe, piping, shadow, tube
from art.kit.painted import PaintedArt
from art.kit.palette import BLUE, GINGER, LEMON, MINT, PAINTABLE, PLUM, RASPBERRY, VANILLA, VIOLET, WAFER
from art.kit.props import cherry, plinth, soft_serve, steps
from art.kit.riders import keep_in_depth, rider, start_and_stop
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament

FLOOR, LOW, RISE = 7, 54, 15  # the pie's rim is LOW at rest
RADIUS, CHAIN, SEATS = 37, 31, 8
SECONDS, TURNS = 12, 3


def tablecloth(art, deck):
    with art.clip(deck.top):
        for k in range(-4, 5):
            a, b = k * .4 - .1, k * .4 + .1
            for strip in [(a, -2), (b, -2), (b, 2), (a, 2)], [(-2, a), (-2, b), (2, b), (2, a)]:
                art.fill([iso(*corner, FLOOR) for corner in strip], RASPBERRY.light, .42)
        shadow(art, (4, -FLOOR), 42, colour=RASPBERRY.dark, strength=.3)


def slice_of_pie(art, at, flip):
    with art.part(), art.place(at, flip=flip):
        art.solid([(-9, -3), (7, -6), (7, 1), (-9, 3)], WAFER)
        art.fill([(-8.8, -1.8), (5.6, -4.4), (5.6, -.6), (-8.8, 1.4)], RASPBERRY.base)
        art.solid([(-9, -3), (2, -11), (7, -6)], WAFER)
        cream(art, [(2, -10.6), (7, -6)], 1.8, WAFER)
        ball(art, (-.4, -7), 2.2, VANILLA)


def piebase():
    art = Art()
    tablecloth(art, plinth(art, 2.95, FLOOR, GINGER, VANILLA, 16))
    with art.part():
        stand = cylinder(art, (0, -FLOOR), 19, 5, BLUE)
        piping(art, shift(stand.rim, 0, .6), 1.7, VANILLA)
        lathe(art, (0, -FLOOR - 5), [(13, 0), (9, 4), (7.5, 10), (7.5, LOW + 4)], BLUE, VANILLA, count=3, twist=300)
    slice_of_pie(art, (-50, -5), True)
    slice_of_pie(art, (50, -5), False)
    steps(art, .55, 1.42, .85, 2, 3.4, VANILLA, RASPBERRY)
    with art.part():
        cherry(art, (2, 25), 3)
        cherry(art, (8, 23.6), 3)
    return art


def pie():
    """Drawn round the middle of its rim. The dish and the filling take the paint."""
    art = PaintedArt()
    tin = cylinder(art, (0, 13), RADIUS, 13, PAINTABLE, taper=.84)
    for x, y in spaced(tin.rim, 5)[1:-1]:
        art.line([(x, y), (x * .84, y * .84 + 12.6)], PAINTABLE.line, .7, .6)
    piping(art, oval(0, -1, RADIUS - 1, RADIUS * SQUASH, 205, 335), 4, WAFER, gap=6.2)
    filling = oval(0, -1, RADIUS - 2, RADIUS * SQUASH - .6, 180, 360) + oval(0, -1, RADIUS - 2, RADIUS * SQUASH - 1, 0, 180)
    art.solid(filling, PAINTABLE)

    def domed(a, b):
        return iso(a, b, 7 * (1 - (a * a + b * b) / 1.3))

    with art.clip(filling):
        for a in -.68, -.23, .23, .68:
            for b in -.68, -.23, .23, .68:
                gloss(art, up(domed(a, b), -1.6, 1), 4, 2.6, width=1.4)
    for swap in False, True:
        for a in -.9, -.45, 0, .45, .9:
            reach = (1.27 - a * a) ** .5
            strip = [domed(*(a, reach * i / 8)[::-1 if swap else 1]) for i in range(-8, 9)]
            art.line(shift(strip, .5, 1.5), PLUM, 4.4, .25)
            tube(art, strip, 3.6, WAFER)
    with art.part(.2):
        piping(art, oval(0, 0, RADIUS - 1, (RADIUS - 1) * SQUASH, -25, 205), 4, WAFER, gap=6.2)
    with art.part():
        soft_serve(art, (0, -9), 10, VANILLA)
        cherry(art, (1, -28), 4.4)
    return art


def chains():
    """Like the rest of a swing, drawn from the hook."""
    art = Art()
    for x in -5, 5:
        art.line([(x * .3, 0), (x, CHAIN - 14), (x, CHAIN)], PLUM, 1.3)
        art.line([(x * .3, 0), (x, CHAIN - 14), (x, CHAIN)], VANILLA.light, .7)
    ball(art, (0, 0), 1.9, LEMON)
    return art


def seat():
    art = Art()
    with art.place((0, CHAIN)):
        art.solid("M-6,-2.6Q0,-.6 6,-2.6L4.8,2Q0,4 -4.8,2Z", PAINTABLE)
        tube(art, oval(0, -2.8, 6, 1.4, 180, 0, 10), 1.7, PAINTABLE)
    return art


def guest(number, arms):
    art = Art()
    for x in -1.4, 2:
        art.line([(x, CHAIN), (x + .6, CHAIN + 5)], BLUE.line, 2, ink=True)
        art.solid(oval(x + 1, CHAIN + 5.6, 1.6, 1.2), VANILLA)
    rider(art, (0, CHAIN), number, arms)
    return art


def decoration(theme):
    """It rides on the pie."""
    art = Art()
    garland(art, theme, oval(0, -1, RADIUS - 1, (RADIUS - 1) * SQUASH, 195, -15), 1.1)
    ornament(art, theme, 1, (-21, -4), 1.1)
    ornament(art, theme, 1, (21, -4), 1.1)
    ornament(art, theme, 0, (0, 9), 1.15)
    return art


def vigour(phase):
    """0 at rest and 1 at full tilt."""
    return sin(pi / 2 * min(1, 5 * min(phase, 1 - phase))) ** 2


def tilt(phase):
    return 7 * vigour(phase) * wave(phase, 4)


def bearing(number, phase):
    return tau * ((number + .5) / SEATS - TURNS * start_and_stop(phase, .2))


def hook(number, phase):
    angle = bearing(number, phase)
    return (RADIUS - 3) * cos(angle), (RADIUS - 3) * SQUASH * sin(angle) + 9


def lean(number, phase):
    angle, out = bearing(number, phase), radians(44) * vigour(phase)
    return -degrees(atan2(sin(out) * cos(angle), cos(out) + sin(out) * sin(angle) * SQUASH))


def assets():
    # The far swings are behind the pie, so the "front" and "back" guests are simply two different ones.
    base, top = piebase(), pie()
    frames = {"piebase": base, "pietopbase": top, "pietoptint": top.tint(), "piechairback": chains(),
              "piechairfront": seat(), "pieguyfront": guest(2, "cheer"), "pieguyback": guest(1, "wave")}
    yield Sheet(PARK + "Swing_pie", frames | themed("pie", decoration))
    raised = Art()
    for height in LOW, LOW + RISE / 2:
        raised.stamp(top, (0, -height))
    yield HitShape("swing_pie", [base, raised])

    rig = BuildingRig("swing_pie", height=100, paint="blueberry")
    rig.slot("base", "piebase")
    crown = rig.part("pie", "pietopbase", (0, -LOW))
    depths = {(crown, rig.painted(rig.slot("filling", "pietoptint", crown)),
               rig.decoration("decoration", "pie_deco_{}", bone=crown)): 0}
    rig.idle.move(crown, sampled(lambda phase: (0, -RISE * vigour(phase)), SECONDS))
    rig.idle.turn(crown, sampled(tilt, SECONDS))
    for i in range(SEATS):
        swing = rig.part(f"swing{i}", "piechairback", parent=crown)
        slots = (swing, rig.slot(f"rider{i}", ("pieguyfront", "pieguyback")[i % 2], swing),
                 rig.slot(f"seat{i}", "piechairfront", swing, colour=(BLUE, LEMON, VIOLET, MINT)[i % 4].base))
        rig.idle.move(swing, sampled(partial(hook, i), SECONDS))
        rig.idle.turn(swing, sampled(partial(lean, i), SECONDS))
        depths[slots] = lambda phase, i=i: sin(bearing(i, phase)) - .15
    keep_in_depth(rig.idle, SECONDS, depths)
    yield rig
