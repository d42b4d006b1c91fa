"""Candy Castle: a tiered cake behind fudge walls and waffle towers."""
from math import cos, radians, sin

from art.castles.levels import castle_assets
from art.kit.geometry import SQUASH, arch, iso, oval, rect, shift, smooth, up
from art.kit.iso import (LEFT_WALL, RIGHT_WALL, Art, ball, band, box, cone, cream, cylinder, drips, gloss, icing, lathe,
                         linear, shadow, tube, wafer_grid)
from art.kit.palette import (ASSORTED, BLUE, BLUSH, CHOCOLATE, LEMON, MINT, ORANGE, PINK, RASPBERRY, VANILLA, VIOLET,
                             WAFER, WHITE)
from art.kit.props import cherry, decorate, flag, gumdrop, lollipop, plinth, soft_serve, steps, strawberry, window

HEART = "M0,4.5C-8,-1 -4,-7 0,-2.8C4,-7 8,-1 0,4.5Z"


def onion_dome(art, at, radius, candy, stripe=VANILLA):
    profile = smooth([(.85, 0), (1.3, .35), (1.15, .95), (.3, 1.4), (.05, 2.05)])
    lathe(art, at, [(r * radius, z * radius) for r, z in profile], candy, stripe, count=4, twist=-210)
    return up(at, radius * 2.05)


def tower(art, at, radius, height, flavour, roof, pennant=None):
    """A waffle cone with a scoop melting down it; `roof` is "whip" or "onion"."""
    shadow(art, up(at, -1.5, 4), radius * 1.35, colour=MINT.line, strength=.5)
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
        if roof == "onion":
            tip = onion_dome(art, up(top, 3), radius * .9, flavour)
        else:
            soft_serve(art, up(top, 2), radius * 1.02, flavour, VANILLA)
            tip = up(top, radius * 2, 1.5)
        if pennant:
            flag(art, tip, pennant, .9)
        elif roof == "onion":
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
    shadow(art, up(at, -1.5, 3), radius * 1.25, colour=below.line, strength=.5)
    with art.part():
        tier = cylinder(art, at, radius, height, sponge)
        for down in range(27, int(height) - 8, 12):
            band(art, tier, down, 4.6, VANILLA)
            band(art, tier, down + 1.3, 2, RASPBERRY)
        for a in map(radians, windows):
            window(art, up(at, height - 20.5 - radius * SQUASH * sin(a), radius * cos(a)), 5.8, 9,
                   slope=-SQUASH * cos(a) / sin(a))
        icing(art, tier, frosting, 9, 4.8, seed=radius)
        cream(art, shift(tier.rim, 0, height - .3), 2.1)
    return up(at, height)


def crown(art, at, size):
    with art.place(at, size):
        art.solid("M-6,0L-8,-8L-3.6,-5L0,-10.5L3.6,-5L8,-8L6,0Q0,2.4 -6,0Z", LEMON)
        for tip in (-8, -8), (0, -10.5), (8, -8):
            ball(art, tip, 1.5, LEMON)
        ball(art, (0, -2.4), 1.7, BLUE)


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
            art.solid(arch(0, 0, 36, height), WAFER, linear((0, -height), (0, 0), (0, WAFER.base), (.4, WAFER.light), (1, WAFER.base)))
            door = arch(0, 0, 21, height - 12)
            art.solid(door, CHOCOLATE, CHOCOLATE.dark)
            with art.clip(door):
                for x in -10, -5.1, .5, 5.4:
                    for y in range(5):
                        art.solid(rect(x, -6.2 - y * 6.2, 4.6, 5.6), CHOCOLATE)
            for x in -2.4, 2.4:
                ball(art, (x, -9.5), 1.4, LEMON)
            tube(art, arch(0, -1.5, 23.5, height - 12), 4, VANILLA, RASPBERRY)
        cream(art, on_wall(oval(0, 18 - height, 18, 18, 175, 365)), 2.7)
        with art.part(), art.plane(up(at, height, -1), (.95, .22)):
            if crowned:
                crown(art, (0, -5.5), .85)
            with art.place((0, 0), 1.6):
                art.solid(HEART, LEMON)
            with art.place((0, -.2), 1.08):
                art.solid(HEART, RASPBERRY)
                gloss(art, (-1.6, -.8), 2.2, width=1)


