"""Doughnut rafts on a syrup stream that winds three times round a mountain of marshmallows."""
import random
from math import cos, sin, tau

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, oval, smooth
from art.kit.iso import Art, cylinder, icing, sprinkles
from art.kit.painted import PaintedArt
from art.kit.palette import BLUE, CHOCOLATE, CUSTARD, FROST, GINGER, LEMON, PAINTABLE, RASPBERRY, SUGAR, WAFER, WHITE
from art.kit.props import contact_shadow, flag
from art.kit.riders import keep_in_depth, rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament
from art.rides.course import channel, ramp, send

FLOOR, DECK, TURNS, POINTS = 6, 60, 3, 360
RAFTS, SECONDS = 5, 12
SYRUP = BLUE._replace(base="#7FD4FF", dark=BLUE.base)


def stream(share):
    """It starts and ends behind the mountain."""
    angle, radius = tau * TURNS * share, 17 + 36 * min(1, share * 1.2)
    height = FLOOR + 5 + 62 * max(0, 1 - share * 1.2)
    return -radius * sin(angle) * .94, -radius * SQUASH * cos(angle) * .94 - height


STREAM = [stream(i / POINTS) for i in range(POINTS + 1)]


def flow(art, span=None):
    channel(art, STREAM, 17, WAFER, SYRUP, span=span)
    first, last = span or (0, POINTS)
    for i in range(first + 2, last - 4, 9):
        art.line([(x + i % 2 * 3 - 1.5, y + i % 2 * 2 - .4) for x, y in STREAM[i:i + 4]], WHITE, .8, .85)


def marshmallow(art, at, radius, candy, angle=0):
    with art.part(.25), art.place(at, radius / 10, angle):
        art.solid(smooth([(-10, -20), (10, -20), (10.6, -8), (10.6, 3), (0, 6), (-10.6, 3), (-10.6, -8)], True), candy)
        art.fill(oval(0, -14.4, 8.6, 4.6), candy.light, .9)
        art.line(oval(0, -14.4, 8.8, 4.8, 10, 170), candy.dark, .9)
        art.line([(-6.4, -7), (-6.4, -1.6)], WHITE, 1.7, .9)


def far_side():
    art = Art()
    contact_shadow(art, oval(0, 0, DECK, DECK * SQUASH))
    icing(art, cylinder(art, (0, 0), DECK, FLOOR, CHOCOLATE), FROST, 4.4, 5)
    flow(art)
    return art


def mountain():
    art, rng = PaintedArt(), random.Random(3)
    for tier, (radius, height, count) in enumerate(((33, 8, 12), (28, 21, 10), (23, 34, 8), (17, 47, 7), (11, 60, 5))):
        ring = oval(0, -height, radius, radius * SQUASH, tier * 23, tier * 23 + 360, count)[:-1]
        for i, at in sorted(enumerate(ring), key=lambda each: each[1][1]):
            marshmallow(art, at, rng.uniform(8.6, 9.8), (SUGAR, PAINTABLE, SUGAR, PAINTABLE, LEMON._replace(
                light=CUSTARD.light, base=LEMON.light, dark=LEMON.base))[(i + tier) % 5], rng.uniform(-14, 14))
    marshmallow(art, (0, -73), 12.5, PAINTABLE, -4)
    flag(art, (-1, -91), RASPBERRY, 1.05)
    for turn in range(TURNS):
        flow(art, (turn * 120 + 28, turn * 120 + 92))
    return art


def doughnut():
    art = Art()
    art.fill(oval(0, 1.4, 10.6, 5), WHITE, .8)
    art.solid(oval(0, -1, 9, 5.6), GINGER)
    art.solid(oval(0, -2.4, 8.2, 4.4), RASPBERRY)
    sprinkles(art, (0, -2.2), 7.4, 3.8, 14, size=.7, candies=(SUGAR, LEMON))
    art.fill(oval(0, -3.2, 3.6, 1.8), GINGER.line)
    return art


def boatman(number):
    art = Art()
    rider(art, (0, -3), number, scale=.92)
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, oval(0, -87, 12, 6, 185, -5), .9)
    ornament(art, theme, 0, (-20, -66))
    ornament(art, theme, 0, (22, -60))
    garland(art, theme, oval(0, 3 - FLOOR, DECK, DECK * SQUASH, 150, 30))
    for side in -1, 1:
        ornament(art, theme, 1, (side * 55, 17))
    return art


def assets():
    peak = mountain()
    frames = {"base1": far_side(), "base2": peak, "base_tint": peak.tint(), "boat": doughnut(), "boatman1": boatman(2),
              "boatman2": boatman(3)}
    yield Sheet(PARK + "Marshmellow_mountain", frames | themed("marsh", decoration))
    yield HitShape("marshmellow_mountain", [frames["base1"], peak])

    rig = BuildingRig("marshmellow_mountain", height=106, paint="bubblegum")
    rig.slot("base", "base1")
    depths = {(rig.slot("mountain", "base2"), rig.painted(rig.slot("flavour", "base_tint")),
               rig.decoration("decoration", "marsh_deco_{}")): 0}
    for i in range(RAFTS):
        def share(phase, i=i):
            return (phase + i / RAFTS + .02) % 1

        raft = rig.part(f"raft{i}", "boat")
        send(rig.idle, raft, SECONDS, lambda phase: stream(share(phase)),
             lambda phase: ramp(share(phase), .005, .03) * ramp(share(phase), .995, .98))
        guest = rig.part(f"rider{i}", f"boatman{i % 2 + 1}", parent=raft)
        rig.idle.turn(guest, sampled(lambda phase: 10 * wave(phase, 12, i / 3), SECONDS))
        depths[raft, guest] = lambda phase, share=share: .2 - cos(tau * TURNS * share(phase))
    keep_in_depth(rig.idle, SECONDS, depths)
    yield rig
