"""The Mayor of Taffyton."""
from art.interface.faces import eye, glove
from art.interface.icons import icon_coin
from art.kit.palette import (BLUE, CHOCOLATE, CREAM, GREEN, PEACH, PLUM, RASPBERRY, RED, ROSE, SUGAR, VIOLET, WHITE,
                             YELLOW)
from art.kit.shapes import DROP, WRAPPER_END, moved, oval, pt, scalloped, slab, swirl, tube
from art.kit.ui import Art, fill, gloss, glow, inside, lit, sprinkles, stroke


def mayor_hat(sad):
    """A chocolate layer cake; the origin is the middle of the brim."""
    art = Art()
    art.solid("M-33,-3 C-30,-8 30,-8 33,-3 C35,4 18,7.6 0,7.6 C-18,7.6 -35,4 -33,-3 Z", CHOCOLATE, 1.8)
    art.add(gloss("M-22,1.6 C-26,0.8 -29,-0.4 -30,-2.2", 1.4, 0.6))
    art.solid("M-22,-26 L22,-26 C20,-18 19,-10 19,-2 C13,3.4 -13,3.4 -19,-2 C-19,-10 -20,-18 -22,-26 Z", CHOCOLATE, 2.4,
              casts=1.6,
              pattern=stroke("M-21,-7 C-12,-1.8 12,-1.8 21,-7", CREAM, 5.4) + stroke("M-21,-7 C-12,-1.8 12,-1.8 21,-7",
                                                                                     RED.base, 1.8))
    art.solid("M-23.6,-26 C-23.6,-34.6 23.6,-34.6 23.6,-26 C23.6,-23 22.8,-21 22.2,-18 "
              "C21.4,-14.6 17,-14.6 16.8,-18 C16.6,-21 12.6,-20.6 12.4,-17.6 "
              "L12.2,-13.6 C12,-9.4 6,-9.4 6,-13.6 L6,-16 C6,-19.6 1,-19.6 0.6,-17 C0,-13.6 -5,-13.6 -5.6,-17 "
              "C-6,-20 -10.4,-20 -10.4,-16.6 "
              "L-10.4,-14.6 C-10.4,-10.6 -16,-10.6 -16.2,-14.6 L-16.4,-18 C-16.8,-21 -23.6,-19 -23.6,-26 Z", ROSE, 1.3,
              casts=1.5)
    art.add(sprinkles((-9, -24, 25), (15, -25.6, -35), (9, -22.6, 15), (1, -22.6, -20)),
            gloss("M-11,-29.6 C-15,-29.2 -19,-28 -20.4,-25.4", 1.9))
    art.solid(scalloped(oval(0, -30, 6.4, 2.4), 4.2, 1.4), SUGAR, 0.9, casts=1)
    art.solid(tube("M2,-38 C4,-42 9,-42 11,-37" if sad else "M0.6,-38 C1,-41 3.6,-42.6 7,-42.4", 1.2), GREEN, 0)
    return art.solid(oval(0, -35, 5, 4.7), RED, 1.1).add(fill(oval(-1.8, -36.8, 1.5, 1, -35), WHITE))


