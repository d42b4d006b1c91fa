"""The park's ground. Grass and path are squares, which the game lays on the grid's diamonds."""
import random

from art.kit.assets import PARK, Frame, Image
from art.kit.geometry import HALF_H, HALF_W, diamond, iso, oval, path, rect, rounded, shift
from art.kit.iso import Art
from art.kit.palette import LEMON, PINK, WAFER, WHITE, mix

TILE = 32  # a tile's side in these squares; a texture repeats only if its side is a power of two
TUFT = "m-2,1q-.2,-1.6 -1,-2.6q1.6,.3 2.2,1.5q0,-1.8 .8,-2.9q.9,1.2 .8,2.9q.7,-1.1 2.1,-1.3q-.8,1 -1,2.4z"
LAWN = "#8EDE62", "#82D65B", "#62C24F", "#A9EC78"  # the two checks, then tufts and sunny patches
MEADOW = "#66C456", "#62C054", "#47A84B", "#7CD062"


def upright(art):
    """Draw as on the screen, with the origin at the square's centre: this undoes the game's turn and squash."""
    across, down = TILE / HALF_W / 2, TILE / HALF_H / 2
    return art.plane((0, 0), (across, -across), (down, down))


def grass(tones, tufts, patches):
    """Two tiles by two. Detail is sparse and faint, because it repeats so soon."""
    art, (light, dark, tuft, patch) = Art(), tones
    art.fill(rect(-TILE - 2, -TILE - 2, 2 * TILE + 4, 2 * TILE + 4), light)
    for x, y in (0, -TILE), (-TILE, 0):
        art.fill([(x, y), (x + TILE, y), (x + TILE, y + TILE), (x, y + TILE)], dark)
    with upright(art):
        for at in tufts:
            art.fill(path([iso(*at)], "") + TUFT, tuft, .75)
        for at in patches:
            art.fill(oval(*iso(*at), 2.6, 1.3), patch, .55)
    return Frame(art, (2 * TILE, 2 * TILE))


def paving():
    """Four shortbreads, with a seam of pink icing round them that edges a path whichever way it runs."""
    art, rng, half = Art(), random.Random(2), TILE / 2
    art.fill(rect(-half - 2, -half - 2, TILE + 4, TILE + 4), mix(PINK.base, PINK.light, .15))
    art.fill(rect(-half + 1.1, -half + 1.1, TILE - 2.2, TILE - 2.2, 3), "#E9B673")
    for x in -14.5, .5:
        for y in -14.5, .5:
            art.fill(rect(x, y, 14, 14, 3), "#FFF6D6")
            art.fill(rect(x + .8, y + .8, 13.2, 13.2, 3), rng.choice(("#FFE5A8", "#FCDC9A", WAFER.light)))
            for hole in shift([(4.8, 4.8), (9.6, 4.8), (4.8, 9.6), (9.6, 9.6)], x, y):
                art.fill(oval(*hole, .7, steps=10), "#E9B673", .8)
    return Frame(art, (TILE, TILE))


def building_plot():
    """Mown turf, three tiles a side, seen as on the screen."""
    art = Art()
    art.fill(rounded(diamond(1.47), 9), "#6CC853")
    art.fill(rounded(diamond(1.38), 8), LAWN[1])
    for col, row in (-1.1, 1.1), (1.1, -1.1), (.2, 1.18), (1.18, .5), (-1.15, .1):
        art.fill(path([iso(col, row)], "") + TUFT, LAWN[2])
    for at in iso(-.5, 1.18), iso(1.18, -.35), iso(1.12, 1.12):
        for petal in oval(*at, 1.2, .9, 18, 378, 5)[:5]:
            art.fill(oval(*petal, .9, .75, steps=10), WHITE)
        art.fill(oval(*at, .7, steps=10), LEMON.dark)
    return Frame(art, (130, 75))


def assets():
    yield Image(PARK + "floorgrass.png", grass(LAWN, [(-.62, -.4), (.3, -.72), (.6, .42)],
                                               [(-.3, -.74), (.7, -.3), (.28, .72), (-.72, .66)]))
    yield Image(PARK + "floorgrassdark.png", grass(MEADOW, [(-.7, -.55), (.4, -.66), (.25, .6), (-.55, .3)],
                                                   [(.7, -.25), (-.2, .8)]))
    yield Image(PARK + "floortile.png", paving())
    yield Image(PARK + "buildingsbase520x300.png", building_plot(), scale=4)
