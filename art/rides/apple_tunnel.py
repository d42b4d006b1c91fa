"""Couples in swan boats, gliding through the heart-shaped door of a giant toffee apple."""
from art.kit.assets import PARK, HitShape, Sheet
from art.kit.building import BuildingRig, themed
from art.kit.geometry import SQUASH, oval, path, shift, smooth, spaced
from art.kit.iso import Art, ball, cream, cylinder, drips, icing, linear, sprinkles, tube
from art.kit.painted import PaintedArt
from art.kit.palette import (BLUE, CHOCOLATE, GINGER, GREEN, LICORICE, ORANGE, PAINTABLE, PINK, PLUM, RASPBERRY, SUGAR,
                             VANILLA, VIOLET, WAFER, WHITE, YELLOW)
from art.kit.props import contact_shadow
from art.kit.riders import keep_in_depth, rider
from art.kit.rig import sampled, wave
from art.kit.themes import garland, ornament
from art.rides.course import Course, ramp, send

FLOOR, POND, DOOR = 7, 61, (11, -9)
APPLE = smooth([(0, -74), (16, -86), (40, -78), (48, -48), (38, -16), (20, -8), (0, -7), (-20, -8), (-38, -16),
                (-48, -48), (-40, -78), (-16, -86)], True)
LOBE = smooth([(0, 4.6), (-6.6, -.4), (-6, -6), (-1.4, -6), (0, -3.2)])
HEART = LOBE + [(-x, y) for x, y in LOBE[::-1]]
LAP = smooth([(-DOOR[0], DOOR[1]), (-22, -2), (-43, 1), (-32, 14), (0, 21), (32, 14), (43, 1), (22, -2), DOOR])
COURSE = Course((1, [(-6, -17), LAP[0]]), (9, LAP), (1, [DOOR, (6, -17)]), (1, [(6, -17), (-6, -17)]))
BOATS, SECONDS = 4, 16


def heart(at, size):
    return [(at[0] + x * size, at[1] + y * size) for x, y in HEART]


def pond():
    art = Art()
    contact_shadow(art, oval(0, 0, POND, POND * SQUASH))
    icing(art, cylinder(art, (0, 0), POND, FLOOR, CHOCOLATE), PINK, 5, 5)
    water = oval(0, -FLOOR, POND - 4, (POND - 4) * SQUASH, steps=64)
    art.solid(water, BLUE, linear((0, -30), (0, 28), (0, BLUE.dark), (.5, BLUE.base), (1, BLUE.light)))
    for radius, start, end in (48, 20, 50), (50, 70, 100), (47, 120, 155), (34, 40, 70), (35, 105, 135):
        art.line(oval(0, -FLOOR, radius, radius * SQUASH, start, end), WHITE, .9, .8)
    cream(art, oval(0, -FLOOR, POND - 3, (POND - 3) * SQUASH, -50, 230), 2.4)
    for at in spaced(oval(0, -FLOOR, POND - 3, (POND - 3) * SQUASH, -10, 190), 19):
        art.solid(heart(at, .55), RASPBERRY)
    return art


def door(art):
    opening = heart((0, -17), 4.7)
    with art.clip(APPLE):  # opaque, to keep the paint out of the tunnel
        art.fill(opening, BLUE.base)
    art.fill(opening, linear((0, -44), (0, 3), (0, LICORICE.dark), (.52, VIOLET.line), (.68, BLUE.dark), (.84, BLUE.base),
                             (1, BLUE.base, 0)))
    for at, size in ((-17, -30), .4), ((-9, -25), .7), ((9, -31), .35), ((17, -34), .55), ((18, -23), .4):
        art.fill(heart(at, size), RASPBERRY.light)
    arch = [point for point in opening if point[1] < -9]
    with art.part(.3):
        tube(art, arch, 4.4, VANILLA)
        for at in spaced(arch, 6):
            ball(art, at, 1.5, YELLOW)
        for at in arch[0], arch[-1]:
            ball(art, at, 3.6, PINK)


