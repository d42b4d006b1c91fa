"""Taffyton's colours. Draw with the four-tone ramps, never with raw colours."""
from collections import namedtuple

PLUM = "#530132"  # every outline
WHITE = "#FFFFFF"
BLACK = "#000000"  # masks and fades only
CREAM = "#FFFC9E"
DUSK = "#300066"  # dims the park; black or plum over grass turns to mud
GRASS_SHADOW = "#175A48"

# Lights lean to yellow and darks to plum, so that nothing shades to grey.
Candy = namedtuple("Candy", "light base dark line")

RASPBERRY = Candy("#FF6F9C", "#EE2472", "#C6015C", "#86013F")
PINK = Candy("#FFCFE2", "#FF94C0", "#EA5FA2", "#B22C72")
BLUSH = Candy("#FFE6DE", "#FFB3B3", "#F0859F", "#BC4A70")
ORANGE = Candy("#FFCE78", "#FF9D3B", "#EC6A2C", "#AC3E22")
LEMON = Candy("#FFFC9E", "#FFDD4F", "#F7A82E", "#B8651A")
GREEN = Candy("#BDF683", "#62D24F", "#30A553", "#1D6B3F")
MINT = Candy("#D6FFEA", "#7DEAC8", "#3BBBB0", "#217C84")
BLUE = Candy("#C6E9FF", "#79AFFF", "#587BEA", "#3B45A8")
VIOLET = Candy("#F1CBFF", "#D17EFF", "#A052E4", "#6B2AA6")
VANILLA = Candy("#FFFFFF", "#FFF5E4", "#F3CDD6", "#C4809C")
WAFER = Candy("#FFEBB4", "#FACB78", "#DF984E", "#A65E2E")
GINGER = Candy("#F3B468", "#DB8C42", "#A95A30", "#743220")
CHOCOLATE = Candy("#B06B45", "#83432B", "#5C2722", "#3F1220")
LICORICE = Candy("#7D559B", "#43285A", "#2A1439", "#1D0A26")
PAINTABLE = Candy("#FFFFFF", "#FBF6F9", "#D6B8D2", "#98628C")  # tint layers only
LILAC = Candy("#FAE6FF", "#E5B4FF", "#C07CF2", "#8A48C4")
FROST = Candy("#ECF8FF", BLUE.light, BLUE.base, BLUE.dark)
YELLOW = Candy("#FFFC9E", "#FFD12E", "#F5930F", "#B0540A")
RED = Candy("#FF9C93", "#F8435C", "#C6124A", "#870838")
LOCKED = Candy("#E9E2EC", "#BDB1C6", "#8E7E9C", "#63516F")
SUGAR = Candy("#FFFFFF", "#FFF7FA", "#E6C8E2", "#A9709F")
PEACH = Candy("#FFF0DA", "#FFD2AC", "#F5A088", "#BC5B5B")
STEEL = Candy("#FFFFFF", "#CFDDF5", "#8E9FD2", "#555C9B")
CUSTARD = Candy("#FFFFFA", "#FFF4D8", "#F5D2A8", "#BC7F5B")
ROSE = Candy("#FFDCDC", "#FFA3BC", "#EE6A9B", "#B53470")

ASSORTED = (RASPBERRY, LEMON, BLUE, GREEN, VIOLET, ORANGE)


def channels(colour):
    """Red, green and blue of "#RRGGBB", from 0 to 255."""
    return tuple(bytes.fromhex(colour[1:]))


def mix(a, b, t=.5):
    return "#%02X%02X%02X" % tuple(round(p + (q - p) * t) for p, q in zip(channels(a), channels(b)))
