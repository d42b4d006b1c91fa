"""A big wheel round a giant lollipop, with cupcakes for cars."""
from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import iso, oval, polar, up
from art.kit.iso import Art, ball, cylinder, glaze, gloss, icing, shadow, swirl, tube
from art.kit.palette import (BLUE, CHOCOLATE, GREEN, LEMON, LILAC, MINT, ORANGE, PAINTABLE, RASPBERRY, VANILLA, VIOLET,
                             WAFER, WHITE, mix)
from art.kit.props import decorate, gumdrop, plinth, steps, visitor
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament

FLOOR, HUB, RADIUS, SWEET = 7, (0, -52), 41, 21.5
SPOKES = range(0, 360, 60)
SECONDS = 12


def wheelbase():
    art = Art()
    deck = plinth(art, 2.95, FLOOR, CHOCOLATE, LILAC, 16, WAFER)
    decorate(art, deck, (4, -1), 38, LILAC.dark, 60, (RASPBERRY, VANILLA, MINT, LEMON))
    for foot in (-27, 5), (27, 8):
        shadow(art, up(foot, -1, 2), 12, colour=LILAC.line, strength=.5)
        with art.part():
            icing(art, cylinder(art, foot, 8, 5, WAFER, taper=.85), VANILLA, 3.6, 3)
            tube(art, [up(foot, 7.5), HUB], 7.4, CHOCOLATE, WAFER)
    steps(art, .55, 1.42, .85, 2, 3.4, VANILLA, RASPBERRY)
    with art.part():
        for side, large, small in (-1, GREEN, LEMON), (1, ORANGE, BLUE):
            gumdrop(art, (side * 51, -6), 4.4, large)
            gumdrop(art, (side * 44, -2), 3.3, small)
    return art


def rim():
    """What turns is lit evenly, or its shading would turn with it."""
    art = Art()
    for angle in SPOKES:
        art.line([(0, 0), polar(RADIUS, angle)], PAINTABLE.base, 2.2, ink=True)
    ring = oval(0, 0, RADIUS, steps=90)
    art.line(ring, PAINTABLE.dark, 5, ink=True)
    art.line(ring, PAINTABLE.light, 3.2)
    with art.part(.6):
        for at, radius in [((0, 0), SWEET)] + [(polar(RADIUS, angle + 30), 6) for angle in SPOKES]:
            art.solid(oval(*at, radius), PAINTABLE, PAINTABLE.light)
    return art


def rim_stripes():
    art = Art()
    for angle in SPOKES:
        art.line(oval(0, 0, RADIUS + 1, None, angle - 108, angle - 72, 10), WHITE, .7, .5)
        for step in -17, -8.5, 0, 8.5, 17:
            art.fill(oval(*polar(RADIUS, angle + step), 1.25, steps=12), LEMON.light)
        art.line([polar(SWEET + 1.6, angle + 30), polar(RADIUS - 7.4, angle + 30)], VANILLA.base, 1.9, ink=True)
        swirl(art, polar(RADIUS, angle + 30), 5.8, (VANILLA, VANILLA), .9, angle)
    swirl(art, (0, 0), SWEET - .2, (VANILLA, LEMON, VANILLA), 1.15, 0, .46)
    return art


def hub():
    art = Art()
    glaze(art, (0, 0), SWEET - .2)
    ball(art, (0, 0), 3.6, LEMON)
    return art


LIP, FOOT = oval(0, 13.6, 7.8, 2.6, 180, 0), oval(0, 19.8, 5.5, 2.2, 180, 0)
HOOD = "M-8,4C-7.6,-3.8 7.6,-3.8 8,4Q6.1,6.3 4,4.6Q2,6.7 0,4.8Q-2,6.7 -4,4.6Q-6.1,6.3 -8,4Z"


def car_tint():
    art = Art()
    art.solid(oval(0, 13.2, 7.6, 3), PAINTABLE, PAINTABLE.dark)
    art.solid(LIP + FOOT[::-1], PAINTABLE)
    for i in range(8, 36, 4):
        art.line([LIP[i], FOOT[i]], PAINTABLE.line, .45, .55)
    art.solid(HOOD, PAINTABLE)
    return art


def car_top(shirt, hair, look):
    art = Art()
    with art.cut_out(HOOD, LIP + [(8, 30), (-8, 30)]):
        for x in -6.2, 6.2:
            art.line([(x, 3), (x, 13)], VANILLA.base, .9, ink=True)
        visitor(art, (0, 20.8), shirt, hair, look, scale=.82, seated=True)
    tube(art, LIP, 1.9, VANILLA)
    gloss(art, (0, 3.4), 5.9, 4, 205, 255, 1.8)
    ball(art, (0, -2.2), 1.8, RASPBERRY)
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, [iso(-1.15, 1.47, FLOOR), iso(0, 1.47, FLOOR)])
    garland(art, theme, [iso(1.47, 1.15, FLOOR), iso(1.47, -1.15, FLOOR)])
    ornament(art, theme, 0, (-51, -3), 1.05)
    ornament(art, theme, 0, (51, -3), 1.05)
    ornament(art, theme, 1, (0, 27))
    ornament(art, theme, 0, up(HUB, -11))
    return art


def assets():
    # "wheeltop2" is a second car top, so that neighbouring cars carry different guests.
    frames = {"wheelbase": wheelbase(), "wheelspin1": rim(), "wheelspin2": rim_stripes(), "wheeltop1": hub(),
              "wheelcarttint": car_tint(), "wheelcarttop": car_top(RASPBERRY, CHOCOLATE, 2),
              "wheeltop2": car_top(VIOLET, LEMON, 3)}
    yield Sheet(PARK + "Lollipop_wheel", frames | themed("wheel", decoration))
    wheel = Art()
    wheel.solid(oval(*HUB, RADIUS + 6), PAINTABLE)
    yield HitShape("lollipop_wheel", [frames["wheelbase"], wheel])

    rig = BuildingRig("lollipop_wheel", height=100)
    rig.slot("base", "wheelbase")
    for name, at in ("far_rim", up(HUB, 1.2, 2.2)), ("rim", HUB):
        rig.painted(rig.part(name, "wheelspin1", at))
        rig.idle.spin(name, SECONDS)
    rig.slot("stripes", "wheelspin2", "rim")
    rig.slot("hub", "wheeltop1", at=HUB)
    for i, angle in enumerate(SPOKES):
        candy = (LEMON, BLUE, MINT)[i % 3]
        car = rig.part(f"car{i}", "wheelcarttint", polar(RADIUS, angle), "rim", upright=True,
                       colour=mix(candy.base, candy.light, .2))
        rig.slot(f"rider{i}", ("wheelcarttop", "wheeltop2")[i % 2], car)
        rig.idle.turn(car, sampled(lambda phase: 6 * wave(phase, 5, i % 2 / 2), SECONDS, 60))
    rig.decoration("decoration", "wheel_deco_{}")
    yield rig
