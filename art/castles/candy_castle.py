"""Candy Castle: a tiered cake behind fudge walls and waffle towers."""
from art.castles.levels import castle_assets
from art.castles.trimmings import (FLOOR, chocolate_door, crown, footing, grounds, onion_dome, red_carpet,
                                   sparkles, windows_round)
from art.kit.geometry import SQUASH, arch, iso, oval, rect, shift, up
from art.kit.iso import (LEFT_WALL, RIGHT_WALL, Art, ball, band, box, cone, cream, cylinder, drips, gloss, icing, lathe,
                         linear, wafer_grid)
from art.kit.palette import (ASSORTED, BLUE, BLUSH, CHOCOLATE, GREEN, LEMON, MINT, ORANGE, PINK, RASPBERRY, VANILLA,
                             VIOLET, WAFER, WHITE)
from art.kit.props import cherry, flag, gumdrop, lollipop, soft_serve, strawberry, window
from art.kit.shapes import HEART
from art.kit.themes import gummy_bear

REACH = 1.6  # tiles from the middle to the walls
GOLD = LEMON, ORANGE


def tower(art, at, radius, height, flavour, dome, pennant=None):
    """A waffle cone with a scoop melting down it, under a dome of those two colours or else a whip."""
    footing(art, at, radius, MINT)
    with art.part():
        cylinder(art, at, radius * .86 + 2, 4, CHOCOLATE)
        shaft = cylinder(art, up(at, 4), radius, height - 4, WAFER, taper=.86)
        wafer_grid(art, shaft.side, gap=6, slope=.85)
        outward = at[0] / 200      # turn the windows away from the curtain walls
        for z in range(int(height) - 22 - (height > 40) * 3, 3, -19):
            window(art, up(at, z - radius * SQUASH + 2, radius * outward), 5.6, 8.6, slope=-outward * .6)
        icing(art, shaft, flavour, min(13, height * .36), 4.6, seed=int(height))
        top = up(at, height)
        cream(art, oval(*top, radius, radius * SQUASH, -25, 205), 3)
        if dome:
            tip = onion_dome(art, up(top, 3), radius * .9, *dome)
        else:
            soft_serve(art, up(top, 2), radius * 1.02, flavour, VANILLA)
            tip = up(top, radius * 2, 1.5)
        if pennant:
            flag(art, tip, pennant, .9)
        elif dome:
            ball(art, tip, 2.3, LEMON)


def turret(art, at, radius, height, flavour):
    """A slim rolled wafer under a peppermint spire."""
    with art.part():
        lathe(art, at, [(radius, 0), (radius, height)], VANILLA, flavour, 2, -height * 13, shine=False)
        room = cylinder(art, up(at, height - 15), radius + 2.4, 15, VANILLA, taper=.9)
        window(art, up(at, height - 18.5, -1.5), 4.6, 7, flavour, .1)
        cream(art, shift(room.rim, 0, 15), 2, LEMON)
        cone(art, up(at, height), radius + 5, radius * 3.2, flavour, stripe=VANILLA, count=3, twist=-330)
        flag(art, up(at, height + radius * 3.2), LEMON, .85)


def curtain_wall(art, at, side, height):
    """Fudge bricks with gumdrop battlements, running along LEFT_WALL or RIGHT_WALL."""
    lit = side is LEFT_WALL
    wall = box(art, at, *((2.36, .4) if lit else (.4, 2.36)), height, PINK)
    with art.clip(wall.side), art.plane(up(at, -2.6, -4.4 if lit else 4.4), side):
        for course in range(int(height / 5)):
            for i in range(-4, 4):
                brick = rect(i * 10 + course % 2 * 5, -course * 5.6 - 5.2, 9, 4.6, 1.8)
                art.fill(shift(brick, .3, .6), PINK.line, .35)
                art.fill(brick, PINK.light if lit else PINK.base, .9 if (i * 3 + course) % 4 else .5)
    icing(art, wall, VANILLA, 7.5, 4.4, seed=5)
    for i, reach in enumerate((-22.5, -11, .5, 12, 23.5)):
        gumdrop(art, up(at, height - reach * .509, reach * (.861 if lit else -.861)), 4.4, ASSORTED[i])


def cake_tier(art, at, radius, height, sponge, frosting, windows, below):
    footing(art, at, radius * .92, below)
    with art.part():
        tier = cylinder(art, at, radius, height, sponge)
        for down in range(27, int(height) - 8, 12):
            band(art, tier, down, 4.6, VANILLA)
            band(art, tier, down + 1.3, 2, RASPBERRY)
        windows_round(art, up(at, height - 20.5), radius, windows)
        icing(art, tier, frosting, 9, 4.8, seed=radius)
        cream(art, shift(tier.rim, 0, height - .3), 2.1)
    return up(at, height)


