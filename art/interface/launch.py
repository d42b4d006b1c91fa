"""The launch picture, in each shape that the loading screen asks for, and the application's icon."""
import random

from art.castles.candy_castle import candy_castle
from art.interface.mayor import mayor
from art.interface.stills import guest, house, wheel
from art.interface.treats import cake_castle
from art.kit import iso
from art.kit.assets import Frame, Image
from art.kit.palette import (BLUE, GINGER, GREEN, LEMON, LILAC, MINT, ORANGE, PINK, PLUM, RASPBERRY, SUGAR, VANILLA, VIOLET,
                             WAFER, WHITE, YELLOW, mix)
from art.kit.props import puff
from art.kit.shapes import WRAPPER_END, box, moved, oval, rays, slab, slanted_stripes
from art.kit.svg import define
from art.kit.ui import Art, fill, gloss, glow, inside, linear, stroke, twinkle
from art.park import scenery
from art.park.ground import TUFT
from art.park.landscape import HORIZON, cloud, mountain, rainbow

# Each letter with the place of its middle, and its flavour.
LETTERS = (("T", -108, RASPBERRY), ("a", -76, ORANGE), ("f", -46, YELLOW), ("f", -21, GREEN), ("y", 9, BLUE),
           ("t", 39, VIOLET), ("o", 70, RASPBERRY), ("n", 106, ORANGE))


def lettering():
    """The game's name in boiled sweets, on a slight arch."""
    def glyph(letter, x, paint=""):
        size = 82 if letter.isupper() else 70
        return (f'<text transform="translate({x} {20 + x * x / 1300:.1f}) rotate({x / 13:.1f})" font-size="{size}" {paint}>'
                f"{letter}</text>")

    def word(colour, width, drop):
        paint = f'fill="{colour}" stroke="{colour}" stroke-width="{width}"'
        return f'<g transform="translate(0 {drop})">{"".join(glyph(letter, x, paint) for letter, x, _ in LETTERS)}</g>'

    art = Art().add(word(PLUM, 17, 3), word(PLUM, 17, 0), word(SUGAR.dark, 13.4, 2.6), word(WHITE, 13.4, 0),
                    stroke("M-100,10 Q0,-6 106,14 M-8,8 L-6,11", WHITE, 26))
    for letter, x, flavour in LETTERS:
        art.add(glyph(letter, x, f'fill="{flavour.line}" stroke="{flavour.line}" stroke-width="5.6"'),
                glyph(letter, x, f'fill="{flavour.dark}" stroke="{flavour.dark}" stroke-width="3.2"'))
        face = fill(box(x - 30, -44, x + 30, 48), linear((.1, flavour.light), (.55, flavour.base), (1, flavour.dark)))
        shine = fill(moved(slanted_stripes(60, 100, 13), x, 0), WHITE, .22)
        art.add(f'<g clip-path="{define("clipPath", "", glyph(letter, x))}">{face}{shine}</g>')
    return art


def logo():
    """The name as a piece of taffy, with its wrapper twisted at both ends."""
    art = Art()
    for side in -1, 1:
        end = lambda shape: moved(shape, side * 122, 10, 3.3, side * 12, side)
        art.solid(end(WRAPPER_END), PINK, 2.6)
        art.add(stroke(end("M3,-1 L9,-3.6 M3,1 L9,3.6 M4,0 L10,0"), PINK.line, 1, .6),
                gloss(end("M5,-3.6 L8.6,-5.8"), 2.4))
    return art.put(lettering()).add(twinkle(-128, -34, 1.7), twinkle(92, -22, 1.3), twinkle(22, -34, 1))


def country():
    """The landscape's own sky and mountains, with the horizon at the origin."""
    art = iso.Art()
    with art.place((0, -HORIZON)):
        rainbow(art, (0, HORIZON + 40), 168, 138, 8, 360)
        for x, y, size in (-205, -140, 30), (215, -118, 34), (-262, -70, 22), (140, -172, 20), (-90, -182, 18):
            cloud(art, (x, HORIZON + y), size)
        for x, width, height in (-200, 70, 92), (-58, 56, 58), (66, 60, 66), (225, 72, 96):
            mountain(art, x, width, height, LILAC, VANILLA, .35)
        for peak in (-262, 62, 70, MINT, RASPBERRY), (6, 52, 50, GINGER, PINK), (275, 58, 66, PINK, VANILLA):
            mountain(art, *peak)
    return art


