"""What floats over a building or slides up when it is selected, and the tokens that it drops."""
from art.interface.buttons import collared, cross, piped, sweet, tart
from art.interface.construction import building_site
from art.interface.icons import (TICK, icon_alert, icon_builder, icon_check, icon_coin, icon_exp, icon_fix, icon_gem,
                                 icon_paintbucket, icon_play, icon_time, icon_upgrade, sized, turned_coin)
from art.interface.plates import PALE_PINK, iced_biscuit
from art.kit.assets import PARK, Frame, Image, Sheet, named
from art.kit.geometry import iso
from art.kit.palette import CHOCOLATE, CREAM, GREEN, LOCKED, MINT, PLUM, RED, ROSE, SUGAR, VIOLET, WHITE, YELLOW
from art.kit.shapes import box, moved, oval, slab, slanted_stripes, softened
from art.kit.ui import Art, fill, gloss, glow, inside, linear, mask, stroke

ICON = 26


def bt_paint_notpressed():
    return tart(MINT).put(icon_paintbucket(), 0.4, -1.6, 0.86)


def balloonbase():
    """The marshmallow status balloon; its icon sits at (0, -2)."""
    art = Art(42, 50)
    shape = ("M0,-20.5 C12,-20.5 19,-13 19,-2.5 C19,7 14,13.4 6.6,15.2 C4.6,17 3,20 1.4,22 C0.6,23 -0.6,23 -1.4,22 "
             "C-3,20 -4.6,17 -6.6,15.2 C-14,13.4 -19,7 -19,-2.5 C-19,-13 -12,-20.5 0,-20.5 Z")
    art.solid(shape, SUGAR._replace(base="#FFEFF4", dark="#F5A9C8", line=ROSE.dark), 2.6)
    art.add(fill(oval(0.6, -1.6, 15), glow(CREAM, 0.7)))
    return art.add(gloss("M-5,-17.6 C-10,-16.6 -14,-13 -15.8,-8", 2))


def confirm(flavour):
    return collared(38, flavour).add(piped(*(moved(line, 0, -1) for line in TICK), width=4.6, flavour=flavour))


def move_arrows(flavour):
    """Four arrows lying on the grass, one off each side of a plot of three tiles."""
    art = Art(140, 88)
    arrow = [(1.66, -0.17), (2.15, -0.17), (2.15, -0.44), (2.95, 0), (2.15, 0.44), (2.15, 0.17), (1.66, 0.17)]
    for col, row in ((-1, 0), (0, -1), (1, 0), (0, 1)):
        shape = softened([iso(out * col - side * row, out * row + side * col) for out, side in arrow], 2)
        art.solid(moved(shape, 0, 1.4), flavour, 0, flavour.dark)
        art.solid(moved(shape, 0, -1), flavour, 0, linear((0, flavour.light), (1, flavour.base)))
    return art


BAR = slab(0, 0, 168, 12, 6)


def progressbar_base():
    return Art(168, 12).add(fill(BAR, linear((0, CHOCOLATE.line), (0.4, CHOCOLATE.dark), (1, CHOCOLATE.base))))


def progressbar_filllight():
    shine = linear((0, WHITE, 0.8), (0.5, WHITE, 0.35), (1, WHITE, 0.12), to=(1, 0))
    return Art(168, 12).add(fill(slab(0, -2.8, 158, 2.6, 1.3), shine), inside(BAR, stroke(BAR, PLUM, 1.8)))


def progress_fill(flavour):
    """One repeat of the stripes that slide along the bar."""
    repeat = box(-11, -6, 11, 6)
    return Art(20, 12).add(fill(repeat, flavour.base), fill(slanted_stripes(22, 12, 20, 0.9), flavour.light, 0.75),
                           fill(repeat, linear((0.4, flavour.dark, 0), (1, flavour.dark, 0.85))))


def assets():
    icons = named(icon_alert, icon_builder, icon_check, icon_coin, icon_exp, icon_fix, icon_gem, icon_play, icon_time,
                  icon_upgrade)
    icons |= {f"icon_coin{step + 1}": turned_coin(step * 30) for step in range(1, 6)}
    yield Sheet(PARK + "BuildingHud", {name: sized(icon, ICON) for name, icon in icons.items()} | {
        "bt_hurrygreen_notpressed": sweet(108, 44, GREEN, 12),
        "bt_hurrypurple_notpressed": sweet(108, 44, VIOLET, 12),
        "bt_hurryyellow_notpressed": sweet(108, 44, YELLOW, 12),
        "bt_movecancel_notpressed": cross(38),
        "bt_moveconfirm_locked": confirm(LOCKED),
        "bt_moveconfirm_notpressed": confirm(GREEN),
        "bt_upgradecastle": sweet(188, 42, GREEN, 14),
        "holder_buildinginfo": iced_biscuit(210, 54, PALE_PINK),
        "movegreen": move_arrows(GREEN._replace(light=CREAM, base=GREEN.light)),
        "movered": move_arrows(RED),
        "progressbar_base": Frame(progressbar_base(), trim=False),
        "wipbase": Frame(building_site(), (140, 168)),
    } | named(balloonbase, bt_paint_notpressed, progressbar_filllight))
    for name, flavour in ("red", RED), ("yellow", YELLOW), ("green", GREEN):
        yield Image(f"{PARK}progressbar_fill{name}slice80x48.png", progress_fill(flavour), scale=4)
    yield Image(PARK + "progressbar_mask.png", mask(176, 20, BAR))