def candy_castle(level):
    """Levels 1 to 7 share a footprint; the cake gains tiers and the towers grow."""
    art, grown, floor, reach = Art(), (level - 1) / 6, 11, 1.6
    wall, tall = 18 + 6 * grown, 30 + 26 * grown
    roof, pennant = "whip" if level < 4 else "onion", (None, LEMON, LEMON, LEMON, RASPBERRY)[min(level, 5) - 1]
    cake = plinth(art, 5.6, floor, CHOCOLATE, MINT, 38, WAFER)
    decorate(art, cake, (8, 2 - floor), 88, MINT.dark, 190, (RASPBERRY, VANILLA, LEMON, VIOLET))

    curtain_wall(art, iso(-reach, 0, floor), RIGHT_WALL, wall)
    curtain_wall(art, iso(0, -reach, floor), LEFT_WALL, wall)
    if level >= 6:
        turret(art, (-39, -floor - 12), 8, 88, RASPBERRY)
        turret(art, (39, -floor - 12), 8, 98, BLUE)
    top = cake_tier(art, (0, -floor), 37, 41 + 21 * grown, BLUSH, CHOCOLATE, (38, 66, 114, 142), MINT)
    berries = sorted(oval(*top, 31.5, 31.5 * SQUASH, 6, 366, 15)[:15], key=lambda p: p[1])
    for at in berries[:7]:
        strawberry(art, at, 4)
    if level >= 3:
        top = cake_tier(art, top, 24, 28, VANILLA, PINK, (48, 90, 132), CHOCOLATE)
    if level >= 5:
        top = cake_tier(art, top, 15, 11 + (level - 5) * 5, VIOLET, VANILLA, (100,) if level == 7 else (), PINK)
    with art.part():
        if level < 3:
            shadow(art, up(top, -2, 3), 27, colour=CHOCOLATE.line, strength=.6)
            soft_serve(art, up(top, 1), 20, PINK, VANILLA)
            cherry(art, up(top, 36, 1.5), 5.6)
        else:
            dome_flavours = (LEMON, ORANGE) if level == 7 else (RASPBERRY, VANILLA)
            flag(art, onion_dome(art, up(top, 1), 15, *dome_flavours), RASPBERRY, 1.1)
    for at in berries[7:]:
        strawberry(art, at, 4)

    tower(art, iso(-reach, reach, floor), 15.5, tall, VIOLET, roof, pennant)
    tower(art, iso(reach, -reach, floor), 15.5, tall, VIOLET, roof, pennant)
    with art.part():
        curtain_wall(art, iso(0, reach, floor), LEFT_WALL, wall)
        curtain_wall(art, iso(reach, 0, floor), RIGHT_WALL, wall)
    art.solid([iso(c, r, floor) for c, r in ((-.5, 2), (.5, 2), (.5, 2.8), (-.5, 2.8))], RASPBERRY)
    gatehouse(art, iso(0, 2.15, floor), 33 + 6 * grown, level >= 6)
    tower(art, iso(reach, reach, floor), 15.5, 26 + 4 * grown, BLUE, roof)
    steps(art, 0, 2.72, 1.1, 3, floor / 3, VANILLA, RASPBERRY)
    with art.part():
        for col in (-.95, .95) if level >= 2 else ():
            lollipop(art, iso(col, 2.6, floor), 9 + 3 * grown, 4.4 + 1.4 * grown, RASPBERRY if level >= 4 else ORANGE)
        for row, size, candy in ((-.75, 5, LEMON), (-.3, 6.5, RASPBERRY), (.55, 5, VIOLET), (.95, 4, ORANGE))[:2 + level // 3]:
            shadow(art, iso(2.48, row, floor - 1), size * 1.5, colour=MINT.line)
            gumdrop(art, iso(2.38, row, floor), size, candy)
    return art


def assets():
    yield from castle_assets(1, candy_castle)
