"""Pancake Pisa: a leaning tower of pancakes and arcades, on a plate, with the rest of breakfast round it."""
import random

from art.castles.levels import castle_assets
from art.castles.trimmings import (FLOOR, bunting, chocolate_door, crown, footing, grounds, red_carpet, round_wall,
                                   sparkles, windows_round)
from art.kit.geometry import SQUASH, arch, iso, oval, rect, shift, smooth, up
from art.kit.iso import (LEFT_WALL, RIGHT_WALL, Art, ball, band, box, cream, cylinder, dome, drips, icing, lathe, linear,
                         shadow, tube)
from art.kit.palette import (BLUE, CUSTARD, FROST, GINGER, GREEN, LEMON, ORANGE, PINK, PLUM, RASPBERRY, STEEL, SUGAR,
                             VANILLA, VIOLET, WAFER, WHITE, YELLOW, Candy)
from art.kit.props import cherry, flag, soft_serve, strawberry, window

SYRUP = Candy("#FFC34A", "#F28A1C", "#CB5518", "#8A3014")
BLUEBERRY = Candy("#A9B4FF", "#6468E0", "#4340B0", "#2C2478")
FOOT = 0, -FLOOR - 1
LEAN = 9
THICK = 5.6  # one pancake


def pancake(art, at, radius):
    """Pale round its plump edge and browned on top."""
    x, y = at
    ry, half = radius * SQUASH, THICK / 2
    edge = (oval(x, y - THICK, radius, ry, 180, 350) + oval(x + radius - .6, y - half, 2.2, half + .4, -60, 60, 6)
            + oval(x, y, radius, ry, 10, 170) + oval(x - radius + .6, y - half, 2.2, half + .4, 120, 240, 6))
    across = lambda *tones: linear((x - radius, 0), (x + radius, 0), *zip((0, .25, .65, 1), tones))
    art.solid(edge, WAFER, across(WAFER.base, WAFER.base, GINGER.base, GINGER.dark))
    art.line(oval(x, y - half - .5, radius, ry, 4, 176), across(WAFER.light, CUSTARD.base, WAFER.light, WAFER.base),
             THICK * .52)
    art.fill(oval(x, y - THICK, radius - .4, ry - .2), across(WAFER.base, GINGER.light, GINGER.light, GINGER.base))
    art.fill(oval(x, y - THICK - .3, radius * .84, ry * .82), GINGER.base, .75)


def stack(art, at, radius, count):
    """Returns the middle of its top."""
    rng = random.Random(int(radius * 7) + count)
    for i in range(count):
        with art.part(.2):
            pancake(art, up(at, i * THICK, rng.uniform(-1.6, 1.6)), radius + rng.uniform(-.8, .8))
    return up(at, count * THICK)


def pour(art, at, radius, depth, sauce, seed=1):
    """Sauce over the top of a stack, running down its front."""
    ry = radius * SQUASH
    hem = drips(oval(*up(at, depth * .3), radius, ry, 172, 8), depth, 5.4, seed)
    spill = oval(*at, radius * .97, ry * .9, 350, 190) + hem
    art.fill(shift(spill, .4, 1.2), PLUM, .18)
    art.solid(spill, sauce, linear(up(at, ry, -radius), up(at, -ry, radius), (0, sauce.light), (.45, sauce.base),
                                   (1, sauce.dark)))
    art.line(oval(*at, radius * .84, ry * .82, 112, 165, 10), WHITE, 1.3, .85)


def blueberry(art, at, radius):
    ball(art, up(at, radius * .7), radius, BLUEBERRY)
    art.fill(oval(*up(at, radius * 1.1, radius * .25), radius * .3, radius * .2, steps=10), BLUEBERRY.line)


def berries(art, places, size):
    with art.part():
        for i, at in sorted(enumerate(places), key=lambda berry: berry[1][1]):
            if i % 2:
                blueberry(art, at, size * .75)
            else:
                strawberry(art, at, size)


def butter(art, at, size):
    with art.part():
        art.solid(oval(*up(at, -1), size * 1.25, size * .7), LEMON)
        box(art, at, size / 22, size / 22, size * .55, LEMON, radius=2.6)


def arcade(art, at, radius, height, wall):
    """A storey of lit arches between columns of rolled wafer."""
    shadow(art, up(at, -1, 2), radius * 1.18, colour=GINGER.line, strength=.5)
    drum = cylinder(art, at, radius, height, wall)
    with art.clip(drum.side):
        for bearing in range(30, 151, 24):
            foot, slope = round_wall(at, radius, bearing)
            with art.plane(foot, (1 / (1 + abs(slope) * .7), slope / (1 + abs(slope) * .7))):
                art.solid(arch(0, -.6, radius * .26, height - 4.4), wall, PLUM)
                art.fill(arch(.4, -.6, radius * .26 - 1.6, height - 5.6),
                         linear((0, -height), (0, 0), (.2, ORANGE.base), (.9, LEMON.light)))
    for bearing in range(18, 163, 24):
        foot, _ = round_wall(at, radius + .4, bearing)
        tube(art, [foot, up(foot, height)], 2.3, VANILLA)
    return up(at, height)


