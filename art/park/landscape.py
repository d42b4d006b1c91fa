"""The country round the park, in the park's world coordinates.

Only the left half is drawn: the game mirrors it. It is cut in two at the park's side corner, because the far part
lies under the buildings and the near part over them. Both are clear over the park itself.
"""
import random
from math import dist

from art.kit.assets import PARK, Frame, Image
from art.kit.geometry import SQUASH, iso, lerp, oval, path, rect, shift, smooth, spaced, up
from art.kit.iso import Art, cylinder, drips, linear, sprinkles, tube
from art.kit.palette import (BLUE, BLUSH, CHOCOLATE, FROST, GINGER, GRASS_SHADOW, GREEN, LEMON, LILAC, MINT, ORANGE, PEACH,
                             PINK, RASPBERRY, VANILLA, VIOLET, WAFER, WHITE, mix)
from art.kit.props import gumdrop, puff
from art.park import scenery
from art.park.ground import MEADOW, TUFT

WIDTH, FAR_HEIGHT, NEAR_HEIGHT = 616, 454, 377
PIXELS = 2  # to the unit, whatever the screen: at four, these two would outweigh all the rides
EDGE = 13.62  # tiles from the middle of the park to its fence
NORTH, WEST, SOUTH = iso(-EDGE, -EDGE), iso(-EDGE, EDGE), iso(EDGE, EDGE)
HORIZON = -372

FAR_RIVER = smooth([(-172, -362), (-168, -335), (-205, -312), (-270, -318), (-318, -285), (-322, -235), (-400, -205),
                    (-480, -222), (-535, -175), (-545, -115), (-650, -85)])
NEAR_RIVER = smooth([(-660, 105), (-560, 120), (-520, 185), (-430, 200), (-385, 262), (-290, 275), (-240, 335),
                     (-200, 410)])
LAKES = ((-470, -212), 56), ((-405, 236), 50)
BRIDGES = (-298, -299), (-364, -218)
GLADE = -200, -268  # nothing tall here, behind one of the park's own trees
BEHIND_CASTLE = -45, -335  # left bare, so that its towers stand out
COTTAGES = ((-226, -342, BLUE, PINK), (-272, -244, LEMON, VIOLET), (-385, -290, PINK, BLUE),
            (-432, -268, WAFER, RASPBERRY), (-560, -262, VIOLET, LEMON), (-440, -140, BLUE, PINK),
            (-545, 270, PINK, VIOLET), (-490, 305, LEMON, BLUE), (-330, 345, BLUE, RASPBERRY))


def beyond_fence(at):
    """How far a point lies above the far fence or below the near one."""
    return abs(at[1]) - (SOUTH[1] + at[0] * SQUASH)


# ---- The distance -----------------------------------------------------------


def rainbow(art, at, rx, ry, width, end):
    for i, candy in enumerate((RASPBERRY, ORANGE, LEMON, GREEN, BLUE, VIOLET)):
        art.line(oval(*at, rx - i * width, ry - i * width, 180, end, 60), mix(candy.base, candy.light, .55), width + .4)


def cloud(art, at, size):
    for right, drop, k in (-.75, .16, .62), (.8, .18, .55), (0, 0, 1):
        middle, rx = up(at, -drop * size, right * size), size * k * .8
        art.fill(puff(up(middle, -1.6), rx, rx * .52, 9, size), mix(PINK.light, LILAC.base, .3))
        art.fill(puff(up(middle, 0, -.6), rx * .97, rx * .47, 9, size), WHITE)


def sky(art):
    art.fill(rect(-WIDTH - 9, -FAR_HEIGHT - 9, WIDTH + 18, 130),
             linear((0, -FAR_HEIGHT), (0, HORIZON), (0, mix(BLUE.base, BLUE.light, .35)), (.6, BLUE.light),
                    (1, PINK.light)))
    rainbow(art, (0, -325), 122, 106, 6, 280)
    for x, y, size in (-108, -392, 22), (-150, -440, 17), (-262, -432, 21), (-400, -443, 16), (-530, -436, 23):
        cloud(art, (x, y), size)


def mountain(art, x, width, height, candy, sauce, haze=0):
    """A pudding with sauce running down it. Distance thins its colours and takes its outline."""
    tone = lambda colour: mix(colour, FROST.light, haze)
    foot = HORIZON + 22
    body = smooth([(x - width, foot), (x - width * .55, foot - height * .45), (x - width * .25, foot - height * 1.04),
                   (x + width * .25, foot - height * 1.04), (x + width * .55, foot - height * .45), (x + width, foot)])
    shade = lambda c: linear((x - width * .5, 0), (x + width * .6, 0), (0, tone(c.light)), (.4, tone(c.base)),
                             (1, tone(c.dark)))
    art.fill(body, shade(candy))
    with art.clip(body):
        hem = drips(oval(x, foot - height * .84, width * .5, 5, 180, 0), height * .26, 7, int(width))
        cap = [(x - width, foot - height * 2)] + hem + [(x + width, foot - height * 2)]
        art.fill(shift(cap, .5, 1.6), tone(candy.line), .3)
        art.fill(cap, shade(sauce))
        if not haze:
            sprinkles(art, (x, foot - height * .9), width * .24, height * .08, 9, int(width), 1.2)
    art.line(body, tone(candy.line), .7, 1 - haze)


