"""The two builders: Cherry, who is one, and Ginger, who is gingerbread. A mood is "idle", "happy" or "sad"."""
from collections import namedtuple

from art.interface.faces import eye, glove
from art.interface.icons import icon_fix
from art.interface.treats import gumball
from art.kit.palette import (BLUE, BLUSH, CHOCOLATE, CREAM, GINGER, GREEN, MINT, PINK, PLUM, RASPBERRY, RED, ROSE,
                             SUGAR, VIOLET, WHITE, YELLOW, Candy)
from art.kit.shapes import DROP, HEART, WRAPPER_END, box, moved, oval, points_of, slab, swirl, tube
from art.kit.ui import Art, fill, gloss, glow, inside, lit, stroke

Builder = namedtuple("Builder", "skin overalls shirt hat braids")

CHERRY = Builder(Candy("#FFB3A8", "#FF6673", "#DC2C57", RED.line), BLUE, MINT, YELLOW, None)
GINGER_GIRL = Builder(Candy("#FFD592", "#EFA857", "#C8742F", GINGER.line), VIOLET, ROSE, YELLOW, PINK)

# Each arm runs from the shoulder to the wrist; then comes the way its glove points.
ARMS = {
    "idle": (("M-18,24 C-28,30 -36,40 -39,36", -8), ("M18,24 C34,28 42,40 33,47", 236)),
    "happy": (("M-18,24 C-30,28 -40,26 -42,18", -6), ("M18,24 C30,28 42,24 44,14", 8)),
    "sad": (("M-18,24 C-30,30 -37,40 -39,50", 186), ("M18,24 C30,30 35,40 36,51", 178)),
}


def hard_hat(flavour):
    """The origin is the middle of the brim."""
    art = Art().solid("M-30,0 C-31,-37 31,-37 30,0 Z", flavour, 3)
    art.solid(slab(0, -15, 13, 29, 5), flavour, 1.8, casts=1.2)
    art.solid(tube("M-33,3 C-16,-3 16,-3 33,3", 7.4), flavour, 1.8, casts=1.4)
    art.solid(oval(0, -14, 5), SUGAR, 0.7, pattern=fill(moved(swirl(5.2, 4), 0, -14), RED.base))
    return art.add(gloss("M-12,-22 C-18,-20 -22.6,-15 -24,-9", 3))


def mouth(mood, skin):
    if mood == "sad":
        return fill(tube("M-7,22 C-4,16 4,16 7,22", 1.6, swell=1.2), PLUM)
    if mood == "idle":
        return (fill(tube("M-9,15 C-5,22 6,22 10,14", 1.2, swell=1.4), PLUM)
                + stroke("M8.4,12.6 C10,12.6 11.4,13.6 12,15", skin.line, 0.9))
    grin = "M-12,11 C-5,13 5,13 12,11 C12,30 -12,30 -12,11 Z"
    return stroke(grin, PLUM, 1.4) + inside(grin, fill(grin, "#6E0534"), fill(oval(1, 26, 8, 6), lit(ROSE)),
                                            fill(oval(0, 11, 12, 5), WHITE))


def head(builder, mood):
    art, skin, sad = Art(), builder.skin, mood == "sad"
    for side in (-1, 1) if builder.braids else ():
        swing = {"idle": 0, "happy": 1.6, "sad": -1.2}[mood]
        for i in 2, 1, 0:
            art.solid(oval(side * (36 + i * (2 + swing)), -2 + i * (9 - swing), 8 - i, 7.4 - i * 0.6), builder.braids,
                      1.5)
        gumball(art, side * (41 + 2.6 * swing), 23 - 2.6 * swing, 3.4, MINT)
    face = "M0,-30 C22,-30 35,-15 35,4 C35,22 20,32 0,32 C-20,32 -35,22 -35,4 C-35,-15 -22,-30 0,-30 Z"
    art.solid(face, skin, 3.4, pattern=fill(oval(0, -21, 38, 11), glow(skin.line, 0.5)), casts=1.6)
    art.add(gloss("M-28,-7 C-30,-4 -31,0 -31,4", 2.2, 0.85))
    for side in (-1, 1):
        art.add(fill(oval(side * 22, 12, 9, 7), glow("#FF5C86" if builder.braids else BLUSH.light, 0.75)))
        eye(art, side * 12.6, 0, side, sad)
        brow = "M6,-13.6 C10,-11 15,-9.4 20,-9" if sad else "M8,-13.4 C12,-15 16.4,-13.6 19.4,-10"
        art.add(fill(tube(moved(brow, side=side), 2, 1, 0.8), WHITE if builder.braids else skin.line))
        if builder.braids:
            lashes = "M20,0 L23.6,-1 M18.6,-2.6 L22,-4.6" if sad else "M19.6,-2 L23,-3.6 M18,-5.4 L21,-7.6"
            art.add(stroke(moved(lashes, side=side), PLUM, 1))
    art.add(fill(oval(0, 8.4, 2.8, 2), skin.dark), fill(oval(-0.6, 7.7, 1.2, 0.7), skin.light), mouth(mood, skin))
    if sad:
        art.solid(moved(DROP, 22, 13, 0.95, -10), BLUE, 0.8).add(fill(oval(21.1, 14, 0.8, 1.3), WHITE))
    hat = Art()
    if builder.braids:
        for side in (-1, 1):
            hat.solid(moved(WRAPPER_END, 19, -23, 1.05, 32, side), RASPBERRY, 1.1)
        hat = Art().put(hard_hat(builder.hat)).put(gumball(hat, 19, -23, 3.6, RASPBERRY))
    else:
        hat.solid(tube("M0,-26 C0,-36 10,-38 15,-31" if sad else "M0,-26 C0,-34 3,-39 8,-42", 3, 3.8), GREEN, 0.8)
        hat.solid(moved("M0,0 C-3,-9 -14,-10 -21,-5 C-16,3 -6,5 0,0 Z", 1, -33, turn=-22 if sad else 6), GREEN, 1.4)
        hat.put(hard_hat(builder.hat))
    return art.put(hat, 0, -19.6, 1.02, 4 if sad else -3)