def gatehouse(art, at, height, crowned):
    """A barrel vault with a chocolate-bar door, facing the lower left."""
    on_wall = lambda points: [up(at, -y - x * LEFT_WALL[1], x * LEFT_WALL[0]) for x, y in points]
    vault = on_wall(oval(0, 18 - height, 19.5, 19.5, 235, 365))
    corner = on_wall([(18, 18 - height), (18, 0)])
    eave = [vault[-1], up(vault[-1], 9, 15)]
    with art.part():
        art.solid(corner + shift(corner, 15, -9)[::-1], WAFER, WAFER.dark)
        wafer_grid(art, corner + shift(corner, 15, -9)[::-1], gap=6, slope=.85)
        roof = vault + drips(eave, 7, 3.6) + shift(vault, 15, -9)[::-1]
        art.solid(roof, VIOLET, linear(vault[0], vault[-1], (0, VIOLET.light), (.5, VIOLET.base), (1, VIOLET.dark)))
        art.line(shift(vault[13:24], 9, -5.4), WHITE, 1.3, .85)
        with art.plane(at, LEFT_WALL):
            art.solid(arch(0, 0, 36, height), WAFER,
                      linear((0, -height), (0, 0), (0, WAFER.base), (.4, WAFER.light), (1, WAFER.base)))
            chocolate_door(art, 21, height - 12)
        cream(art, on_wall(oval(0, 18 - height, 18, 18, 175, 365)), 2.7)
        with art.part(), art.plane(up(at, height, -1), (.95, .22)):
            if crowned:
                crown(art, (0, -5.5), .85)
            with art.place((0, 0), 1.6):
                art.solid(HEART, LEMON)
            with art.place((0, -.2), 1.08):
                art.solid(HEART, RASPBERRY)
                gloss(art, (-1.6, -.8), 2.2, width=1)


def keep(art, level):
    """The cake itself: one tier at first, two from level 2 and three from level 5."""
    top = cake_tier(art, (0, -FLOOR), 37, 37.5 + 3.5 * level, BLUSH, CHOCOLATE, (38, 66, 114, 142), MINT)
    berries = sorted(oval(*top, 31.5, 31.5 * SQUASH, 6, 366, 15)[:15], key=lambda p: p[1])
    for at in berries[:7]:
        strawberry(art, at, 4)
    if level >= 2:
        top = cake_tier(art, top, 24, 28, VANILLA, PINK, (48, 90, 132), CHOCOLATE)
    if level >= 5:
        top = cake_tier(art, top, 15, 11 + 1.5 * level, VIOLET, VANILLA, (100,) if level == 7 else (), PINK)
    with art.part():
        if level < 3:
            size = 20 if level == 1 else 15
            footing(art, top, size, CHOCOLATE if level == 1 else PINK)
            soft_serve(art, up(top, 1), size, *((PINK, VANILLA) if level == 1 else (VANILLA, RASPBERRY)))
            cherry(art, up(top, size * 1.8, 1.5), size * .28)
        elif level < 7:
            flag(art, onion_dome(art, up(top, 1), 18 if level < 5 else 14.5, RASPBERRY), LEMON, 1.1)
        else:
            crown(art, up(onion_dome(art, up(top, 1), 16, *GOLD), -6), 1.35)
    for at in berries[7:]:
        strawberry(art, at, 4)


def garden(art, level):
    with art.part():
        for col in -.95, .95:
            if level >= 5:
                with art.place(iso(col, 2.55, FLOOR), .95):
                    gummy_bear(art, ORANGE if col < 0 else RASPBERRY)
            elif level >= 2:
                lollipop(art, iso(col, 2.6, FLOOR), 7 + 1.5 * level, 4 + .5 * level, ORANGE if level < 4 else RASPBERRY)
        for row, size, candy in ((-.75, 5, LEMON), (-.3, 6.5, RASPBERRY), (.55, 5, VIOLET),
                                 (.95, 4, ORANGE))[:2 + level // 3]:
            footing(art, iso(2.38, row, FLOOR), size, MINT)
            gumdrop(art, iso(2.38, row, FLOOR), size, candy)


def candy_castle(level):
    art, wall, tall = Art(), 17 + level, (30, 34, 43, 46, 52, 54, 60)[level - 1]
    grounds(art, level, MINT, (RASPBERRY, VANILLA, LEMON, VIOLET))
    curtain_wall(art, iso(-REACH, 0, FLOOR), RIGHT_WALL, wall)
    curtain_wall(art, iso(0, -REACH, FLOOR), LEFT_WALL, wall)
    if level >= 6:
        for side, flavour in (-1, GREEN), (1, ORANGE):
            turret(art, (side * 57, -FLOOR - 16), 6, 60 + 3 * level, flavour)
    if level >= 4:
        height = 26 + 10 * level
        turret(art, (-36, -FLOOR - 12), 7.5, height, RASPBERRY)
        turret(art, (36, -FLOOR - 12), 7.5, height + 6, BLUE)
    keep(art, level)

    pennant = None if level == 1 else LEMON if level < 5 else RASPBERRY
    dome = lambda flavour: None if level < 3 else GOLD if level == 7 else (flavour, VANILLA)
    for side in -1, 1:
        tower(art, iso(side * REACH, -side * REACH, FLOOR), 15.5, tall, VIOLET, dome(VIOLET), pennant)
        if level >= 6:
            turret(art, (side * 94, -FLOOR + 3), 5, 36, PINK)
    with art.part():
        curtain_wall(art, iso(0, REACH, FLOOR), LEFT_WALL, wall)
        curtain_wall(art, iso(REACH, 0, FLOOR), RIGHT_WALL, wall)
    red_carpet(art, 2)
    gatehouse(art, iso(0, 2.15, FLOOR), 32 + level, level >= 5)
    tower(art, iso(REACH, REACH, FLOOR), 15.5, 25.4 + .6 * level, BLUE, dome(BLUE))
    garden(art, level)
    if level == 7:
        sparkles(art, (-19, -150, 1.2), (20, -137, .8), (-84, -98, 1), (88, -104, 1.1), (14, -22, .9))
    return art


def assets():
    yield from castle_assets(1, candy_castle)