def flowers():
    rng, markup = random.Random(5), ""
    for _ in range(150):
        x, y = rng.uniform(-284, 284), rng.uniform(26, 180)
        size = .7 + y / 110
        if rng.random() < .6:
            markup += Art().put(Art().add(fill("M0,0" + TUFT, GREEN.dark, .4)), x, y, size).svg()
        else:
            markup += fill(puff((x, y), 1.6 * size, 1.2 * size, 5), WHITE) + fill(oval(x, y, .7 * size), YELLOW.base)
    return markup


def road():
    """Shortbread, winding off to the horizon."""
    shape = "M-4,15 C-8,26 8,32 -10,54 C-34,84 -72,116 -74,190 L84,190 C44,140 30,104 36,66 C40,36 8,28 6,15 Z "
    joints = "".join(f"M-90,{y} Q0,{y * 1.14:.1f} 90,{y} " for y in (20, 26, 34, 44, 57, 73, 92, 115, 142, 172))
    return (stroke(shape, PINK.line, 4.4) + stroke(shape, PINK.base, 3)
            + fill(shape, linear((0, WAFER.light), (1, WAFER.base)))
            + inside(shape, stroke(joints, WAFER.dark, 1, .45), stroke(moved(joints, 0, 1.1), WHITE, 1, .5)))


def launch_picture():
    """Covers 568 by 360. The loading strip comes 50 below the middle, and a wide window shows only 135 either way."""
    art = Art().add(fill(box(-290, -190, 290, 40), linear((0, BLUE.base), (.55, BLUE.light), (.9, PINK.light))),
                    fill(moved(rays(340, 18), 0, -10), glow(WHITE, .5)))
    art.put(country(), 0, 2)
    lawn = linear((0, GREEN.light), (.25, mix(GREEN.light, GREEN.base, .6)), (1, GREEN.base))
    for hill in oval(-190, 110, 230, 112), oval(200, 110, 230, 108), oval(0, 135, 330, 120):
        art.add(stroke(hill, GREEN.dark, 1.4, .6), fill(hill, lawn))
    art.add(flowers(), road())
    for drawing, x, y, scale in (
            (scenery.fir(MINT), -44, 22, .6), (scenery.candy_tree(VIOLET), 46, 22, .62),
            (scenery.candy_tree(), -262, 40, 1.1),
            (house("sky"), 238, 34, .62), (wheel(), 104, 48, .84), (candy_castle(6), -142, 84, .8),
            (guest(BLUE, 1, balloon=RASPBERRY), 14, 104, 1.3), (guest(LEMON, 0, flip=True), -22, 122, 1.45),
            (guest(VIOLET, 2, balloon=LEMON), 28, 142, 1.6), (scenery.toadstools(), 74, 112, 1.3),
            (scenery.lollipop_tree(ORANGE), 262, 128, 1.7), (scenery.lollipop_tree(), -258, 150, 1.7),
            (mayor(), 178, 96, .95), (scenery.gumdrops(ORANGE, LEMON, RASPBERRY), 104, 150, 1.5),
            (scenery.bush(), -92, 166, 1.7), (scenery.bush(GREEN, LEMON), -208, 164, 1.8), (scenery.bush(), 244, 170, 2)):
        art.put(drawing, x, y, scale)
    return art.put(logo(), 0, -88)


def icon():
    tile = slab(0, 0, 90, 90, 21)
    sky = (fill(tile, linear((0, BLUE.base), (.8, BLUE.light))) + fill(rays(80, 12), glow(WHITE, .8))
           + fill(oval(0, 52, 70, 28), linear((0, GREEN.light), (.4, GREEN.base))))
    return Art(96, 96).solid(tile, BLUE, 2, pattern=sky).put(cake_castle(), 0, -1, 1.05)


def assets():
    picture = launch_picture()
    for name, scale in ("Default-Landscape~ipad.png", 1.5), ("Default-Landscape@2x~ipad.png", 3):
        yield Image(name, Frame(picture, (480, 360)), scale)
    upright = Art().put(picture, turn=90)  # a phone's pictures are stored turned
    for name, height, scale in (("Default.png", 480, 2), ("Default~iphone.png", 480, 1), ("Default@2x~iphone.png", 480, 2),
                                ("Default-568h@2x.png", 568, 2)):
        yield Image(name, Frame(upright, (320, height)), scale)
    yield Image("Icon.png", icon(), scale=256 / 96)
