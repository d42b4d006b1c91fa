"""The interface kit: flat confectionery, seen from the front and lit from the upper left.

A frame is an Art of a given size with its origin at its centre. Its shapes come from art.kit.shapes.
"""
from math import cos, radians
from xml.sax.saxutils import escape

from art.kit.geometry import lerp
from art.kit.palette import BLACK, BLUE, GREEN, PLUM, RASPBERRY, RED, SUGAR, VIOLET, WHITE, YELLOW, channels, mix
from art.kit.shapes import TWINKLE, box, moved, polygon, slab, tube, walk
from art.kit.svg import define, gradient

OUTLINE = 1.0
INNER_LINE = 0.45


def linear(*stops, to=(0, 1)):
    """Stops are (offset, colour) or (offset, colour, opacity); runs downwards unless told."""
    return gradient("linearGradient", f'x2="{to[0]}" y2="{to[1]}"', stops)


def radial(*stops, at=(0.5, 0.5), reach=0.5):
    return gradient("radialGradient", f'cx="{at[0]}" cy="{at[1]}" r="{reach}"', stops)


def glow(colour, strength=1):
    """A spot that fades to nothing: blush, halo or ground shadow, without a blur."""
    return radial((0, colour, strength), (0.5, colour, strength * 0.7), (1, colour, 0))


def fill(shape, paint, opacity=1):
    return f'<path d="{shape}" fill="{paint}" fill-opacity="{opacity}"/>'


def stroke(shape, paint, width, opacity=1):
    return f'<path d="{shape}" fill="none" stroke="{paint}" stroke-width="{width}" stroke-opacity="{opacity}"/>'


def inside(shapes, *layers):
    """The layers clipped to a shape or to a list of shapes."""
    shapes = [shapes] if isinstance(shapes, str) else shapes
    clip = define("clipPath", "", "".join(f'<path d="{shape}"/>' for shape in shapes))
    return f'<g clip-path="{clip}">{"".join(layers)}</g>'


def crescent(shape, dx, dy, colour, opacity=1):
    """All that a shifted copy of the shape leaves uncovered; clip it to the shape with inside()."""
    around = box(-600, -600, 600, 600)
    return f'<path d="{around}{moved(shape, dx, dy)}" fill-rule="evenodd" fill="{colour}" fill-opacity="{opacity}"/>'


def gloss(centreline, width, opacity=0.92):
    """The white highlight: a bean that is fat where it starts and thins away."""
    return fill(tube(centreline, width * 0.75, width * 0.3, width * 0.4), WHITE, opacity)


def lit(flavour):
    return radial((0, flavour.light), (0.55, flavour.base), (1, mix(flavour.base, flavour.dark, 0.45)),
                  at=(0.3, 0.2), reach=0.9)


