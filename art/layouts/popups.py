"""Where things stand in each popup. Places are measured from the middle of the popup's box."""

from art.kit.rig import Rig

HEIGHT = 250
INK = "#24000F"
RASPBERRY = "#C6015C"


class Popup(Rig):
    """`raised` is how far up the game moves the rig in its box."""

    def __init__(self, name, width=230, raised=6, height=HEIGHT):
        super().__init__(f"assets/ContentPopups/ContentPopup{name}.json", size=(width, height))
        self.width = width
        self.height = height
        self.bone("box", at=(0, raised))
        self.animation("idle").hold(1)

    def put(self, attachment, x, y, **look):
        self.slot(attachment.split("/")[1], attachment, "box", at=(x, y), **look)
        return self

    def picture(self, attachment, y=-38, scale=1):
        """With rays and a glow behind it."""
        self.put("contentPopups/starnew_spinner", 0, y, scale=.96).put("contentPopups/highlight", 0, y)
        return self.put(attachment, 0, y, scale=scale)

    def text(self, y=32, scale=.95):
        return self.put("_txt/text", 0, y, scale=scale, colour=INK)

    def button(self, name, x=0, y=84, scale=1):
        return self.put("_group/" + name, x, y, scale=scale)

    def titled(self, closable=True):
        """Last, since the glaze runs over the rays."""
        top = -self.height / 2
        self.put("_img/box_titlebar", 0, top + 20, scale=(max(1, self.width / 236), 1))
        self.put("_txt/title", 0, top + 20)
        return self.button("close", self.width / 2 - 8, top + 10) if closable else self


def notice(name, icon, width=230, text_scale=.95, icon_scale=1):
    return Popup(name, width).picture("contentPopups/" + icon, scale=icon_scale).text(scale=text_scale).button("ok").titled()


def congratulations(rig, button, text_scale=.95):
    rig.put("_txt/congratulations", 0, 27, colour=RASPBERRY)
    return rig.text(y=60, scale=text_scale).button(button, y=112, scale=1.08).titled()


def builders_busy():
    rig = Popup("BuildersBusy", 240).picture("contentPopups/icon_buildersbusy").text()
    return rig.button("getwithgems", -52, scale=.96).button("getfree", 52, scale=.96).titled()


# Taller than the rest, so that the buttons at the foot stay inside the candy stripe.
TALL = 280


def paint():
    rig = Popup("Paint", 240, height=TALL)
    rig.put("contentPopups/holder_paint", -45, -28, scale=.94).put("_group/building", -45, -18, scale=.8)
    rig.put("contentPopups/icon_paintbucket", 32, -69, scale=.85).put("_group/amount", 69, -67)
    rig.button("getbucketwithgems", 58, -29, .83).button("getbucketfree", 58, 12, .83)
    # The re-paint button stands clear of the cane along the bottom.
    return rig.button("reset", 0, 52, 1.05).button("repaint", 0, 94).titled()


def start_over():
    rig = Popup("StartOver", 300, height=TALL).picture("contentPopups/icon_startnew", y=-59).text(y=27, scale=1)
    return rig.button("no", -63, 104, .94).button("yes", 63, 104, .94).titled(closable=False)


def assets():
    yield notice("NotEnoughLvlCastle", "icon_notenoughcastlelevel")
    yield notice("NotEnoughSpace", "icon_notenoughspace", text_scale=.85)
    yield notice("NotEnoughExp", "icon_notenoughexp", 240)
    yield notice("NoBuilders", "icon_guyssad", 240, icon_scale=1.3)
    yield Popup("NotEnoughCurrency", raised=0).picture("_img/currency").text(scale=.85).button("getfree", y=82, scale=1.1).titled()
    yield builders_busy()
    yield paint()
    yield congratulations(Popup("CastleUpgraded", raised=0).picture("_group/castle", y=-35, scale=.43), "check")
    yield congratulations(Popup("MaxLevel").picture("contentPopups/icon_maxlevelreached"), "ok")
    yield congratulations(Popup("LevelUp").picture("contentPopups/icon_levelup").put("_txt/level", 0, -38), "check", .85)
    yield start_over()
