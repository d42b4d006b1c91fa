"""Eyes and gloves, the same for every character."""
from art.kit.palette import BLUE, CHOCOLATE, GINGER, PEACH, PLUM, STEEL, SUGAR, WHITE, YELLOW
from art.kit.shapes import moved, oval, slab, tube
from art.kit.ui import Art, crescent, fill, inside, linear, stroke


def eye(art, x, y, side, sad):
    """A happy eye is pushed up from below by the cheek; a sad one droops at its outer corner."""
    white = moved("M-7,3 C-7.6,-3.6 -4.6,-6.6 -3,-7.2 C1,-6.6 5.4,-3.6 7.6,0.4 C8,11 -6.4,11.4 -7,3 Z" if sad else
                  "M-6.8,5.6 C-8.6,-2 -5,-8.4 0.2,-8.4 C5.6,-8.4 8.6,-2 7,5.4 C3,3.6 -3,3.8 -6.8,5.6 Z", x, y,
                  side=side)
    lash = ("M-5.4,-5.4 C-4.6,-6.6 -3.6,-7.2 -3,-7.2 C1,-6.6 5.4,-3.6 8.4,1.2" if sad else
            "M-7.1,2.6 C-7.6,-3.6 -4.6,-8.4 0.2,-8.4 C5.2,-8.4 8,-3.4 7.6,3")
    gaze_x, gaze_y = x - side * 0.9 + 0.5, y + (1.6 if sad else -0.2)
    art.add(stroke(white, PEACH.line, 1.1), inside(
        white, fill(white, WHITE), crescent(white, 0, 2, STEEL.base),
        fill(oval(gaze_x, gaze_y, 5.5, 6.5), linear((0.2, CHOCOLATE.line), (0.6, CHOCOLATE.base),
                                                    (0.95, GINGER.light))),
        fill(oval(gaze_x, gaze_y - 0.4, 3.5, 4.1), "#33011F"),
        fill(oval(gaze_x - 1.9, gaze_y - 2.6, 2.1) + oval(gaze_x + 2.3, gaze_y + 1.4, 1), WHITE),
        fill(oval(x, y + 8.8, 8, 2.8), BLUE.light, 0.9) if sad else ""))
    art.add(fill(tube(moved(lash, x, y, side=side), 0.5, 0.7, 1.2), PLUM))


def glove(open_hand):
    """The wrist is at the origin and the fingers point up."""
    art = Art()
    if open_hand:
        fingers = ("M-3,-9 L-4.8,-16.6", "M0.6,-9 L1.2,-18", "M3.6,-8 L6.8,-15.2", "M-3,-5 L-9,-8.6")
        art.solid("".join(tube(finger, 4.6, 5) for finger in fingers) + oval(0.2, -7, 6.8, 6.4), SUGAR, 1.3)
        art.add(stroke("M-1.7,-14.8 L-1.2,-11.6 M3.8,-14 L2.8,-11.2 M-3,-7.6 C-1,-7 0,-5.6 0,-3.8", SUGAR.line, 0.5))
    else:
        art.solid(oval(0, -6.4, 7, 6.6) + "".join(tube(f"M{x},-7 L{x},{y}", 4.6)
                                                  for x, y in ((-4.2, -11), (0, -12.2), (4.2, -11))), SUGAR, 1.3)
        art.add(stroke("M-2.2,-13 L-2,-9 M2.2,-13 L2,-9", SUGAR.line, 0.5))
    return art.solid(slab(0, 0, 13, 4.6, 2.2), YELLOW, 0.9)