def apple():
    art = PaintedArt()
    art.solid(APPLE, PAINTABLE)
    art.line(oval(0, -47, 42, 32, 165, 195), WHITE, 3.2, .9)
    with art.clip(APPLE):
        hem = drips(oval(0, -76, 46, 12, 180, 0), 13, 6, 5)
        art.fill(shift(hem, 0, 2) + [(50, -99), (-50, -99)], PLUM, .2)
        art.solid(hem + [(50, -99), (-50, -99)], GINGER,
                  linear((-30, -84), (36, -48), (0, WAFER.base), (.5, ORANGE.base), (1, GINGER.dark)))
    art.line(path(APPLE), PLUM)
    sprinkles(art, (3, -71), 32, 6, 22, size=1.3, candies=(VANILLA, RASPBERRY, CHOCOLATE))
    art.line("M-36,-68Q-32,-78 -20,-79", WHITE, 2.4, .9)
    art.line("M-9,-75Q0,-69 9,-75", GINGER.dark, 1.3)
    with art.part():
        tube(art, [(0, -74), (-3, -98)], 5, WAFER, CHOCOLATE)
    with art.part():
        art.solid("M1,-80C3,-96 18,-100 29,-96C26,-82 12,-76 1,-80Z", GREEN)
        art.line("M3,-81Q12,-90 24,-93.6", GREEN.dark, .9)
    door(art)
    return art


def swan(candy, couple):
    art = Art()
    art.fill(oval(0, 1, 15, 4.4), WHITE, .6)
    for x, number in zip((-6, 2), couple):
        rider(art, (x, -5), number, "wave" if x < 0 else "hold", scale=.85)
    with art.part(.3):
        art.solid("M-15,-9Q-8,-5 7,-5C11,-7 7,-11 7.6,-16C8.4,-22 16,-21 15,-15.6"
                  "L12,-14.4C12,-11 16,-7 13,-1C10,4 -12,6 -15,-9Z", candy)
        art.solid("M14.6,-17.6L19,-15L14.2,-14.4Z", ORANGE)
        art.fill(oval(12.4, -17.4, .7), PLUM)
        art.solid("M5,-2C2,-7 -4,-4 -10,-7Q-10,-4 -7,-3.4Q-8,-1.4 -5,-1Q0,3 5,-2Z", candy, candy.light)
    return art


def decoration(theme):
    art = Art()
    garland(art, theme, oval(0, -72, 39, 10, 178, 2), 1.05)
    ornament(art, theme, 0, (-22, -70), 1.2)
    ornament(art, theme, 1, (24, -68), 1.15)
    for side in -1, 1:
        ornament(art, theme, 0, (side * 53, -20))
    return art


def assets():
    fruit = apple()
    frames = {"building1": pond(), "building2": fruit, "building_tint": fruit.tint(), "boat1": swan(SUGAR, (0, 1)),
              "boat2": swan(PINK, (2, 3))}
    yield Sheet(PARK + "Apple_tunnel", frames | themed("apple", decoration))
    yield HitShape("apple_tunnel", [frames["building1"], fruit])

    rig = BuildingRig("apple_tunnel", height=102, paint="cherry")
    rig.slot("pond", "building1")
    rig.slot("apple", "building2")
    rig.painted(rig.slot("peel", "building_tint"))
    rig.decoration("decoration", "apple_deco_{}")
    depths = {}
    for i in range(BOATS):
        def moment(phase, i=i):
            return phase + i / BOATS + .21

        def nearness(phase):
            leg = COURSE.progress(moment(phase))
            return ramp(leg, -.05, 1.2) * ramp(leg, 3.05, 1.8) * (.85 + .15 * ramp(abs(leg - 1.5), .5, .3))

        boat = rig.bone(f"boat{i}")
        send(rig.idle, boat, SECONDS, lambda phase: COURSE.at(moment(phase)), nearness)
        bird = rig.part(f"swan{i}", f"boat{i % 2 + 1}", parent=boat)
        rig.idle.turn(bird, sampled(lambda phase: 4 * wave(phase, 10, i / 3), SECONDS, 80))
        depths[bird,] = lambda phase, moment=moment: COURSE.at(moment(phase))[1]
    keep_in_depth(rig.idle, SECONDS, depths)
    yield rig
