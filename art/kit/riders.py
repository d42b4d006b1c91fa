"""Guests enjoying a ride, and the keys that carry them round it. A motion is a function of the phase, 0 to 1."""
from art.kit.geometry import oval, rect
from art.kit.iso import gloss
from art.kit.palette import BLUE, CHOCOLATE, GREEN, LEMON, LICORICE, ORANGE, PLUM, RASPBERRY, VANILLA, VIOLET, WHITE
from art.kit.props import HAIRCUTS, SKINS
from art.kit.rig import STEPPED, sampled

# Shirt, hair, skin and haircut.
_GUESTS = ((BLUE, CHOCOLATE, 0, 0), (RASPBERRY, LEMON, 0, 1), (LEMON, LICORICE, 2, 0), (GREEN, ORANGE, 0, 1),
           (ORANGE, CHOCOLATE, 1, 0), (VIOLET, LICORICE, 1, 1))
_HAIR_FROM_BEHIND = "M-4.4,2C-7.4,-7 6.4,-7 4.5,-.6L2.4,-.4L2,2.8L.6,2L-.6,3.4L-1.8,2.2L-3.2,3.2Z"
_HANDS = {"cheer": ((-6.6, -10), (6.6, -10)), "wave": ((-6.6, -10), (5, -2.6)), "hold": ((-2.2, -2), (4.6, -2.6)),
          "down": ((-4.2, -1), (4.2, -1))}
_FEET = {None: (), "stand": ((-1.6, 4), (1.6, 4)), "star": ((-3.8, 3.8), (3.8, 3.8)), "sit": ((2, 3.8), (5.4, 2.6)),
         "astride": ((.6, 4.2),)}


def rider(art, at, number, arms="cheer", legs=None, back=False, scale=1, shirt=None):
    """One of six guests, turned a little to the right, with their seat on `at` and their crown 14 units above it.

    `arms` is "cheer", "wave", "hold" or "down"; `legs` is "stand", "star", "sit", "astride" or None.
    """
    own_shirt, hair, tone, haircut = _GUESTS[number % len(_GUESTS)]
    shirt, skin = shirt or own_shirt, SKINS[tone]
    with art.part(.25), art.place(at, scale):
        for x, y in _FEET[legs]:
            art.line([(x * .3, -.6), (x, y)], BLUE.line, 2.1, ink=True)
            art.solid(oval(x + .3, y + .2, 1.6, 1.2), VANILLA)
        art.solid(rect(-3, -6.2, 6, 6.6, 2.2), shirt)
        for side, hand in zip((-1, 1), _HANDS[arms]):
            art.line([(side * 2.3, -4.4), hand], shirt.line, 2.4, ink=True)
            art.line([(side * 2.3, -4.4), hand], shirt.base, 1.7)
            art.solid(oval(*hand, 1.25, steps=12), skin)
        with art.place((0, -9.4)):
            art.solid(oval(0, 0, 4.4, 4.1), skin)
            art.solid(_HAIR_FROM_BEHIND if back else HAIRCUTS[haircut], hair)
            gloss(art, (0, -.8), 3.7, start=215, end=265, width=.7)
            if back:
                art.solid(oval(3.2, 1, 1, 1.2, steps=10), skin)
            else:
                _laughing(art)


def _laughing(art):
    for x in -1.1, 2.3:
        art.fill(oval(x, .5, .6, .85, steps=10), PLUM)
        art.fill(oval(x * 1.5 - .4, 1.8, .8, .5, steps=10), RASPBERRY.light, .6)
    art.fill("M-.7,1.7H1.9C1.9,4 -.7,4 -.7,1.7Z", RASPBERRY.line)
    art.fill("M-.3,1.75H1.5V2.2H-.3Z", WHITE)


def keep_in_depth(animation, seconds, depths):
    """Keys the draw order. `depths` maps tuples of slots to how near they are: a number, or a motion."""
    def order(phase):
        def nearness(slots):
            return round(depths[slots](phase % 1) if callable(depths[slots]) else depths[slots], 6)

        return [slot for slots in sorted(depths, key=nearness) for slot in slots]

    animation.order(sampled(order, seconds))


def mirror(animation, bone, seconds, leftwards):
    """Flips a bone, drawn facing right, for as long as the motion `leftwards` is true."""
    animation.scale(bone, sampled(lambda phase: (-1 if leftwards(phase % 1) else 1, 1), seconds), STEPPED)


def start_and_stop(phase, ramp=.15):
    """How far a ride has run, from 0 to 1, if it takes `ramp` of its time to gather speed and as long to lose it."""
    if phase > .5:
        return 1 - start_and_stop(1 - phase, ramp)
    return (phase * phase / ramp / 2 if phase < ramp else phase - ramp / 2) / (1 - ramp)