def mountains(art):
    for x, width, height in (-75, 50, 44), (-215, 60, 80), (-330, 66, 88), (-455, 62, 84), (-585, 66, 90):
        mountain(art, x, width, height, LILAC, VANILLA, .35)
    for peak in ((-272, 58, 66, MINT, CHOCOLATE), (-392, 64, 76, PINK, VANILLA), (-520, 60, 68, PEACH, RASPBERRY),
                 (-625, 56, 60, BLUE, VANILLA), (-172, 62, 68, GINGER, PINK)):
        mountain(art, *peak)


def hills(art):
    for x, rx, ry in (0, 90, 21), (-108, 52, 19), (-250, 66, 20), (-345, 70, 26), (-460, 80, 22), (-575, 76, 27):
        hill = oval(x, HORIZON + 18, rx, ry + 6, 180, 360)
        art.fill(hill, linear((0, HORIZON - 14), (0, HORIZON + 16), (0, GREEN.light), (1, MEADOW[0])))
        art.line(hill[4:-4], GREEN.dark, .7, .6)


# ---- The ground -------------------------------------------------------------


def meadow(art, rng):
    left = -WIDTH - 9
    land = [(9, HORIZON + 16), (9, NORTH[1] + 5), NORTH, WEST, SOUTH, (9, SOUTH[1] - 5), (9, 390), (left, 390),
            (left, HORIZON + 16)]
    art.fill(land, MEADOW[0])
    with art.clip(land):
        for _ in range(150):
            radius = rng.uniform(14, 40)
            at = rng.uniform(left, -radius), rng.uniform(HORIZON + 40, 390)
            art.fill(puff(at, radius, radius * .45, 9, rng.random()), rng.choice((MEADOW[3], MEADOW[3], MEADOW[2])), .4)
        for _ in range(2600):
            at = rng.uniform(left, -4), rng.uniform(HORIZON + 20, 390)
            if beyond_fence(at) < 0:
                continue
            if rng.random() < .6:
                art.fill(path([at], "") + TUFT, MEADOW[2], .75)
            else:
                art.fill(puff(at, 1.7, 1.3, 5), rng.choice((WHITE, PINK.light, LEMON.light)))
                art.fill(oval(*at, .7, steps=8), LEMON.dark)


def rivers(art, rng):
    """Strawberry milk between biscuit banks."""
    def flood(grow, drop, colour, opacity=1):
        for river in FAR_RIVER, NEAR_RIVER:
            art.line(shift(river, 0, drop), colour, 22 + 2 * grow, opacity)
        for (x, y), radius in LAKES + (((-172, -350), 26),):
            art.fill(oval(x, y + drop, radius + grow, radius * .52 + grow), colour, opacity)

    flood(5.4, 1, MEADOW[2])
    flood(4.2, 0, WAFER.line)
    flood(3.6, 0, WAFER.light)
    flood(.6, 0, WAFER.dark)
    flood(-.6, 1.4, PINK.light)
    flood(-1.8, 1.6, PINK.base)
    flood(-6.5, 2, mix(PINK.base, PINK.light, .3))
    for river in FAR_RIVER, NEAR_RIVER:
        for x, y in spaced(river, 19):
            scenery.ripple(art, (x - 4 + rng.uniform(-3, 3), y + rng.uniform(-3, 5)), rng.uniform(5, 8))
    for at, frosting in ((-262, -315), CHOCOLATE), ((-492, -208), BLUE), ((-385, 240), LEMON), ((-540, -130), VIOLET):
        scenery.doughnut(art, at, 8.5, frosting)
    for at in (-452, -210), (-425, 232):
        scenery.duck(art, at)


def waterfall(art):
    x, top, foot = -172, HORIZON - 26, -352
    fall = [(x - 6, top), (x + 6, top), (x + 10, top + 18), (x + 12, foot), (x - 12, foot), (x - 10, top + 18)]
    art.fill(fall, linear((0, top), (0, foot), (0, PINK.base), (1, PINK.light)))
    for dx, start, end in (-6, 14, 34), (-1, 5, 22), (3, 24, 40), (7, 13, 28):
        art.line([(x + dx * .8, top + start), (x + dx * 1.1, top + end)], WHITE, 1.1, .75)
    for dx in -10, 10, 0:
        art.fill(puff((x + dx, foot + 1 - abs(dx) * .2), 7, 3.4, 7, dx), WHITE)


