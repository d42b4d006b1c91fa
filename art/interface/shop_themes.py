"""The four themes' pictures."""
from art.interface.buttons import darker
from art.interface.treats import gumball, whip
from art.kit.assets import Sheet
from art.kit.geometry import polar
from art.kit.palette import BLUE, CHOCOLATE, CREAM, GREEN, PLUM, RASPBERRY, RED, ROSE, STEEL, SUGAR, YELLOW
from art.kit.shapes import HEART, box, moved, oval, pt, slab, softened, star, tube
from art.kit.ui import Art, fill, gloss, glow, sprinkles, stroke, twinkle


def chocolate():
    """A bar half out of its foil."""
    bar = Art().solid(slab(0, -8, 38, 44, 3), CHOCOLATE, 1.4, CHOCOLATE.dark)
    for x in -9, 9:
        for y in -21.6, -7.6, 6.4:
            bar.solid(slab(x, y, 15, 11.6, 2), CHOCOLATE,
                      1.6).add(gloss(f"M{x - 5},{y - 3.4} L{x},{y - 3.4}", 1.2, 0.6))
    bar.solid(slab(0, 18, 41, 26, 3), RASPBERRY, 2, pattern=fill(box(-22, 16, 22, 24), YELLOW.base))
    foil = [(-22, 2), (-13, -2), (-6, 3), (3, -3), (11, 2), (22, -3), (22, 9), (-22, 11)]
    bar.solid(softened(foil, 1.4), STEEL, 1.2, casts=1.6).solid(moved(HEART, 0, 20.6, 1.15), SUGAR, 0.8)
    return Art(72, 72).put(bar, 0, 0, 1, 14)


def sugar():
    """A cupcake under a tall swirl of frosting."""
    pleats = stroke("".join(f"M{pt(x * 1.3, 8)} L{x},33 " for x in (-12, -6, 0, 6, 12)), BLUE.dark, 1.1)
    art = Art(72, 72).solid(softened([(-22, 8), (22, 8), (16, 33), (-16, 33)], 4), BLUE, 2, pattern=pleats)
    whip(art, 0, 13, 2.15, SUGAR._replace(dark=ROSE.base))
    return art.add(sprinkles((-14, 4, 30), (-2, 7, -20), (12, 3, 50), (-8, -7, -40), (6, -5, 15), (2, -18, 60)),
                   twinkle(-24, -18, 1.2), twinkle(24, -12, 0.9))


def gummy_bear(flavour):
    body = (oval(-9, -24, 5) + oval(9, -24, 5) + oval(0, -14, 13, 11.6) + slab(0, 9, 25, 32, 11)
            + oval(-13, 1, 5.6, 5) + oval(13, 1, 5.6, 5) + oval(-9, 22, 7, 6.4) + oval(9, 22, 7, 6.4))
    art = Art().solid(body, flavour, 2.2, pattern=fill(oval(1, 10, 10, 12), glow(flavour.light, 0.9)))
    return art.add(fill(oval(0, -10, 5.4, 4.2), flavour.light),
                   fill(oval(-5.4, -16, 1.5, 1.9) + oval(5.4, -16, 1.5, 1.9) + oval(0, -11.6, 2, 1.4), PLUM),
                   stroke("M-2.2,-8.8 C-1,-7.4 1,-7.4 2.2,-8.8", PLUM, 0.7),
                   gloss("M-3,-23 C-6,-22.4 -9,-20 -10,-17", 1.8), gloss("M-7,2 C-8.6,5 -9,9 -8.6,12", 1.8, 0.7))


def gummy():
    art = Art(72, 72).put(gummy_bear(GREEN), -19, -4, 0.74, -16).put(gummy_bear(YELLOW), 19, -4, 0.74, 16)
    return art.put(gummy_bear(RED), 0, 5, 0.98)


def berry():
    """A strawberry and two blueberries in a pool of syrup."""
    art = Art(72, 72).solid(oval(0, 25, 31, 8) + oval(14, 30, 11, 4.4), RASPBERRY, 1.4)
    seeds = "".join(oval(x, y, 0.9, 1.4) for x, y in ((-12, 0), (0, -1), (12, 0), (-7, 8), (6, 8), (0, 17), (-6, -9),
                                                      (7, -9), (16, -9)))
    art.solid("M0,26 C-10,26 -23,6 -22,-7 C-21,-24 21,-24 22,-7 C23,6 10,26 0,26 Z", RED, 3, casts=1.6,
              pattern=fill(seeds, CREAM))
    art.solid(tube("M0,-21 C0,-27 2,-30 5,-32", 3.2), GREEN, 0.7)
    leaves = softened([(x * 1.5, y * 0.62 - 19) for x, y in (polar(5 if i % 2 else 14, i * 30) for i in range(12))], 2)
    art.solid(leaves, GREEN, 1.2, casts=1.6).add(gloss("M-15,-11 C-18,-8 -18,-3 -16.4,2", 2.4))
    for x, y, radius in (-20, 19, 8), (21, 20, 7):
        gumball(art, x, y, radius, darker(BLUE)).add(fill(moved(star(2.6, 1.2, 5, 0.4), x + 2, y - 1), BLUE.line))
    return art


def assets():
    yield Sheet("assets/ContentShop/Decorations", {
        "icon_decoberry": berry(), "icon_decochoco": chocolate(), "icon_decogummy": gummy(), "icon_decosugar": sugar()})
