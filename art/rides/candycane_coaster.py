"""One long candy cane, bent into a hill and a loop among sugar firs."""
from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import iso, smooth, up
from art.kit.iso import Art, ball, cone, cylinder, disc, shadow, tube
from art.kit.painted import PaintedArt
from art.kit.palette import (BLUE, CHOCOLATE, GREEN, LEMON, MINT, ORANGE, PAINTABLE, RASPBERRY, VANILLA, VIOLET, WAFER,
                             WHITE, YELLOW)
from art.kit.props import decorate, gumdrop, plinth, steps
from art.kit.riders import keep_in_depth, rider, start_and_stop
from art.kit.themes import garland, ornament
from art.rides.coaster import Circuit, on_screen

FLOOR, RAIL, SECONDS = 7, 7, 6.5
BENDS = [(-6, 25, 11), (-24, 19, 11), (-46, 9, 12), (-57, 1, 14), (-50, -5, 18), (-47, -8, 40), (-47, -11, 68),
         (-32, -13, 80), (-18, -13, 68), (-20, -13, 36), (-9, -13, 13), (20, -13, 9), (46, -12, 20), (53, -11, 48),
         (37, -10, 71), (11, -9, 69), (-4, -8, 44), (3, -6, 17), (24, -4, 8), (46, -4, 10), (59, 2, 12), (49, 10, 12),
         (36, 16, 17), (23, 22, 17), (11, 26, 11)]
TRACK = smooth(BENDS, closed=True)


def pace(point):
    x, y, z = point
    on_the_lift = x < -32 and y < -4
    return 1 if on_the_lift else 1.5 if y > 0 else 3.2 - z / 36


CIRCUIT = Circuit(TRACK, pace, lambda point, heading: point[1] > 1)


def post(art, point):
    x, y, z = point
    foot = (x, y - FLOOR)
    shadow(art, up(foot, 0, 2), 7, colour=BLUE.line)
    cylinder(art, foot, 4, 2.6, VANILLA)
    tube(art, [up(foot, 3.4), (x, y - z)], 3.8, YELLOW)


def fir(art, at, size):
    with art.part(), art.place(at, size):
        for level in range(3):
            cone(art, (0, -2 - level * 5), 7.5 - level * 1.7, 10 - level, GREEN, shine=False)
        for spot, candy in ((-3, -1), RASPBERRY), ((3.4, -3), LEMON), ((-.6, -7.6), VANILLA), ((0, -20), LEMON):
            ball(art, spot, 1.5, candy)


def cane(art, points):
    tube(art, points, RAIL, PAINTABLE, VANILLA, 12)


def coaster():
    art = PaintedArt()
    deck = plinth(art, 2.95, FLOOR, CHOCOLATE, BLUE, 16, WAFER)
    decorate(art, deck, (4, -12), 40, BLUE.dark, 60, (VANILLA, LEMON, VANILLA, MINT))
    fir(art, (19, -27), 1.15)
    for height in 29, 42, 55:
        tube(art, [(-46, -12 - height), (-33, -21 - height), (-19, -14 - height)], 2.2, YELLOW)
    for point in (-33, -13, 76), (47, -9, 30), (1, -7, 32):
        post(art, point)
    lift = next(i for i, point in enumerate(TRACK) if point[1] <= 1)
    rail = on_screen(TRACK[lift:] + TRACK[:lift + 1])
    # In two lengths, so that the loop's way out crosses in front of its way in.
    top = min((i for i, (x, _) in enumerate(rail) if x > 0), key=lambda i: rail[i][1])
    with art.part(.3):
        cane(art, rail[:top + 1])
    with art.part():
        fir(art, (-30, -10), 1)
        fir(art, (-18, -6), .7)
        for x, y, radius, candy in (2, -3, 5, RASPBERRY), (12, -2, 3.8, GREEN):
            disc(art, (x, y), radius, VANILLA, (candy,) * 5, .2)
    for point in (30, 19, 16), (-40, 13, 11), (50, 9, 12):
        post(art, point)
    with art.part(.3):
        cane(art, rail[top:])
    with art.part():
        disc(art, rail[0], 5.2, VANILLA, (GREEN,) * 5, .2)
    with art.part():
        disc(art, rail[top], 6.4, VANILLA, (GREEN,) * 5, .2)
    steps(art, .6, 1.42, .8, 2, 3.4, VANILLA, RASPBERRY)
    gumdrop(art, (4, 28), 3.4, GREEN)
    gumdrop(art, (13, 25), 2.8, LEMON)
    return art


def sleigh():
    """Drawn on the middle of the rail."""
    art = PaintedArt()
    rider(art, (-.6, -8), 0, scale=.92, shirt=PAINTABLE)
    with art.part():
        art.solid("M-8,-12.6Q-5.6,-13.4 -5,-10Q0,-7.6 4.6,-10Q6,-13 8.6,-11.6C9.6,-5 7,-3 3,-3H-4C-8,-3 -9,-7 -8,-12.6Z",
                  PAINTABLE)
        art.line("M-6.4,-9.4Q-6.2,-6.4 -4.4,-5.6", WHITE, 1, .85)
    for x in -4, 4:
        disc(art, (x, -3.2), 2.5, VANILLA, (RASPBERRY,) * 4, .2, 0)
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, [iso(-1.2, 1.5, FLOOR - 2), iso(.05, 1.5, FLOOR - 2)])
    garland(art, theme, [iso(1.5, 1.2, FLOOR - 2), iso(1.5, -1.2, FLOOR - 2)])
    ornament(art, theme, 0, (-29, -7), 1.1)
    ornament(art, theme, 0, (-33, -46), .95)
    ornament(art, theme, 1, (6, 0), .95)
    ornament(art, theme, 1, (2, 34))
    return art


def assets():
    art, car = coaster(), sleigh()
    frames = {"coasterbase": art, "coastertint": art.tint(), "cartbase": car, "carttint": car.tint()}
    yield Sheet(PARK + "Candycane_coaster", frames | themed("cane", decoration))
    yield HitShape("candycane_coaster", [art])

    rig = BuildingRig("candycane_coaster", height=96, paint="cherry")
    rig.slot("base", "coasterbase")
    rig.painted(rig.slot("stripes", "coastertint"))
    depths = {(rig.decoration("decoration", "cane_deco_{}"),): 1}
    for i in range(3):
        def distance(phase, i=i):
            return CIRCUIT.travelled(start_and_stop(phase, .08)) + (1 - i) * 15.5

        car = rig.part(f"car{i}", "cartbase", scale=.94)
        paint = rig.slot(f"paint{i}", "carttint", car, colour=(LEMON, VIOLET, ORANGE)[i].base)
        CIRCUIT.run(rig.idle, car, SECONDS, distance)
        depths[car, paint] = lambda phase, distance=distance: CIRCUIT.at(distance(phase))[1]
    keep_in_depth(rig.idle, SECONDS, depths)
    yield rig
