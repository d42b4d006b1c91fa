"""The pictures that head the popups' messages."""
from art.interface.builders import CHERRY, GINGER_GIRL, head
from art.interface.icons import icon_alert, icon_coin, icon_exp, icon_gem, icon_time, icon_upgrade
from art.interface.treats import cake_castle, cupcake, gumball, ice_cream_skelter, pancake_tower
from art.kit.palette import (BLUE, CHOCOLATE, CUSTARD, FROST, GREEN, LILAC, MINT, ORANGE, PLUM, RASPBERRY, RED, ROSE,
                             SUGAR, VIOLET, WHITE, YELLOW)
from art.kit.shapes import DROP, HEART, moved, oval, scalloped, slab, slanted_stripes, softened, star, tube
from art.kit.ui import Art, fill, gloss, glow, lit, sprinkles, stroke, twinkle


def stage(shadow=50):
    return Art(132, 92).under(fill(oval(0, 39, shadow, 7), glow(PLUM, 0.35)))


def long_face(x, y, scale, ink=PLUM):
    """A disappointed face for a thing that has none."""
    marks = []
    for side in (-1, 1):
        marks += [(oval(side * 15, 7, 5, 3.4), glow(RED.base, 0.5)), (oval(side * 9, 0, 3.4, 4.4), PLUM),
                  (oval(side * 9 - 1, -1.6, 1.5) + oval(side * 9 + 1.2, 1.8, 0.7), WHITE),
                  (tube(moved("M5.6,-9 C7,-7 10,-6 13,-6", side=side), 1.5, 0.7), ink)]
    marks.append((tube("M-4.2,10 C-2,6.8 2,6.8 4.2,10", 1.1, swell=0.6), PLUM))
    return "".join(fill(moved(shape, x, y, scale), paint) for shape, paint in marks)


def icon_notenoughcoins():
    """A sugar piggy bank down to its last coin."""
    art = Art(132, 92)
    art.under(fill(oval(0, 39, 50, 7), glow(PLUM, 0.35)))
    art.solid(tube("M33,5 C42,8 49,3 47,-3 C45.6,-6.6 41,-6 41.4,-2.6", 4, 2.6), ROSE, 0.8)
    hind = ROSE._replace(light=ROSE.base, base=ROSE.dark)
    art.solid(slab(-20, 30, 12, 15, 4.6), hind, 1).solid(slab(13, 29, 12, 15, 4.6), hind, 1)
    art.solid("M-14,-22 C-22,-31 -34,-29 -39,-17 C-33,-16 -28,-13 -26,-9 Z", ROSE, 1.8)
    art.solid(slab(-7, 32, 13, 16, 5), ROSE, 2).solid(slab(24, 30, 13, 17, 5), ROSE, 2)
    icing = "M0,-30 L40,-30 L40,6 C36,10 32,8 31,4 C29,1 27,3 27,7 C27,13 19,13 19,7 L19,0 C16,-8 4,-12 0,-30 Z"
    art.solid(oval(1, 4, 36, 29), ROSE, 4.5, casts=2,
              pattern=fill(moved(icing, 0, 1.6), ROSE.dark) + stroke(icing, MINT.line, 0.8) + fill(icing, lit(MINT)))
    slot = tube("M12,-19 C16,-18 21,-16 25,-12.6", 3)
    art.add(stroke(slot, YELLOW.base, 1.4), fill(slot, PLUM), gloss("M-10,-20 C-18,-18 -25,-13 -28.6,-6", 3),
            sprinkles((22, -6, 40), (30, -3, -50), (23, 4, 80)))
    art.solid("M-4,-21 C4,-26 15,-18 15,-4 C7,-3 -2,-10 -4,-21 Z", ROSE, 1.8, casts=2)
    for x, side in ((-22, -1), (-2, 1)):
        art.add(fill(oval(x + side * 6, 10, 7, 5), glow(RED.base, 0.5)), fill(oval(x, 0, 3.8, 4.8), PLUM),
                fill(oval(x - 1.1, -1.7, 1.6) + oval(x + 1.3, 2, 0.8), WHITE),
                fill(tube(moved("M-3.4,-9.6 C-2,-7.6 1,-6.6 4,-6.6", x, 0, side=side), 1.5, 0.7), ROSE.line))
    art.solid(oval(-14, 11.5, 10.4, 7.4), hind, 1.4, casts=1.8)
    art.add(fill(oval(-17.6, 11.6, 1.6, 2.5) + oval(-10.6, 11.6, 1.6, 2.5), RASPBERRY.line),
            gloss("M-15,6.2 C-18,6.4 -20.6,7.6 -21.6,9", 1.3),
            fill(tube("M-16.6,25 C-14.6,22.4 -10.4,22.4 -8,25", 1, swell=0.6), PLUM))
    art.solid(moved(DROP, 3.4, 9.4, 0.85), BLUE, 0.7).add(fill(oval(2.4, 10.2, 0.7, 1.1), WHITE))
    return art.put(icon_coin(), 24, -31.6, 0.92, 14)


