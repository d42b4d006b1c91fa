"""Guests running through a maze of marzipan, under the eye of a lucky marzipan pig."""
from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import iso, oval, path, rounded, shift, up
from art.kit.iso import Art, ball, band, box, cylinder, gloss, icing
from art.kit.palette import (BLUE, CHOCOLATE, CUSTARD, GREEN, LEMON, ORANGE, PAINTABLE, PINK, PLUM, RASPBERRY, RED,
                             ROSE, VANILLA, WHITE, YELLOW, mix)
from art.kit.props import plinth, steps
from art.kit.riders import keep_in_depth, rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament
from art.rides.course import Course, send

FLOOR, CELL, WALL, SECONDS = 6, .53, 5.6, 12
# Five cells a side, the far corner first: columns run to the right and rows to the left.
PLAN = """\
+-+-+-+-+-+
|         |
+ + + +-+ +
|   |   | |
+ +-+-+ + +
|   |     |
+-+ + +-+-+
|   |     |
+ +-+ +-+ +
|         |
+-+-+ +-+-+""".splitlines()
ROUTES = (((2, 0), (4, 0), (4, 2), (3, 2), (3, 1), (2, 1)), ((2, 4), (2, 3), (4, 3), (4, 4)),
          ((1, 4), (0, 4), (0, 3), (1, 3), (1, 2), (0, 2), (1, 2), (1, 3), (0, 3), (0, 4)))
SHADED = PAINTABLE._replace(light=PAINTABLE.dark, base=mix(PAINTABLE.dark, PAINTABLE.line, .15), dark=PAINTABLE.line)
PIG = .5, .5


def spot(col, row, height=0):
    return iso((col - 2) * CELL, (row - 2) * CELL, FLOOR + height)


def walls():
    """The middle of each length of wall, and whether it runs along a row."""
    return [((x - 1) / 2, (y - 1) / 2, mark == "-") for y, line in enumerate(PLAN) for x, mark in enumerate(line)
            if mark in "-|"]


def fruit(art, at, radius, candy):
    with art.part():
        ball(art, at, radius, candy)
        with art.place(up(at, radius - .6), radius / 5):
            art.solid("M0,0Q1,-5 6,-4Q5,1 0,0Z", GREEN)


def length_of_wall(art):
    return box(art, (0, 0), CELL + .14, .17, WALL, SHADED, PAINTABLE, 2)


def mazebase():
    art = Art()
    plinth(art, 2.98, FLOOR, CHOCOLATE, CUSTARD, 6)
    for col in range(5):
        for row in range(col % 2, 5, 2):
            tile = [spot(col + a / 2, row + b / 2) for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
            art.fill(tile, LEMON.light)
    for col, row, along_row in walls():
        a, b = (.5, 0) if along_row else (0, .5)
        art.line(shift([spot(col - a, row - b), spot(col + a, row + b)], 1, 1), YELLOW.dark, 6.4, .4)
    wall = length_of_wall(Art())
    for col, row, along_row in walls():  # one outline for all of them
        with art.place(spot(col, row), flip=not along_row):
            art.line(path(wall.side) + path(wall.top), PLUM, 1.7)
    steps(art, 0, 1.46, .6, 2, 3, VANILLA, RASPBERRY)
    return art


def mazetint():
    """One length of wall: a finger of chequered cake in marzipan."""
    art = Art()
    wall = length_of_wall(art)
    with art.clip(wall.side), art.plane(iso(-CELL / 2, .085, WALL), iso(CELL / 4, 0), (0, WALL / 2)):
        for x in range(4):
            art.fill([(x, x % 2), (x + 1, x % 2), (x + 1, x % 2 + 1), (x, x % 2 + 1)], PAINTABLE.base, .75)
    art.solid(wall.top, PAINTABLE, PAINTABLE.base)
    art.ink.clear()  # a plum outline round every length would break the walls up into bricks
    return art


def mazehead():
    """The pig, on a slice of chequered cake."""
    art = Art()
    cake = cylinder(art, (0, 0), 15, 13, LEMON)
    band(art, cake, 8, 3, PINK)
    icing(art, cake, VANILLA, 5)
    with art.part(), art.place((0, -12)):
        art.line("M15,-10q7,1 5,-4q-3,-2 -3,1q1,3 6,-1", ROSE.dark, 1.5, ink=True)
        art.solid(oval(0, -11, 16, 14), ROSE)
        art.fill(oval(0, -7, 9, 8), ROSE.light, .7)
        for side in -1, 1:
            art.solid(oval(side * 10.6, 0, 5.4, 4.4), ROSE)
            art.fill(oval(side * 11, .6, 2.8, 2.2), ROSE.dark)
            art.solid(f"M{side * 5},-43Q{side * 15},-53 {side * 20},-47Q{side * 20},-39 {side * 14},-34Z",
                      ROSE, ROSE.dark)
        art.solid(oval(0, -31, 17, 14), ROSE)
        gloss(art, (0, -31), 14.4, 11.6, width=2.4)
        art.solid(oval(0, -28.4, 6.4, 4.6), PINK._replace(light=PINK.base, base=RASPBERRY.light))
        art.line("M-4,-22Q0,-19 4,-22", ROSE.line, .9)
        for side in -1, 1:
            art.fill(oval(side * 2.3, -28.4, 1, 1.6), ROSE.line)
            art.fill(oval(side * 7.4, -34, 1.7, 2.2), PLUM)
            art.fill(oval(side * 7.4 - .5, -34.8, .7), WHITE)
            art.fill(oval(side * 11.6, -28, 2.8, 1.9), RASPBERRY.light, .6)
        art.solid(rounded([(-6, -43), (-8, -53), (-3.4, -49), (0, -55), (3.4, -49), (8, -53), (6, -43)], .8), YELLOW)
        ball(art, (0, -46), 1.5, RED)
        for x, y in (-2.6, -12), (2.6, -12), (-2.6, -7), (2.6, -7):
            art.solid(oval(x, y, 2.9), GREEN)
        for side in -1, 1:
            art.solid(oval(side * 9, -11, 4.2, 3.2), ROSE)
    fruit(art, (-13, 1), 4.6, ORANGE)
    fruit(art, (13, 1), 4.6, RED)
    return art


def mazeman(number):
    art = Art()
    rider(art, (0, -4.6), number, ("wave", "cheer")[number % 2], "stand")
    return art


def mazeballoon():
    """Its string is held at the origin."""
    art = Art()
    art.line("M0,0Q-1.4,-7 0,-14", PLUM, .5)
    art.solid([(0, -15), (1.4, -12.8), (-1.4, -12.8)], PAINTABLE)
    ball(art, (0, -19.6), 4.8, PAINTABLE, 5.6)
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, [spot(4.5, 4.5, WALL), spot(4.5, -.5, WALL)], .85)
    garland(art, theme, [spot(-.5, 4.5, WALL), spot(1.5, 4.5, WALL)], .85)
    for side in -1, 1:
        ornament(art, theme, 0, (side * 52, -7), 1.2)
    ornament(art, theme, 1, spot(4.5, 4.5, WALL))
    return art


