"""A tower of cream wafers, up which two benches creep in turn, to be let fall."""
from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import iso, shift, up
from art.kit.iso import Art, ball, band, box, cylinder, icing, piping, tube, wafer_grid
from art.kit.painted import PaintedArt
from art.kit.palette import BLUE, CHOCOLATE, LEMON, LILAC, PAINTABLE, RASPBERRY, VANILLA, VIOLET, WAFER
from art.kit.props import cherry, decorate, plinth, soft_serve, steps
from art.kit.riders import rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament
from art.rides.course import ramp

FLOOR, FOOT, SIDE, TOP = 6, 11, .86, 92
CLIMB, SECONDS = 52, 9


def wafer_roll(art, at, height):
    with art.part():
        tube(art, [at, up(at, height)], 5, WAFER, CHOCOLATE)
        ball(art, up(at, height + 2), 3.8, PAINTABLE)


def tower():
    art = PaintedArt()
    decorate(art, plinth(art, 2.95, FLOOR, CHOCOLATE, LILAC, 10), (8, -FLOOR), 40, LILAC.dark, 60)
    for side in -1, 1:
        tube(art, [(side * 54, -12), (side * 10, -36)], 2, VANILLA, RASPBERRY)
        wafer_roll(art, (side * 33, -20), 17)
    with art.part():
        deck = box(art, (0, -FLOOR), 1.9, 1.9, FOOT - FLOOR, WAFER)
        band(art, deck, 1.6, 2, PAINTABLE)
        wafer_grid(art, deck.top, gap=5, slope=.59)
    with art.part():
        shaft = box(art, (0, -FOOT), SIDE, SIDE, TOP - FOOT, WAFER)
        wafer_grid(art, shaft.side, gap=5)
        for down in range(13, TOP - FOOT - 6, 16):
            art.solid(shift(shaft.rim, 0, down) + shift(shaft.rim, 0, down + 6)[::-1], PAINTABLE, shaft.shade(PAINTABLE))
            band(art, shaft, down + 2.3, 1.4, VANILLA)
    for side in -1, 1:
        x, y = iso(SIDE / 2, 0)
        tube(art, [(side * x, y - FOOT), (side * x, y - TOP)], 2.2, CHOCOLATE)
    with art.part():
        cap = box(art, (0, 3 - TOP), 1.15, 1.15, 8, WAFER, radius=5)
        icing(art, cap, CHOCOLATE, 6)
        piping(art, cap.rim, 1.7, LEMON, VANILLA, gap=5)
    with art.part():
        soft_serve(art, (0, -TOP - 7), 11.5, VANILLA, PAINTABLE)
        cherry(art, (1, -TOP - 29), 3.6)
    return art


def bench(side):
    """It hangs on the tower's right face, or on its left."""
    art, out = Art(), SIDE / 2 + .2
    candy, guests = (BLUE, (1, 2, 3)) if side > 0 else (LEMON, (5, 0, 3))

    def spot(away, across, height):
        x, y = iso(away, across, FOOT + height)
        return side * x, y

    def slab(away, thick, height, rise, candy):
        return box(art, spot(away, -.1, height), *(thick, 1.2)[::side], rise, candy)

    slab(out - .12, .14, 3, 15, candy)
    with art.part():
        slab(out + .06, .42, 2, 3.6, candy)
    for i, across in enumerate((-.5, -.1, .3)):
        with art.place(spot(out + .1, across, 6), flip=side < 0):
            rider(art, (0, 0), guests[i], "cheer" if i != 1 else "wave", "sit", scale=.92)
    tube(art, [spot(out + .2, -.7, 8), spot(out + .2, .5, 8)], 1.5, RASPBERRY)
    return art


def fence():
    art = PaintedArt()
    for side, runs in (1, ((-1.2, 0, 1.32),)), (-1, ((-1.2, -.45), (.45, 1.32))):
        for run in runs:
            posts = [(side * x, y) for x, y in (iso(1.32, reach, FLOOR) for reach in run)]
            tube(art, shift(posts, 0, -4), 2, VANILLA, RASPBERRY)
            for at in posts:
                with art.part():
                    cylinder(art, at, 2.4, 6, WAFER)
                    ball(art, up(at, 8), 3, PAINTABLE)
    steps(art, 0, 1.44, .7, 2, 3, VANILLA, VIOLET)
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, [iso(-.55, .55, TOP + 4), iso(.55, .55, TOP + 4), iso(.55, -.55, TOP + 4)], .9)
    garland(art, theme, [iso(1.47, 1.2, FLOOR), iso(1.47, -1.2, FLOOR)], .75)
    for side in -1, 1:
        ornament(art, theme, 1, (side * 18, -TOP - 5))
        ornament(art, theme, 0, (side * 50, -5), 1.2)
    return art


def lift(moment):
    """A slow climb, a shiver at the top, the fall and a bounce, as a share of CLIMB."""
    if moment < .55:
        return ramp(moment, 0, .45) + .012 * wave(moment, 50) * (moment > .46)
    if moment < .63:
        return 1 - ((moment - .55) / .08) ** 2
    return .3 * abs(wave((moment - .63) / .2)) * ramp(moment, .88, .63)


def assets():
    shaft, rails = tower(), fence()
    frames = {"tower": shaft, "tower_tint": shaft.tint(), "fence": rails, "fence_tint": rails.tint(), "bench1": bench(-1),
              "bench2": bench(1)}
    yield Sheet(PARK + "Waffer_drop", frames | themed("waffer", decoration))
    yield HitShape("waffer_drop", [shaft])

    rig = BuildingRig("waffer_drop", height=128, paint="raspberry")
    rig.slot("tower", "tower")
    rig.painted(rig.slot("cream", "tower_tint"))
    for name, delay in ("bench1", 0), ("bench2", .12):
        rig.idle.move(rig.part(name, name), sampled(lambda phase: (0, -CLIMB * lift(phase - delay)), SECONDS, 270))
    rig.slot("fence", "fence")
    rig.painted(rig.slot("knobs", "fence_tint"))
    rig.decoration("decoration", "waffer_deco_{}")
    yield rig