def grip():
    """A gloved fist closed round an upright handle. The wrist is at the origin."""
    fingers = "".join(tube(f"M-4.6,{y} L4.4,{y}", 4.6) for y in (-12.4, -8.4, -4.6))
    art = Art().solid(slab(0, 0, 13, 4.6, 2.2), YELLOW, 0.9).solid(oval(0, -8, 7.4, 6.6) + fingers, SUGAR, 1.3)
    art.add(stroke("M-6.4,-10.4 L0,-10.4 M-6.4,-6.4 L0,-6.4", SUGAR.line, 0.5))
    return art.solid(tube("M5.4,-7 C6,-11 4,-12.4 1.6,-12.4", 4.4), SUGAR, 0.8)


def tool(builder):
    """Held at the origin: Cherry's marshmallow mallet or Ginger's spanner."""
    if builder.braids:
        return Art().put(icon_fix(), 0, -16, 1.4, -42)
    art = Art().cane("M0,10 L0,-22", 4.6, 8)
    art.solid(slab(0, -26, 24, 16, 5, 0.8), SUGAR, 2, pattern=fill(box(-3.4, -36, 3.4, -16), ROSE.base))
    return art.add(gloss("M-5.6,-31 C-8.4,-31 -9.4,-29 -9.4,-26", 1.5))


def body(builder, mood):
    art, denim = Art().under(fill(oval(0, 90, 40, 6), glow(PLUM, 0.4))), builder.overalls
    for arm, _ in ARMS[mood]:
        art.solid(tube(arm, 12, 10), builder.skin, 1.8)
    for side in (-1, 1):
        art.solid(tube(moved("M12,60 L12,77", side=side), 21, 18), denim, 2.2)
        art.solid(moved("M2.6,90 C1.6,84 4,80 10,80 C14,80 17,81 20,80.6 C29,80 32,87 29.4,91 "
                        "C22,93.4 9,93.2 2.6,90 Z", side=side), CHOCOLATE, 1.6)
        art.solid(slab(side * 12, 79, 21, 6, 3), denim._replace(base=denim.light), 1.1, casts=1)
        art.add(fill(oval(side * 23 - 0.6, 85, 2.8, 1.2, side * 12), WHITE, 0.7))
    shirt = "M0,10 C20,10 30,18 32,30 L23,36 L25,56 L-25,56 L-23,36 L-32,30 C-30,18 -20,10 0,10 Z"
    art.solid(shirt, builder.shirt, 2.2, casts=1.4,
              pattern=stroke("".join(f"M-34,{y} C-12,{y + 3} 12,{y + 3} 34,{y} " for y in range(18, 54, 8)), WHITE, 3,
                             0.8))
    art.solid("M-15,30 L15,30 C16,41 20,46 26,47 C28,58 26,66 20,69 C10,72 -10,72 -20,69 C-26,66 -28,58 -26,47 "
              "C-20,46 -16,41 -15,30 Z", denim, 2.4, casts=1.2)
    for side in (-1, 1):
        art.solid(tube(moved("M15,16 L11.4,32", side=side), 5.4), denim, 1, casts=0.8)
        gumball(art, side * 11.2, 33.6, 3.2, YELLOW)
    art.add(fill(moved(HEART, 0, 43, 1.15), WHITE, 0.9))
    art.solid(tube("M-25.4,54 C-12,58 12,58 25.4,54", 6), CHOCOLATE, 1.1, casts=1)
    art.solid(slab(0, 57, 11, 9, 2.4), YELLOW, 1).add(fill(slab(0, 57, 5, 3.6, 1), CHOCOLATE.dark))
    return art.solid(slab(19, 62.6, 12, 13, 3), GINGER, 1.2, casts=1.2).add(fill(oval(19, 60, 1.3), CREAM))


def builder_pose(builder, mood):
    art = Art(116, 192).put(body(builder, mood))
    art.put(head(builder, mood), *{"idle": (0, -16, 1, 2), "happy": (0, -18, 1, -5), "sad": (0, -11, 1, 6)}[mood])
    hands = Art().put(tool(builder), 0, -8, 0.94).put(grip()), glove(open_hand=mood != "idle")
    for hand, (arm, turn) in zip(hands, ARMS[mood]):
        art.put(hand, *points_of(arm)[-1], 0.92, turn)
    return art
