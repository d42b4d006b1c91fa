"""The small symbols that several sheets share, each drawn in a box of 30 units."""
from math import cos, radians, sin

from art.kit.geometry import polar
from art.kit.palette import BLUE, CREAM, CUSTARD, GREEN, PLUM, RASPBERRY, RED, STEEL, WAFER, WHITE, YELLOW
from art.kit.shapes import (WRAPPER_END, box, moved, oval, polygon, scalloped, slab, slanted_stripes, softened, star,
                            tube)
from art.kit.ui import Art, crescent, fill, gloss, inside, linear, stroke, twinkle

TICK = ("M-6.4,0 L-2,4.6", "M-2,4.6 L6.6,-5")


def sized(icon, size):
    """The icon scaled to fill a square frame."""
    return Art(size, size).put(icon, scale=size / (icon.width + 0.6))


def icon_coin():
    art = Art(30, 30)
    milling = "".join(moved("M-1,-1 L1.4,1.4 ", *polar(12, a)) for a in range(60, 220, 14))
    art.solid(oval(0.7, 0.8, 12.6), YELLOW, 0, YELLOW.dark, stroke(milling, YELLOW.line, 0.5, 0.6))
    art.solid(oval(-0.7, -0.8, 12.4), YELLOW, 1.1)
    dish = oval(-0.7, -0.8, 9)
    art.add(fill(moved(dish, 0.4, 0.7), CREAM), inside(dish,
                                                       fill(dish, linear((0, "#FCA91A"), (1, "#FFCB2B"), to=(0.6, 1))),
                                                      crescent(dish, 0.6, 1, "#D8760C")))
    stamp = moved(oval(0, 0, 4.2, 3.6) + moved(WRAPPER_END, 3, 0, 0.38) + moved(WRAPPER_END, -3, 0, 0.38, 180), -0.6,
                  -0.8,
                  turn=-30)
    art.add(fill(moved(stamp, 0.4, 0.8), "#C9690B"), fill(stamp, linear((0, "#FFFFD6"), (1, "#FFE96A"))))
    return art.add(gloss("M-3.6,-11.1 C-7,-10.2 -10,-7.4 -11,-4", 1.7))


def turned_coin(degrees):
    """The coin part of the way through a spin, showing its milled edge."""
    squash, depth = max(abs(cos(radians(degrees))), 0.02), 2.4 * sin(radians(degrees))
    depth = depth if degrees <= 90 else -depth
    edge = oval(-depth, 0, 12.6 * squash, 12.6) + oval(depth, 0, 12.6 * squash, 12.6)
    edge += box(-abs(depth), -12.6, abs(depth), 12.6)
    milling = "".join(f"M-14,{y} L14,{y} " for y in range(-10, 11, 2))
    art = Art(30, 30).solid(edge, YELLOW, 0, linear((0, YELLOW.base), (1, YELLOW.dark)),
                            stroke(milling, YELLOW.line, 0.5, 0.6))
    face = icon_coin().svg(outlined=False)
    return art.add(f'<g transform="translate({-depth:.2f} 0) scale({squash * 0.95:.3f} 0.95)">{face}</g>')


def icon_gem():
    art = Art(30, 30)
    a, b, c, d, tip = (-7.6, -10.4), (7.6, -10.4), (14, -2.6), (-14, -2.6), (0, 13.6)
    e, f, crown = (-6, -2.2), (6, -2.2), (0, -10.4)
    facets = (((d, a, e), "#FFB3DC"), ((a, crown, e), "#FFE3F3"), ((e, crown, f), "#FF9ED3"),
              ((crown, b, f), "#FF7AC2"),
              ((b, c, f), "#F23D9C"), ((d, e, tip), "#FF5DB1"), ((e, f, tip), linear((0, "#F0238F"), (1, "#FF8FCE"))),
              ((f, c, tip), "#C6015C"))
    cut = "".join(fill(polygon(corners), colour) + stroke(polygon(corners), WHITE, 0.4, 0.45) for corners,
                  colour in facets)
    art.solid(softened([a, b, c, tip, d], 2.4), RASPBERRY, 0, pattern=cut)
    return art.add(twinkle(-6, -5.6, 0.95))


def icon_exp():
    art = Art(30, 30)
    facets = "".join(fill(polygon([(0, 0), polar(18, a), polar(9, a + 36)]), BLUE.dark, 0.2) for a in range(0, 360, 72))
    art.solid(moved(star(15.4, 8.7, 5, 3.8), 0, 1.2), BLUE._replace(light="#E6FBFF", base="#7FD2FF", dark="#4A90F0"),
              1.6,
              pattern=f'<g transform="translate(0 1)">{facets}</g>')
    return art.add(gloss("M-0.4,-9.8 C-1.6,-8.6 -2.4,-6.8 -3.6,-5", 1.7),
                   fill(oval(-9.4, -2.8, 1.6, 0.8, -12), WHITE, 0.9))


def icon_builder():
    """A gingerbread builder in a lemon hard hat."""
    art = Art(30, 30)
    biscuit = WAFER._replace(base="#EFA857", dark="#C8742F")
    art.solid(oval(0, 3.2, 11.6, 10.2), biscuit, 1.5)
    for side in (-1, 1):
        art.add(fill(oval(side * 7.4, 6.6, 2.1, 1.7), "#FF6F8B"), fill(oval(side * 4.2, 3.4, 1.6, 2.1), PLUM),
                fill(oval(side * 4.2 - 0.5, 2.6, 0.65), WHITE))
    smile = "M-3,7 C-1,7.6 1,7.6 3,7 C3,11.8 -3,11.8 -3,7 Z"
    art.add(inside(smile, fill(smile, PLUM), fill(oval(0, 11, 2.4, 1.8), RED.base)))
    art.solid("M-11,-2.6 C-11,-15.6 11,-15.6 11,-2.6 Z", YELLOW, 1.3)
    art.solid(slab(0, -8.4, 5, 10, 2), YELLOW, 0.8)
    art.solid(tube("M-11.8,-1.4 C-5,-3.2 5,-3.2 11.8,-1.4", 3.2), YELLOW, 0.9, casts=1.6)
    return art.add(gloss("M-4.8,-10 C-6.6,-9.2 -8,-7.6 -8.5,-5.8", 1.6))


