"""What the stands sell. Each is drawn about the origin, large enough for a roof, and shrunk to stock a counter."""
from art.kit.geometry import oval, polar, rect, rounded, shift, smooth
from art.kit.iso import ball, cream, cylinder, disc, drips, linear, sprinkles, tube, wafer_grid
from art.kit.palette import (BLUE, CHOCOLATE, FROST, GINGER, GREEN, LEMON, MINT, ORANGE, PINK, RASPBERRY, VANILLA, VIOLET,
                             WAFER, WHITE, YELLOW, Candy)
from art.kit.props import cherry, floss, soft_serve

SAUSAGE = Candy("#FF8A66", "#E2483A", "#AE2632", "#7D1428")


def cotton_candy(art):
    """Two flavours on crossed paper sticks."""
    for at, angle, candy in ((12, 0), 32, BLUE), ((-9.5, -.5), -26, PINK):
        with art.part(), art.place(at, angle=angle):
            paper = rounded([(-3.8, 6), (3.8, 6), (0, 26)], 1.5)
            art.solid(paper, LEMON, LEMON.light)
            with art.clip(paper):
                for y in 15, 19.5:
                    art.line([(-4, y + 1.4), (4, y - 1.4)], RASPBERRY.base, 1.7)
            floss(art, (0, 3.5), 8.5, 6, candy, 7, 6)
            floss(art, (0, -3), 11.5, 9.5, candy, 9, 3)
            for wisp in "M-9,-1Q0,6 9.5,-2Q0,3 -9,-1Z", "M-3,-4.5Q3,-2 8,-7Q2.5,-4.2 -3,-4.5Z":
                art.fill(wisp, WHITE, .7)


def hot_dog(art):
    with art.place((0, -.5), 1.06, -13):
        art.solid(rect(-18, -11.5, 36, 14, 8), WAFER)
        art.solid("M-21,-8.5Q0,-4.5 21,-8.5C27,-9.5 28.5,-1 22.5,.6Q0,7 -22.5,.6C-28.5,-1 -27,-9.5 -21,-8.5Z", SAUSAGE,
                  linear((0, -8), (0, 3), (0, SAUSAGE.light), (.45, SAUSAGE.base), (1, SAUSAGE.dark)))
        art.line("M-24,-4.5Q-23.5,-7 -20,-6.4", WHITE, 1.1, .85)
        art.solid("M-19.5,4C-19.5,-.5 -14,2 0,2.4C14,2 19.5,-.5 19.5,4C19.5,10.5 12,12 0,12C-12,12 -19.5,10.5 -19.5,4Z",
                  GINGER, linear((0, 1), (0, 12), (0, WAFER.light), (.4, WAFER.base), (1, GINGER.base)))
        art.line("M-16,4.4Q-13,5.6 -7,5.6", WHITE, 1.3, .85)
        tube(art, smooth([(i * 3.5, -2.2 - i * i * .06 + (2.6 if i % 2 else -2.6)) for i in range(-5, 6)]), 2.1, LEMON)


def scoop(art, at, radius, candy):
    ball(art, at, radius, candy, radius * .92)
    cream(art, oval(at[0], at[1] + radius * .42, radius * .86, radius * .42, 0, 180), radius * .24, candy)


def ice_cream(art):
    cornet = rounded([(-9, -2), (9, -2), (0, 21)], 2)
    art.solid(cornet, WAFER)
    wafer_grid(art, cornet)
    scoop(art, (0, -6), 10, PINK)


def sundae(art):
    scoop(art, (0, -8), 10.5, CHOCOLATE)
    tube(art, [(9, -3), (18, -17)], 3.8, WAFER, CHOCOLATE)
    scoop(art, (10, 3), 10.5, MINT)
    scoop(art, (-9, 4), 11, PINK)
    sprinkles(art, (-8, 1), 7, 4.5, 7, candies=(VANILLA, LEMON, BLUE))
    for x, y in (8, -2), (14, 0), (11, 3.6), (16, 4.4):
        art.fill(oval(x, y, 1, .8, steps=5), CHOCOLATE.base)
    cherry(art, (-3, -17), 3)


