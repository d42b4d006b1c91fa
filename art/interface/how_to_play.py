"""The six pages of "How to play". Unlike other frames they carry their own wording."""
from art.castles.candy_castle import candy_castle
from art.interface.builders import CHERRY, GINGER_GIRL
from art.interface.building_hud import balloonbase, bt_paint_notpressed
from art.interface.buttons import bt_arrow_notpressed, bt_close_notpressed
from art.interface.construction import building_site
from art.interface.figures import worker
from art.interface.hud import bt_shop_notpressed
from art.interface.icons import icon_builder, icon_coin, icon_exp, icon_fix, icon_play, icon_upgrade, sized, turned_coin
from art.interface.plates import title_glaze
from art.interface.stills import guest, house, wheel
from art.kit.assets import Sheet, named
from art.kit.palette import BLUE, GREEN, LEMON, RASPBERRY, ROSE, SUGAR, VIOLET, WHITE, YELLOW
from art.kit.shapes import moved, oval, polygon, rays, slab, tube
from art.kit.ui import Art, body_text, fill, glow, radial, stroke, title, twinkle
from art.park.stands import stand_cottoncandy, stand_hotdog, stand_icecream

PANE = slab(0, 0, 150, 92, 10)


def page(scene, heading, caption):
    """The scene is drawn round the middle of a lawn 150 by 92."""
    tile = polygon([(0, -6.5), (11, 0), (0, 6.5), (-11, 0)])
    checks = "".join(moved(tile, x, y) for x in range(-88, 89, 22) for y in range(-52, 53, 13))
    picture = Art().solid(slab(0, 0, 156, 98, 12.6), SUGAR, 1.2)
    picture.well(PANE, GREEN, fill(PANE, radial((0, GREEN.light), (1, GREEN.base), reach=0.8))
                 + fill(checks, WHITE, 0.12) + scene.svg())
    return Art(162, 150).put(picture, 0, -22).add(title(heading, 0, 37, 14), body_text(caption, 0, 59, 10.4))


def balloon(icon):
    return Art().put(balloonbase()).put(sized(icon, 26), 0, -2)


def finger():
    """A glove whose forefinger points left at the origin."""
    art = Art().solid(slab(26, 4, 5, 15, 2.4), YELLOW, 0.9)
    curled = "".join(tube(f"M{x},{y} L18,{y}", 4.6) for x, y in ((11, 4), (12, 7.6), (13.4, 10.6)))
    art.solid(tube("M2.4,0 L17,0", 5) + oval(17.6, 4.4, 7.6, 8.4) + curled + tube("M14,-5 L19,-1", 4.8), SUGAR, 1.3)
    return art.add(stroke("M9.6,2.2 L15,2.2 M10.4,5.9 L15,5.9 M12,9.2 L15.6,9.2", SUGAR.line, 0.5))


def shopping():
    art = Art().put(wheel(), -41, 18, 0.54).put(stand_cottoncandy(), 13, 8, 0.64)
    art.put(guest(BLUE, 1), -4, 38, 0.85).put(guest(LEMON, 2, balloon=RASPBERRY), 42, -8, 0.8)
    return art.put(bt_shop_notpressed(), 54, 21, 0.7).put(finger(), 36, 32, 0.7, 160)


def building():
    art = Art().put(house("raspberry"), -38, 15, 0.55).put(building_site(), 38, 17, 0.56)
    art.put(balloon(icon_builder()), 30, -25, 0.62)
    return art.put(worker(CHERRY), -1, 28, 0.8).put(worker(GINGER_GIRL), 0, -14, 0.7)


def running():
    art = Art()
    for x, icon in (-38, icon_play()), (38, icon_coin()):
        art.put(wheel(), x, 27, 0.46).put(balloon(icon), x, -26, 0.68)
    return art.put(icon_upgrade(), 0, -2, 0.56, 90).put(finger(), 48, -25, 0.7, 20)


def collecting():
    art = Art().put(stand_hotdog(), -40, 16, 0.7).put(stand_icecream(), 40, 16, 0.66)
    art.put(balloon(icon_coin()), -14, -25, 0.68).put(finger(), -4, -27, 0.7, -8)
    for x, y, icon in (-3, 12, turned_coin(30)), (6, 30, icon_coin()), (-11, 35, turned_coin(150)):
        art.put(icon, x, y, 0.5)
    return art.put(guest(VIOLET, 0), -66, 40, 0.85)


def caring():
    art = Art().put(wheel(), -38, 27, 0.46)
    art.put(balloon(icon_fix()), -38, -26, 0.68).put(house("sky"), 36, 17, 0.56)
    return art.put(bt_paint_notpressed(), 2, 29, 0.56).add(twinkle(62, -28, 1.2), twinkle(10, -20, 0.9))


def growing():
    art = Art().add(fill(moved(rays(80, 12), 0, -6), glow(WHITE, 0.6)))
    art.put(candy_castle(3), 0, 15, 0.41)
    art.put(icon_exp(), -54, -14, 1.05, -10).put(icon_exp(), -58, 16, 0.56, 14)
    art.put(balloon(icon_upgrade()), 53, -19, 0.76)
    return art.put(guest(RASPBERRY, 1), 52, 36, 0.85).add(twinkle(-36, -34, 1.1))


PAGES = (
    (shopping, "Fill your park", "Buy rides and stands in the Shop,\nthen drag them into place."),
    (building, "Hire builders", "Each Gingerbread House brings\none more builder for your rides."),
    (running, "Run your rides", "Tap a full ride to start it.\nTap it again to collect the coins!"),
    (collecting, "Sell sweet treats", "Stands earn coins on their own.\nCollect before they fill up!"),
    (caring, "Keep it shiny", "Tap a broken ride to fix it, and\npaint your buildings new colors."),
    (growing, "Grow your castle", "Build to earn stars and level up.\nA bigger castle means more room!"),
)


def assets():
    pages = {f"tutorial{number}": page(scene(), *wording) for number, (scene, *wording) in enumerate(PAGES, 1)}
    yield Sheet("assets/ContentTutorial/ContentTutorial",
                pages | {"box_titlebar": title_glaze(ROSE)} | named(bt_arrow_notpressed, bt_close_notpressed))