def mayor_head(sad):
    art = Art()
    for side in (-1, 1):
        floss = "".join(oval(side * x, y + (3 if sad else 0), r)
                        for x, y, r in ((27, -21, 8), (34, -14, 7), (35.5, -6, 6), (28, -10, 8)))
        art.solid(floss, ROSE._replace(light=WHITE, base="#FFD3E8", dark="#F79CC6"), 2)
        art.add(stroke(moved("M33,-16.6 C37,-17 38.6,-12 35,-11", 0, 3 if sad else 0, side=side), ROSE.dark, 0.6))
    face = "M0,-32 C21,-32 35.6,-14 35.6,6 C35.6,24 20,34 0,34 C-20,34 -35.6,24 -35.6,6 C-35.6,-14 -21,-32 0,-32 Z"
    art.solid(face, PEACH, 3.4, pattern=fill(oval(0, -29, 36, 11), glow(PEACH.line, 0.5)))
    art.add(gloss("M-22.6,-18 C-26,-14.6 -29,-10 -30.4,-4.6", 2.2, 0.85))
    for side in (-1, 1):
        art.add(fill(oval(1.5 + side * 23, 5, 11, 9), glow("#FF5C86", 0.45 if sad else 0.7)))
        eye(art, 1.5 + side * 11, -6.5, side, sad)
    if sad:
        mouth = "M-6,26.6 C-6,19 9,19 9,26.6 C9,29 5,26.6 1.5,26.6 C-2,26.6 -6,29 -6,26.6 Z"
        art.add(stroke(mouth, PLUM, 1.1), fill(mouth, RASPBERRY.line),
                stroke("M-1.6,30 C0.4,29.2 2.6,29.2 4.6,30", PEACH.line, 0.7))
    else:
        mouth = "M-13,13 L16,13 C15,24 9,29.4 1.5,29.4 C-6,29.4 -12,24 -13,13 Z"
        art.add(stroke(mouth, PLUM, 1.4),
                inside(mouth, fill(mouth, "#6E0534"), fill(oval(2.5, 29, 8.6, 6), lit(RED)),
                       fill(oval(1.5, 14, 14, 5.6), WHITE)))
    whisker = ("M0,6 C6,3 14,6 18,12 C20.6,16 22,21 26.6,23.6 C24,28 16,27 11,22.6 C7,19 3,17.4 0,13.6 Z" if sad else
               "M0,6 C5,2.6 12,4.6 17,7.4 C21,9.6 25.6,9 26.4,5.4 C26.8,3.6 26.2,2.2 25.2,1 "
               "C30.6,0.8 33.4,5.4 32,10.4 C30,17 22,19.4 14,17.8 C8,16.6 3,15.6 0,12.4 Z")
    ridges = (("M5,10 C11,11 14,19 21,24",) if sad else ("M6,9 C13,10 19,15.4 27.6,11", "M5,12.6 C10,14 14,16 20,16"))
    cream = SUGAR._replace(line="#8A3F6E")
    brow = "M5.6,-20 C9,-17 14,-14.4 20,-13.4" if sad else "M6,-19.6 C9,-22.6 14.6,-22 18.6,-17.6"
    for side in (-1, 1):
        art.solid(tube(moved(brow, 1.5, side=side), 4, 1.8, 1.2), cream, 0.9, casts=1.2)
        art.solid(moved(whisker, 1.5, side=side), cream, 2, casts=2)
        art.add(*(fill(tube(moved(ridge, 1.5, side=side), 0.2, swell=0.7), SUGAR.dark) for ridge in ridges))
    art.solid(oval(1.8, 4, 6.6, 5.6), ROSE._replace(base="#FF8496", dark="#EA5279"), 1.3, casts=1.5)
    art.add(fill(oval(-0.4, 1.8, 2.1, 1.2, -25), WHITE, 0.95))
    if sad:
        art.solid(moved(DROP, 22, 5, 0.95, -10), BLUE, 0.8).add(fill(oval(21.1, 6, 0.8, 1.3), WHITE))
    return art


