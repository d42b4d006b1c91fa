"""Little jellies that bump round a chequered rink, under one great wobbling jelly on a cake stand."""
from math import cos, exp, radians, sin

from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, diamond, iso, oval, polar, rounded, shift, smooth, spaced, up
from art.kit.iso import Art, cream, cylinder, gloss, lathe, linear, piping, shadow, tube
from art.kit.painted import PaintedArt
from art.kit.palette import (BLUE, CHOCOLATE, FROST, GREEN, LEMON, LICORICE, LILAC, PAINTABLE, PINK, PLUM, RASPBERRY,
                             RED, SUGAR, VANILLA, WHITE, YELLOW, mix)
from art.kit.props import cherry, plinth, soft_serve
from art.kit.riders import keep_in_depth, mirror, rider, start_and_stop
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament

FLOOR, RINK = 6, 1.33
STAND = -.98, -.98  # in tiles
PLATE = iso(*STAND, FLOOR + 20)
REACH, CAR = .86, .72  # how far a car's middle goes from the rink's, and a car's width
# Each car's jelly, its place and its heading.
CARS = (RED, -.8, .7, 0), (GREEN, .75, -.8, 110), (YELLOW, .7, .75, 20), (BLUE, -.1, -.1, 70)
SECONDS, STEPS, SPEED = 12, 180, .05


def edge(height):
    """Round the rink from its far corner, which the cake stand hides."""
    points = shift(rounded(diamond(RINK), 15), 0, -FLOOR - height)
    return points[10:] + points[:11]


def wall(art):
    """A row of jelly drops, all paint, so that the near ones can be drawn again in front of the cars."""
    for at in sorted(spaced(edge(1.6), 7)[1:], key=lambda at: at[1]):
        art.solid(oval(*at, 4, 3.7), PAINTABLE)


def rink():
    art = PaintedArt()
    plinth(art, 2.95, FLOOR, CHOCOLATE, VANILLA, 16)
    with art.clip(edge(0)):
        for col in range(-4, 4):
            for row in range(-4, 4):
                art.fill([iso((col + a) / 3, (row + b) / 3, FLOOR) for a, b in ((0, 0), (1, 0), (1, 1), (0, 1))],
                         (LILAC.base, SUGAR.base)[(col + row) % 2])
        shadow(art, iso(*STAND, FLOOR - 4), 30, colour=LILAC.line)
    with art.part():
        wall(art)
    for x, y in spaced(edge(1.6), 7)[1:]:
        gloss(art, (x, y + .4), 2.9, 2.6, 160, 240, 1.3)
    for side in -1, 1:
        foot, head = (side * 52, -FLOOR - 5), (side * 52, -FLOOR - 37)
        bunting(art, head, up(PLATE, 1, side * 26))
        with art.part():
            tube(art, [foot, head], 2.8, VANILLA, RASPBERRY)
            cylinder(art, up(head, -1), 8.4, 1.6, FROST, SUGAR)
    with art.part():
        lathe(art, iso(*STAND, FLOOR), smooth([(13, 0), (6, 3), (4, 10), (8, 18)]), FROST)
        piping(art, shift(cylinder(art, up(PLATE, -2), 30, 2, FROST, SUGAR).rim, 0, 1.4), 1.6, FROST)
    return art


def bunting(art, start, end):
    string = smooth([start, ((start[0] + end[0]) / 2, start[1] + 4), end])
    for (x, y), candy in zip(string[9:-4:6], (RASPBERRY, LEMON, BLUE)):
        art.solid([(x - 3, y), (x + 3, y), (x, y + 7)], candy)
    art.line(string, VANILLA.base, .7, ink=True)


def near_wall():
    """The upper edge of the near wall once more, to go in front of the cars."""
    art = Art()
    near = [at for at in edge(1.6) if at[1] > -FLOOR]
    with art.clip(shift(near, 0, -2.9) + shift(near, 0, -8)[::-1]):
        wall(art)
    return art