def tower(art, level):
    """Drawn upright on the origin. Returns the middle of its top."""
    radius = 36
    hall = cylinder(art, (0, 0), radius, 27, PINK)
    band(art, hall, 22.5, 4.5, VANILLA)
    windows_round(art, (0, -8), radius, (32, 58, 86))
    foot, slope = round_wall((0, 0), radius, 128)
    with art.plane(foot, (.86, slope * .86)):
        chocolate_door(art, 17, 21)
    storeys = (0, 1, 2, 2, 3, 4, 4)[level - 1]
    at = stack(art, (0, -27), radius + 4, (6, 3, 1, 2, 1, 1, 1)[level - 1])
    for i in range(storeys):
        radius -= 2
        if i % 2 == 0:
            pour(art, at, radius + 5, 8, SYRUP, i)
        at = arcade(art, at, radius - 2, 14 if level < 6 else 13.6, (RASPBERRY, VIOLET, BLUE, RASPBERRY)[i])
        at = stack(art, at, radius + 3, 2 if level < 6 or i == storeys - 1 else 1)
    pour(art, at, radius + 3.4, 17 if level == 1 else 12, SYRUP, level)
    return at, radius


def topping(art, at, radius, level):
    ring = oval(*up(at, 1), radius * .8, radius * .74 * SQUASH, 0, 360, 12)[:12]
    if level > 1:
        berries(art, ring[6:], 4.2)
    if level == 1:
        berries(art, [up(at, 8, 17), up(at, 2, 25)], 5.4)
        butter(art, up(at, 1, -2), 15)
        flag(art, up(at, 10, -2), RASPBERRY, 1.5)
    elif level < 4:
        with art.part():
            soft_serve(art, up(at, 2), 14 + level, VANILLA)
            cherry(art, up(at, 27 + 2 * level, 1.5), 4.8)
    else:
        with art.part():
            belfry = cylinder(art, at, 15, 15, VANILLA)
            windows_round(art, up(at, 2.4), 15, (50, 90, 130), 4.4, 7.4, RASPBERRY)
            cream(art, belfry.rim, 2, YELLOW if level == 7 else VANILLA)
            cap = up(at, 16)
            colour, stripe = (ORANGE, LEMON) if level == 7 else (RASPBERRY, VANILLA)
            dome(art, cap, 14, 13, colour, stripe=stripe, twist=-60)
        if level == 7:
            crown(art, up(cap, 12), 1.2)
        else:
            flag(art, up(cap, 14), LEMON, 1.1 if level < 6 else .9)
    if level > 1:
        berries(art, ring[:6], 4.2)


def plate(art):
    footing(art, FOOT, 47, FROST)
    with art.part():
        cylinder(art, (0, -FLOOR), 57, 3.4, SUGAR, taper=.94)
    at = up((0, -FLOOR), 3.4)
    art.line(oval(*at, 53.5, 53.5 * SQUASH, steps=64), RASPBERRY.light, 1.6)
    art.solid(smooth([up(at, -y, x) for x, y in ((-42, 0), (-30, 22), (0, 23), (16, 33), (34, 20), (53, 10), (44, -14),
                                                 (0, -28))], True), SYRUP)
    art.line(oval(*at, 43, 26, 42, 68, 8), WHITE, 1.1, .8)


def waffle_hall(art, at, height, domed):
    """A house of waffles with whipped cream for a roof."""
    footing(art, at, 24, FROST)
    with art.part():
        walls = box(art, at, 1.15, 1.15, height, WAFER, radius=3)
        for side, (col, row) in (LEFT_WALL, (0, .575)), (RIGHT_WALL, (.575, 0)):
            x, y = iso(col, row)
            with art.plane(up(at, -y, x), side):
                for left in -12, -3.6, 4.8:
                    for top in range(8, int(height) + 1, 8):
                        art.fill(rect(left, -top, 7, 6.4, 1.4), GINGER.dark if side is RIGHT_WALL else GINGER.base)
                        art.fill(rect(left + 1.1, 1.2 - top, 5.9, 5.2, 1.2),
                                 GINGER.base if side is RIGHT_WALL else GINGER.light)
                window(art, (0, -3), 7, 10.5)
        icing(art, walls, RASPBERRY, 7.5, 4.2, seed=2)
        top = up(at, height)
        if domed:
            drum = cylinder(art, top, 13, 13, VANILLA)
            windows_round(art, up(top, 2.4), 13, (60, 120), 4, 6.4, BLUE)
            dome(art, up(top, 13), 14, 15, BLUEBERRY, stripe=FROST, twist=-60)
            cream(art, drum.rim, 1.9)
            flag(art, up(top, 29), RASPBERRY)
        else:
            soft_serve(art, up(top, 2), 12, VANILLA)
            blueberry(art, up(top, 20, 1), 3.8)


