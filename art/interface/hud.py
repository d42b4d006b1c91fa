"""The park's counters and its fixed buttons."""
from art.interface.buttons import piped, sweet, tart
from art.interface.icons import icon_builder, icon_coin, icon_exp, icon_gem, icon_notification
from art.kit.assets import PARK, Sheet, named
from art.kit.geometry import polar
from art.kit.palette import (BLUE, CHOCOLATE, CUSTARD, GREEN, MINT, RASPBERRY, RED, SUGAR, VIOLET, WAFER, WHITE, YELLOW,
                             mix)
from art.kit.shapes import HEART, moved, oval, pt, scalloped, slab, softened, swirl
from art.kit.ui import Art, drop_shadow, fill, gloss, inside, linear, stroke, title


def jam_biscuit(art, left, right, jam):
    """The counters' tray: a fluted shortbread with a window of jam for the number."""
    middle, width = (left + right) / 2, right - left
    biscuit = scalloped(slab(middle, -2, width - 4, 26, 13), 8.4, 2.1)
    art.under(drop_shadow(biscuit, 4))
    art.solid(moved(biscuit, 0, 2.2), WAFER, 0, mix(WAFER.dark, WAFER.line, 0.25))
    art.solid(biscuit, WAFER._replace(line=WAFER.dark), 0.9, linear((0, "#FFF1C4"), (1, "#F9C877")))
    art.well(slab(middle, -2.2, width - 9.5, 20, 10), jam)
    return art.add(fill(slab(middle, -6.6, width - 19, 6.5, 3.2), linear((0, WHITE, 0.38), (1, WHITE, 0.05))))


def holder_level():
    tray = jam_biscuit(Art(138, 48), -50, 66, BLUE._replace(base=BLUE.dark, dark=BLUE.line))
    return tray.put(icon_exp(), -42, -2, 1.42)


def holder_builders():
    tray = jam_biscuit(Art(104, 48), -36, 49, MINT._replace(base="#4FD0AE", dark="#259B88"))
    return tray.put(icon_builder(), -25, -1.4, 1.3)


def holder_coins():
    fudge = CHOCOLATE._replace(base=CHOCOLATE.light, dark=CHOCOLATE.base)
    return jam_biscuit(Art(140, 48), -56, 67, fudge).put(icon_coin(), -50, -1, 1.18)


def holder_gems():
    tray = jam_biscuit(Art(106, 48), -38, 50.5, VIOLET._replace(base="#B45FEE", dark="#7F33C0"))
    return tray.put(icon_gem(), -33, -1.4, 1.2)


def bt_options_notpressed():
    gear = softened([polar(radius, tooth * 45 + offset) for tooth in range(8)
                     for radius, offset in ((9.2, -16), (13, -10), (13, 10), (9.2, 16))], 1.5)
    mint = Art().solid(gear, SUGAR, 1.2, pattern=inside(oval(0, 0, 7.6), fill(swirl(8, 6), RED.base)))
    mint.add(stroke(oval(0, 0, 7.6), SUGAR.line, 0.45)).solid(oval(0, 0, 2.6), BLUE, 0, BLUE.dark)
    return tart(BLUE).put(mint, 0.3, -1.6, 0.82)


def bt_tutorial_notpressed():
    return tart(VIOLET).add(piped("M-4.4,-6.6 C-4,-12 5.4,-12 5.2,-6.4 C5.1,-3.2 0.4,-3.4 0.4,-0.4",
                                  "M0.4,6.2 L0.4,6.4",
                                  width=4.6, flavour=VIOLET))


def bt_messages_notpressed():
    paper = slab(0, 0, 25, 18, 2.6)
    letter = Art().solid(paper, CUSTARD, 1.2, pattern=stroke("M-12,8.5 L-2,-1 M12,8.5 L2,-1", CUSTARD.line, 0.5))
    letter.solid(softened([(-13.6, -9), (13.6, -9), (0, 4.6)], 3), CUSTARD, 0.8, casts=1.2)
    letter.solid(moved(HEART, 0, 1.8, 0.72), RED, 0.8).add(fill(oval(-2, -0.2, 1, 0.7, -40), WHITE))
    return tart(MINT).put(letter, 0.4, -1.4, 0.9, -9)


def bt_shop_notpressed():
    """A sweet stall. It stands left of the frame's centre because the frame overhangs the screen's edge."""
    stall = Art()
    stall.solid(slab(0, 2, 40, 30, 2), CHOCOLATE, 0, linear((0.2, CHOCOLATE.line), (1, CHOCOLATE.light)))
    for x, y, flavour in ((-9, 2, MINT), (9, 2, VIOLET), (0, 0.5, YELLOW)):
        stall.add(stroke(f"M{x},{y} L{x},12", SUGAR.base, 1.2))
        stall.solid(oval(x, y, 4.4), flavour, 0.8, pattern=fill(moved(swirl(4.6, 3), x, y), WHITE, 0.6))
    stall.cane("M-19,-12 L-19,12", 4, 6).cane("M19,-12 L19,12", 4, 6)
    for i in (-3, 3, -2, 2, -1, 1, 0):
        a, b = i - 0.5, i + 0.5
        panel = (f"M{pt(a * 4.4, a * a * 0.16 - 24)} L{pt(b * 4.4, b * b * 0.16 - 24)} "
                 f"C{pt(b * 6.4, -20)} {pt(b * 7, -15)} {pt(b * 7, -10)} "
                 f"C{pt(b * 7, -4.6)} {pt(a * 7, -4.6)} {pt(a * 7, -10)} "
                 f"C{pt(a * 7, -15)} {pt(a * 6.4, -20)} {pt(a * 4.4, a * a * 0.16 - 24)} Z ")
        stall.solid(panel, SUGAR if i % 2 == 0 else RASPBERRY, 1)
    stall.add(gloss("M-9,-20.4 C-14,-20 -18,-17.6 -20,-13.6", 2, 0.8))
    stall.put(sweet(54, 22, GREEN, 7), 0, 18.5).add(title("Shop", 0, 16.6, 13))
    return Art(68, 62).put(stall, -3.4, 0, 0.95)


def assets():
    yield Sheet(PARK + "Hud", named(
        holder_level, holder_builders, holder_coins, holder_gems, bt_options_notpressed, bt_tutorial_notpressed,
        bt_messages_notpressed, bt_shop_notpressed, icon_notification))
