"""The large buttons of the shop's main menu."""
from art.interface.buttons import sweet
from art.interface.icons import icon_upgrade
from art.interface.plates import iced_biscuit
from art.interface.shop_themes import berry, chocolate, gummy, sugar
from art.interface.treats import cake_castle, ferris_wheel, stall
from art.kit.assets import Sheet, named
from art.kit.palette import CUSTARD, GREEN, MINT, ORANGE, VIOLET, WAFER, WHITE
from art.kit.shapes import moved, oval, rays, scalloped, slab
from art.kit.ui import Art, fill, glow, linear, twinkle


def menu_card(picture, flavour):
    """A biscuit with a picture; the label goes on the sweet, 47 below the middle."""
    pane = slab(0, -9, 84, 102, 12)
    art = Art(106, 138).solid(scalloped(slab(0, -2, 96, 126, 16), 11, 2.3), WAFER, 2,
                              linear((0, WAFER.light), (1, WAFER.base)))
    art.well(pane, flavour._replace(dark=flavour.base, base=flavour.light),
             fill(moved(rays(80, 12), 0, -14), glow(WHITE, 0.6)) + fill(oval(0, -14, 40), glow(WHITE, 0.6)))
    return art.put(picture, 0, -14, 1.06).put(sweet(100, 36, flavour), 0, 49)


def theme_sampler():
    art = Art(80, 80).put(chocolate(), -19, -14, 0.62, -10).put(berry(), 19, -14, 0.62, 10)
    return art.put(sugar(), -16, 19, 0.58, -6).put(gummy(), 18, 18, 0.6, 8)


def bt_upgradecastle_notpressed():
    """The offer's two lines go in the middle."""
    art = Art(236, 68).put(iced_biscuit(228, 54, CUSTARD), 0, 2)
    return art.put(cake_castle(), -90, -2, 0.7).put(icon_upgrade(), 87, 0.6, 1.05).add(twinkle(102, -14, 0.9))


def assets():
    yield Sheet("assets/ContentShop/PreShop", {
        "bt_moregames": sweet(84, 56, MINT, 16),
        "bt_shopbuildings": menu_card(ferris_wheel(), GREEN),
        "bt_shopdecorations": menu_card(theme_sampler(), VIOLET),
        "bt_shopstands": menu_card(stall(), ORANGE),
    } | named(bt_upgradecastle_notpressed))
