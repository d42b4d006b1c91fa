"""The speech balloon of the characters' dialogs. The character stands to its left."""

from art.kit.rig import EASE_IN, OVERSHOOT, Rig


def assets():
    rig = Rig("assets/ContentEvents/ContentEvent.json", size=(400, 220))
    balloon = rig.part("balloon", "contentEvents/event_balloon", at=(58, 12))
    rig.slot("ballooncontent", "_group/ballooncontent", balloon, at=(0, 8))
    header = rig.part("header", "contentEvents/event_header", at=(0, -94), parent=balloon)
    rig.slot("title", "_txt/title", header, at=(0, -2))
    rig.slot("close", "_group/close", balloon, at=(124, -88))
    rig.animation("enter").scale(header, {0: .7, .1: .7, .3: 1}, OVERSHOOT)
    rig.animation("exit").scale(header, {0: 1, .2: .7}, EASE_IN)
    yield rig
