"""Trimmings shared by the park's pieces: plinths, windows, sweets and visitors."""
import random
from math import cos, radians, sin

from art.kit.geometry import SQUASH, arch, diamond, iso, length, lerp, oval, path, rect, rounded, shift, up
from art.kit.iso import ball, band, box, disc, gloss, icing, linear, shadow, sprinkles, tube
from art.kit.palette import (ASSORTED, BLUE, CHOCOLATE, GRASS_SHADOW, GREEN, LEMON, LICORICE, ORANGE, PLUM, RASPBERRY,
                             VANILLA, WAFER, WHITE, Candy, mix)


def contact_shadow(art, footprint, margin=0):
    """A soft dark edge round a footprint, from stacked strokes rather than a blur."""
    for spread in range(1, 8):
        art.line(path(shift(footprint, 1, .7)), GRASS_SHADOW, margin * 2 + spread, .07)


def plinth(art, tiles, height, sponge, frosting, radius, filling=None):
    """The slab of cake a building stands on, with its contact shadow."""
    contact_shadow(art, rounded(diamond(tiles / 2), radius))
    cake = box(art, (0, 0), tiles, tiles, height, sponge, radius=radius)
    if filling:
        band(art, cake, height * .6, height * .2, filling)
    icing(art, cake, frosting, height * .64, 3 + height * .3, seed=3)
    return cake


def decorate(art, cake, shade_at, shade_radius, shade, count, candies=ASSORTED):
    """Lay the building's shadow and a scatter of sprinkles on top of a plinth."""
    right, y = cake.rim[-1]
    with art.clip([lerp(p, (0, y), .03) for p in cake.top]):
        shadow(art, shade_at, shade_radius, colour=shade, strength=.75)
        sprinkles(art, (0, y), right, right * SQUASH, count, size=1.15, candies=candies)


def window(art, at, width=6, height=9, frame=VANILLA, slope=0):
    with art.plane(at, (1 - abs(slope) * .35, slope)):
        art.fill(arch(.5, 2, width + 2.6, height + 2.6), PLUM, .2)
        art.solid(arch(0, 1, width + 2.4, height + 2.2), frame)
        art.fill(arch(0, 0, width, height), PLUM)
        art.fill(arch(.35, 0, width - 1.1, height - 1), linear((0, -height), (0, 0), (0, ORANGE.base), (.8, LEMON.light)))
        art.line(f"M.2,0V{-height + .5}M{-width / 2 + .3},{-height * .45}h{width - .6}", CHOCOLATE.base, .55)
        art.solid(rect(-width / 2 - 1.8, 0, width + 3.6, 2, 1), frame)


def gumdrop(art, at, radius, candy):
    with art.place(at, radius / 5):
        art.solid("M-5,0C-5,-11 5,-11 5,0C5,3.4 -5,3.4 -5,0Z", candy)
        gloss(art, (0, -2.5), 3.4, 4.4, width=1.3)
        for x, y in (1.5, -5), (3, -1.5), (0, -1.8), (-2.4, .3), (1.4, .9):
            art.fill(oval(x, y, .42, steps=6), WHITE, .65)


def cherry(art, at, radius):
    with art.place(at, radius / 4):
        ball(art, (0, 0), 4, RASPBERRY)
        art.line("M.3,-3Q.6,-7 3.6,-8.5", GREEN.dark, .9, ink=True)


def lollipop(art, at, height, radius, candy, stripes=(VANILLA, VANILLA)):
    tube(art, [at, up(at, height)], max(1.3, radius * .22), VANILLA)
    disc(art, up(at, height), radius, candy, stripes)


def candy_cane(art, at, height, width=2.6, hook=1):
    r = width * 1.45
    crook = oval(at[0] + hook * r, at[1] - height + r, hook * r, r, 180, 385, 14)
    tube(art, [at] + crook, width, VANILLA, RASPBERRY)


def flag(art, at, candy, size=1):
    with art.place(at, size):
        art.solid("M0,-11C4,-13.5 6,-8.5 12.5,-10C8,-4 4,-7.5 0,-4.5Z", candy)
        tube(art, [(0, 0), (0, -11.5)], .8, VANILLA)
        ball(art, (0, -12), 1.3, LEMON)


def soft_serve(art, at, radius, *flavours):
    with art.place(at, radius / 10):
        coils = ("M-9,-5C-14,1 -5,6.5 3,5C11,3.5 13,-4 7.5,-7.5Z",
                 "M-6.5,-9.5C-11.5,-5 -7,0 0,-1C8,-2 10.5,-8 5.5,-11.5Z",
                 "M-3.8,-13C-8.5,-9.5 -5,-5.5 0,-6.4C6,-7.5 7.5,-12 3.5,-14.5Z",
                 "M1.5,-20C0,-16.5 -5,-16 -4,-12.5C-3,-9.8 4,-10.5 4.4,-14.5Q4.6,-18 1.5,-20Z")
        for i, coil in enumerate(coils):
            art.solid(coil, flavours[i % len(flavours)])
        for glint in "M-8.4,-.4Q-7.5,1.6 -5,2.4", "M-6.8,-5.6Q-6.2,-3.8 -4,-3.3", "M-2.6,-13.4Q-2.4,-14.8 -1,-15.6":
            art.line(glint, WHITE, 1, .85)