def bridge():
    """A humped wafer between candy rails."""
    art = Art()
    span = lambda side, lift: [iso(t / 10 * .95, side * .3, 8 - t * t * .08 + lift) for t in range(-10, 11)]
    art.solid(span(1, 0) + span(1, -3.4)[::-1], CHOCOLATE)
    art.solid(span(-1, 0) + span(1, 0)[::-1], WAFER)
    for far, near in list(zip(span(-1, 0), span(1, 0)))[2:-1:2]:
        art.line([far, near], WAFER.line, .5, .6)
    for side in -1, 1:
        for foot in span(side, 0)[::5]:
            tube(art, [foot, up(foot, 6)], 1.5, VANILLA)
        tube(art, span(side, 6), 2.2, VANILLA, RASPBERRY)
    return art


def fence(art, start, end, tiles=27):
    """Gumdrops on wafer posts, with candy rails between them, from the farther end."""
    posts = [lerp(start, end, i / tiles) for i in range(tiles + 1)]
    art.line(shift([start, end], 0, .6), GRASS_SHADOW, 5, .2)
    with art.part(.3):
        for i, at in enumerate(posts):
            cylinder(art, at, 2.3, 8, WAFER)
            gumdrop(art, up(at, 8), 2.8, (RASPBERRY, LEMON, BLUE, VIOLET)[i % 4])
            if i < tiles:
                tube(art, [up(lerp(at, posts[i + 1], t), 4.6) for t in (.08, .95)], 2.2, VANILLA, PINK)


# ---- What stands on it ------------------------------------------------------


def plantings(rng):
    """Everything upright, as (place, drawing, scale), kept off the water, the mirror line and the park."""
    tall = ([scenery.candy_tree(candy, seed) for seed, candy in enumerate((PINK, MINT, VIOLET, PINK, BLUSH))],
            [scenery.fir(candy) for candy in (RASPBERRY, MINT, VIOLET, BLUE)],
            [scenery.lollipop_tree(candy) for candy in (RASPBERRY, ORANGE, VIOLET, BLUE)] + [scenery.canes()])
    low = (scenery.bush(), scenery.bush(GREEN, LEMON), scenery.bush(MINT), scenery.toadstools(), scenery.toadstools(BLUE),
           scenery.rock_candy(BLUE), scenery.gumdrops(ORANGE, LEMON, RASPBERRY), scenery.gumdrops(VIOLET, BLUE, PINK))
    groves = [((rng.uniform(-WIDTH, 0), rng.uniform(-380, 380)), tall[i % 4 % 3]) for i in range(70)]
    keep_clear = [(p, 20) for river in (FAR_RIVER, NEAR_RIVER) for p in spaced(river, 8)]
    keep_clear += [((x + dx * radius, y), radius * .68) for (x, y), radius in LAKES for dx in (-.5, 0, .5)]
    keep_clear += [((x, y - 4), 30) for x, y, *_ in COTTAGES] + [((-172, -350), 36)]
    keep_clear += [(at, 32) for at in BRIDGES] + [(BEHIND_CASTLE, 72)]
    placed = [((x, y), scenery.cottage(case, frosting), .9) for x, y, case, frosting in COTTAGES]

    for is_tall, tries, room in (True, 1500, 31), (False, 900, 23):
        for _ in range(tries):
            at = rng.uniform(-WIDTH - 6, -20), rng.uniform(HORIZON + 8, 410)
            scale = rng.uniform(.85, 1.15) * min(1, .62 + (at[1] - HORIZON) / 220)
            height = (42 if is_tall else 16) * scale
            if beyond_fence(at) < 14 + (height if at[1] > 0 else 0) or is_tall and dist(at, GLADE) < 52:
                continue
            if any(dist(p, q) < reach for p in (at, up(at, height * .6)) for q, reach in keep_clear):
                continue
            if not is_tall and any(dist(at, up(other, 32)) < 20 for other, *_ in placed):
                continue  # it would peep over a tree like a hat
            if all(dist(at, other) > room * scale for other, *_ in placed):
                kinds = min(groves, key=lambda grove: dist(grove[0], at))[1] if is_tall else low
                placed.append((at, rng.choice(kinds), scale * (1 if is_tall else .85)))
    return sorted(placed, key=lambda thing: thing[0][1])


def half(top, height):
    art, rng = Art(), random.Random(7)
    with art.clip(rect(-WIDTH - 9, -FAR_HEIGHT - 9, WIDTH + 18, FAR_HEIGHT + 9 + NORTH[1])):
        sky(art)
        mountains(art)
        hills(art)
    meadow(art, rng)
    rivers(art, rng)
    waterfall(art)
    rails = Art()
    fence(rails, NORTH, WEST)
    fence(rails, WEST, SOUTH)
    art.stamp(rails)
    for at in BRIDGES:
        art.stamp(bridge(), at)
    for at, drawing, scale in plantings(random.Random(3)):
        if top - 15 < at[1] < top + height + 60:
            art.stamp(drawing, at, scale)
    return Frame(art, (WIDTH, height), (-WIDTH / 2, top + height / 2), trim=False)


def assets():
    yield Image(PARK + "backgroundtop2426x1753.png", half(-FAR_HEIGHT, FAR_HEIGHT), scale=PIXELS)
    yield Image(PARK + "backgroundbottom2426x1451.png", half(-.5, NEAR_HEIGHT), scale=PIXELS)
