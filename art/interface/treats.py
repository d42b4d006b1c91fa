"""Sweets seen from the front, from which the interface's larger pictures are put together."""
from art.kit.geometry import polar
from art.kit.palette import (BLUE, CHOCOLATE, CUSTARD, GINGER, GREEN, LEMON, MINT, ORANGE, PLUM, RASPBERRY, RED, ROSE,
                             SUGAR, VIOLET, WAFER, WHITE, YELLOW)
from art.kit.shapes import box, dripping, moved, oval, pt, scalloped, slab, softened, swirl, tube
from art.kit.ui import Art, fill, gloss, inside, linear, sprinkles, stroke


def gumball(art, x, y, radius, flavour):
    art.solid(oval(x, y, radius), flavour, radius * 0.24)
    return art.add(fill(oval(x - radius * 0.36, y - radius * 0.4, radius * 0.3, radius * 0.2, -38), WHITE, 0.95))


def cherry(art, x, y, radius):
    art.solid(tube(moved("M0,-3 C0.4,-6.4 2.6,-8.4 5.6,-8.6", x, y, radius / 4.6), 1.3), GREEN, 0)
    return gumball(art, x, y, radius, RED)


def waffle(x, y, reach, pitch):
    """A wafer's lattice round a point, as a pattern for a solid."""
    grid = "".join(f"M{pt(x + i * pitch - reach, y - side * reach)} L{pt(x + i * pitch + reach, y + side * reach)} "
                   for i in range(-int(2 * reach / pitch), int(2 * reach / pitch) + 1) for side in (-1, 1))
    return stroke(moved(grid, 0, 0.6), WAFER.light, 0.8) + stroke(grid, WAFER.dark, 0.7)


def pour(art, x, top, width, hem, flavour, lengths):
    """Icing that caps something `width` wide; one drip for each length."""
    pitch = width / len(lengths)
    drips = [(x - width / 2 + (i + 0.5) * pitch, pitch / 2, length) for i, length in enumerate(lengths)]
    shape = slab(x, top + hem / 2, width, hem, hem) + dripping(x - width / 2, x + width / 2, top + hem / 2, top + hem,
                                                                drips)
    return art.solid(shape, flavour, 1, casts=1.2)


def whip(art, x, y, scale, *flavours):
    """A swirl of cream 20 units wide at scale 1, standing on (x, y)."""
    coils = (slab(0, -3.6, 22, 8.4, 4.2, 0.6), moved(slab(0, -9, 17, 7.6, 3.8, 0.6), turn=-4),
             "M-5.6,-13.4 C-5.6,-17.4 0,-17 1.6,-21.6 C5,-19 7,-15 4.6,-12 C2,-10 -5.6,-9.6 -5.6,-13.4 Z ")
    for i, coil in enumerate(coils):
        art.solid(moved(coil, x, y, scale), flavours[i % len(flavours)], 1.3 * scale, casts=scale)
    return art.add(gloss(moved("M-1,-16 C-2.6,-15.4 -3.6,-14.6 -3.8,-13.4", x, y, scale), 1.3 * scale))


def pennant(art, x, y, flavour):
    art.solid(moved("M0,-10 C4,-12 6,-8 11,-8.6 C7,-3.6 4,-6 0,-4 Z", x, y), flavour, 0.6)
    return art.solid(tube(f"M{pt(x, y)} L{pt(x, y - 10.6)}", 1.3), SUGAR, 0)


def window(x, y, width, height):
    shape = slab(x, y, width, height, width / 2) + box(x - width / 2, y, x + width / 2, y + height / 2)
    return stroke(shape, WHITE, 2.2) + stroke(shape, PLUM, 0.9) + fill(shape, YELLOW.base)


def cake_castle():
    """The candy castle, 80 units square."""
    art = Art(80, 80)
    for x, flavour in (-25, VIOLET), (25, BLUE):
        art.solid(slab(x, 15, 17, 40, 3), WAFER, 1.6, pattern=waffle(x, 15, 22, 6)).add(window(x, 11, 5, 8))
        whip(pennant(art, x, -22, RASPBERRY), x, -2, 1.02, flavour, SUGAR)
    pennant(art, 0, -27, RASPBERRY)
    art.solid(slab(0, -1, 24, 22, 3), SUGAR, 1.6).add(window(0, 1, 6, 8))
    art.solid("M0,-30 C3,-23 14,-22 14,-14 C14,-6 -14,-6 -14,-14 C-14,-22 -3,-23 0,-30 Z", YELLOW, 1.8, casts=1.4,
              pattern=stroke("M0,-29 C-3,-21 -9,-17 -5,-7 M0,-29 C3,-21 9,-17 5,-7", ORANGE.base, 3))
    art.solid(slab(0, 23, 40, 27, 4), ROSE, 2, casts=1.4)
    pour(art, 0, 7, 43, 6, CHOCOLATE, (6, 3, 2, 3, 7))
    door = "M-6,36 L-6,27 C-6,18 6,18 6,27 L6,36 Z"
    art.add(inside(box(-20, 0, 20, 36.4), stroke(door, WHITE, 3), fill(door, RASPBERRY.dark)))
    for x in -16, 16:
        gumball(art, x, 5.4, 3, RED)
    return art


