"""What grows wild round Taffyton. Each drawing stands on its origin."""
from art.kit.geometry import SQUASH, oval, rounded, smooth, up
from art.kit.iso import Art, ball, box, cream, cylinder, dome, lathe, linear, shadow, sprinkles, swirl, tube
from art.kit.palette import (BLUE, CHOCOLATE, GRASS_SHADOW, GREEN, LEMON, ORANGE, PINK, PLUM, RASPBERRY, VANILLA, VIOLET,
                             WAFER, WHITE)
from art.kit.props import candy_cane, cherry, floss, gumdrop, lollipop, soft_serve, window


def ground_shadow(art, radius, at=(0, 0)):
    shadow(art, up(at, 0, 1.5), radius, colour=GRASS_SHADOW, strength=.42)


def candy_tree(candy=PINK, seed=1):
    art = Art()
    ground_shadow(art, 15, (1.5, 0))
    art.solid("M-5.5,1Q-2,-3 -2.4,-20H2.4Q2,-3 5.5,1Q3,1.8 1.6,1.4Q0,3.4 -1.8,1.4Q-3.5,2 -5.5,1Z", CHOCOLATE)
    art.line("M-1,-2Q-.4,-7 -.9,-12", CHOCOLATE.light, .8)
    floss(art, (8, -21), 9, 7.5, candy, 7, seed)
    floss(art, (-8, -20), 9, 7.5, candy, 7, seed + 4)
    floss(art, (0, -31), 12.5, 10.5, candy, 9, seed + 8)
    for i, at in enumerate(((-10, -18), (5, -27), (11, -18), (-4, -25), (4, -36))):
        ball(art, at, 1.8, (VANILLA, LEMON, RASPBERRY)[(i + seed) % 3])
    return art


def lollipop_tree(candy=RASPBERRY):
    art = Art()
    ground_shadow(art, 10, (2, 0))
    lollipop(art, (0, 0), 26, 11, candy, (VANILLA, LEMON, VANILLA))
    for flip in False, True:
        with art.place((0, -11.5), flip=flip):
            art.solid("M0,0C3,-4 6.5,-3.5 6,0C6.5,3.5 3,3.5 0,0Z", BLUE)
    ball(art, (0, -11.5), 1.5, BLUE)
    return art


def bush(candy=GREEN, berries=RASPBERRY):
    art = Art()
    ground_shadow(art, 15)
    floss(art, (4, -5), 7.5, 6, candy, 7, 2)
    floss(art, (-4.5, -2.5), 6.5, 5, candy, 7, 5)
    for at in (-6, -2), (5, -8), (7.5, -3), (-1.5, -4.5):
        ball(art, at, 1.6, berries)
    return art


def toadstools(candy=RASPBERRY):
    """Peppermint caps on marshmallow stalks."""
    art = Art()
    ground_shadow(art, 12)
    for at, size in ((-2.5, -1), 7.5), ((6.5, 3), 4.6):
        cylinder(art, at, size * .42, size * 1.1, VANILLA, taper=1.15)
        dome(art, up(at, size * 1.15), size, size * .85, candy, stripe=VANILLA, count=5, twist=-50)
    return art


def rock_candy(candy=VIOLET):
    """Rock candy: a cluster of sugar crystals."""
    art = Art()
    ground_shadow(art, 16)
    for x, y, w, h, lean in (1, -2, 6, 23, 5), (-7, 0, 4.8, 16, -24), (8, 1, 4.6, 15, 30), (-1, 4.5, 3.8, 10, -6):
        with art.place((x, y), angle=lean):
            outline = rounded([(-w * .75, 0), (-w, w - h), (0, -h), (w, w - h), (w * .75, 0), (0, 2)], 1)
            art.fill(outline, linear((0, -h), (0, 2), (0, candy.light), (.6, candy.base)))
            with art.clip(outline):
                art.fill([(w * .25, 3), (w * .3, w * 1.25 - h), (w, w - h), (w, 3)], candy.dark)
                art.fill([(0, -h), (w * .3, w * 1.25 - h), (w, w - h)], candy.base)
                art.fill([(0, -h), (w * .3, w * 1.25 - h), (-w, w - h)], WHITE, .6)
            art.line([(-w * .55, w * 1.5 - h), (-w * .45, -h * .25)], WHITE, .8, .85)
            art.solid(outline, candy, "none")
    for at, size in ((-11, 4), 2.6), ((7, 6), 2.2):
        box(art, at, size / 16, size / 16, size * 1.4, VANILLA, radius=1)
    return art