def mould(art, radius, height, flutes):
    """A turned-out jelly standing on the origin: round-shouldered flutes about a flat top."""
    art.solid(oval(0, -height, radius * .74, radius * .74 * SQUASH), PAINTABLE)
    for angle in sorted((90 + (k + .5) * 360 / flutes for k in range(flutes)), key=lambda angle: sin(radians(angle))):
        x, y, wide = cos(radians(angle)) * radius * .8, sin(radians(angle)) * radius * .8 * SQUASH, radius * 2.7 / flutes
        shoulder = oval(x * .78, y * .78 - height + wide * .5, wide * .82, wide * .8, 180, 360, 12)
        shade = linear((x - wide, 0), (x + wide, 0), (0, PAINTABLE.base), (.4, PAINTABLE.light), (1, PAINTABLE.dark))
        art.solid(shoulder + oval(x, y, wide, wide * .66, 0, 180, 12), PAINTABLE, shade)
        if y > 0:
            for size in .72, .5:
                art.fill(oval(x * .98, y - height * size * .25, wide * size, height * size * .42), WHITE, .16)
            glint = [(x * .8 - wide * .35, y * .8 - height * .8), (x * .92 - wide * .45, y * .92 - height * .35)]
            art.line(glint, WHITE, wide * .26, .75)


def great_jelly():
    art = PaintedArt()
    mould(art, 26, 16, 12)
    with art.place((0, -17)):
        with art.part(.2):
            mould(art, 16, 12, 8)
        cream(art, oval(0, 1, 16.4, 16.4 * SQUASH, -10, 190), 2.6)
    with art.part():
        soft_serve(art, (0, -31), 6.6, VANILLA)
        cherry(art, (.6, -44), 3.6)
    return art


def small_jelly():
    """What stands on each lamp post."""
    art = Art()
    mould(art, 7, 7, 6)
    return art


def car_jelly():
    art = Art()
    with art.place((0, -3)):
        mould(art, 11.4, 7.4, 8)
    return art


def car_trim(coming):
    """The bumper, the pole and the lamps of a car heading right, towards us or away."""
    art = Art()
    with art.part(.2):
        tube(art, oval(0, -1.6, 11.6, 6.8, -25, 205), 2.4, LICORICE)
    art.line([(-8, -7), (-9.4, -24)], PLUM, .8)
    art.solid([up(polar(2.9 if k % 2 == 0 else 1.6, k * 36), 25, -9.4) for k in range(10)], LEMON)
    for x, y in ((2.6, -.8), (8.2, -3.6)) if coming else ((-2.6, -.8), (-8.2, -3.6)):
        art.fill(oval(x, y, 2), PLUM, .6)
        art.fill(oval(x, y, 1.5), LEMON.light if coming else RASPBERRY.light)
    return art


def driver(coming):
    art = Art()

    def wheel():
        with art.place((4, -12 if coming else -15), angle=-25 if coming else 25):
            art.line(oval(0, 0, 2.6, 1.7), LICORICE.base, 1.1, ink=True)

    if not coming:
        wheel()
    rider(art, (-.4, -10), 0, "wave", back=not coming, scale=.92, shirt=PINK)
    if coming:
        wheel()
    return art


def decoration(theme):
    """It goes round the great jelly, and on the lamp posts."""
    art = Art()
    garland(art, theme, oval(*PLATE, 29, 29 * SQUASH, 190, -10))
    for side in -1, 1:
        ornament(art, theme, 0, (side * 52, -FLOOR - 35), 1.05)
        ornament(art, theme, 1, up(PLATE, 12, side * 19), .9)
    return art