def syrup_bottle(art, at, size):
    """A lodge with a window for a label."""
    footing(art, at, 14 * size, FROST)
    with art.part(), art.place(at, size):
        art.line(oval(9, -35, 6.4, 7), SYRUP.dark, 2.6, ink=True)
        lathe(art, (0, 0), smooth([(12, 0), (14, 2), (14, 16), (14, 26), (5.4, 33), (5, 44)]), SYRUP)
        label = oval(0, -21, 13.9, 13.9 * SQUASH, 180, 0) + oval(0, -5, 13.9, 13.9 * SQUASH, 0, 180)
        art.solid(label, VANILLA)
        window(art, (-1, -.6), 6, 8.6, RASPBERRY)
        cylinder(art, (0, -43), 6.6, 6, RASPBERRY)
        flag(art, (0, -49), LEMON, .9)


def short_stack(art, at, radius, count, sauce):
    footing(art, at, radius, FROST)
    with art.part():
        top = stack(art, at, radius, count)
        pour(art, top, radius, 8, sauce, count)
        soft_serve(art, up(top, 1), radius * .5, VANILLA)
        strawberry(art, up(top, radius * .75, .6), radius * .27)


def fork(art, at, height, metal):
    """Stuck into the plinth, and holding the tower up."""
    shadow(art, at, 9, colour=FROST.line, strength=.5)
    with art.part(), art.place(at, angle=-19):
        neck = 30 - height
        art.solid(f"M-4.6,-3Q0,5 4.6,-3L2,{neck}Q9,{neck - 3} 8.6,{neck - 13}L8,{-height}h-2.8l-.6,16h-2.8l-.4,-17h-2.8"
                  f"l-.4,17h-2.8l-.6,-16h-2.8L-8.6,{neck - 13}Q-9,{neck - 3} -2,{neck}Z", metal,
                  linear((-8, 0), (8, 0), (.1, metal.light), (.5, metal.base), (1, metal.dark)))
        art.line(f"M-1.8,-5L-.6,{neck + 4}", WHITE, 1.1, .9)
    cream(art, oval(*at, 4.6, 2.4, -10, 190), 2.2)


def orange_slice(art, at, radius):
    with art.part(), art.plane(at, RIGHT_WALL):
        art.solid(shift(oval(0, 0, radius, None, 180, 360), -2, -2.2), ORANGE, ORANGE.dark)
        art.solid(oval(0, 0, radius, None, 180, 360), ORANGE, ORANGE.base)
        art.fill(oval(0, 0, radius * .86, None, 180, 360), LEMON.light)
        for start in range(184, 360, 44):
            art.fill([(0, -.8)] + oval(0, -.8, radius * .72, None, start, start + 38, 6), ORANGE.base)


def pancake_pisa(level):
    art = Art()
    grounds(art, level, FROST, (RASPBERRY, VANILLA, LEMON, GREEN))
    if level >= 6:
        short_stack(art, (-50, -FLOOR - 26), 15, 3 * level - 7, VIOLET)
    if level == 7:
        short_stack(art, (62, -FLOOR - 18), 14, 11, RASPBERRY)
    plate(art)
    red_carpet(art, .6)
    with art.part(.6), art.place(FOOT, angle=LEAN):
        topping(art, *tower(art, level), level)
    if level == 5:
        bunting(art, (-77, -78), (-18, -98))
    if level >= 4:
        fork(art, (72, -FLOOR - 6), 47 + 8 * level, YELLOW if level == 7 else STEEL)
    if level >= 3:
        waffle_hall(art, (-77, -FLOOR), 25 if level < 5 else 33, level >= 5)
    else:
        short_stack(art, (-79, -FLOOR + 1), 16, 2 * level, RASPBERRY)
    syrup_bottle(art, (83, -FLOOR + 5), .75 + .05 * level)
    if level >= 2:
        orange_slice(art, iso(2.35, .1, FLOOR), 11)
    if level >= 4:
        short_stack(art, iso(2.02, 2.02, FLOOR), 14, level - 2, RASPBERRY)
    else:
        butter(art, iso(2.05, 2.05, FLOOR), 9)
    berries(art, [iso(col, row, FLOOR)
                  for col, row in ((.95, 2.45), (1.3, 2.5), (2.4, 1.15), (2.5, .85), (-.85, 2.55))], 5.4)
    if level == 7:
        sparkles(art, (-2, -156, 1.2), (54, -146, .9), (84, -100, 1.1), (-24, -132, .9), (-98, -66, .9))
    return art


def assets():
    yield from castle_assets(2, pancake_pisa)
