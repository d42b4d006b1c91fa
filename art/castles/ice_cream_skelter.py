"""Ice Cream Skelter: a slide that winds down a waffle cone, from the scoops on top into a bowl of milkshake."""
from math import cos, radians, sin

from art.castles.levels import castle_assets
from art.castles.trimmings import (FLOOR, bunting, chocolate_door, crown, footing, grounds, red_carpet, round_wall,
                                   sparkles, windows_round)
from art.kit.geometry import SQUASH, iso, oval, rect, up
from art.kit.iso import (Art, band, cream, cylinder, drips, gloss, lathe, linear, plump, sprinkles, tube,
                         wafer_grid)
from art.kit.palette import (ASSORTED, BLUE, CHOCOLATE, FROST, GREEN, LEMON, LILAC, MINT, ORANGE, PINK, RASPBERRY,
                             VANILLA, VIOLET, WAFER, WHITE, YELLOW)
from art.kit.props import cherry, flag, visitor, window

FOOT = 0, -FLOOR - 4
WIDE, NARROW, CHUTE = 35, 20, 14  # the cone's radius at its foot and at its top, and the slide's width
EXIT = 74  # the bearing of the slide's lower end


def scoop(art, at, radius, flavour, sauce=None):
    """A ball of ice cream on its frill."""
    centre = up(at, radius * .5)
    body = oval(*centre, radius, radius * .95, 160, 380) + oval(*at, radius * .94, radius * .45, 0, 180)
    with art.part(.3):
        art.solid(body, flavour)
        if sauce:
            with art.clip(body):
                hem = drips(oval(*up(centre, radius * .5), radius, radius * .3, 180, 0), radius * .55, radius * .27,
                            int(radius))
                art.solid([up(centre, radius * 2, -radius)] + hem + [up(centre, radius * 2, radius)], sauce)
        sprinkles(art, up(centre, radius * .45), radius * .62, radius * .34, int(radius * .6), size=1.05)
        gloss(art, centre, radius * .8, width=radius * .15)
        cream(art, oval(*at, radius * .95, radius * .45, -12, 192), radius * .19, flavour, int(radius))


def wafer_roll(art, at, lean, length):
    with art.part(), art.place(at, angle=lean):
        tube(art, [(0, 0), (0, -length)], 4.6, WAFER, CHOCOLATE)


def parasol(art, at, lean, candy):
    with art.part(), art.place(at, angle=lean):
        tube(art, [(0, 0), (0, -22)], 1.2, WAFER)
        lathe(art, (0, -20), [(14, 0), (13, 1.5), (.8, 9)], candy, VANILLA, count=5, shine=False)