def pizza_slice(art):
    with art.place((0, 0), angle=-18):
        wedge = rounded([(-16, -11), (0, -14), (16, -11), (0, 20)], 2)
        art.solid(shift(wedge, 1.8, 1.2), WAFER, WAFER.dark)
        art.solid("M7,3C10,8 8.6,13 10.6,13.6C14,13.6 11.4,6 12,-4Z", YELLOW)
        art.solid(wedge, YELLOW, linear((-8, -10), (6, 14), (0, LEMON.light), (.5, LEMON.base), (1, YELLOW.base)))
        art.line("M-14,-8.4Q0,-13.4 14,-8.4", SAUSAGE.base, 3)
        with art.clip(wedge):
            for at in (-6, -3.6), (6.4, -3), (-.4, 6.6):
                ball(art, at, 3.9, SAUSAGE)
            for at, angle in ((.4, -6.4), 70), ((4, 3), -30), ((-5.4, 2.6), 30):
                with art.place(at, angle=angle):
                    art.fill(oval(0, 0, 1.9, .9), GREEN.dark)
        tube(art, smooth([(-15.4, -11), (0, -16.6), (15.4, -11)]), 5.6, WAFER)


def milkshake(art):
    with art.part():
        tube(art, smooth([(3, -8), (8, -19), (9, -21), (15, -21.6)]), 2.4, VANILLA, BLUE)
    cylinder(art, (0, 17), 8, 1.8, FROST)
    glass = "M-11,-5C-11,5 -7,10 -3,13L-3,15.4Q0,17 3,15.4L3,13C7,10 11,5 11,-5Z"
    art.solid(glass, FROST)
    with art.place((0, -1), .88):
        art.fill("M-11,-5C-11,5 -7,10.6 -3,13.4Q0,15 3,13.4C7,10.6 11,5 11,-5Z",
                 linear((-10, 0), (10, 0), (0, PINK.base), (.25, PINK.light), (.55, PINK.base), (1, PINK.dark)))
    art.line("M3.6,-2Q3.4,6 1,11M-2,-2Q-2,6 -.8,11", PINK.dark, .5, .6)
    art.line("M-7.4,0Q-6.8,5 -4.4,8", WHITE, 1.3, .9)
    rim = oval(0, -5.4, 11, 2.4, 180, 0)
    art.solid(rim + drips(rim, 5.4, 3)[::-1], RASPBERRY)
    soft_serve(art, (0, -7), 6, VANILLA)
    cream(art, oval(0, -6.4, 9.4, 2.2, 0, 180), 2.6)
    cherry(art, (-1, -17), 3)


def lollipop(art):
    tube(art, [(0, 20), (0, 0)], 3, VANILLA)
    disc(art, (0, -6), 12, RASPBERRY, (VANILLA, VANILLA))


def lollipop_fan(art):
    for angle, reach, radius, candy, stripes in ((-52, 21, 9, BLUE, (VANILLA,) * 2), (52, 21, 9, GREEN, (LEMON,) * 2),
                                                 (0, 18, 12.5, RASPBERRY, (VANILLA, ORANGE, LEMON, VIOLET))):
        (x, y), = shift([polar(reach, angle)], 0, 14)
        with art.part():
            tube(art, [(0, 14), (x, y)], 2.4, VANILLA)
            disc(art, (x, y), radius, candy, stripes, .9)
    for flip in False, True:
        with art.place((0, 12.6), 1.25, flip=flip):
            art.solid("M0,0C3,-4 6.5,-3.5 6,0C6.5,3.5 3,3.5 0,0Z", LEMON)
    ball(art, (0, 12.6), 2, LEMON)


def pretzel(art):
    loop = [(12, 11), (4, 3), (-3, -5), (-6, -13), (-17, -14), (-21, -2), (-15, 10), (-4, 13), (0, 13)]
    half = smooth(loop)
    other = [(-x, y) for x, y in half]
    tube(art, half + other[::-1][1:], 5.6, GINGER)
    tube(art, half[:len(half) // 3], 5.6, GINGER)
    for i, (x, y) in enumerate(half[len(half) // 3::11] + other[8::12]):
        with art.place((x + i % 3 * .7 - .7, y + i % 2 - .8), angle=i * 50):
            art.fill(rect(-.9, -.6, 1.8, 1.2, .3), WHITE)