def icon_notenoughgems():
    """A sweet jar with one gem left in it."""
    art = stage(46)
    jar = "M-20,-24 L20,-24 C20,-19 32,-18 32,-4 L32,26 C32,43 -32,43 -32,26 L-32,-4 C-32,-18 -20,-19 -20,-24 Z"
    art.solid(jar, FROST, 3.4, pattern=fill(oval(0, 30, 27, 7), BLUE.base, 0.45))
    art.put(icon_gem(), 11, 24, 0.9, 24).add(long_face(-3, -2, 1, BLUE.line))
    art.add(gloss("M-21,-14 C-26,-10 -27,-4 -27,14", 3.4), fill(oval(-26.6, 21, 1.5, 2.4), WHITE, 0.9))
    art.solid(moved(DROP, 14, 6, 0.8), BLUE, 0.7).solid(slab(0, -24, 46, 6, 3), FROST, 1.2, casts=1.2)
    lid = gumball(Art(), 0, -7, 4.6, YELLOW).solid(slab(0, 0, 48, 9, 4, 1), RASPBERRY, 1.5,
                                                   pattern=fill(slanted_stripes(48, 10, 10), WHITE, 0.9))
    return art.put(lid, 8, -32, 0.96, 11)


def icon_notenoughexp():
    """A star that is only part of the way full."""
    shape = moved(star(50, 28, 5, 11), 0, 3)
    level = "M-50,20 C-30,12 -16,14 0,19 C16,24 30,22 50,14 L50,50 L-50,50 Z"
    art = stage(42).solid(shape, FROST._replace(line=BLUE.line), 3.6,
                          pattern=fill(level, BLUE.base) + stroke(level, WHITE, 1.4, 0.8))
    art.add(gloss("M-1,-34 C-5,-30 -7,-24 -11,-19", 3), long_face(0, -2, 1.05, BLUE.line))
    return art.solid(moved(DROP, 17, 8, 0.85), BLUE, 0.7)


def icon_notenoughcastlelevel():
    """The castle against a measuring stick that it does not reach the top of."""
    art = stage(56).solid(slab(-42, -2, 13, 82, 3), YELLOW, 1.4)
    art.add(stroke("".join(f"M-48,{y} L{-41 if i % 2 else -44},{y} " for i, y in enumerate(range(-36, 36, 6))),
                   YELLOW.line, 1))
    art.add(stroke("".join(f"M{x},-37 L{x + 4},-37 " for x in range(-30, 34, 9)), RASPBERRY.base, 2))
    return art.put(cake_castle(), 0, 9, 0.84).put(icon_upgrade(), 48, -12, 1.1)


