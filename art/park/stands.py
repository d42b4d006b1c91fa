"""The twelve stands. They share one frame size, one rig and one hit shape."""
import random

from art.kit.assets import PARK, Frame, HitShape, Sheet
from art.kit.building import BuildingRig
from art.kit.geometry import HALF_H, SQUASH, iso, lerp, oval, polar, shift, smooth, spaced, up
from art.kit.iso import (LEFT_WALL, RIGHT_WALL, ball, band, box, cream, cylinder, disc, dome, drips, gloss, icing, lathe,
                         linear, piping, shadow, swirl, tube, wafer_grid)
from art.kit.palette import (BLUE, CHOCOLATE, CUSTARD, FROST, GINGER, GREEN, LEMON, LILAC, MINT, ORANGE, PINK, PLUM,
                             RASPBERRY, RED, VANILLA, VIOLET, WAFER, WHITE, YELLOW, Candy)
from art.kit.props import floss, visitor
from art.kit.rig import SMOOTH
from art.park import stand_foods as foods
from art.park.stand_booths import (EAVES, FLOOR, HALF, checks, deck, dots, hatch, planks, round_booth, sign, square_booth,
                                   striped_awning)

SIZE, CENTRE = (87, 90), (0, -18)
CARAMEL = Candy("#FFD37A", "#EFA032", "#C66C1E", "#8A3F1A")


def stand_cottoncandy():
    art = deck()
    square_booth(art, PINK, VIOLET, dots, foods.cotton_candy, 3)
    striped_awning(art, VIOLET)
    sign(art, foods.cotton_candy, 46)
    return art


def stand_hotdog():
    art = deck()
    square_booth(art, RASPBERRY, BLUE, dots, foods.hot_dog, 0)
    striped_awning(art, BLUE)
    sign(art, foods.hot_dog, 45.5)
    return art


def stand_icecream():
    """A waffle tub under a melting lid."""
    art = deck(31)
    round_booth(art, WAFER, BLUE, foods.ice_cream, 1, lambda drum: wafer_grid(art, drum.side, gap=5, slope=.8))
    with art.part():
        lid = cylinder(art, (0, -EAVES + 2), 25, 5, BLUE)
        icing(art, lid, VANILLA, 5, 4)
    shadow(art, (2, -36), 22, colour=VANILLA.line, strength=.5)
    sign(art, foods.sundae, 40.5, .86)
    return art


def stand_balloon():
    """A barrow, moored to more balloons than is wise."""
    art = deck(30)
    knot = 2, -17
    with art.part():
        tube(art, [(-.4, -.2, 13), (-.86, -.2, 16), (-.86, .2, 16), (-.4, .2, 13)], 1.8, LEMON)
        for col in -.36, .5:
            tube(art, [(col, .1, FLOOR + 1), (col, .1, 9)], 2.2, CHOCOLATE)
        barrow = box(art, iso(.08, 0, FLOOR + 4), 1.12, .68, 11, BLUE, LEMON, 2.4)
        band(art, barrow, 0, 2.6, LEMON)
        with art.plane(iso(.64, 0, FLOOR + 8), RIGHT_WALL):
            for x in -4, 4:
                art.fill(oval(x, 0, 1.9), WHITE, .6)
    for col in -.22, .4:
        with art.part(), art.plane(iso(col, .4, FLOOR + 6), LEFT_WALL):
            disc(art, (0, 0), 6, VANILLA, (RASPBERRY,) * 5, .15)
            ball(art, (0, 0), 1.5, LEMON)
    bunch = ((-10, -52, VIOLET), (6, -52.6, GREEN), (20, -47, ORANGE), (-22, -42, BLUE), (24, -34, PINK), (-11, -36, LEMON),
             (11, -36, BLUE), (-1, -43, RASPBERRY))
    for x, y, _ in bunch:
        art.line([knot, (x * .8, y + 9)], PLUM, .5)
    ball(art, knot, 2, RASPBERRY)
    for x, y, candy in bunch:
        with art.part(), art.place((x, y), angle=x * 1.1):
            art.solid([(0, 7), (1.7, 10.4), (-1.7, 10.4)], candy)
            ball(art, (0, 0), 7.6, candy, 8.8)
    with art.part():
        visitor(art, iso(.78, -.42, FLOOR - 3), RASPBERRY, ORANGE, 4, flip=True, scale=1.1)
    return art


