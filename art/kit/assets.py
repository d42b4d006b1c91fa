"""What a module of art can declare.

The baker imports every module under art/ and calls its `assets()`, if it has one, which yields any of the
classes below and rigs (art.kit.rig). Paths are relative to the game's resources. A drawing is an Art of
either kit.
"""
from dataclasses import dataclass

PARK = "assets/ContentGame/"


@dataclass
class Frame:
    """A drawing and the box of it that the game lays out, in whole units.

    Without a `size` the box is the drawing's own (an interface Art has one), or else the smallest box round
    `centre` that holds it, so a rig shows the drawing with its origin on the bone. Whatever lies outside the
    box is cut off. Empty margins take no room on the sheet unless `trim` is off, as it must be for tiles.
    """

    drawing: object
    size: tuple = None
    centre: tuple = (0, 0)
    trim: bool = True

    def __post_init__(self):
        if self.size is None and getattr(self.drawing, "width", 0):
            self.size = self.drawing.width, self.drawing.height


def as_frame(picture):
    return picture if isinstance(picture, Frame) else Frame(picture)


def named(*functions):
    """The frames that these functions draw, each under its function's name."""
    return {function.__name__: function() for function in functions}


@dataclass
class Sheet:
    """`path` + "-sheet.png" at 1x, 2x and 4x, and its descriptor. `frames` maps names to drawings or Frames."""

    path: str
    frames: dict


@dataclass
class Image:
    """A single picture, a drawing or a Frame with a size; `path` ends in ".png".

    It is baked at 1x, 2x ("-ipad") and 4x ("-ipadhd"). With a `scale` it is instead one file of that many
    pixels to the unit, as masks, particle textures, launch images and icons are.
    """

    path: str
    picture: object
    scale: float = None


@dataclass
class HitShape:
    """The outline by which a tap picks a building, traced round the drawings laid on one origin.

    Soft shadows are left out, and gaps between the left and right edges are filled.
    """

    name: str
    drawings: list


@dataclass
class Particles:
    """A particle effect; `path` ends in ".json" and `texture` names an Image in the same folder.

    Lengths are units, times seconds, angles degrees clockwise from the right (-90 is up). A value written
    as a pair is (middle, variance), except `spread` and `gravity`, which are (x, y).
    """

    path: str
    texture: str
    count: int  # alive at once
    life: tuple
    size: tuple
    end_size: tuple
    duration: float = -1  # how long it emits; below 0, until it is stopped
    speed: tuple = (0, 0)
    angle: tuple = (-90, 180)
    spread: tuple = (0, 0)
    gravity: tuple = (0, 0)
    radial_acceleration: tuple = (0, 0)
    turn: tuple = (0, 0)
    end_turn: tuple = (0, 0)
    colour: str = "#FFFFFF"
    end_colour: str = "#FFFFFF"
    alpha: float = 1
    end_alpha: float = 0
    additive: bool = False


@dataclass
class BitmapFont:
    """White letters of the installed typeface with the PostScript name `face`; `path` ends in ".fnt".

    An em comes out `scale` times a text's size less one. The other lengths are fractions of the em: `outline`
    is plum, and is drawn out downwards by `drop`.
    """

    path: str
    face: str
    characters: str
    scale: float = 1
    letter_spacing: float = 0
    outline: float = 0
    drop: float = 0


@dataclass
class SystemFont:
    """A copy of an installed typeface, for the texts that the engine draws itself."""

    path: str
    face: str