def icon_time():
    art = Art(30, 30)
    for side in (-1, 1):
        art.solid(tube(moved("M6,9 L8.4,12.2", side=side), 2.8), YELLOW, 0.6)
        art.solid(moved("M-4.8,1.6 C-5,-4.6 5,-4.6 4.8,1.6 Z", side * 7.6, -9.2, turn=side * 36), YELLOW, 0.8)
    art.solid(oval(0, 1, 11.4), BLUE, 1.4).solid(oval(0, 1, 8.2), CUSTARD, 0)
    art.add(inside(oval(0, 1, 8.2), crescent(oval(0, 1, 8.2), 0.6, 1.1, CUSTARD.dark)),
            *(fill(moved(oval(*polar(6.4, a), 0.65), 0, 1), RASPBERRY.base) for a in range(0, 360, 90)))
    return art.add(stroke("M0,-3.6 L0,1 L3.4,3", PLUM, 1.6), fill(oval(0, 1, 1.4), RED.base),
                   gloss("M-3.6,-8.1 C-6,-7.2 -8.2,-5 -9.2,-2.4", 1.4))


def icon_play():
    art = Art(30, 30).solid(softened([(-9, -15), (15.5, 0), (-9, 15)], 6), GREEN, 2)
    return art.add(gloss("M-5,-8.4 C-6.4,-7 -6.3,-3 -6.2,1", 2.2))


def icon_alert():
    art = Art(30, 30)
    art.solid(tube("M0.9,-8.6 L0,1", 9.4, 5.4), RED, 1.4).solid(oval(-0.5, 10, 3.5), RED, 1)
    return art.add(gloss("M-0.4,-10.6 C-1.8,-9.6 -1.7,-7 -1.4,-4", 1.7), fill(oval(-1.6, 8.8, 0.9), WHITE, 0.9))


def icon_fix():
    wrench = Art()
    wrench.solid("M-2.8,-14.6 C-10,-12 -10,-2.6 -2.8,0 L-2.8,6 L2.8,6 L2.8,0 C10,-2.6 10,-12 2.8,-14.6 L2.8,-8.6 "
                 "C2.4,-5.8 -2.4,-5.8 -2.8,-8.6 Z", STEEL, 1.3)
    wrench.solid(slab(0, 8.6, 7.4, 14, 3.6), RED, 1.1,
                 pattern=fill(moved(slanted_stripes(14, 12, 4.6), 0, 9, turn=90), WHITE, 0.9))
    wrench.add(gloss("M-5,-11 C-6.4,-9.4 -6.6,-7 -5.8,-5", 1.4))
    return Art(30, 30).put(wrench, 0, 0, 1, 42)


def icon_paintbucket():
    pail = Art()
    pail.solid(tube("M-10,-4 C-12,-16.6 12,-16.6 10,-4", 1.3), STEEL, 0)
    pail.solid("M-10.4,-4 L10.4,-4 L8.6,9.6 C8,13.6 -8,13.6 -8.6,9.6 Z", BLUE, 1.8,
               pattern=stroke("M-10,6.4 C-5,9.6 5,9.6 10,6.4", WHITE, 1.8, 0.8))
    pail.solid(oval(0, -4.4, 11, 4.4), STEEL, 0.7)
    pail.solid("M-9,-4.6 C-9,-8.6 9,-8.6 9,-4.6 C9,-3 7,-2.2 6,-1 L6,2 C6,4.6 2.4,4.6 2.4,2 "
               "C2.4,-0.4 -0.8,-0.4 -0.8,2 L-0.8,6 "
               "C-0.8,9 -5,9 -5,6 L-5,0 C-5.4,-2.4 -9,-2.4 -9,-4.6 Z", RASPBERRY, 0.8, casts=1)
    pail.add(gloss("M-1,-6.1 C-3,-6 -5,-5.6 -6.2,-4.8", 1.3), gloss("M-3.6,5.6 L-3.6,1.6", 0.9, 0.7))
    return Art(30, 30).put(pail, 0.6, 0.6, 0.97, -10)


def icon_notification():
    art = Art(20, 20).solid(scalloped(oval(0, 0, 6.7), 5.2, 1.7), RED, 1)
    return art.add(fill(tube("M0,-3.6 L0,0.6", 3.2, 2.2) + oval(0, 4.2, 1.5), WHITE))


def icon_check():
    art = Art(30, 30).solid("".join(tube(moved(line, scale=1.4), 7.6) for line in TICK), GREEN, 1.5)
    return art.add(gloss("M8,-8.2 L2,-1.4", 1.7), fill(oval(-9.6, -1, 1.2, 0.9), WHITE, 0.9))


def icon_upgrade():
    arrow = softened([(0, -15), (14.5, 1.5), (6.2, 1.5), (6.2, 13), (-6.2, 13), (-6.2, 1.5), (-14.5, 1.5)], 2.8)
    chevrons = stroke("M-8,9 L0,3 L8,9 M-8,15 L0,9 L8,15", GREEN.light, 2.4, 0.7)
    return Art(30, 30).solid(arrow, GREEN, 1.6, pattern=chevrons).add(gloss("M-0.8,-10 L-7.6,-2", 1.9))
