"""The shop's small buttons and symbols."""
from art.interface.buttons import bt_arrow_notpressed, bt_close_notpressed, collared, piped, sweet
from art.interface.icons import icon_check, icon_coin, icon_exp, icon_gem, icon_notification, icon_time, sized
from art.interface.shop_cell import chocolate_plaque
from art.kit.assets import Sheet, named
from art.kit.palette import BLUE, CHOCOLATE, GREEN, LOCKED, RED, SUGAR, VIOLET, WHITE
from art.kit.shapes import oval, swirl
from art.kit.ui import Art, fill


def bt_back_notpressed():
    return collared(38, BLUE).add(piped("M-1,-7.2 L-7,-1.2", "M-7,-1.2 L-1,4.8", "M-6,-1.2 L7,-1.2", width=4.4,
                                        flavour=BLUE))


def pagemarker_on():
    return Art(14, 14).solid(oval(0, 0, 5.4), SUGAR, 0.8, pattern=fill(swirl(5.6, 5), RED.base))


def pagemarker_off():
    return Art(14, 14).solid(oval(0, 0, 3.6), CHOCOLATE, 0.8).add(fill(oval(-1.2, -1.3, 1, 0.7, -35), WHITE, 0.7))


def assets():
    symbols = {"icon_clock": sized(icon_time(), 16), "icon_level": sized(icon_exp(), 26)}
    yield Sheet("assets/ContentShop/ContentMenus", symbols)
    yield Sheet("assets/ContentShop/ContentShop", symbols | {
        "bt_back_notpressed": Art(39, 35).put(bt_back_notpressed(), scale=35 / 38),
        "bt_buy_locked": sweet(92, 32, LOCKED),
        "bt_buygreen_notpressed": sweet(92, 32, GREEN),
        "bt_buypurple_notpressed": sweet(92, 32, VIOLET),
        "check": sized(icon_check(), 32),
        "holder_promo": chocolate_plaque(44, 16),
        "icon_coin": sized(icon_coin(), 20),
        "icon_gem": sized(icon_gem(), 20),
    } | named(bt_arrow_notpressed, bt_close_notpressed, icon_notification, pagemarker_off, pagemarker_on))
