"""Three wavy lanes of ribbon candy. Guests take the lift up, slide down, and run round for another go."""
from math import cos, pi, sin, tau

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import iso, lerp, oval, smooth
from art.kit.iso import Art, ball, box, cylinder, icing, sprinkles, tube, wafer_grid
from art.kit.painted import PaintedArt
from art.kit.palette import (BLUE, CHOCOLATE, GREEN, LEMON, ORANGE, PAINTABLE, PEACH, PINK, RASPBERRY, SUGAR, VANILLA,
                             VIOLET, WAFER, WHITE, YELLOW)
from art.kit.props import decorate, gumdrop, lollipop, plinth
from art.kit.riders import mirror, rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament

FLOOR, TOP = 6, 48
LEFT, RIGHT, BACK, BRINK, RUNOUT = -1.25, .31, -1.3, -.72, 1.12  # the tower and the slide, in tiles
LANES = -.99, -.47, .05
LIFT = .66, -1.0
SECONDS = 9


def slope(share):
    """The row and the height of the slide, from 0 at its brink to 1 at its foot."""
    fall = share - sin(3 * tau * share) / (3 * tau) * 1.3
    return BRINK + (RUNOUT - BRINK) * share, TOP - (TOP - FLOOR - 4) * fall


PROFILE = [slope(i / 60) for i in range(61)]


def along_col(col, profile=PROFILE):
    return [iso(col, row, z) for row, z in profile]