def stand_soda():
    """A paper cup with a bendy straw."""
    art = deck(27)
    with art.part():
        cup = cylinder(art, (0, -FLOOR + 1), 23, 34, ORANGE, taper=.8)
        with art.clip(cup.side):
            swell = [(x, y + 24 + 2.2 * (i % 2 * 2 - 1)) for i, (x, y) in enumerate(spaced(cup.rim, 6))]
            art.line(smooth(swell), VANILLA.base, 3.4)
            for x, y, r in (14, -21, 2.2), (18, -15, 1.4), (13, -13, 1.1), (-19, -22, 1.4):
                art.line(oval(x, y, r), WHITE, .7, .9)
        cylinder(art, (0, -35), 25, 3.4, FROST, VANILLA)
        cylinder(art, (0, -38.4), 19, 2, FROST, VANILLA)
    with art.part(), art.place((-16, -45), angle=-20):
        disc(art, (0, 0), 10, GREEN)
        art.fill(oval(0, 0, 8.6), LEMON.light)
        swirl(art, (0, 0), 7.6, (GREEN._replace(base=GREEN.light),) * 7, 0, share=.8)
    with art.part():
        art.fill(oval(3, -40, 4, 2.3), FROST.line)
        tube(art, smooth([(3, -41), (5, -52), (6.4, -58.6), (13, -59), (23, -57)]), 4.6, VANILLA, RASPBERRY)
    hatch(art, (-3, -3), BLUE, 2)
    return art


def stand_pizza():
    art = deck()
    square_booth(art, RED, GREEN, checks, foods.pizza_slice, 4)
    striped_awning(art, GREEN)
    sign(art, foods.pizza_slice, 43, .92)
    return art


def stand_burger():
    """The vendor works between the two halves of the bun."""
    art = deck(31)
    round_booth(art, WAFER, RED, None, 5, eaves=31)
    with art.part():
        tube(art, [(13, -7), (13, -12)], 3.6, RED)
        tube(art, [(17.4, -9.6), (17.4, -14.6)], 3.6, YELLOW)
    with art.part():
        cylinder(art, (0, -30.5), 25, 5.4, CHOCOLATE)
        for left, right in (172, 122), (112, 66), (56, 8):
            edge = oval(0, -36, 25.6, 25.6 * SQUASH, left, right, 8)
            art.solid(edge + [up(edge[4], -5.4)], YELLOW)
        cylinder(art, (0, -36), 25, 2.4, RED)
        cream(art, oval(0, -39, 25, 25 * SQUASH - .6, -20, 200), 2.5, GREEN)
        bun = Candy(WAFER.light, "#F5B257", GINGER.base, GINGER.line)
        dome(art, (0, -41), 24.5, 13.5, bun)
        for i, at in enumerate(((-4, -55), (5, -55), (13, -50), (-1, -48), (7, -44), (16, -43), (-9, -41), (0, -39),
                                (11, -36), (-17, -38), (-5, -33))):
            with art.place(at, angle=i * 67 % 90 - 45):
                art.fill(oval(.3, .5, 1.7, .9), GINGER.dark, .5)
                art.fill(oval(0, 0, 1.7, .9), CUSTARD.light)
    return art


def stand_milkshake():
    """A diner with a flat roof edged in lamps."""
    art = deck()
    square_booth(art, MINT, RASPBERRY, checks, foods.milkshake, 7)
    with art.part():
        roof = box(art, (0, -EAVES + 2), 1.62, 1.62, 5, RASPBERRY, MINT, 10)
        piping(art, shift(roof.rim, 0, 2.6)[3:-3], 1.2, LEMON, gap=6)
    shadow(art, (2, -26), 13, colour=MINT.line, strength=.55)
    sign(art, foods.milkshake, 40.4, .88)
    return art


def stand_lollipop():
    art = deck(31)
    round_booth(art, VIOLET, VIOLET, foods.lollipop, 9, lambda drum: band(art, drum, 4, 2.4, LEMON))
    with art.part():
        lathe(art, (0, -EAVES + 1), smooth([(27, 0), (24, 5), (12, 9), (2, 11)]), LILAC, VIOLET, count=8, shine=False)
        piping(art, oval(0, -EAVES + 1.6, 26, 26 * SQUASH, -5, 185), 2.2, LEMON, VANILLA)
    sign(art, foods.lollipop_fan, 45, .94)
    return art


def stand_popcorn():
    """A striped carton, boiling over."""
    art, foot, brim, top = deck(30), .46, .6, 36

    def wall(t, z, lit):
        reach = foot + (brim - foot) * (z - FLOOR) / (top - FLOOR)
        return iso(t * reach, reach, z) if lit else iso(reach, -t * reach, z)

    rng = random.Random(3)
    heap = [(x + rng.uniform(-1.4, 1.4), y + rng.uniform(-1, 1)) for y, reach in ((-54, 4), (-49, 11), (-43, 17), (-37, 21), (-31, 13), (-26, 4))
            for x, _ in spaced([(-reach, 0), (reach, 0)], 8)]
    with art.part():
        for i, at in enumerate(heap):
            popcorn(art, at, 4.8, i)
        for lit in True, False:
            for i in range(7):
                paper, a, b = (RED, VANILLA)[i % 2], i / 3.5 - 1, (i + 1) / 3.5 - 1
                crest = [up(lerp(wall(a, top, lit), wall(b, top, lit), (1 - x) / 2), y) for x, y in oval(0, 0, 1, 2, 0, 180, 8)]
                tones = (paper.light, paper.base) if lit else (paper.base, paper.dark)
                art.solid([wall(a, FLOOR, lit)] + crest + [wall(b, FLOOR, lit)], paper,
                          linear(wall(a, top + 14, lit), wall(a, FLOOR + 8, lit), (0, tones[0]), (1, tones[1])))
    with art.plane(wall(0, 12, True), (.86, .34)):
        hatch(art, (0, 0), BLUE, 6, 17)
    for i, at in enumerate(((22, 1), (14, 7), (-27, -3))):
        with art.part():
            popcorn(art, at, 3.4 - i * .3, i)
    return art