def fir(candy=GREEN):
    """Three jelly cones, snowed on with icing."""
    art = Art()
    ground_shadow(art, 12)
    cylinder(art, (0, 0), 2.6, 8, CHOCOLATE)
    for z, radius in (7, 11.5), (16, 9), (24, 6.4):
        lathe(art, (0, -z), smooth([(radius * .8, -1), (radius * 1.15, 0), (radius * .5, 7), (.5, 14)]), candy)
        cream(art, oval(0, -z, radius * .95, radius * SQUASH, 0, 180), 1.4, seed=z)
    ball(art, (0, -38), 2.2, LEMON)
    return art


def canes():
    art = Art()
    ground_shadow(art, 10)
    candy_cane(art, (-2, -1), 32, 3.6, -1)
    candy_cane(art, (4, 1), 23, 3.2)
    floss(art, (1, 0), 7, 3.6, GREEN, 7)
    return art


def gumdrops(*candies):
    art = Art()
    ground_shadow(art, 14)
    for (at, radius), candy in zip((((0, -2), 7), ((-8, 2), 4.6), ((7, 3), 4)), candies):
        gumdrop(art, at, radius, candy)
    return art


def cottage(case, frosting):
    """A cupcake with someone living in it."""
    art = Art()
    ground_shadow(art, 23)
    wall = cylinder(art, (0, 0), 18, 19, case, taper=.82)
    for x, y in wall.rim[3:-2:3]:
        art.line([(x, y), (x * .82, (y + 19) * .82)], case.line, .5, .35)
    window(art, (-5, 7.4), 6.4, 11, slope=.2)
    window(art, (8.5, .5), 4.4, 5.6, slope=-.35)
    with art.part():
        soft_serve(art, (0, -21), 18.5, frosting, VANILLA)
        sprinkles(art, (0, -24), 14, 9, 16)
        cherry(art, (2, -55), 4.2)
    return art


def doughnut(art, at, radius, frosting):
    """Lying flat, as on water."""
    with art.part(), art.place(at, radius / 9.6), art.plane((0, 0), (1, 0), (0, .62)):
        tube(art, oval(0, 2.5, 6.6), 6, WAFER)
        tube(art, oval(0, 0, 6.6), 5.2, frosting)
        for i, p in enumerate(oval(0, 0, 6.8, steps=11)):
            sprinkles(art, p, 1, 1, 1, i, .8, ((VANILLA, LEMON, BLUE)[i % 3],))


def fruit_slice(art, at, radius, candy):
    with art.plane(at, (1, 0), (0, SQUASH)):
        art.solid(oval(0, 1.4, radius), candy, candy.dark)
        art.solid(oval(0, 0, radius), candy, candy.light)
        swirl(art, (0, 0), radius * .8, (candy,) * 7, 0, share=.8)


def ripple(art, at, width):
    art.line(f"M{at[0]:.1f},{at[1]:.1f}" + f"q{width / 4},1.6 {width / 2},0" * 2, WHITE, .9, .85)


def duck(art, at, flip=False):
    art.line(oval(at[0], at[1] + 1, 10, 5.2), WHITE, .7, .6)
    with art.part(), art.place(at, flip=flip):
        art.solid("M-5,-3C-1,-6 3,-3 7,-6C8,0 4,2.4 0,2.4C-4,2.4 -6.5,0 -5,-3Z", LEMON)
        art.solid(oval(-7, -6, 2.2, 1.1), ORANGE)
        ball(art, (-3.2, -6.8), 3.4, LEMON)
        art.fill(oval(-4.2, -6.8, .55, .75), PLUM)
        art.line("M-.5,-1.5Q2,1 4.2,-2", LEMON.line, .5)