def icon_notenoughspace():
    """A plate with no room for one more cupcake."""
    art = stage(58).solid(oval(0, 30, 58, 11), BLUE, 2).solid(oval(0, 28, 50, 7.6), FROST, 0)
    for x, y, turn, case, cream in ((-19, -2, -8, MINT, CUSTARD), (17, -2, 6, ORANGE, LILAC),
                                    (-34, 13, -14, VIOLET, ROSE),
                                    (34, 13, 14, RASPBERRY, MINT), (0, 15, 0, YELLOW, SUGAR)):
        art.put(cupcake(case, cream), x, y, 1.25, turn)
    return art.put(cupcake(BLUE, ROSE), -2, -24, 1, -26).put(icon_alert(), 42, -26, 1.15, 14)


def icon_buildersbusy():
    art = Art(132, 92).put(head(CHERRY, "sad"), -35, 16, 0.68, -8).put(head(GINGER_GIRL, "sad"), 31, 16, 0.68, 4)
    return art.put(icon_time(), -1, -24, 1.3, 10)


def guys(mood):
    art = Art(104, 58).put(head(CHERRY, mood), -22, 7, 0.53, -7)
    return art.put(head(GINGER_GIRL, mood), 22, 7, 0.53, 5)


def icon_levelup():
    """The level's number goes in the middle."""
    art = Art(132, 92)
    for side in (-1, 1):
        art.solid(moved(softened([(10, 0), (62, 8), (52, 19), (60, 32), (10, 24)], 2), side=side), RASPBERRY, 1.8)
    art.solid(star(47, 29, 5, 11), BLUE._replace(light=FROST.light, base="#7FD2FF", dark="#4A90F0"), 3.4, casts=2)
    art.solid(oval(0, 0, 22), YELLOW, 1.4, casts=1.4).well(oval(0, -0.3, 18), CUSTARD._replace(dark=WHITE))
    return art.add(gloss("M-1,-35 C-4,-32 -6,-29 -9,-25", 3), twinkle(-38, -30, 1.5), twinkle(36, -33, 1.1))


def crown():
    points = [(-20, 10), (-25, -13), (-11, -2), (0, -18), (11, -2), (25, -13), (20, 10)]
    art = Art().solid(softened(points, 2.4), YELLOW, 2).solid(slab(0, 10, 44, 7, 3.5), SUGAR, 1.2)
    for x, y, flavour in (-24, -13, BLUE), (0, -17, RED), (24, -13, GREEN):
        gumball(art, x, y, 3.8, flavour)
    return art.solid(moved(HEART, 0, 0, 0.8), RASPBERRY, 0.7)


def icon_maxlevelreached():
    """A gold cup of whipped cream, crowned."""
    art = stage(36)
    for side in (-1, 1):
        art.solid(tube(moved("M22,-7 C44,-12 42,14 16,16", side=side), 5), YELLOW, 1.1)
    art.solid(slab(0, 27, 11, 14, 2), YELLOW, 1.4).solid(slab(0, 36, 44, 10, 3.4), CHOCOLATE, 1.4)
    art.solid(scalloped(oval(0, -14, 22, 7), 10, 3), SUGAR, 1.6)
    art.solid("M-26,-11 L26,-11 C26,14 14,24 0,24 C-14,24 -26,14 -26,-11 Z", YELLOW, 3, casts=1.4)
    art.solid(slab(0, -11, 57, 6, 3), YELLOW, 1.2, casts=1.4).put(icon_exp(), 0, 6, 0.8)
    art.add(gloss("M-20,-4 C-19.6,3 -17,9 -13.6,13", 2.6), twinkle(-44, -26, 1.5), twinkle(46, -20, 1.1))
    return art.put(crown(), 1, -29, 0.7, 6)


def icon_startnew():
    """The three worlds that a new park can be built round."""
    art = Art(180, 80).under(fill(oval(0, 34, 86, 6), glow(PLUM, 0.3)))
    art.put(pancake_tower(), -56, 5, 0.8).put(ice_cream_skelter(), 56, 5, 0.8)
    return art.put(cake_castle(), 0, 0, 0.94)
