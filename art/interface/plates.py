"""What words are written on: iced biscuits, poured glaze and wrapped toffees."""
from art.interface.buttons import sweet
from art.kit.palette import ROSE, WAFER, WHITE, YELLOW, Candy, mix
from art.kit.shapes import WRAPPER_END, dripping, moved, scalloped, slab, tube
from art.kit.ui import Art, drop_shadow, fill, gloss, linear, sprinkles

PALE_PINK = Candy("#FFF1F4", "#FFD6E2", ROSE.base, ROSE.dark)


def iced_biscuit(width, height, icing):
    """A fluted biscuit, iced nearly to its edge."""
    biscuit = scalloped(slab(0, -0.6, width - 8, height - 9, 14), 10, 2.3)
    art = Art(width, height).solid(biscuit, WAFER, 1.8, linear((0, WAFER.light), (1, WAFER.base)))
    return art.solid(slab(0, -1, width - 14, height - 14, 12), icing._replace(line=WAFER.dark), 1.2,
                     linear((0, icing.light), (1, icing.base)))


def title_glaze(flavour, half=120):
    """Glaze poured over the top of a box `2 * half` wide, or 10 less to 10 less again. Its middle, and the title,
    go 20 below the box's top. Its drips and sprinkles keep to its ends, whatever its width."""
    def x(at):
        return at - 120 + half if at > 0 else at + 120 - half

    drips = [(x(-113), 14, 21), (x(-91), 9, 8), (x(-71), 9, 5), (x(72), 9, 4), (x(92), 9, 9), (x(113), 14, 17)]
    glaze = (f"M{-half},15 L{-half},2 C{-half},-13 {x(-112)},-19 {x(-98)},-19.6 C-40,-21.6 40,-21.6 {x(98)},-19.6 "
             f"C{x(112)},-19 {half},-13 {half},2 L{half},15 Z " + dripping(-half, half, 5, 15, drips))
    art = Art(2 * half + 8, 84).under(drop_shadow(glaze, 3))
    art.solid(glaze, flavour, 2.6,
              linear((0, flavour.light), (0.45, flavour.base), (1, mix(flavour.base, flavour.dark, 0.6))))
    return art.add(fill(slab(0, -10, 2 * half - 20, 15, 8, 1.2), linear((0, WHITE, 0.35), (1, WHITE, 0))),
                   gloss(f"M{x(-94)},-15.6 C{x(-106)},-15 {x(-113)},-11 {x(-115)},-1", 3),
                   gloss(f"M{x(-116)},29 L{x(-116.2)},20", 2.2, 0.7),
                   sprinkles((x(-104), -2, 55), (x(-96), -8, -20), (x(-97), 8, -35), (x(-108), 9, 10), (x(96), -9, 40),
                             (x(98), 8, -30), (x(108), 1, 70)))


def wrapped_toffee(flavour):
    """The plate behind a title, which sits at (0, -2)."""
    art = Art(236, 48)
    for side in (-1, 1):
        art.solid(moved(WRAPPER_END, side * 88, 0, 2.2, side=side), flavour, 2.2)
        for fold, colour in (("M6,-2 C12,-3 17,-5 23,-6", flavour.line), ("M6,2 C12,3 17,5 23,6", flavour.line),
                             ("M9,-6 C13,-8.6 16,-11.6 21,-13.6", WHITE)):
            art.add(fill(tube(moved(fold, side * 88, 0, side=side), 0.4, 0.6, 1), colour, 0.8))
        art.solid(slab(side * 93, 0, 8, 15, 3.4), YELLOW, 1)
    art.under(drop_shadow(slab(0, 0, 183, 37, 17), 3))
    return art.put(sweet(186, 42, flavour))
