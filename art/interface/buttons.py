"""The buttons that several sheets share. The game writes their labels, about 2 units above the middle."""
from art.kit.palette import RED, SUGAR, WAFER, WHITE, YELLOW, Candy, mix
from art.kit.shapes import moved, oval, pt, scalloped, slab, slanted_stripes, softened, tube
from art.kit.ui import Art, crescent, fill, gloss, glow, inside, linear, lit, stroke


def sweet(width, height, flavour, radius=None, paint=None):
    """The boiled-sweet button: a glassy face, in its flavour unless given a `paint`, standing on a darker lip."""
    art = Art(width, height)
    w, lip = width - 3, min(4, height * 0.11)
    h = height - 3 - lip
    radius = radius or h * 0.44
    bulge = 1.4 if w > h * 1.5 else 0
    face = slab(0, -lip / 2, w, h, radius, bulge)
    left, top = -w / 2, -lip / 2 - h / 2
    art.solid(slab(0, 0, w, h + lip, radius, bulge), flavour, 0,
              linear((0.6, flavour.dark), (1, mix(flavour.dark, flavour.line, 0.7))))
    paint = paint or linear((0, mix(flavour.light, flavour.base, 0.55)), (0.45, flavour.base),
                            (1, mix(flavour.base, flavour.dark, 0.6)))
    art.add(inside(
        face, fill(face, paint), fill(slanted_stripes(w, height, 15), WHITE, 0.1),
        fill(oval(w * 0.05, top + h, w * 0.5, h * 0.42), glow(flavour.light, 0.55)),
        stroke(face, flavour.dark, 3, 0.22), crescent(face, -0.2, -0.9, flavour.light, 0.8),
        fill(slab(0, top + 1.5 + h * 0.22, w - 5, h * 0.44, radius * 0.8, bulge * 0.7),
             linear((0, WHITE, 0.45), (1, WHITE, 0.1)))))
    reach, shine = min(radius, 13), top + 3.4 + bulge / 2
    return art.add(gloss(f"M{pt(left + reach + 3, shine)} C{pt(left + reach * 0.7, shine)} "
                         f"{pt(left + 4.6, top + reach * 0.5)} {pt(left + 3.4, top + reach * 0.9)}", min(2.8, h * 0.1)))


def drop(size, flavour):
    """The round button: a fruit drop on a darker lip. Its face is centred on (0, -size / 25)."""
    art = Art(size, size)
    lip = size * 0.08
    rx, ry = size / 2 - 1.5, size / 2 - 1.5 - lip / 2
    face = oval(0, -lip / 2, rx, ry)
    art.solid(oval(0, 0, rx), flavour, 0, mix(flavour.dark, flavour.line, 0.5))
    art.add(inside(face, fill(face, lit(flavour)),
                   fill(oval(rx * 0.2, ry * 0.75, rx * 0.8, ry * 0.5), glow(flavour.light, 0.65)),
                   stroke(face, flavour.dark, 3, 0.25), crescent(face, -0.2, -0.9, flavour.light, 0.75)))
    return art.add(gloss(moved("M-1.5,-8.2 C-4.5,-7.6 -7,-5.4 -8,-2.4", 0, -lip / 2, ry / 10), size * 0.065))


def collared(size, flavour):
    """A drop set in a ring of white icing, so that it shows on any background."""
    return Art(size, size).solid(oval(0, 0, size / 2 - 1.5), SUGAR,
                                 1.4).add(drop(size - 5, flavour).svg(outlined=False))


def tart(flavour):
    """The park's round button: a drop in a fluted pastry case, to match the counters."""
    case = scalloped(oval(0, -0.8, 18.2), 8.2, 2)
    art = Art(46, 46).solid(moved(case, 0, 2), WAFER, 0, mix(WAFER.dark, WAFER.line, 0.25))
    art.solid(case, WAFER._replace(line=WAFER.dark), 0.9, linear((0, "#FFF1C4"), (1, "#F9C877")))
    return art.put(Art().add(drop(35, flavour).svg(outlined=False)), 0, -0.8)


def piped(*spines, width, flavour):
    """A symbol piped in white icing on a button of that flavour."""
    shape = "".join(tube(centreline, width) for centreline in spines)
    return (stroke(moved(shape, 0.2, 0.9), flavour.line, 1.8) + stroke(shape, flavour.line, 1.8)
            + inside(shape, fill(shape, SUGAR.dark), fill(moved(shape, -0.3, -0.9), WHITE)))


def cross(size, flavour=RED):
    """The close button."""
    strokes = (moved("M-5,-5 L5,5", 0, -size / 32, size / 38, side=side) for side in (-1, 1))
    return collared(size, flavour).add(piped(*strokes, width=size * 0.12, flavour=flavour))


def bt_close_notpressed():
    return Art(39, 35).put(cross(35))


def bt_arrow_notpressed():
    """Points left; the game mirrors it for the right."""
    shape = softened([(-15, -1), (11, -22), (11, 20)], 8)
    art = Art(28, 44).solid(moved(shape, 0, 2.6), YELLOW, 0, mix(YELLOW.dark, YELLOW.line, 0.5))
    return art.solid(shape, YELLOW, 2).add(gloss("M4,-12 C1,-10 -3,-7 -6,-4", 2.4))


def pressed(button):
    """The same button pushed down on to its lip."""
    width, height = button.width, button.height
    squashed = f'<g transform="translate(0 1.5) scale(1 {(height - 3) / height:.3f})">{button.svg()}</g>'
    return Art(width, height).add(squashed)


def darker(flavour):
    return Candy(flavour.base, mix(flavour.base, flavour.dark, 0.55), flavour.dark, flavour.line)