class Art:
    """A picture built back to front. Its solids share one plum outline round their silhouette."""

    def __init__(self, width=0, height=0):
        self.width, self.height = width, height
        self._ground, self._outline, self._layers = [], [], []

    def solid(self, shape, flavour, depth=1.5, paint=None, pattern="", casts=0):
        """A rounded piece of confectionery.

        depth is the width of the shaded edge, pattern lies under the shading, and casts is
        the length of the shadow thrown on the solids behind.
        """
        if casts and self._outline:
            self._layers.append(inside(self._outline, fill(moved(shape, casts * 0.35, casts), PLUM, 0.22)))
        self._outline.append(shape)
        surface = [fill(shape, paint or lit(flavour)), pattern]
        if depth:
            # Two shifted copies over a dark bed leave a soft shade; the bed's rim is bounced light.
            surface = [fill(shape, mix(flavour.dark, flavour.base, 0.4)),
                       fill(moved(shape, -depth * 0.14, -depth * 0.28), flavour.dark),
                       f'<g opacity="0.45">{"".join(surface)}</g>',
                       inside(moved(shape, -depth * 0.5, -depth), *surface)]
        self._layers += [stroke(shape, flavour.line, INNER_LINE * 2), inside(shape, *surface)]
        return self

    def well(self, shape, flavour, pattern=""):
        """A hollow pressed into the solid behind and filled with jam."""
        return self.add(
            fill(moved(shape, 0.3, 1), WHITE, 0.65), stroke(shape, flavour.line, INNER_LINE * 2),
            inside(shape, fill(shape, linear((0, flavour.dark), (1, flavour.base))), pattern,
                   crescent(shape, 0.8, 1.8, flavour.line, 0.45), crescent(shape, -0.3, -1, flavour.light, 0.45)))

    def cane(self, centreline, width, pitch, flavour=RED):
        """A striped stick of rock along any stroke, open or closed."""
        closed = centreline.rstrip().endswith("Z")
        stops = walk(centreline, pitch / 8)
        shape = tube(centreline, width)
        count = len(stops) - 1
        stripes_total = max(1, round(count / 8))

        def edge(index, offset):
            index = index % count if closed else min(max(index, 0), count - 1e-6)
            x, y, nx, ny = lerp(stops[int(index)], stops[int(index) + 1], index % 1)
            return x + nx * offset, y + ny * offset

        def winding(first):
            """One side of a stripe, curving away at both banks as it goes round the stick."""
            return [edge(first + k / 3, width * 0.55 * cos(radians(k * 15))) for k in range(13)]

        stripes = ""
        for i in range(stripes_total):
            first = i * count / stripes_total
            stripes += polygon([edge(first + j, width * 0.55) for j in range(4)] + winding(first + 4)
                               + [edge(first + j, -width * 0.55) for j in range(7, 4, -1)] + winding(first)[::-1])
        self._outline.append(shape)
        return self.add(stroke(shape, flavour.line, INNER_LINE * 2), inside(
            shape, fill(shape, SUGAR.base), fill(stripes, flavour.base),
            stroke(moved(centreline, width * 0.4, width * 0.46), RASPBERRY.line, width * 0.8, 0.13),
            stroke(moved(centreline, width * 0.42, width * 0.48), RASPBERRY.line, width * 0.42, 0.2),
            stroke(moved(centreline, -width * 0.16, -width * 0.2), WHITE, width * 0.2, 0.7)))

    def add(self, *layers):
        """Surface detail that takes no part in the silhouette."""
        self._layers += layers
        return self

    def under(self, *layers):
        """Shadows and halos that lie beneath the outline."""
        self._ground += layers
        return self

    def put(self, art, x=0, y=0, scale=1, turn=0):
        """Another picture on top, with an outline of its own."""
        return self.add(f'<g transform="translate({x} {y}) rotate({turn}) scale({scale})">{art.svg(scale)}</g>')

    def svg(self, scale=1, outlined=True):
        # Small copies keep most of their outline's weight.
        width = 2 * (INNER_LINE + OUTLINE / scale ** 0.6)
        outline = "".join(stroke(shape, PLUM, width) for shape in self._outline) if outlined else ""
        return "".join(self._ground) + outline + "".join(self._layers)


def drop_shadow(shape, length=2.5):
    shadow = moved(shape, length * 0.3, length)
    return f'<g opacity="0.25">{stroke(shadow, PLUM, 2.6)}{fill(shadow, PLUM)}</g>'


def sprinkles(*spots):
    """Sugar strands at each (x, y, turn)."""
    flavours = (YELLOW, BLUE, SUGAR, GREEN, VIOLET)
    return "".join(fill(moved(slab(0, 0, 4.4, 1.7, 1), x + 0.2, y + 0.6, turn=turn), PLUM, 0.3)
                   + fill(moved(slab(0, 0, 4.4, 1.7, 1), x, y, turn=turn), lit(flavours[i % len(flavours)]))
                   for i, (x, y, turn) in enumerate(spots))


def twinkle(x, y, scale=1):
    return fill(moved(TWINKLE, x, y, scale), WHITE)


def _text(words, x, y, size, attributes):
    lines = words.split("\n")
    first = y + size * 0.35 - (len(lines) - 1) * size * 0.53
    return "".join(f'<text x="{x}" y="{first + i * size * 1.06:.2f}" font-size="{size}" {attributes}>{escape(line)}</text>'
                   for i, line in enumerate(lines))


def title(words, x, y, size, colour=WHITE):
    """Outlined lettering for titles and numbers, centred on (x, y)."""
    edge = f'fill="{PLUM}" stroke="{PLUM}" stroke-width="{1.3 + size * 0.1:.2f}"'
    passes = ((size * 0.06, edge), (0, edge), (0, f'fill="{colour}"'))
    return "".join(_text(words, x, y + sink, size, f'{paint} letter-spacing="0.3"') for sink, paint in passes)


def body_text(words, x, y, size):
    return _text(words, x, y, size, f'fill="{PLUM}"')


def mask(width, height, shape):
    """A mask's picture: the game shows what lies under the white shape."""
    return Art(width, height).add(fill(box(-width, -height, width, height), BLACK), fill(shape, WHITE))


def tinted(art, colour):
    """The picture multiplied by a colour, as the game paints a tint layer."""
    matrix = "%.3f 0 0 0 0 0 %.3f 0 0 0 0 0 %.3f 0 0 0 0 0 1 0" % tuple(part / 255 for part in channels(colour))
    multiply = define("filter", 'color-interpolation-filters="sRGB"', f'<feColorMatrix values="{matrix}"/>')
    return Art().add(f'<g filter="{multiply}">{art.svg()}</g>')