def pancake_tower():
    stack = Art()
    for i in range(7):
        stack.solid(slab(i % 2 * 1.6 - 0.8, 26 - i * 7.4, 46 - i * 1.6, 9.4, 4.7, 0.8), WAFER, 1.8,
                    linear((0, GINGER.base), (0.45, WAFER.base), (1, WAFER.light)), casts=1)
    stack.add(window(-9, 7, 5, 8), window(9, 7, 5, 8), window(0, 24, 9, 13))
    pour(stack, 0, -25, 37, 6, ORANGE._replace(base=GINGER.base, dark=GINGER.dark), (13, 5, 17, 8))
    stack.solid(slab(0, -27.6, 15, 7, 2), LEMON, 1).add(gloss("M-9,-22.6 L-15,-21.6", 1.6))
    art = Art(80, 80).solid(slab(0, 33, 66, 7, 3.5, 1), BLUE, 1.4).put(pennant(stack, 0, -30, BLUE), 3, 2, 0.94, 8)
    return gumball(gumball(art, -24, 28, 4, BLUE), 27, 28, 4.4, RED)


def ice_cream_skelter():
    art = Art(80, 80).solid(softened([(-12, -10), (12, -10), (22, 36), (-22, 36)], 4), WAFER, 2,
                            pattern=waffle(0, 12, 26, 7))
    art.add(window(-4, 30, 8, 11))
    for slide in "M-16,-2 C-12,6 8,9 19,9", "M-20,13 C-16,21 14,22 22,28 C25,31 28,33 33,33":
        art.cane(slide, 6, 11, RASPBERRY)
    for x, y, flavour in (-8, -13, MINT), (8, -13, ROSE), (0, -22, CUSTARD):
        art.solid(oval(x, y, 9.6, 9) + scalloped(oval(x, y + 5.4, 8.6, 2.6), 5, 1.4), flavour, 1.6, casts=1.2)
    return cherry(art.add(sprinkles((-3, -23, 30), (4, -21, -40))), 0, -31.4, 3.6)


def lolly(art, x, y, radius, flavour):
    """A swirled lollipop's head."""
    art.solid(oval(x, y, radius), flavour, radius * 0.13, pattern=fill(moved(swirl(radius, 5), x, y), WHITE, 0.9))
    return art.add(gloss(moved("M-2,-8.2 C-5,-7.4 -7.2,-5.2 -8,-2.4", x, y, radius / 10), radius * 0.13))


def cupcake(case, *creams):
    """About 30 units square."""
    pleats = stroke("".join(f"M{x * 1.3},2 L{x},15 " for x in (-6, -2, 2, 6)), case.dark, 0.9)
    art = Art(30, 30).solid(softened([(-11, 2), (11, 2), (8, 14), (-8, 14)], 2), case, 1, pattern=pleats)
    return whip(art, 0, 4.6, 1.1, *creams)


def ferris_wheel():
    """80 units square."""
    art = Art(80, 80)
    cars = [polar(27, angle) for angle in range(30, 390, 60)]
    art.solid("".join(tube(f"M0,-4 L{pt(x, y - 4)}", 2) for x, y in cars), SUGAR, 0)
    art.cane(oval(0, -4, 27), 4.4, 9.4, RASPBERRY)
    for side in (-1, 1):
        art.solid(tube(f"M0,-4 L{side * 15},33", 6), WAFER, 1.2, pattern=waffle(0, 16, 22, 5), casts=1)
    lolly(art.solid(slab(0, 35, 50, 6, 3), VIOLET, 1.2), 0, -4, 12, RASPBERRY)
    for (x, y), flavour in zip(cars, (BLUE, YELLOW, MINT, VIOLET, ORANGE, GREEN)):
        art.put(cupcake(flavour, SUGAR), x, y - 2.6, 0.56)
    return art


def stall():
    """An ice-cream stand, 80 units square."""
    art = Art(80, 80).solid(slab(0, 4, 54, 34, 2), CHOCOLATE, 0, linear((0.2, CHOCOLATE.line), (1, CHOCOLATE.light)))
    for x, case, cream in (-15, MINT, ROSE), (0, YELLOW, SUGAR), (15, VIOLET, CUSTARD):
        art.put(cupcake(case, cream), x, 12, 0.5)
    art.cane("M-27,-8 L-27,20", 4.6, 8).cane("M27,-8 L27,20", 4.6, 8)
    dots = "".join(oval(x, 30, 2.2) for x in range(-24, 25, 12))
    art.solid(slab(0, 29, 60, 17, 3), ROSE, 1.8, pattern=fill(dots, WHITE, 0.9))
    art.solid(slab(0, 21, 68, 5.4, 2.7), SUGAR, 1, casts=1.4)
    for i in (-3, 3, -2, 2, -1, 1, 0):
        a, b = i - 0.5, i + 0.5
        panel = (f"M{pt(a * 7.4, -22)} L{pt(b * 7.4, -22)} C{pt(b * 9, -17)} {pt(b * 10, -12)} {pt(b * 10, -6)} "
                 f"C{pt(b * 10, 1)} {pt(a * 10, 1)} {pt(a * 10, -6)} "
                 f"C{pt(a * 10, -12)} {pt(a * 9, -17)} {pt(a * 7.4, -22)} Z ")
        art.solid(panel, BLUE if i % 2 else SUGAR, 1.2)
    cone = Art().solid(softened([(-7, 0), (7, 0), (0, 21)], 2), WAFER, 1, pattern=waffle(0, 8, 12, 4.4))
    cone.solid(oval(0, -5, 8.6) + scalloped(oval(0, 0, 7.6, 2.4), 5, 1.4), ROSE, 1.4, casts=1)
    return art.put(cone.add(gloss("M-1,-11 C-3.6,-10.4 -5.4,-8.6 -6,-6", 1.5)), -3, -25, 1, -52)
