"""Teacups whirling round a giant mug, whose cocoa fountain juggles a marshmallow."""
from math import cos, sin, tau

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, oval, smooth, up
from art.kit.iso import Art, cream, cylinder, icing, lathe, linear, piping, plump, shadow, swirl, tube
from art.kit.painted import PaintedArt
from art.kit.palette import (CHOCOLATE, CUSTARD, GINGER, LEMON, ORANGE, PAINTABLE, PINK, RASPBERRY, RED, SUGAR, VANILLA,
                             VIOLET, WAFER, WHITE, YELLOW)
from art.kit.props import candy_cane, contact_shadow, steps
from art.kit.riders import keep_in_depth, rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament

FLOOR, DECK, ORBIT = 8, 58, 41
MUG, BRIM = 22, 49  # the giant mug's radius, and its brim's height
CUP, LIP = 12, 12  # the same of a cup, above its saucer
SPOTS = [oval(x, y, rx, 1.5, steps=12) for x, y, rx in ((-8, -3.6, 1.1), (-3, -.8, 1.5), (3, -.8, 1.5), (8, -3.6, 1.1))]
CUPS, SECONDS = 5, 10


def base():
    art = Art()
    contact_shadow(art, oval(0, 0, DECK, DECK * SQUASH))
    deck = cylinder(art, (0, 0), DECK, FLOOR, CHOCOLATE, WAFER)
    icing(art, deck, CUSTARD, 5, 5)
    with art.plane((0, -FLOOR), (1, 0), (0, SQUASH)):
        art.solid(oval(0, 0, DECK - 4, steps=64), WAFER, CUSTARD.base)
        swirl(art, (0, 0), DECK - 4, (WAFER,) * 6, .45)
    shadow(art, (5, -FLOOR), 30, colour=GINGER.dark, strength=.5)
    piping(art, oval(0, -FLOOR, DECK - 2, (DECK - 2) * SQUASH, -60, 240), 1.9, PINK, VANILLA, gap=6)
    with art.part():
        steps(art, 0, 1.78, .75, 2, 3.2, VANILLA, RASPBERRY)
    return art


def giant_mug():
    art = PaintedArt()
    cylinder(art, (0, -FLOOR), MUG + 3, 2.4, SUGAR)
    with art.part():
        tube(art, oval(MUG + 1, -31, 11, 11, -105, 110), 6, PAINTABLE)
        lathe(art, (0, -FLOOR - 2), smooth([(14, 0), (MUG - 1, 5), (MUG, 24), (MUG, BRIM - FLOOR - 2)]), PAINTABLE)
        for height in 41, 17:
            for x, y in oval(0, -height, MUG - 1, MUG * SQUASH, 18, 162, 7):
                art.fill(oval(x, y, 1.7 - abs(x) / 36, 1.7, steps=12), VANILLA.base)
        with art.place((1, -16), 1.4):
            art.solid("M0,4.5C-8,-1 -4,-7 0,-2.8C4,-7 8,-1 0,4.5Z", VANILLA)
    brim = oval(0, -BRIM, MUG - .6, (MUG - .6) * SQUASH)
    art.solid(brim, CHOCOLATE, CHOCOLATE.dark)
    art.fill(oval(0, 1.4 - BRIM, MUG - 2, MUG * SQUASH - 2.6),
             linear((0, -BRIM - 12), (0, 12 - BRIM), (0, CHOCOLATE.base), (1, CHOCOLATE.light)))
    tube(art, brim, 2.6, VANILLA)
    with art.part():
        candy_cane(art, (-15, -BRIM - 2), 20, 3.4, -1)
    return art


def geyser(step):
    """One of three moments of the fountain, standing on the origin."""
    art = Art()
    for side in -1, 1:
        arc = smooth([(0, -20), (side * 12, -26), (side * 16, -14), (side * 16, -3)])
        for k in range(3):
            x, y = arc[round((len(arc) - 1) * (.4 + .6 * (k + step / 3) / 3))]
            art.fill(oval(x, y, 1.7 - k * .2, 2.1 - k * .2), plump(CHOCOLATE))
            art.fill(oval(x - .5, y - .7, .5), WHITE, .8)
    art.solid("M-8,1Q-3,-2 -3.2,-12Q-3,-18 -6,-21H6Q3,-18 3.2,-12Q3,-2 8,1Q0,5 -8,1Z", CHOCOLATE,
              linear((-4, 0), (5, 0), (0, GINGER.base), (1, CHOCOLATE.base)))
    art.line([(-1.2, -2 - step * 4), (-1.2, -7 - step * 4)], WAFER.light, 1, .8)
    cream(art, [(-5.4, -21), (0, -20), (5.4, -21)], 3.4, VANILLA, step)
    return art


def waves():
    art = Art()
    art.line(oval(0, 0, 17, 17 * SQUASH), GINGER.light, 1.1, .8)
    return art


def marshmallow(candy, radius):
    art = Art()
    cylinder(art, (0, radius * .6), radius, radius * 1.25, candy)
    return art


def plate():
    art = Art()
    shadow(art, (1.5, 1.5), CUP + 4, colour=GINGER.dark, strength=.5)
    cylinder(art, (0, .6), CUP + 2, 1.4, SUGAR)
    art.line(oval(0, -.8, CUP, CUP * SQUASH), YELLOW.base, .9)
    return art


def cup():
    """The inside, which the riders sit in front of."""
    art = Art()
    art.fill(oval(0, -5, 10.4, 6.8), WHITE)
    art.solid(oval(0, -LIP, CUP, CUP * .52), VANILLA)
    art.fill(oval(0, .8 - LIP, CUP - 1.8, CUP * .52 - 2), CHOCOLATE.light)
    return art