def assets():
    frames = {"mazebase": mazebase(), "mazetint": mazetint(), "mazehead": mazehead(), "mazeballoon": mazeballoon()}
    frames |= {f"mazeman{i}": mazeman(number) for i, number in enumerate((0, 3, 2), 1)}
    yield Sheet(PARK + "Marzipan_maze", frames | themed("maze", decoration))
    built = Art()
    built.stamp(frames["mazehead"], spot(*PIG))
    for col, row, _ in walls():
        built.stamp(frames["mazetint"], spot(col, row))
    yield HitShape("marzipan_maze", [frames["mazebase"], built])

    rig = BuildingRig("marzipan_maze", height=96, paint="violet")
    rig.slot("base", "mazebase")
    pig = rig.part("pig", "mazehead", spot(*PIG))
    rig.idle.scale(pig, sampled(lambda phase: (1 - .015 * wave(phase, 8), 1 + .03 * wave(phase, 8)), SECONDS, 96))
    depths = {(pig,): spot(1, .9)[1]}
    for i, (col, row, along_row) in enumerate(walls()):
        wall = rig.slot(f"wall{i}", "mazetint", at=spot(col, row), scale=(1 if along_row else -1, 1))
        if {col, row} & {-.5, 4.5}:
            rig.painted(wall)
        else:
            rig.recolour(wall, PINK.base)
        depths[wall,] = spot(col, row)[1]
    for i, (route, candy) in enumerate(zip(ROUTES, (RED, BLUE, YELLOW))):
        course = Course((1, [spot(*cell) for cell in route + route[:1]]))

        def motion(phase, course=course, laps=1 + i % 2):
            return course.at(phase * laps + .2)

        feet = rig.bone(f"feet{i}")
        send(rig.idle, feet, SECONDS, motion)
        guest = rig.part(f"guest{i}", f"mazeman{i + 1}", parent=feet)
        rig.idle.move(guest, sampled(lambda phase: (0, -2 * abs(wave(phase, 18))), SECONDS, 144))
        balloon = rig.part(f"balloon{i}", "mazeballoon", (-6.6, -14.6), guest, colour=candy.base)
        rig.idle.turn(balloon, sampled(lambda phase: 10 * wave(phase, 9, i / 3) - 10, SECONDS, 72))
        depths[balloon, guest] = lambda phase, motion=motion: motion(phase)[1]
    rig.decoration("decoration", "maze_deco_{}")
    keep_in_depth(rig.idle, SECONDS, depths)
    yield rig
