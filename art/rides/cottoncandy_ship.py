"""A wafer galleon under sails of cotton candy, swinging over a sea of it."""
from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import THEMES, BuildingRig
from art.kit.geometry import oval, smooth, up
from art.kit.iso import Art, ball, disc, linear, tube, wafer_grid
from art.kit.painted import PaintedArt
from art.kit.palette import BLUE, CHOCOLATE, FROST, LEMON, LILAC, PAINTABLE, PINK, RASPBERRY, VANILLA, WAFER, YELLOW
from art.kit.props import decorate, flag, floss, plinth, steps
from art.kit.riders import rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament
from art.rides.course import ramp

FLOOR, PIVOT, DECK = 6, (0, -82), 61  # the ship is drawn hanging from the origin, with its deck that far below
GUNWALE = smooth([(-40, DECK - 13), (-30, DECK - 11), (-26, DECK + 1), (26, DECK + 1), (32, DECK - 8), (43, DECK - 14)])
SWINGS, SECONDS = 4, 11


def holdpipes():
    art = PaintedArt()
    decorate(art, plinth(art, 2.95, FLOOR, CHOCOLATE, BLUE, 14), (2, 0), 36, BLUE.dark, 50, (VANILLA, FROST))
    for side in -1, 1:
        for foot in (side * 26, -27), (side * 49, -12):
            with art.part():
                tube(art, [foot, PIVOT], 5.4, PAINTABLE, VANILLA)
                floss(art, foot, 11, 7.6, FROST, 8, foot[0])
    steps(art, 0, 1.44, .7, 2, 3, VANILLA, RASPBERRY)
    return art


def bush():
    """The waves in front."""
    art = Art()
    for x, y, radius, candy in ((-47, -2, 9, LILAC), (46, -1, 10, PINK), (32, 7, 11, FROST), (-16, 13, 9, FROST),
                                (16, 15, 11, LILAC), (0, 21, 11, PINK)):
        with art.part():
            floss(art, (x, y), radius, radius * .68, candy, 8, x)
    return art


def cottoncandy():
    art = PaintedArt()
    tube(art, [(0, -13), (0, DECK)], 3.2, WAFER)
    for x in -32, 34:
        tube(art, [(0, 0), (x, DECK - 8)], 1.2, VANILLA)
    for at, rx, ry in ((-17, 31), 12, 9), ((17, 31), 12, 9), ((0, 25), 19, 15):
        with art.part():
            floss(art, at, rx, ry, PAINTABLE, 11, rx)
    with art.place((0, 27), 1.3):
        art.solid("M0,4.5C-8,-1 -4,-7 0,-2.8C4,-7 8,-1 0,4.5Z", VANILLA)
    flag(art, (0, -8), RASPBERRY, 1.2)
    with art.part():
        disc(art, (0, 0), 7.4, VANILLA, (RASPBERRY,) * 5, .2, 0)
    return art


def crew():
    art = Art()
    for number, x in enumerate((-18.6, -6.2, 6.2, 18.6)):
        rider(art, (x, DECK - 1), number, ("cheer", "wave")[number % 2])
    return art


def hull():
    art = Art()
    tube(art, [(38, DECK - 10), (50, DECK - 19)], 2.4, VANILLA, RASPBERRY)
    keel = smooth([GUNWALE[-1], (38, DECK + 10), (20, DECK + 20), (-26, DECK + 20), (-40, DECK + 8), GUNWALE[0]])
    art.solid(GUNWALE + keel, WAFER,
              linear((0, DECK - 8), (0, DECK + 20), (0, WAFER.light), (.5, WAFER.base), (1, WAFER.dark)))
    wafer_grid(art, GUNWALE + keel, gap=5)
    with art.clip(GUNWALE + keel):
        art.solid(smooth([(-50, DECK), (-20, DECK + 16), (20, DECK + 16), (50, DECK - 2)]) + [(50, 99), (-50, 99)],
                  CHOCOLATE)
    for x, y in (-30, 1), (-16, 8), (0, 8.6), (16, 8), (31, 2):
        art.solid(oval(x, DECK + y, 3.3), YELLOW)
        ball(art, (x, DECK + y), 2, BLUE)
    tube(art, GUNWALE, 3, VANILLA, RASPBERRY)
    with art.part():
        tube(art, [GUNWALE[0], up(GUNWALE[0], 5)], 1.4, VANILLA)
        ball(art, up(GUNWALE[0], 7), 3.2, LEMON)
    return art


def on_the_ship(theme):
    art = Art()
    garland(art, theme, [(-25, DECK + 4), (25, DECK + 4)], .85)
    ornament(art, theme, 0, (-33, DECK - 10))
    ornament(art, theme, 0 if theme == "gummy" else 1, (35, DECK - 9))
    return art


def on_the_ground(theme):
    art = Art()
    for side in -1, 1:
        ornament(art, theme, 0, (side * 52, 1))
    ornament(art, theme, 1, (0, 25))
    return art


def swing(phase, lag=0):
    return 33 * ramp(phase, -.08, .25) * ramp(phase, 1.08, .75) * wave(phase, SWINGS, lag)


def assets():
    legs, sails = holdpipes(), cottoncandy()
    frames = {"holdpipes": legs, "holdpipes_tint": legs.tint(), "cottoncandy": sails, "cottoncandy_tint": sails.tint(),
              "bush": bush(), "ship1": crew(), "ship2": hull()}
    aboard = {theme: f"ship_deco_{theme}{'' if theme == 'gummy' else 1}" for theme in THEMES}
    ashore = {theme: f"ship_deco_{theme}2" for theme in THEMES if theme != "gummy"}
    frames |= {name: on_the_ship(theme) for theme, name in aboard.items()}
    frames |= {name: on_the_ground(theme) for theme, name in ashore.items()}
    yield Sheet(PARK + "Cottoncandy_ship", frames)
    moored = Art()
    moored.stamp(sails, PIVOT)
    moored.stamp(frames["ship2"], PIVOT)
    yield HitShape("cottoncandy_ship", [legs, moored])

    rig = BuildingRig("cottoncandy_ship", height=106, paint="bubblegum")
    rig.slot("legs", "holdpipes")
    rig.painted(rig.slot("stripes", "holdpipes_tint"))
    ship = rig.part("ship", "cottoncandy", PIVOT)
    rig.idle.turn(ship, sampled(swing, SECONDS))
    rig.painted(rig.slot("sails", "cottoncandy_tint", ship))
    sailors = rig.part("crew", "ship1", parent=ship)
    rig.idle.move(sailors, sampled(lambda phase: (swing(phase) / -20, -(swing(phase) / 26) ** 2), SECONDS))
    rig.slot("hull", "ship2", ship)
    rig.decoration("cargo", aboard, bone=ship)
    sea = rig.part("sea", "bush")
    rig.idle.move(sea, sampled(lambda phase: (1.4 * wave(phase, SWINGS), .7 * wave(phase, 8)), SECONDS))
    rig.decoration("shore", ashore)
    yield rig