def drive():
    """Lets the cars loose. Returns, for each step, every car's place in tiles as a complex number, and its bumps."""
    places = [complex(col, row) for _, col, row, _ in CARS]
    headings = [complex(cos(radians(angle)), sin(radians(angle))) for *_, angle in CARS]
    history, bumps = [places], [[] for _ in CARS]

    def bounce(car, normal, step):
        normal /= abs(normal)
        closing = (headings[car] * normal.conjugate()).real
        if closing < 0:
            headings[car] -= 2 * closing * normal
            bumps[car].append(step)

    for step in range(STEPS):
        for car, place in enumerate(places):
            obstacles = [other for other in places if other is not place and abs(place - other) < CAR]
            obstacles += [complex(*STAND)] * (abs(place - complex(*STAND)) < 1)
            for normal in [place - other for other in obstacles] + [
                    side for side in (1, -1, 1j, -1j) if (place * side.conjugate()).real < -REACH]:
                bounce(car, normal, step)
        places = [place + heading * SPEED for place, heading in zip(places, headings)]
        history.append(places)
    return history, bumps


def add_car(rig, number, history, bumps):
    """The second half of the loop is the first run backwards, which brings every car home."""
    def step(phase):
        return round(STEPS * start_and_stop(1 - abs(1 - 2 * phase), .06))

    def place(at_step):
        spot = history[min(max(at_step, 0), STEPS)][number]
        return iso(spot.real, spot.imag)

    def heading(phase):
        phase %= 1
        return [(b - a) * (1 if phase < .5 else -1) for a, b in zip(place(step(phase) - 4), place(step(phase) + 4))]

    def wobble(phase):
        since = min((abs(step(phase) - bump) for bump in bumps[number]), default=STEPS)
        squash = .16 * exp(-since / 4) * cos(since) * (0 < phase < 1)
        return 1 + squash, 1 - squash

    def keys(motion):
        return sampled(motion, SECONDS, 2 * STEPS)

    body = rig.part(f"car{number}", "jellycartint", (0, -FLOOR), colour=mix(*CARS[number][0][:2], .8))
    trim = rig.part(f"trim{number}", parent=body)
    guest = rig.slot(f"driver{number}", bone=trim)
    rig.idle.move(body, keys(lambda phase: place(step(phase)))).scale(body, keys(wobble))
    mirror(rig.idle, trim, SECONDS, lambda phase: heading(phase)[0] < 0)
    views = sampled(lambda phase: "jellycarback" if heading(phase)[1] < -3.6 else "jellycarfront", SECONDS)
    rig.idle.show(trim, views).show(guest, {time: view + "guy" for time, view in views.items()})
    return {(body, trim, guest): lambda phase: place(step(phase))[1]}


def assets():
    base, top = rink(), great_jelly()
    frames = {"jellybase": base, "jellybasetint1": base.tint(), "jellybasetint2": near_wall(), "jellytop": top,
              "jellytoptint1": top.tint(), "jellytoptint2": small_jelly(), "jellycartint": car_jelly(),
              "jellycarfront": car_trim(True), "jellycarback": car_trim(False), "jellycarfrontguy": driver(True),
              "jellycarbackguy": driver(False)}
    yield Sheet(PARK + "Jelly_bumpercars", frames | themed("jelly", decoration))
    served = Art()
    served.stamp(top, PLATE)
    yield HitShape("jelly_bumpercars", [base, served])

    rig = BuildingRig("jelly_bumpercars", height=104, paint="fuchsia")
    rig.slot("rink", "jellybase")
    rig.painted(rig.slot("far_wall", "jellybasetint1"))
    jelly = rig.part("jelly", "jellytop", PLATE)
    rig.painted(rig.slot("flavour", "jellytoptint1", jelly))
    lamps = [rig.painted(rig.part(f"lamp{i}", "jellytoptint2", (x, -FLOOR - 38))) for i, x in enumerate((-52, 52))]
    for bone in jelly, *lamps:
        rig.idle.scale(bone, sampled(lambda phase: (1 + .04 * wave(phase, 16), 1 - .06 * wave(phase, 16)), SECONDS))
    rig.decoration("decoration", "jelly_deco_{}")
    depths, run = {}, drive()
    for number in range(len(CARS)):
        depths |= add_car(rig, number, *run)
    keep_in_depth(rig.idle, SECONDS, depths)
    rig.painted(rig.slot("near_wall", "jellybasetint2"))
    yield rig