def cup_strip():
    """The near wall. Its spots are holes, so that they stay white."""
    art = Art()
    lip = oval(0, -LIP, CUP, CUP * .52, 180, 0)
    wall = lip + smooth([(CUP, -LIP), (CUP, -1), (5, 4), (-5, 4), (-CUP, -1), (-CUP, -LIP)])
    with art.cut_out(*SPOTS):
        art.solid(wall, PAINTABLE)
    tube(art, lip, 1.7, PAINTABLE)
    return art


def handle():
    art = Art()
    tube(art, oval(CUP - 1, -7.4, 6, 3.6, -100, 115, 16), 2.3, PAINTABLE)
    return art


def guest(number):
    art = Art()
    rider(art, (0, 0), number, ("cheer", "wave")[number % 2], scale=.9)
    return art


def decoration(theme):
    """It goes with the giant mug."""
    art = Art()
    garland(art, theme, oval(0, -BRIM, MUG, MUG * SQUASH, 190, -10), 1.05)
    ornament(art, theme, 0, (-22, -BRIM + 3), 1.15)
    ornament(art, theme, 0, (24, -BRIM + 4), 1.05)
    ornament(art, theme, 1, (-18, 1))
    ornament(art, theme, 1, (18, 1))
    return art


def bearing(number, phase):
    return tau * (number / CUPS + phase + .05)


def whirl(number, phase):
    return tau * (number * .3 - phase * (5 + number % 2))


def circling(radius, angle):
    return radius * cos(angle), radius * SQUASH * sin(angle)


def add_mug(rig):
    slots = [rig.slot("mug", "cocoa_jet"), rig.painted(rig.slot("glaze", "handle2"))]
    ripple = rig.part("ripple", "waves", (0, 1 - BRIM))
    rig.idle.scale(ripple, {start + lag: size for start in range(SECONDS) for lag, size in ((0, .4), (.99, 1.1))})
    jet = rig.part("geyser", None, (0, 1 - BRIM))
    rig.idle.show(jet, sampled(lambda phase: f"geiser{round(phase * 90) % 3 + 1}" if 0 < phase < 1 else None, SECONDS, 90))
    rig.idle.scale(jet, sampled(lambda phase: (1, surge(phase)), SECONDS))
    juggled = rig.part("juggled", "marshmellows1", (0, -BRIM - 5))
    rig.idle.move(juggled, sampled(lambda phase: (0, 6 - 24 * surge(phase) - 4 * abs(wave(phase, 5))), SECONDS))
    rig.idle.turn(juggled, sampled(lambda phase: 24 * wave(phase, 5), SECONDS))
    slots += ripple, jet, juggled
    for i, at in enumerate(((-12, 3), (12, 3), (-2, 7))):
        slots.append(rig.part(f"floating{i}", "marshmellows2", up(at, BRIM), angle=(i - 1) * 14))
        rig.idle.move(slots[-1], sampled(lambda phase: (0, wave(phase, 10, i / 3)), SECONDS))
    return *slots, rig.decoration("decoration", "cups_deco_{}")


def surge(phase):
    """The fountain's height, which dies down as the ride comes to rest."""
    return .15 + (1.15 + .2 * wave(phase, 5)) * min(1, 12 * min(phase, 1 - phase))


def add_cup(rig, number, colour):
    """Returns how near each of its slots is."""
    def near(nudge):
        return lambda phase: 10 * sin(bearing(number, phase)) + nudge(phase) / 1000

    saucer = rig.part(f"saucer{number}", "plate", (0, -FLOOR))
    rig.idle.move(saucer, sampled(lambda phase: circling(ORBIT, bearing(number, phase)), SECONDS))
    grip = rig.part(f"handle{number}", "handle1", parent=saucer, colour=colour)
    rig.idle.scale(grip, sampled(lambda phase: (cos(whirl(number, phase)), 1), SECONDS))
    depths = {(saucer, grip, rig.slot(f"cup{number}", "cup", saucer)): near(lambda _: -2),
              (rig.slot(f"wall{number}", "cup_strip", saucer, colour=colour),): near(lambda _: 2)}
    for side in 0, 1:
        def angle(phase, side=side):
            return whirl(number, phase) + side * tau / 2

        seat = rig.part(f"rider{number}_{side}", f"cupman{(number * 3 + side) % 4 + 1}", (0, 4.6 - LIP), saucer)
        rig.idle.move(seat, sampled(lambda phase: circling(4.8, angle(phase)), SECONDS))
        depths[seat,] = near(lambda phase, angle=angle: sin(angle(phase)))
    return depths


def assets():
    mug = giant_mug()  # "cocoa_jet" is the mug itself, and "handle2" its glaze and handle
    frames = {"base": base(), "cocoa_jet": mug, "handle2": mug.tint(), "waves": waves(), "plate": plate(), "cup": cup(),
              "cup_strip": cup_strip(), "handle1": handle(), "marshmellows1": marshmallow(PINK, 5.4),
              "marshmellows2": marshmallow(SUGAR, 3.4)}
    frames |= {f"geiser{i + 1}": geyser(i) for i in range(3)} | {f"cupman{i + 1}": guest(i) for i in range(4)}
    yield Sheet(PARK + "Hotcocoa_cups", frames | themed("cups", decoration))
    yield HitShape("hotcocoa_cups", [frames["base"], mug])

    rig = BuildingRig("hotcocoa_cups", height=92, paint="lagoon")
    rig.slot("base", "base")
    depths = {add_mug(rig): 0}
    for i, candy in enumerate((RED, LEMON, VIOLET, ORANGE, PINK)):
        depths |= add_cup(rig, i, candy.base)
    keep_in_depth(rig.idle, SECONDS, depths)
    yield rig