def ribbon(art, profile, first, last, stripes, width=3):
    """A ribbon on edge: the (row, height) line drawn out from one column to another, in lengthwise stripes."""
    count = round((last - first) / .025)
    for i in range(count + 1):
        line = along_col(first + (last - first) * i / count, profile)
        art.line(line, stripes[i * len(stripes) // (count + 1)].dark, width, ink=True)
    tube(art, line, width, stripes[-1])


def folds():
    """The ribbon that zigzags under the slide and holds it up."""
    bends = []
    for i in range(6):
        row, z = slope(i * .135)
        height = slope(i * .135 + .06)[1] - 6 if i % 2 == 0 else FLOOR + 2
        bends += [(row - .06, height), (row + .2, height)]
    return smooth([(BRINK - .06, FLOOR + 2)] + bends + [(.8, FLOOR + 2)])


def tower(art):
    middle = (LEFT + RIGHT) / 2, (BACK + BRINK) / 2
    block = box(art, iso(*middle, FLOOR), RIGHT - LEFT, BRINK - BACK, TOP - FLOOR, WAFER)
    wafer_grid(art, block.side, slope=.6)
    icing(art, block, PINK, 7)
    sprinkles(art, iso(*middle, TOP), 9, 5, 8)
    with art.part():
        for radius, candy in (.72, BLUE), (.6, VANILLA), (.48, YELLOW):
            hoop = [(middle[0] + x, BACK + .06, TOP + 1 + z * 32) for x, z in oval(0, 0, radius, None, 180, 0)]
            tube(art, hoop, 3.4, candy)


def lanes(art):
    def strip(first, last, profile=PROFILE):
        return along_col(first, profile) + along_col(last, profile)[::-1]

    art.solid(strip(LEFT, RIGHT), VANILLA, VANILLA.base)
    for col, (edge, middle) in zip(LANES, ((PAINTABLE, VANILLA), (YELLOW, VANILLA), (PAINTABLE, VANILLA))):
        art.fill(strip(col - .26, col + .26), edge.base)
        art.fill(strip(col - .07, col + .07), middle.base)
    for first in 0, 20, 40:
        for reach in range(2, 8):
            art.fill(strip(LEFT, RIGHT, PROFILE[first + 11 - reach:first + 12 + reach]), RASPBERRY.line, .055)
        art.fill(strip(LEFT, RIGHT, PROFILE[first + 2:first + 4]), WHITE, .45)
    for col in -.73, -.21:
        art.line(along_col(col), PAINTABLE.line, .7)
    for col in LEFT, RIGHT:
        tube(art, along_col(col), 3.2, VANILLA)


def slide():
    art = PaintedArt()
    decorate(art, plinth(art, 2.95, FLOOR, CHOCOLATE, PEACH, 16), (8, -10), 40, PEACH.dark, 60)
    with art.part():
        tower(art)
    art.solid(along_col(RIGHT - .2) + [iso(RIGHT - .2, RUNOUT, FLOOR), iso(RIGHT - .2, BRINK, FLOOR)], VIOLET, VIOLET.dark)
    with art.part():
        ribbon(art, folds(), RIGHT - .2, RIGHT, (PINK, VANILLA, BLUE))
    with art.part():
        lanes(art)
    with art.part():
        for i in range(5):
            cylinder(art, iso(LEFT + .22 + i * .29, RUNOUT + .17, FLOOR), 4.6, 4, (SUGAR, PINK)[i % 2])
    with art.part():
        for row in LIFT[1] - .26, LIFT[1] + .26:
            tube(art, [(RIGHT + .08, row, FLOOR + 1), (RIGHT + .08, row, TOP + 3)], 2.2, VANILLA, GREEN)
            ball(art, iso(RIGHT + .08, row, TOP + 4), 2.2, LEMON)
    for row, candy in (.85, BLUE), (.4, YELLOW), (-.05, GREEN), (-.5, VIOLET):
        cylinder(art, iso(.72, row, FLOOR), 5.6, 1, candy)
    with art.part():
        lollipop(art, iso(1.3, -1.1, FLOOR), 15, 6, VIOLET)
        for row, size, candy in (-.6, 4.2, ORANGE), (1.15, 4.4, GREEN):
            gumdrop(art, iso(1.25, row, FLOOR), size, candy)
    return art


def elevator():
    art = PaintedArt()
    icing(art, cylinder(art, (0, 4), 9.4, 4, WAFER, taper=.8), PAINTABLE, 3, 3)
    return art


def bow():
    art = Art()
    for flip in False, True:
        with art.place((0, 0), flip=flip):
            art.solid("M0,0L4,10L6,7L9.6,8Z", PAINTABLE)
            art.solid("M0,0C6,-10 13,-8 12,0C12,7 6,6 0,0Z", PAINTABLE)
            art.line("M3,-2.6Q7,-7 10,-4.4", PAINTABLE.light, 1.2)
            art.fill("M2,0Q6,-3.6 8,-1.6Q6,1.6 2,0Z", PAINTABLE.line, .7)
    art.solid(oval(0, 0, 2.8, 3.2), PAINTABLE)
    return art


def guest(number, sliding):
    """On the ground at the origin, facing right."""
    art = Art()
    if sliding:
        rider(art, (0, -3), number, "cheer", "sit")
    else:
        rider(art, (0, -5), number, "wave", "stand")
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, [iso(RIGHT, row, z - 2) for row, z in PROFILE[::-1]][:-3], .85)
    garland(art, theme, [iso(1.47, 1.15, FLOOR - 1), iso(1.47, -1.15, FLOOR - 1)])
    ornament(art, theme, 0, iso(1.3, -.7, FLOOR), 1)
    ornament(art, theme, 0, iso(LEFT, BRINK - .1, TOP))
    ornament(art, theme, 1, iso(LEFT - .05, RUNOUT + .1, FLOOR + 2))
    ornament(art, theme, 1, iso(1.25, 1.25, FLOOR))
    return art


def lift_height(phase):
    """Three trips to a cycle: it waits, climbs, waits and comes down."""
    trip = phase * 3 % 1
    climbed = min(max(min((trip - .08) / .42, (.95 - trip) / .33), 0), 1)
    return FLOOR + 4 + (TOP - FLOOR - 4) * (1 - cos(pi * climbed)) / 2


def route(lane):
    """(phase, col, row, height) from the lift's top to the brink, and from the slide's foot back to the lift."""
    return ([(.18, *LIFT, TOP), (.22, RIGHT - .2, LIFT[1], TOP), (.32, lane, LIFT[1], TOP), (.35, lane, BRINK, TOP)],
            [(.53, lane, RUNOUT, FLOOR + 4), (.56, lane, RUNOUT + .17, FLOOR + 4), (.67, .3, RUNOUT + .17, FLOOR + 4),
             (.72, .72, 1, FLOOR + 1), (.95, .72, -.55, FLOOR + 1), (1, *LIFT, FLOOR + 4)])


def sliding(phase):
    return .35 <= phase < .55


def whereabouts(lane, phase):
    """(col, row, height) of a guest who steps into the lift at phase 0."""
    if phase < .18:
        return *LIFT, lift_height(phase)
    if .35 <= phase < .53:
        return lane, *slope(((phase - .35) / .18) ** 1.4)
    stops = sum(route(lane), [])
    before, after = next(pair for pair in zip(stops, stops[1:]) if phase <= pair[1][0])
    _, col, row, z = lerp(before, after, (phase - before[0]) / (after[0] - before[0]))
    return col, row, z + 2 * abs(wave(phase, 18))


def assets():
    art, car = slide(), elevator()
    frames = {"ribbonbase": art, "ribbontint1": art.tint(), "ribbonelevator": car, "ribbontint2": car.tint(),
              "ribbontint3": bow()}
    frames |= {f"ribbonguy{i + 1}": guest((2, 3)[i // 2], i % 2) for i in range(4)}
    yield Sheet(PARK + "Ribboncandy_slide", frames | themed("ribbon", decoration))
    yield HitShape("ribboncandy_slide", [art])

    rig = BuildingRig("ribboncandy_slide", height=108)
    rig.slot("base", "ribbonbase")
    rig.painted(rig.slot("stripes", "ribbontint1"))
    rig.painted(rig.part("bow", "ribbontint3", iso(-.47, BACK + .06, TOP + 24), angle=12))
    rig.idle.turn("bow", sampled(lambda phase: 8 * wave(phase, 6), SECONDS))
    lift = rig.part("lift", "ribbonelevator", iso(*LIFT))
    rig.painted(rig.slot("lift_icing", "ribbontint2", lift))
    rig.idle.move(lift, sampled(lambda phase: (0, -lift_height(phase)), SECONDS))
    rig.decoration("decoration", "ribbon_deco_{}")
    for i, lane in enumerate(LANES):
        def own(phase):
            return (phase + i / 3) % 1

        kid = rig.part(f"guest{i}")
        rig.idle.move(kid, sampled(lambda phase: iso(*whereabouts(lane, own(phase))), SECONDS))
        rig.idle.show(kid, sampled(lambda phase: f"ribbonguy{i % 2 * 2 + 1 + sliding(own(phase))}", SECONDS))
        mirror(rig.idle, kid, SECONDS, lambda phase: .1 < own(phase) < .56)
    yield rig