class Slide:
    """The chute, in half turns from the bottom up, so that the far ones can go behind the cone."""

    def __init__(self, height, turns, lanes, wall):
        self.height, self.lanes, self.wall = height, lanes, wall
        self.end = -90 - 360 * turns
        stops = [EXIT, *range(0, self.end, -180), self.end]
        self.halves = list(zip(stops, stops[1:]))

    def point(self, bearing, across, lift=0):
        """`across` runs from 0 at the cone to 1 at the outer wall."""
        climbed = (EXIT - bearing) / (EXIT - self.end)
        flare = 21 * max(0, 1 - (EXIT - bearing) / 90) ** 2
        radius = WIDE + (NARROW - WIDE) * climbed + flare + CHUTE * across - .5
        a = radians(bearing)
        return up(FOOT, 5 + climbed * (self.height - 12) + lift - radius * SQUASH * sin(a), radius * cos(a))

    def edge(self, start, end, across, lift=0):
        return [self.point(start + (end - start) * i / 30, across, lift) for i in range(31)]

    def draw(self, art, near):
        for i, (start, end) in enumerate(self.halves):
            if (i % 2 == 0) != near:
                continue
            if not near:
                self._wall(art, start, end)
            self._bed(art, start + (3 if near and i else 0), end - 3 * near)
            if near:
                with art.part():
                    bearing = (start + end) / 2 + (0, 32, -28)[i // 2]
                    visitor(art, self.point(bearing, .55, -3.5), ASSORTED[i % 6], (CHOCOLATE, LEMON, ORANGE)[i % 3],
                            i // 2, flip=True, scale=.95, seated=True)
                self._wall(art, start, end)

    def _bed(self, art, start, end):
        for k, lane in enumerate(self.lanes):
            inner, outer = (self.edge(start, end, j / len(self.lanes)) for j in (k, k + 1))
            art.fill(inner + outer[::-1], linear((-50, 0), (50, 0), (0, lane.light), (.6, lane.base), (1, lane.base)))
        art.line(self.edge(start, end, 0), WAFER.line, .8)

    def _wall(self, art, start, end):
        top, bottom = self.edge(start, end, 1, 2.6), self.edge(start, end, 1, -4.4)
        art.line(bottom, self.wall.line, .6, ink=True)
        art.fill(top + bottom[::-1], linear((-55, 0), (55, 0), (0, self.wall.base), (.25, self.wall.light),
                                            (.55, self.wall.base), (1, self.wall.dark)))
        for bearing in range(start - 8, end, -15):
            art.fill(oval(*self.point(bearing, 1, -1.6), 1.15, steps=10), LEMON.light)
        art.line(top, VANILLA.line, 2.8, ink=True)
        art.line(top, VANILLA.light, 2)


def cone_tower(art, height):
    top = up(FOOT, height)
    shaft = cylinder(art, FOOT, NARROW, height, WAFER, taper=WIDE / NARROW)
    wafer_grid(art, shaft.side, gap=8, slope=.85)
    foot, slope = round_wall(FOOT, WIDE, 128)
    with art.plane(foot, (.86, slope * .86), (-.12, 1)):
        chocolate_door(art, 15, 19)
    windows_round(art, up(FOOT, 5), WIDE - 2, (72, 96), 5, 8)
    return top


def summit(art, at, level):
    """The tub at the head of the slide, heaped higher at each level."""
    with art.part():
        tub = cylinder(art, up(at, -3), 27, 9, YELLOW if level == 7 else BLUE, VANILLA, taper=.8)
        band(art, tub, 0, 2.2, VANILLA)
    at = up(at, 7)
    if level >= 2:
        wafer_roll(art, up(at, 10, 8), 32, 30)
    if level >= 4:
        parasol(art, up(at, 18, -12), -32, VIOLET)
    if level < 3:
        scoop(art, at, 22, PINK, CHOCOLATE if level == 2 else None)
        peak = up(at, 32)
    else:
        scoop(art, up(at, 3, -12), 15, MINT)
        scoop(art, up(at, 3, 12), 15, CHOCOLATE)
        scoop(art, up(at, 19), 15, PINK if level < 5 else LEMON, RASPBERRY if level >= 5 else None)
        scoop(art, up(at, -6), 13, VANILLA if level < 5 else PINK)
        peak = up(at, 40)
    if level == 7:
        crown(art, up(peak, -1), 1.25)
    else:
        with art.part():
            cherry(art, up(peak, 3), 5.6)


def cornet(art, at, height, *flavours):
    """A turret: a wafer cup with a window, under a pile of scoops."""
    footing(art, at, 12, LILAC)
    with art.part():
        cylinder(art, at, 11.5, 3, CHOCOLATE)
        cup = cylinder(art, up(at, 3), 13, height, WAFER, taper=.74)
        wafer_grid(art, cup.side, gap=6, slope=.85)
        for z in range(3, height - 12, 17):
            window(art, up(at, z - 2), 5, 8)
        for i, flavour in enumerate(flavours):
            scoop(art, up(at, height + 3 + i * 14.5), 13 - i * 1.3, flavour)
        flag(art, up(at, height + 6 + len(flavours) * 13.6), RASPBERRY, .9)


def ice_lolly(art, at, size, *flavours):
    footing(art, at, 4 * size, LILAC)
    with art.part(), art.place(at, size):
        tube(art, [(0, 0), (0, -8)], 2.4, WAFER)
        ice = oval(0, -20, 5.2, 5.4, 180, 360) + [(5.6, -7.4), (4.4, -6), (-4.4, -6), (-5.6, -7.4)]
        with art.clip(ice):
            for i, flavour in enumerate(flavours):
                art.fill(rect(-7, -26 + i * 20 / len(flavours), 14, 22), plump(flavour))
        art.solid(ice, flavours[0], "none")
        art.line("M-3,-11V-20Q-3,-22 -1.6,-22.8", WHITE, 1, .85)


def splash_bowl(art, at):
    footing(art, at, 21, LILAC)
    with art.part():
        bowl = cylinder(art, at, 24, 7, FROST, PINK, taper=.84)
        top = up(at, 7)
        for radius in 8, 14:
            art.line(oval(*up(top, 0, 3), radius, radius * SQUASH), WHITE, .8, .7)
        cream(art, bowl.top + bowl.top[:1], 2.3)
        cherry(art, up(top, 1, -9), 3.8)


def ice_cream_skelter(level):
    art, height = Art(), (48, 58, 64, 76, 84, 91, 95)[level - 1]
    lanes = (RASPBERRY, ORANGE, LEMON, GREEN, BLUE) if level >= 6 else (PINK, VANILLA, PINK)
    slide = Slide(height, 1 if level < 4 else 2, lanes, RASPBERRY)
    grounds(art, level, LILAC, (RASPBERRY, VANILLA, LEMON, MINT))
    if level >= 6:
        for side, flavours in (-1, (VIOLET, VANILLA)), (1, (BLUE, PINK)):
            cornet(art, (side * 52, -FLOOR - 24), 10 * level - 8, *flavours)
    footing(art, FOOT, 40, LILAC)
    red_carpet(art, .6)
    splash_bowl(art, (8, 30))
    with art.part(.5):
        slide.draw(art, near=False)
        with art.part():
            top = cone_tower(art, height)
        slide.draw(art, near=True)
    cream(art, [slide.point(EXIT, across, -1) for across in (-.05, .5, 1.1)] + [slide.point(EXIT, 1.1, -4)], 2.8)
    summit(art, top, level)
    for side, flavours in (-1, (MINT, CHOCOLATE, PINK)), (1, (LEMON, RASPBERRY, MINT)):
        at, tall = (side * 80, -FLOOR), 14 + 3 * level
        if level in (5, 6):
            bunting(art, up(at, tall + 26), up(top, 2, side * 26))
        if level >= (2 if side > 0 else 1):
            cornet(art, at, tall, *flavours[:(1, 1, 2, 2, 2, 2, 3)[level - 1]])
        else:
            ice_lolly(art, up(at, 5, -6), 1.25, CHOCOLATE, VANILLA)
            ice_lolly(art, up(at, -4, 8), 1.1, GREEN, LEMON)
    lollies = ((2.4, -.4, RASPBERRY, ORANGE, LEMON), (.9, 2.5, BLUE, VANILLA, RASPBERRY),
               (-.9, 2.5, BLUE, VANILLA, RASPBERRY), (2.42, .3, VIOLET, PINK))
    for col, row, *flavours in lollies[:(1, 1, 3, 4, 4, 4, 4)[level - 1]]:
        ice_lolly(art, iso(col, row, FLOOR), .95, *flavours)
    if level == 7:
        sparkles(art, (-40, -152, 1), (32, -158, 1.1), (-98, -78, 1), (98, -84, 1))
    return art


def assets():
    yield from castle_assets(3, ice_cream_skelter)