def puff(at, rx, ry, lobes, seed=1):
    rng = random.Random(seed)
    angles = [radians((i + rng.uniform(-.2, .2)) * 360 / lobes) for i in range(lobes)]
    points = [(at[0] + rx * cos(a), at[1] + ry * sin(a)) for a in angles]
    arcs = (f"A{length([p, q]) * .58:.2f},{length([p, q]) * .58:.2f} 0 0 1 {q[0]:.2f},{q[1]:.2f}"
            for p, q in zip(points, points[1:] + points[:1]))
    return path(points[:1], "") + "".join(arcs) + "Z"


def floss(art, at, rx, ry, candy, lobes=9, seed=1):
    """A cloud of spun sugar: three scalloped tones, each nudged towards the light."""
    x, y = at
    cloud = puff(at, rx, ry, lobes, seed)
    art.fill(cloud, candy.dark)
    with art.clip(cloud):
        art.fill(puff((x - rx * .14, y - ry * .24), rx * .95, ry * .88, lobes, seed + 1),
                 linear((x - rx, y - ry), (x + rx, y + ry), (.1, mix(candy.light, candy.base)), (.7, candy.base)))
        art.fill(puff((x - rx * .3, y - ry * .46), rx * .52, ry * .42, lobes - 2, seed + 2), candy.light, .85)
    art.solid(cloud, candy, "none")
    gloss(art, (x - rx * .25, y - ry * .35), rx * .52, ry * .5, width=rx * .1)


def steps(art, col, row, width, count, rise, candy=WAFER, lid=None):
    """A flight that climbs from the lower left to the edge at `row`."""
    for i in range(count):
        depth = (count - i) * .14
        box(art, iso(col, row + depth / 2, i * rise), width, depth, rise, candy, lid, 1.2)


def strawberry(art, at, size):
    with art.place(at, size / 5):
        art.solid("M0,-9C3,-9 5.4,-3 4.8,-.4C4,3.2 -4,3.2 -4.8,-.4C-5.4,-3 -3,-9 0,-9Z", RASPBERRY)
        for x, y in (.6, -6), (2.6, -3), (-.2, -2.6), (-2.4, -.2), (1.4, .2):
            art.fill(oval(x, y, .4, .65, steps=8), LEMON.light)
        art.line("M-3,-3Q-2.6,-5.6 -1.2,-7", WHITE, .9, .85)


def jelly_bean(art, at, size, candy, angle=0):
    with art.place(at, size / 5, angle):
        art.solid("M-3,-3Q0,-1.8 3,-3C7,-3.6 7,3.4 0,3.4C-7,3.4 -7,-3.6 -3,-3Z", candy)
        art.line("M-4.2,-.6Q-3.6,-1.8 -1.8,-1.2", WHITE, .9, .9)


def twist(art, points, width, candy=LICORICE):
    """A twisted licorice rope."""
    tube(art, points, width, candy, candy._replace(base=candy.light), width * 1.15)




SKINS = (Candy("#FFEBD8", "#FFD2B0", "#F2A98F", "#B8645A"), Candy("#F6C898", "#E2A470", "#C27C52", "#8A4A36"),
         Candy("#CE9468", "#AC6E48", "#874E36", "#5A2A24"))
HAIRCUTS = ("M-4.6,.6C-6,-7 6,-7 4.6,.6Q3.8,-.6 3.4,-2Q1,-.6 -1.8,-2Q-3,-.2 -4.6,.6Z",
            "M-4.2,3.4C-8,-7.6 8,-7.6 4.4,3.2Q4.2,-1 1,-2.4Q-1,-.6 -3.2,-.6Z")


def visitor(art, at, shirt=BLUE, hair=CHOCOLATE, look=0, flip=False, scale=1, seated=False, balloon=None):
    """A big-headed guest, 18 units tall, with feet at `at`."""
    skin = SKINS[look % 3]
    with art.place(at, scale, flip=flip):
        if balloon:
            art.line("M4,-7Q7,-13 6.5,-20", WHITE, .45)
            ball(art, (6.5, -23.5), 3.7, balloon, 4.3)
        if not seated:
            shadow(art, (.8, 0), 6, 2.8)
            for x, y in (-1.4, -.9), (1.6, -.3):
                art.line([(x * .8, -4), (x, y)], BLUE.line, 1.8, ink=True)
                art.solid(oval(x + .4, y, 1.6, 1), VANILLA)
        art.solid("M-2,-9.5H2L3.6,-3.6Q0,-1.8 -3.6,-3.6Z" if look % 2 else rect(-2.9, -9.5, 5.8, 6.4, 2), shirt)
        for x, y in (-3.5, -5.6), (3.7, -6.6):
            art.solid(oval(x, y, 1.1, steps=12), skin)
        with art.place((0, -12.8)):
            art.solid(oval(0, 0, 4.4, 4.1), skin)
            art.solid(HAIRCUTS[look % 2], hair)
            gloss(art, (0, -.8), 3.7, start=215, end=265, width=.7)
            for x in -1, 2.3:
                art.fill(oval(x, .7, .55, .8, steps=10), PLUM)
                art.fill(oval(x * 1.5 - .4, 2, .8, .5, steps=10), RASPBERRY.light, .6)
            art.fill("M-.3,2.1H1.7Q.7,3.9 -.3,2.1Z", RASPBERRY.line)
