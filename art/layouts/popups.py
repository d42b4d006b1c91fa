"""Where things stand in each popup. Places are measured from the middle of the popup's box."""

from art.kit.palette import PLUM
from art.kit.rig import Rig

HEIGHT = 250
RASPBERRY = "#C6015C"


class Popup(Rig):
    """`raised` is how far up the game moves the rig in its box."""

    def __init__(self, name, width=230, raised=6):
        super().__init__(f"assets/ContentPopups/ContentPopup{name}.json", size=(width, HEIGHT))
        self.width = width
        self.bone("box", at=(0, raised))
        self.animation("idle").hold(1)

    def put(self, attachment, x, y, **look):
        self.slot(attachment.split("/")[1], attachment, "box", at=(x, y), **look)
        return self

    def picture(self, attachment, y=-38, scale=1):
        """With rays and a glow behind it."""
        self.put("contentPopups/starnew_spinner", 0, y, scale=.96).put("contentPopups/highlight", 0, y)
        return self.put(attachment, 0, y, scale=scale)

    def text(self, y=32, scale=1):
        return self.put("_txt/text", 0, y, scale=scale, colour=PLUM)

    def button(self, name, x=0, y=84, scale=1):
        return self.put("_group/" + name, x, y, scale=scale)

    def titled(self, closable=True):
        """Last, since the glaze runs over the rays."""
        top = -HEIGHT / 2
        self.put("_img/box_titlebar", 0, top + 20, scale=(max(1, self.width / 236), 1))
        self.put("_txt/title", 0, top + 20)
        return self.button("close", self.width / 2 - 8, top + 10) if closable else self


def notice(name, icon, width=230, text_scale=1):
    return Popup(name, width).picture("contentPopups/" + icon).text(scale=text_scale).button("ok").titled()


def congratulations(rig, button, text_scale=1):
    rig.put("_txt/congratulations", 0, 22, colour=RASPBERRY)
    return rig.text(y=58, scale=text_scale).button(button, y=108).titled()


def builders_busy():
    rig = Popup("BuildersBusy", 240).picture("contentPopups/icon_buildersbusy").text()
    return rig.button("getwithgems", -52, scale=.96).button("getfree", 52, scale=.96).titled()


def paint():
    rig = Popup("Paint", 240)
    rig.put("contentPopups/holder_paint", -45, -22, scale=.96).put("_group/building", -45, -22, scale=.8)
    rig.put("contentPopups/icon_paintbucket", 36, -60, scale=.9).put("_group/amount", 73, -58)
    rig.button("getbucketwithgems", 60, -19, .86).button("getbucketfree", 60, 24, .86)
    return rig.button("reset", -45, 56, .96).button("repaint", 0, 104, 1.1).titled()


def start_over():
    rig = Popup("StartOver", 300).picture("contentPopups/icon_startnew", y=-44).text(y=36)
    return rig.button("no", -68, 108).button("yes", 68, 108).titled(closable=False)


def assets():
    yield notice("NotEnoughLvlCastle", "icon_notenoughcastlelevel")
    yield notice("NotEnoughSpace", "icon_notenoughspace", text_scale=.9)
    yield notice("NotEnoughExp", "icon_notenoughexp", 240)
    yield notice("NoBuilders", "icon_guyssad", 240)
    yield Popup("NotEnoughCurrency", raised=0).picture("_img/currency").text(scale=.9).button("getfree").titled()
    yield builders_busy()
    yield paint()
    yield congratulations(Popup("CastleUpgraded", raised=0).picture("_group/castle", scale=.5), "check")
    yield congratulations(Popup("MaxLevel").picture("contentPopups/icon_maxlevelreached"), "ok")
    yield congratulations(Popup("LevelUp").picture("contentPopups/icon_levelup").put("_txt/level", 0, -38), "check", .9)
    yield start_over()
