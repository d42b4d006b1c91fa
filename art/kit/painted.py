"""Drawing a piece once, and getting its tint frame from the same strokes."""
from contextlib import contextmanager

from art.kit.iso import INNER_LINE, Art
from art.kit.palette import BLACK, PAINTABLE, WHITE
from art.kit.svg import define, spelled_out


class PaintedArt(Art):
    """An Art that keeps track of where PAINTABLE shows. Put its `tint()` on a painted slot just above it.

    Stripes, gloss and whatever stands in front keep their own colours, and shadows fall on the paint.
    PAINTABLE.light is white, so on its own it counts as gloss. Stamped pictures are not tracked.
    """

    def __init__(self):
        super().__init__()
        self._mask = Art()

    def fill(self, shape, colour, opacity=1):
        super().fill(shape, colour, opacity)
        if tone := _mask_tone(colour, opacity):
            self._mask.fill(shape, tone, opacity)

    def line(self, shape, colour, width=INNER_LINE, opacity=1, ink=False):
        super().line(shape, colour, width, opacity, ink)
        if tone := _mask_tone(colour, opacity):
            self._mask.line(shape, tone, width, opacity)

    @contextmanager
    def group(self, attributes, scale=1):
        with super().group(attributes, scale), self._mask.group(attributes, scale):
            yield

    def tint(self):
        art = Art()
        mask = define("mask", 'maskUnits="userSpaceOnUse" x="-200" y="-200" width="400" height="400"',
                      "".join(self._mask.paint))
        art.paint.append(f'<g mask="{mask}">{self.svg()}</g>')
        return art


def _mask_tone(colour, opacity):
    """White where a stroke takes the paint, black where it hides it, and None for a shadow."""
    text = spelled_out(colour)
    if any(tone in text for tone in PAINTABLE[1:]):
        return WHITE
    sheer = colour == "none" or 'stop-opacity="0' in text or (opacity < .5 and colour != WHITE)
    return None if sheer else BLACK
