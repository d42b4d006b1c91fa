"""The small figures that wait in the park with a question. Their frames are 35 by 36."""
from art.interface.buttons import darker
from art.interface.treats import gumball
from art.kit.palette import (BLUE, CHOCOLATE, CREAM, GRASS_SHADOW, GREEN, MINT, ORANGE, PLUM, RASPBERRY, RED, WHITE,
                             YELLOW)
from art.kit.props import SKINS
from art.kit.shapes import oval, slab, softened, tube
from art.kit.ui import Art, fill, gloss, glow

FEET = 15  # how far below a frame's middle they stand


def figure(skin, clothes, skirt=False, worried=False):
    art = Art(35, 36).under(fill(oval(0.8, FEET, 9, 2.8), glow(GRASS_SHADOW, 0.55)))
    for side in (-1, 1):
        art.solid(tube(f"M{side * 2.3},9 L{side * 2.3},13", 3.2), skin if skirt else darker(clothes), 0.6)
        art.solid(oval(side * 2.9, 14, 2.6, 1.6), CHOCOLATE, 0.5)
    art.solid(tube("M-3.6,4 L-6.6,8", 3) + tube("M3.6,4 C7,4 9,2 10,-0.6", 3, 3.6), skin, 0.6)
    art.solid(softened([(-3.4, 1), (3.4, 1), (6.6, 11.4), (-6.6, 11.4)], 2) if skirt else slab(0, 6.2, 10, 10, 3.4),
              clothes, 1)
    art.add(fill(oval(-1.8, 5.6, 0.8) + oval(1.8, 5.6, 0.8), CREAM))
    art.solid(oval(0, -4, 8, 7.2), skin, 1, casts=1)
    for side in (-1, 1):
        art.add(fill(oval(side * 5, -0.8, 1.6, 1.1), RASPBERRY.light, 0.7), fill(oval(side * 3, -3.2, 1.2, 1.6), PLUM),
                fill(oval(side * 3 - 0.4, -3.8, 0.5), WHITE))
    return art.add(fill(oval(0, 0.6, 1.1, 1.2) if worried else "M-2,-0.6 L2,-0.6 C2,2.6 -2,2.6 -2,-0.6 Z", PLUM))


def worker(builder):
    art = figure(builder.skin, builder.overalls)
    if builder.braids:
        for side in (-1, 1):
            gumball(art, side * 8.8, -4.6, 2.5, builder.braids)
    else:
        art.solid(tube("M0,-13 C0,-15 1.4,-16 3.4,-16", 1.2), GREEN, 0)
    art.solid("M-7.4,-7.4 C-7.4,-16.4 7.4,-16.4 7.4,-7.4 Z", builder.hat, 1)
    art.solid(slab(0, -11, 3.4, 7, 1.4), builder.hat, 0.5)
    art.solid(tube("M-8.2,-6.6 C-4,-8 4,-8 8.2,-6.6", 2.2), builder.hat, 0.6, casts=0.8)
    return art.add(gloss("M-3,-12.4 C-4.4,-12 -5.2,-11 -5.6,-9.8", 1.1))


def mapevent_kid1():
    """A boy in a propeller cap."""
    art = figure(SKINS[2], ORANGE, worried=True)
    art.solid(oval(-2.8, -15.2, 2.8, 1) + oval(2.8, -15.2, 2.8, 1) + tube("M0,-15 L0,-12", 1.2), YELLOW, 0)
    art.solid("M-8,-6.4 C-8,-15.4 8,-15.4 8,-6.4 C4,-7.6 -4,-7.6 -8,-6.4 Z", BLUE, 1, casts=0.8,
              pattern=fill("M0,-14 C3,-12 3.6,-9 3.4,-6 L-3.4,-6 C-3.6,-9 -3,-12 0,-14 Z", WHITE, 0.9))
    return art.solid(tube("M-10.4,-6.4 C-7,-7.6 -3,-7.6 0,-7.2", 2), RED, 0.5)


def mapevent_kid2():
    """A girl with bunches."""
    art = figure(SKINS[0], RASPBERRY, skirt=True, worried=True)
    for side in (-1, 1):
        art.solid(oval(side * 8.6, -10, 3.8), ORANGE, 0.9)
    art.solid("M-8.2,-2.6 C-11,-15.6 11,-15.6 8.2,-2.6 C7,-6 4,-6.4 1.6,-8.4 C-1,-6 -6,-6.6 -8.2,-2.6 Z", ORANGE, 0.9,
              casts=0.8)
    for side in (-1, 1):
        gumball(art, side * 6, -10.4, 1.5, MINT)
    return art.add(gloss("M-1,-10.8 C-2.4,-10.6 -3.4,-10 -4,-9.2", 0.9))
