"""The balloon that drifts up through the park and pays when it is popped."""
from art.kit.assets import PARK, Sheet
from art.kit.building import PAINTS
from art.kit.geometry import oval, polar, rounded, smooth
from art.kit.iso import Art, gloss, tube
from art.kit.palette import LEMON, PAINTABLE, WHITE
from art.kit.rig import EASE_OUT, SMOOTH, Rig

COLOURS = list(PAINTS.values())[:13]


def balloonbase():
    art = Art()
    art.solid(rounded([(0, 13), (3.6, 19.6), (-3.6, 19.6)], 1), PAINTABLE)
    art.solid("M0,-16C8,-16 13.5,-10 13.5,-2.6C13.5,6 6,15.4 0,15.4C-6,15.4 -13.5,6 -13.5,-2.6C-13.5,-10 -8,-16 0,-16Z",
              PAINTABLE)
    return art


def balloontop():
    """Everything that must not take the balloon's colour."""
    art = Art()
    for x, y, radius in (3, -8, 2.4), (8.6, -1, 2), (0, 1, 2.7), (-8, 3, 1.8), (4, 8.4, 1.9), (-3, 9.6, 1.3):
        art.fill(oval(x, y, radius), WHITE, .5)
    gloss(art, (0, -2.6), 11, 11, 190, 255, 3)
    art.line(smooth([(0, 17), (-3, 24), (3.4, 29), (-2.4, 35), (1, 40)]), WHITE, .7, ink=True)
    tube(art, [(-1.6, 16), (1.6, 16)], 1.6, LEMON)
    return art


def balloonpop():
    art = Art()
    for i in range(7):
        with art.place(polar(15 + i % 2 * 2, i * 51), angle=i * 51 + i % 3 * 14):
            art.solid(rounded([(0, 4), (-3.8, -2), (-.6, -1.6), (1, -5), (3.8, -.6)], .8), PAINTABLE)
        art.solid(oval(*polar(20, i * 51 + 26), 1.2), PAINTABLE)
    art.solid(rounded([polar(4 if i % 2 else 9, i * 30) for i in range(12)], .8), PAINTABLE, WHITE)
    return art


def assets():
    yield Sheet(PARK + "ContentGame", {"balloonbase": balloonbase(), "balloontop": balloontop(), "balloonpop": balloonpop()})

    rig = Rig(PARK + "balloon.json", size=(44, 72))
    body = rig.part("body", "contentGame/balloonbase", at=(0, -5), colour=COLOURS[0])
    shine = rig.slot("shine", "contentGame/balloontop", body)
    shreds = rig.part("shreds", at=(0, -5), colour=COLOURS[0])

    idle = rig.animation("idle")
    idle.move(body, {0: (-3, 0), 1.3: (3, 0), 2.6: (-3, 0)}, SMOOTH).turn(body, {0: -6, 1.3: 6, 2.6: -6}, SMOOTH)

    pop = rig.animation("pop").scale(body, {0: 1, .05: 1.25})
    pop.show(body, {.05: None}).show(shine, {.05: None}).show(shreds, {.05: "contentGame/balloonpop", .28: None})
    pop.scale(shreds, {.05: .7, .28: 1.45}, EASE_OUT).turn(shreds, {.05: 0, .28: 16}).move(shreds, {.12: (0, 0), .28: (0, 4)})

    for i, colour in enumerate(COLOURS):
        rig.animation(f"set_color{i}").colour(body, {0: colour}).colour(shreds, {0: colour})
    yield rig