def mayor_body(sad):
    """A gumball in a tailcoat. The lapels go on last, to hide where the sleeves join."""
    art = Art()
    art.under(fill(oval(0, 90, 44, 6), glow(PLUM, 0.4)))
    for side in (-1, 1):
        art.solid(tube(moved("M13,66 L11.4,82", side=side), 18, 11), RASPBERRY, 1.8)
        art.solid(moved("M4,90.6 C3,86 5,82.6 10,82.6 C14,82.6 16,83 19,82.4 C27,81.4 30,88 27.4,91.4 "
                        "C22,93.4 9,93.2 4,90.6 Z", side=side), CHOCOLATE, 1.6)
        art.solid(slab(side * 11.4, 83, 13.6, 4.6, 2.3), SUGAR, 0.9)
        art.add(fill(oval(side * 22 - 0.6, 85.4, 2.6, 1.1, side * 12), WHITE, 0.7))
    if not sad:
        art.solid(tube("M24,25 C36,27 44,22 45.6,11", 16, 11.4), BLUE, 2)
    pinstripes = "".join(f"M{pt(x * 0.5, 6)} C{pt(x * 1.2, 28)} {pt(x * 1.5, 52)} {pt(x * 0.8, 76)} "
                         for x in range(-18, 24, 8))
    art.solid(oval(0, 43, 38, 35), RASPBERRY, 3, casts=1.8)
    art.solid("M-14,10 L14,10 C28,24 34,42 31,60 C24,66 15,69.6 8,70.6 L2,65.4 L-4,70.6 C-13,69.6 -24,66 -31,60 "
              "C-34,42 -28,24 -14,10 Z",
              YELLOW._replace(light="#FFFFE0", base=CREAM, dark="#F7C65A"), 3, casts=1.6,
              pattern=stroke(pinstripes, YELLOW.base, 2.8, 0.55))
    art.add(stroke("M2,26 C3,38 3,52 2,65.4", YELLOW.line, 0.5))
    for y, flavour in ((38, RED), (48, GREEN), (58, VIOLET)):
        art.solid(oval(2.6, y, 3.2), flavour, 0.8, casts=1).add(fill(oval(1.6, y - 1.1, 1, 0.7, -35), WHITE))
    for side in (-1, 1):
        art.solid(moved("M9,7 C27,10 40,25 40,44 C40,53 39,61 41,69 C31,71 23,60 20.6,45 C19,32 14,18 9,7 Z",
                        side=side),
                  BLUE, 2.4, casts=1.8)
    art.solid(tube("M-21,19 C-33,23 -41,33 -42,43" if sad else "M-21,19 C-34,21 -42.6,28 -43.6,37", 15, 11.6), BLUE, 2,
              casts=1.8)
    art.add(gloss("M-33,21.6 C-37,24 -41,28 -43,33" if sad else "M-33,19.4 C-38,21 -42,24 -44.6,29", 2, 0.8))
    if sad:
        art.solid(tube("M21,19 C34,24 41,36 41.6,48", 15, 11.6), BLUE, 2, casts=1.8)
    for side in (-1, 1):
        lapel = ("M9,8 C19,8 27,13 30.6,20 C31,23 28,24.6 26.6,25.6 C28.6,27 30,28.6 29.4,31 "
                 "C27.6,37 24,42 20.6,46 C18.6,33 13.6,22 9,8 Z")
        art.solid(moved(lapel, side=side), SUGAR, 1.2, casts=1.4)
    art.add(inside(oval(0, 43, 38, 35), fill(oval(2, 20 if sad else 16, 34, 14), glow(PLUM, 0.4))))
    medal_x = 27 if sad else 30
    for turn in (-16, 16):
        art.solid(moved("M-2.6,0 L2.6,0 L2.8,13 L0,10.6 L-2.8,13 Z", medal_x, 44, turn=turn), RED, 0.6)
    return art.put(icon_coin(), medal_x, 44, 0.46)


def mayor(mood="happy"):
    """The Mayor of Taffyton, "happy" or "sad": cake hat, whipped-cream moustache, toffee bow tie."""
    sad = mood == "sad"
    art = Art(116, 192).put(mayor_body(sad))
    crook = 56 if sad else 50
    art.put(Art().cane(moved(f"M-39,{90 - crook} L-39,9 C-39,-3 -53.4,-3 -53.4,8", 0, crook), 5, 8.5))
    art.put(glove(False), -42.6 if sad else -44, crook - 11, 0.95, 184)
    art.put(glove(True), *((41.6, 51, 0.9, 176) if sad else (45.6, 9, 1, 4)))
    tie = Art()
    for side in (-1, 1):
        tie.solid(moved(WRAPPER_END, side * 3, 0, 1, side * (20 if sad else -2), side), RASPBERRY, 1.1)
        tie.add(stroke(moved("M3,-1 L8,-2.4 M3,1 L8,2.4", side * 3, 0, 1, side * (20 if sad else -2), side),
                       RASPBERRY.line,
                       0.5))
    tie.solid(oval(0, 0, 5.4, 4.8), SUGAR, 0.8, pattern=fill(swirl(5.6, 4), RED.base))
    head = Art().put(mayor_head(sad)).put(mayor_hat(sad), *((2, -33, 0.94, 7) if sad else (-2.6, -32.6, 0.94, -6)))
    art.put(tie, 1.5, 26 if sad else 22.6)
    return art.put(head, *((0, -13, 1, 5) if sad else (-1.5, -17.5, 1, -5)))
