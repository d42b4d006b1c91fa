"""How the shop and its pages come and go, and where things sit on its cells.

The tutorial finds its targets after fixed waits: the fade and a page's entrance must be over within 0.7 s, one
page's exit and the next one's entrance within 0.5 s, and the fade's exit within 0.4 s.
"""
from art.kit.palette import PLUM
from art.kit.rig import EASE_IN, EASE_OUT, Rig


def fade_black():
    """It lies above the pages, so it is clear while the shop is open."""
    rig = Rig("assets/Bases/ScreenAnimationFadeBlack.json", size=(480, 320))
    fade = rig.part("fade", "contentPopups/fade", scale=64)
    rig.animation("enter").fade(fade, {0: .7, .15: 0})
    rig.animation("exit").fade(fade, {0: 0, .15: .7})
    return rig


def page():
    """A page is let down like a shop's blind. It rests low enough for its title to clear the counters."""
    rig = Rig("assets/Bases/ScreenAnimationShop.json", size=(480, 320))
    content = rig.part("shopcontent", "_group/shopcontent", at=(0, 17))
    raised = (0, -380)
    rig.animation("enter").move(content, {0: raised, .26: (0, 0)}, EASE_OUT)
    rig.animation("exit").move(content, {0: (0, 0), .13: raised}, EASE_IN)
    return rig


def cell(name):
    rig = Rig(f"assets/ContentShop/ContentShopItem{name}.json", size=(100, 180))
    rig.bone("card", at=(0, 8))  # clear of the awning, and its name clear of the "new" badge
    rig.slot("holderitem", "_group/holderitem", "card")
    rig.slot("itemname", "_txt/itemname", "card", at=(0, -72), scale=.9)
    rig.slot("btbuy", "_group/btbuy", "card", at=(0, 68))
    rig.animation("idle").hold(0)
    return rig


def building_cell(name):
    rig = cell(name)
    rig.slot("itembuildingicon", "_group/itembuildingicon", "card", at=(0, -10))
    return rig


def unlocked_building():
    rig = building_cell("Building")
    rig.slot("builttitle", "_txt/builttitle", "card", at=(-25, 32.5), scale=.72, colour=PLUM)
    rig.slot("builtnumber", "_txt/builtnumber", "card", at=(-25, 43.5))
    rig.slot("clock", "contentShop/icon_clock", "card", at=(4, 39))
    rig.slot("time", "_txt/time", "card", at=(27, 38.5))
    return rig


def locked_building():
    rig = building_cell("BuildingLocked")
    rig.slot("requires", "_txt/requires", "card", at=(-11, 38.5), scale=.88, colour=PLUM)
    rig.slot("star", "contentShop/icon_level", "card", at=(29, 38))
    rig.slot("levelnumber", "_txt/levelnumber", "card", at=(29, 38.5), scale=.9)
    return rig


def decoration():
    rig = cell("Decoration")
    rig.slot("icon", "_img/icon", "card", at=(0, -15))
    rig.slot("text", "_txt/text", "card", at=(0, 38.5), scale=.9)
    return rig


def assets():
    yield from (fade_black(), page(), unlocked_building(), locked_building(), decoration())