def popcorn(art, at, radius, seed):
    floss(art, at, radius, radius * .9, Candy(WHITE, "#FFF3B8", "#FFCF5C", YELLOW.line), 5, seed)


def stand_pretzel():
    """An alpine hut with a pitched roof."""
    art = deck()
    square_booth(art, GINGER, BLUE, planks, foods.pretzel, 1)
    reach, ridge, eaves = HALF + .1, EAVES + 15, EAVES - 2
    with art.part():
        art.solid([iso(-HALF, HALF, eaves), iso(0, HALF, ridge), iso(HALF, HALF, eaves)], WAFER, WAFER.base)
        slope = [iso(0, reach, ridge), iso(reach, reach, eaves), iso(reach, -reach, eaves), iso(0, -reach, ridge)]
        art.solid([iso(-reach, reach, eaves), slope[0], slope[3], iso(-reach, -reach, eaves)], BLUE, BLUE.light)
        art.solid(slope, BLUE, linear(slope[0], slope[2], (0, BLUE.base), (1, BLUE.dark)))
        for i in range(8):
            for j in range(i % 2, 4, 2):
                art.fill([iso(reach * b / 4, reach * (1 - a / 4), ridge + (eaves - ridge) * b / 4)
                          for a, b in ((i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1))], WHITE, .8)
        cream(art, slope[1:3], 1.7)
        cream(art, [iso(-reach, reach, eaves), *slope[:2]], 2)
    with art.part(.7), art.plane((-9, -43), (.97, .16)), art.place((0, 0), .92):
        foods.pretzel(art)
    return art


def stand_caramelapple():
    art = deck(29)
    apple = "M0,-41C9,-48 28,-44 28,-22C28,-4 17,9 8,9Q0,7.6 -8,9C-17,9 -28,-4 -28,-22C-28,-44 -9,-48 0,-41Z"
    with art.part():
        art.solid(apple, RED)
        line = oval(0, -31, 30, 5, 180, 0)
        coat = [(-32, -52)] + drips(line, 11, 5.4, 2) + [(32, -52)]
        with art.clip(apple):
            art.fill(shift(coat, .4, 1.6), RED.line, .4)
            art.solid(coat, CARAMEL, linear((-18, -44), (22, -16), (0, CARAMEL.light), (.45, CARAMEL.base), (1, CARAMEL.dark)))
            for i, at in enumerate(((8, -33), (15, -37), (20, -30), (13, -27), (-3, -32), (-11, -30), (3, -28))):
                art.solid(shift([polar(1.5, i * 40 + k * 75) for k in range(5)], *at), CUSTARD)
        gloss(art, (-7, -27), 17, 14, 195, 260, 2.6)
        art.fill(oval(0, -39.4, 6, 2.4), CARAMEL.line, .55)
    with art.part():
        tube(art, [(0, -41), (3, -59)], 4.6, WAFER)
        art.solid("M2,-44C5,-54 15,-56 21,-53C19,-45 10,-41 2,-44Z", GREEN)
        art.line("M4,-45Q11,-49 17,-51.6", GREEN.line, .5)
    hatch(art, (-3, -1), GREEN, 8)
    return art


def assets():
    stands = {draw.__name__: draw() for draw in (
        stand_balloon, stand_burger, stand_caramelapple, stand_cottoncandy, stand_hotdog, stand_icecream, stand_lollipop,
        stand_milkshake, stand_pizza, stand_popcorn, stand_pretzel, stand_soda)}
    yield Sheet(PARK + "Stands", {name: Frame(art, SIZE, CENTRE) for name, art in stands.items()})
    yield HitShape("stand", list(stands.values()))

    # The game's group already holds the picture half a tile down, on the middle of the footprint.
    rig = BuildingRig("stand", height=50, tiles=2)
    foot = rig.bone("foot", at=(0, HALF_H + 12))
    rig.slot("stands/stand", "_group/stand", foot, at=(0, CENTRE[1] - HALF_H - 12))
    rig.idle.scale(foot, {0: 1, 2.6: 1, 2.8: (1.025, .96), 3: (.985, 1.035), 3.2: (1.008, .99), 3.4: 1}, SMOOTH)
    yield rig
