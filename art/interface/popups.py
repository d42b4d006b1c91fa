"""The popups' buttons, title bar and lighting."""
from art.interface.buttons import bt_close_notpressed, darker, pressed, sweet
from art.interface.icons import icon_coin, icon_gem, icon_paintbucket, sized
from art.interface.plates import title_glaze
from art.interface.popup_pictures import (guys, icon_buildersbusy, icon_levelup, icon_maxlevelreached,
                                          icon_notenoughcastlelevel, icon_notenoughcoins, icon_notenoughexp,
                                          icon_notenoughgems, icon_notenoughspace, icon_startnew)
from art.kit.assets import Frame, Sheet, named
from art.kit.palette import (BLUE, DUSK, FROST, GREEN, LEMON, LILAC, LOCKED, ORANGE, RASPBERRY, RED, ROSE, SUGAR,
                             VIOLET, WHITE, YELLOW, mix)
from art.kit.shapes import box, dripping, oval, rays, slab
from art.kit.ui import Art, fill, glow, inside, linear, lit


def rainbow():
    """Pale enough to carry black lettering."""
    flavours = ROSE, ORANGE, LEMON, GREEN, BLUE, VIOLET
    bands = linear(*((i / 5, mix(flavour.light, flavour.base, 0.6)) for i, flavour in enumerate(flavours)),
                   to=(1, 0.12))
    return sweet(104, 47, LILAC, 14, bands)


def holder_paint():
    """The pane in which a building is shown while it is painted."""
    pane = slab(0, 0, 108, 108, 13)
    art = Art(122, 122).solid(slab(0, 0, 118, 118, 17), SUGAR, 1.6)
    art.well(pane, FROST._replace(dark=BLUE.light, base=FROST.light),
             fill(rays(80, 12), glow(WHITE, 0.9)) + fill(oval(0, 52, 84, 46), lit(GREEN)))
    return art.add(inside(pane, Art().solid(dripping(-60, 60, -60, -51, [(-44, 6, 13), (-31, 6, 5), (43, 6, 8)]),
                                            RASPBERRY, 1).svg(outlined=False)))


def starnew_spinner():
    return Art(168, 168).add(fill(rays(84, 14), glow(YELLOW.dark, 0.55)))


def highlight():
    return Art(128, 128).add(fill(oval(0, 0, 64), glow(WHITE, 0.9)))


def assets():
    yield Sheet("assets/ContentPopups/ContentPopups", {
        "box_titlebar": title_glaze(RASPBERRY),
        "bt_biggreen_notpressed": sweet(104, 47, GREEN),
        "bt_bigpurple_notpressed": sweet(104, 47, VIOLET),
        # The number keys of the library's parental gate, small enough for four rows in a popup's height.
        "bt_key_notpressed": sweet(42, 42, LEMON, 12),
        "bt_key_pressed": pressed(sweet(42, 42, darker(LEMON), 12)),
        "bt_longgreen_notpressed": sweet(128, 42, GREEN),
        "bt_longorange_notpressed": sweet(128, 42, ORANGE),
        "bt_longred_notpressed": sweet(128, 42, RED),
        "bt_orange_notpressed": sweet(118, 30, ORANGE),
        "bt_rainbow_locked": sweet(104, 47, LOCKED, 14),
        "bt_rainbow_notpressed": rainbow(),
        "fade": Frame(Art(16, 16).add(fill(box(-10, -10, 10, 10), DUSK)), trim=False),
        "icon_coin": sized(icon_coin(), 22),
        "icon_gem": sized(icon_gem(), 22),
        "icon_guyshappy": guys("happy"),
        "icon_guyssad": guys("sad"),
        "icon_paintbucket": sized(icon_paintbucket(), 40),
    } | named(bt_close_notpressed, highlight, holder_paint, icon_buildersbusy, icon_levelup, icon_maxlevelreached,
              icon_notenoughcastlelevel, icon_notenoughcoins, icon_notenoughexp, icon_notenoughgems,
              icon_notenoughspace, icon_startnew, starnew_spinner))
