"""The tutorial's spotlight. The game stretches the picture's edge over the rest of the screen."""
from art.kit.assets import PARK, Image
from art.kit.palette import BLACK, CREAM, DUSK, mix
from art.kit.shapes import box
from art.kit.ui import Art, fill, radial


def assets():
    shade = mix(DUSK, BLACK, 0.45)
    hole = radial((0.8, CREAM, 0), (0.87, CREAM, 0.55), (0.97, shade))
    yield Image(PARK + "tutorial_mask.png", Art(256, 256).add(fill(box(-128, -128, 128, 128), hole)), scale=2)
