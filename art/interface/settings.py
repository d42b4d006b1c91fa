"""The options screen."""
from art.interface.buttons import bt_close_notpressed, sweet
from art.interface.icons import icon_check
from art.interface.plates import title_glaze
from art.kit.assets import Sheet, named
from art.kit.palette import BLUE, CUSTARD, GREEN, ORANGE, RASPBERRY, RED, ROSE, VIOLET, WAFER, WHITE
from art.kit.shapes import oval, slab, softened, tube
from art.kit.ui import Art, fill, gloss


def checkbox(ticked):
    art = Art(35, 35).solid(slab(0, 1, 29, 29, 8), WAFER, 1.4).well(slab(0, 0.6, 21, 21, 5), CUSTARD)
    return art.put(icon_check(), 1.6, -1.6, 1.02) if ticked else art


def btsymbol_music():
    notes = (oval(-8.4, 9.4, 6, 4.8, -20) + oval(7.6, 6.4, 6, 4.8, -20) + tube("M-4.2,8 L-4.2,-9", 3.4)
             + tube("M11.8,5 L11.8,-12", 3.4) + softened([(-5.9, -11), (13.5, -15), (13.5, -7), (-5.9, -3)], 1.6))
    return Art(36, 36).solid(notes, VIOLET, 1.2).add(
        gloss("M-3,-9.2 L7,-11.2", 1.6), fill(oval(-10.4, 8, 1.8, 1.1, -30) + oval(5.6, 5, 1.8, 1.1, -30), WHITE, 0.9))


def btsymbol_sound():
    art = Art(38, 36).solid(slab(-11, 0, 9, 12, 2.6), BLUE, 1)
    art.solid(softened([(-9, -5.6), (2.6, -15), (2.6, 15), (-9, 5.6)], 3), BLUE, 1.5)
    for ripple in "M7.4,-4.6 C9.4,-2 9.4,2 7.4,4.6", "M11,-10 C16,-4 16,4 11,10":
        art.solid(tube(ripple, 2.8), RASPBERRY, 0.6)
    return art.add(gloss("M-0.6,-9 L-6,-4.4", 1.6))


def btsymbol_alerts():
    bell = Art().solid(oval(0, -13, 2.6), RED, 0.6).solid(oval(0, 11, 4), RED, 0.9)
    bell.solid("M0,-12.4 C12,-12.4 8,2 13,6 L-13,6 C-8,2 -12,-12.4 0,-12.4 Z", ORANGE, 1.6)
    bell.solid(slab(0, 7, 28, 5, 2.5), ORANGE, 1).add(gloss("M-2.6,-9 C-5.6,-7.6 -6.2,-4 -6.6,-0.6", 1.9))
    return Art(36, 36).put(bell, 0, 0.4, 1, -12)


def assets():
    yield Sheet("assets/ContentSettings/ContentSettings", {
        "box_titlebar": title_glaze(ROSE),
        "bt_checkbox_notpressed": checkbox(False),
        "bt_checkbox_pressed": checkbox(True),
        "bt_longgreen_notpressed": sweet(147, 47, GREEN),
    } | named(bt_close_notpressed, btsymbol_alerts, btsymbol_music, btsymbol_sound))
