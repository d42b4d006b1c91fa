"""The shop's wallpaper, its counter and the awning that carries each page's title."""
from art.kit.assets import Frame, Image, Sheet
from art.kit.palette import BLUE, CHOCOLATE, CUSTARD, PLUM, RASPBERRY, ROSE, WAFER, WHITE, Candy, mix
from art.kit.shapes import HEART, box, dripping, moved, oval
from art.kit.ui import Art, fill, inside, linear, stroke


def background_menus():
    """Cool, so that the warm biscuits stand out from it."""
    art = Art(64, 64).add(fill(box(-34, -34, 34, 34), BLUE.base))
    for x in (-16, 16):
        art.add(fill(box(x - 8, -34, x + 8, 34), mix(BLUE.base, BLUE.light, 0.33)),
                *(fill(moved(HEART, x, y + x / 2, 0.55), WHITE, 0.55) for y in (-16, 16)))
    return art


def shop_counter():
    """One repeat of the chocolate-topped wafer that the cells stand on."""
    waffle = "".join(f"M{x},-56 L{x + 112},56 M{x + 112},-56 L{x},56 " for x in range(-176, 64, 16))
    drips = [(x + shift, 7, length) for shift in (-96, 0, 96) for x, length in ((-36, 5), (-13, 3), (10, 7), (34, 3))]
    art = Art(96, 112).add(fill(box(-56, -50, 56, 60), WAFER.base),
                           inside(box(-56, -50, 56, 60), stroke(moved(waffle, 0, 1), WAFER.light, 1.6, 0.7),
                                  stroke(waffle, WAFER.dark, 1.4, 0.55)))
    return art.solid(dripping(-144, 144, -54, -41, drips), CHOCOLATE, 1.4,
                     linear((0, CHOCOLATE.light), (0.5, CHOCOLATE.base)), casts=2)


def shop_titlebar():
    """One repeat of the awning. The title goes on its cream band; the canvas runs up behind the counters."""
    art = Art(48, 184)
    for i, x in enumerate((-36, -12, 12, 36)):
        flavour = RASPBERRY if i % 2 else Candy(WHITE, "#FFE4EC", "#FF8FB8", RASPBERRY.dark)
        panel = moved("M-12,-96 L12,-96 L12,13 C12,24 -12,24 -12,13 Z", x)
        art.under(fill(moved(panel, 0, 5), BLUE.line, 0.3))
        art.solid(panel, flavour, 1.4, linear((0.2, flavour.dark), (0.6, flavour.base), (1, flavour.base)))
    art.add(fill(box(-40, -96, 40, -20), linear((0.2, PLUM), (0.65, RASPBERRY.line, 0.7), (1, RASPBERRY.dark, 0))))
    band = box(-40, -17, 40, 12)
    art.add(fill(moved(band, 0, 2.4), PLUM, 0.25), stroke(band, PLUM, 2),
            fill(band, linear((0, WHITE), (0.5, CUSTARD.base), (1, CUSTARD.dark))))
    return art.add(*(fill(oval(x, y, 1.1), ROSE.base) for x in range(-27, 28, 6) for y in (-14.4, 9.6)))


def assets():
    wallpaper = Frame(background_menus(), trim=False)
    yield Sheet("assets/ContentShop/Background", {"background_menus": wallpaper})
    yield Sheet("assets/ContentShop/Tiles", {"background_menus": wallpaper,
                                             "shop_titlebar": Frame(shop_titlebar(), trim=False)})
    yield Image("assets/ContentShop/shop_counter.png", Frame(shop_counter(), trim=False))
