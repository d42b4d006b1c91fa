"""The park's particle effects and their textures."""
from art.kit.assets import PARK, Frame, Image, Particles
from art.kit.geometry import oval
from art.kit.iso import Art, ball
from art.kit.palette import BLUE, CREAM, GREEN, LEMON, LOCKED, RED, VANILLA, VIOLET, WHITE
from art.kit.props import floss, jelly_bean
from art.kit.shapes import DROP, HEART, TWINKLE, moved, star
from art.kit.ui import glow

SIDE = 16


def puff(art, candy):
    """Spun sugar with no plum outline, so that puffs melt into one cloud."""
    floss(art, (0, 0), 6.2, 5.6, candy, 7)
    art.ink.clear()


def sparkle(art):
    art.fill(oval(0, 0, 7.5), glow(LEMON.base, .55))
    art.line(moved(TWINKLE, scale=1.4), LEMON.dark, .7)
    art.fill(moved(TWINKLE, scale=1.4), CREAM)
    art.fill(moved(TWINKLE, scale=.95), WHITE)


def sweet(art, shape, candy):
    art.solid(shape, candy)
    art.fill(oval(-1.8, -1.2, 1, .8), WHITE, .9)


TEXTURES = {
    "place": lambda art: puff(art, VANILLA),
    "smoke": lambda art: puff(art, VANILLA._replace(line=VANILLA.dark)),
    "broken": lambda art: puff(art, LOCKED._replace(light=LOCKED.base, base=LOCKED.dark, dark=LOCKED.line)),
    "sparkle": sparkle,
    "blue": lambda art: sweet(art, moved(DROP, scale=1.25), BLUE),
    "green": lambda art: jelly_bean(art, (0, 0), 5.4, GREEN),
    "purple": lambda art: ball(art, (0, 0), 5, VIOLET),
    "red": lambda art: sweet(art, HEART, RED),
    "yellow": lambda art: sweet(art, star(7.4, 3.9, 5, 1.4), LEMON),
}


def assets():
    for name, draw in TEXTURES.items():
        art = Art()
        draw(art)
        yield Image(f"{PARK}{name}.png", Frame(art, (SIDE, SIDE)), scale=8 if name in ("place", "broken") else 4)

    yield Particles(PARK + "place1.json", "place.png", count=26, duration=.1, life=(.6, .15), size=(34, 8),
                    end_size=(12, 4), spread=(36, 14), speed=(34, 14), gravity=(0, -50), radial_acceleration=(70, 20),
                    turn=(0, 25), end_turn=(0, 60), end_alpha=.15)
    yield Particles(PARK + "place2.json", "sparkle.png", count=10, duration=.25, life=(.65, .2), size=(18, 6),
                    end_size=(2, 0), spread=(42, 20), speed=(55, 25), angle=(-90, 45), end_turn=(0, 120), end_alpha=.8)
    yield Particles(PARK + "broken.json", "broken.png", count=10, life=(1.7, .3), size=(13, 3), end_size=(32, 6),
                    spread=(24, 10), speed=(30, 6), angle=(-90, 12), gravity=(5, -8), turn=(0, 30), end_turn=(0, 70))
    yield Particles(PARK + "smoke.json", "smoke.png", count=4, life=(2.2, .2), size=(8, 1), end_size=(19, 3),
                    speed=(13, 2), angle=(-86, 8), gravity=(5, 0), turn=(0, 20), end_turn=(0, 50))
    for colour in "blue", "green", "purple", "red", "yellow":
        yield Particles(f"{PARK}{colour}.json", f"{colour}.png", count=9, duration=.05, life=(.45, .1), size=(11, 2),
                        end_size=(3, 1), speed=(85, 20), gravity=(0, 130), turn=(0, 40), end_turn=(0, 200), end_alpha=.6)
