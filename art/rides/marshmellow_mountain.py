"""Doughnut rafts on a syrup stream that winds twice round a mountain of marshmallows."""
import random
from math import cos, sin, tau

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, oval, smooth
from art.kit.iso import Art, cylinder, drips, icing, sprinkles
from art.kit.painted import PaintedArt
from art.kit.palette import BLUE, CHOCOLATE, CUSTARD, FROST, GINGER, LEMON, PAINTABLE, RASPBERRY, SUGAR, WAFER, WHITE
from art.kit.props import contact_shadow, flag
from art.kit.riders import keep_in_depth, rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament
from art.rides.course import channel, ramp, send

FLOOR, DECK, TURNS, POINTS = 6, 60, 2, 240
RAFTS, SECONDS = 5, 10
FLAVOURS = SUGAR, PAINTABLE, SUGAR, PAINTABLE, LEMON._replace(light=CUSTARD.light, base=LEMON.light, dark=LEMON.base)
SYRUP = BLUE._replace(base="#7FD4FF", dark=BLUE.base)


def stream(share):
    """It starts and ends behind the mountain."""
    angle, radius = tau * TURNS * share, 21 + 31 * min(1, share * 1.45)
    height = FLOOR + 4 + 58 * max(0, 1 - share / .76)
    return -radius * sin(angle) * .94, -radius * SQUASH * cos(angle) * .94 - height


STREAM = [stream(i / POINTS) for i in range(POINTS + 1)]


def flow(art, first, last):
    channel(art, STREAM[first:last], 15.4, WAFER, SYRUP)
    for i in range(first // 7 * 7 + 7, last - 4, 7):
        x, y = STREAM[i]
        art.line(f"M{x - 2.6:.1f},{y + i % 2 * 2 - .4:.1f}q1.3,1.3 2.6,0q1.3,1.3 2.6,0", WHITE, .7, .9)


def near_side(art, turn):
    """The half turn in front of the mountain, cut off level at both sides so that it joins the rest unseen."""
    left, right = (STREAM[turn * 120 + i][1] for i in (30, 90))
    with art.clip([(-70, left), (0, left), (0, right), (70, right), (70, 50), (-70, 50)]):
        flow(art, turn * 120 + 14, turn * 120 + 106)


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
    flow(art, 150, POINTS)
    flow(art, 0, 170)
    return art


def clear_of_the_joins(at):
    """Moves a marshmallow inwards if it would cover the place where the stream's near side joins its far side."""
    x, y = at
    for edge, level in STREAM[30::60]:
        if y - 23 < level < y + 8:
            x = max(x, edge + 18) if edge < 0 else min(x, edge - 18)
    return x, y


def mountain():
    art, rng = PaintedArt(), random.Random(3)
    for tier, (radius, height, count) in enumerate(((31, 8, 10), (25, 23, 8), (18, 40, 7), (9, 57, 5))):
        ring = oval(0, -height, radius, radius * SQUASH, tier * 23, tier * 23 + 360, count)[:-1]
        for i, at in sorted(enumerate(ring), key=lambda each: each[1][1]):
            marshmallow(art, clear_of_the_joins(at), rng.uniform(9.4, 10.8), FLAVOURS[(i + tier) % 5],
                        rng.uniform(-18, 18))
    marshmallow(art, (0, -73), 12.5, PAINTABLE, -4)
    with art.place((0, -73), angle=-4):
        lid = oval(0, -18, 12.4, 7, 180, 360)
        art.solid(lid + drips(oval(0, -18, 12.4, 6, 180, 0), 9, 3.6, 2)[::-1], CHOCOLATE)
        art.line(oval(0, -18, 9, 4.4, 170, 240), WHITE, 1.1, .8)
    flag(art, (-1, -91), RASPBERRY, 1.05)
    for turn in range(TURNS):
        near_side(art, turn)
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
    ornament(art, theme, 0, (-14, -71), .9)
    ornament(art, theme, 0, (18, -58), .9)
    garland(art, theme, oval(0, 1 - FLOOR, DECK - 1, DECK * SQUASH - 1, 150, 30), .7)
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
            return (phase + i / RAFTS + .04) % 1

        raft = rig.part(f"raft{i}", "boat")
        send(rig.idle, raft, SECONDS, lambda phase: stream(share(phase)),
             lambda phase: ramp(share(phase), .005, .03) * ramp(share(phase), .995, .98))
        guest = rig.part(f"rider{i}", f"boatman{i % 2 + 1}", parent=raft)
        rig.idle.turn(guest, sampled(lambda phase: 10 * wave(phase, 10, i / 3), SECONDS))
        depths[raft, guest] = lambda phase, share=share: .4 - cos(tau * TURNS * share(phase))
    keep_in_depth(rig.idle, SECONDS, depths)
    yield rig
