"""The isometric kit: candy solids standing on the park's grid.

A piece's origin is the middle of its footprint. Light comes from the upper left.
A shape is a list of points (art.kit.geometry) or SVG path data.
"""
import random
from collections import namedtuple
from contextlib import contextmanager
from math import asin, ceil, cos, degrees, dist, floor, radians, sin, sqrt

from art.kit.geometry import SQUASH, along, iso, length, lerp, oval, path, rounded, shift, spaced
from art.kit.palette import ASSORTED, PLUM, VANILLA, WAFER, WHITE, mix
from art.kit.svg import define, gradient

OUTLINE, INNER_LINE = 0.8, 0.42


def linear(p, q, *stops):
    """Stops are (offset, colour) or (offset, colour, opacity)."""
    ends = 'x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f"' % (*p, *q)
    return gradient("linearGradient", f'gradientUnits="userSpaceOnUse" {ends}', stops)


def plump(candy):
    """Rounded shading that fits itself to any shape."""
    stops = (0, candy.light), (.5, candy.base), (.95, candy.dark)
    return gradient("radialGradient", 'cx=".36" cy=".28" r=".78"', stops)


class Art:
    """One picture. Every solid also leaves its silhouette in `ink`, which is
    stroked in plum underneath everything: one clean outline, and no filter."""

    def __init__(self):
        self.ink, self.paint, self.scale = [], [], 1

    def fill(self, shape, colour, opacity=1):
        self.paint.append(f'<path d="{path(shape)}" fill="{colour}" fill-opacity="{opacity}"/>')

    def line(self, shape, colour, width=INNER_LINE, opacity=1, ink=False):
        self.paint.append(f'<path d="{path(shape, "")}" fill="none" stroke="{colour}" '
                          f'stroke-width="{width:.2f}" stroke-opacity="{opacity}"/>')
        if ink:
            self.ink.append((path(shape, ""), width, self.scale))

    def solid(self, shape, candy, colour=None):
        self.fill(shape, colour or plump(candy))
        self.line(path(shape), candy.line, INNER_LINE / self.scale, ink=True)

    @contextmanager
    def group(self, attributes, scale=1):
        for layer in self.ink, self.paint:
            layer.append(f"<g {attributes}>")
        self.scale *= scale
        yield
        self.scale /= scale
        for layer in self.ink, self.paint:
            layer.append("</g>")

    def place(self, at, scale=1, angle=0, flip=False):
        return self.group('transform="translate(%.2f %.2f) rotate(%.1f) scale(%.3f %.3f)"'
                          % (*at, angle, -scale if flip else scale, scale), scale)

    def plane(self, at, across, down=(0, 1)):
        """Draw flat, in 2D, on a slanted surface such as LEFT_WALL."""
        return self.group('transform="matrix(%.3f %.3f %.3f %.3f %.2f %.2f)"' % (*across, *down, *at))

    def clip(self, shape):
        return self.group('clip-path="%s"' % define("clipPath", "", f'<path d="{path(shape)}"/>'))

    def cut_out(self, *holes):
        """Leave holes, which must not overlap, in what is drawn inside: for a tint layer to show through."""
        data = "M-999,-999H999V999H-999Z" + "".join(map(path, holes))
        return self.group('clip-path="%s"' % define("clipPath", "", f'<path clip-rule="evenodd" d="{data}"/>'))

    @contextmanager
    def part(self, weight=.4):
        """Outline what is drawn inside, to lift it off the rest of the piece."""
        first_ink, first_paint = len(self.ink), len(self.paint)
        yield
        self.paint.insert(first_paint, self._outline(self.ink[first_ink:], weight))

    @staticmethod
    def _outline(ink, weight):
        marks = (m if isinstance(m, str) else
                 f'<path d="{m[0]}" stroke-width="{m[1] + 2 * weight / m[2]:.2f}"/>' for m in ink)
        return f'<g fill="none" stroke="{PLUM}">{"".join(marks)}</g>'

    def stamp(self, other, at=(0, 0), scale=1):
        """Add a finished picture, with an outline of its own."""
        self.paint.append(f'<g transform="translate({at[0]:.2f} {at[1]:.2f}) scale({scale})">{other.svg()}</g>')

    def svg(self, scale=1):
        """The picture's markup. It takes `scale` so that the interface kit can `put` it."""
        return self._outline(self.ink, (OUTLINE - INNER_LINE / 2) / scale ** .6) + "".join(self.paint)


LEFT_WALL, RIGHT_WALL = (.861, .509), (.861, -.509)


# ---- Light ------------------------------------------------------------------


def shadow(art, at, rx, ry=None, colour=PLUM, strength=.34):
    """Pass the `dark` or `line` tone of whatever it falls on; plum greys a pastel."""
    stops = (0, colour, strength), (.72, colour, strength * .85), (1, colour, 0)
    art.fill(oval(*at, rx, ry or rx * SQUASH), gradient("radialGradient", "", stops))


def gloss(art, at, rx, ry=None, start=195, end=255, width=None):
    """The one white highlight: a tapered arc, up and to the left."""
    arc = oval(*at, rx, ry, start, end, 12)
    inset = (width or rx * .3) / rx
    art.fill(arc + [lerp(p, at, inset * sin(radians(15 * i)) ** .6) for i, p in enumerate(arc[:-1])][::-1], WHITE, .9)


# ---- Solids -----------------------------------------------------------------

# An upright solid: its lid, the lid's front edge from left to right, its visible
# side, and shade(candy), the side lighting that bands and icing share with it.
Block = namedtuple("Block", "top rim side shade")


def _prism(art, at, plan, height, candy, lid, stops, taper=1):
    start = plan.index(max(plan))
    ring = plan[start:] + plan[:start]
    front = ring[:ring.index(min(ring)) + 1]
    top, rim = (shift(points, at[0], at[1] - height) for points in (plan, front[::-1]))
    side = rim + [(at[0] + x * taper, at[1] + y * taper) for x, y in front]
    block = Block(top, rim, side, lambda c: linear((rim[0][0], 0), (rim[-1][0], 0), *stops(c)))
    art.solid(side, candy, block.shade(candy))
    _lid(art, block, lid or candy)
    art.line(_bevel(rim), WHITE, .5, .45)
    return block


def _bevel(rim):                # stops short of the outline at both ends
    return [(x, y) for x, y in spaced(rim, .5) if rim[0][0] + .8 < x < rim[-1][0] - .8]


def _lid(art, block, candy):
    art.solid(block.top, candy, linear(block.rim[0], block.rim[-1], (.1, candy.light), (1, candy.base)))


def box(art, at, cols, rows, height, candy, lid=None, radius=2):
    """A round-cornered block, `cols` by `rows` tiles, standing centred on `at`."""
    corners = [iso(a * cols / 2, b * rows / 2) for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    edge, soft = cols / (cols + rows), radius / (cols + rows) / 50
    return _prism(art, at, rounded(corners, radius), height, candy, lid, lambda c: (
        (0, c.base), (max(0, edge - soft), mix(c.base, c.light, .45)), (edge + soft, mix(c.base, c.dark, .7)), (1, c.dark)))


def _round_stops(c):
    return (0, c.base), (.22, mix(c.light, c.base, .2)), (.55, c.base), (.88, c.dark), (1, mix(c.dark, c.base, .3))


def cylinder(art, at, radius, height, candy, lid=None, taper=1):
    return _prism(art, at, oval(0, 0, radius, radius * SQUASH, steps=64)[:-1], height, candy, lid, _round_stops, taper)


def lathe(art, at, profile, candy, stripe=None, count=6, twist=0, turn=0, shine=True):
    """Spin (radius, height) points, bottom first, about the upright through `at`.
    Stripes follow the surface and wind `twist` degrees on their way up. With no
    `candy` only the stripes are drawn, to lie over a tint layer."""
    rings = spaced(profile, length(profile) / 70)
    top, bottom = min(-z - r * SQUASH for r, z in rings), max(-z + r * SQUASH for r, z in rings)
    levels = [top + (bottom - top) * (1 - cos(radians(i * 2.5))) / 2 for i in range(73)]
    side = [(sqrt(max(0, *(r * r - ((y + z) / SQUASH) ** 2 for r, z in rings))), y) for y in levels]
    outline, wide = side + [(-x, y) for x, y in side[::-1]], max(side)[0]

    def point(i, angle):        # angles that have turned out of sight stay on the horizon
        (r0, z0), (r1, z1), (r, z) = rings[max(i - 1, 0)], rings[min(i + 1, 70)], rings[i]
        horizon = degrees(asin(max(-1, min(1, SQUASH * (r1 - r0) / (z1 - z0 or 1e-6)))))
        a = radians(max(horizon, min(180 - horizon, angle)))
        return r * cos(a), r * sin(a) * SQUASH - z

    def patch(angle, width, wind=0):
        edge = lambda a: [point(i, a + wind * i / 70) for i in range(71)]
        arc = lambda i, a: [point(i, a + width * k / 8) for k in range(9)]
        return arc(0, angle) + edge(angle + width) + arc(70, angle + wind)[::-1] + edge(angle)[::-1]

    shade = lambda c: linear((-wide, -wide * .2), (wide, wide * .2), *_round_stops(c))
    with art.place(at):
        art.fill(outline, shade(candy) if candy else "none")
        with art.clip(outline):
            first, last = -180 - max(twist, 0) - turn, 270 - min(twist, 0) - turn
            for k in range(floor(first * count / 360), ceil(last * count / 360)) if stripe else ():
                art.fill(patch(turn + k * 360 / count, 180 / count, twist), shade(stripe))
            if candy:
                art.fill(patch(-90, 138), candy.dark, .24)
        if shine:
            streak = [(i, 9 * sin(radians((i - 14) * 180 / 36)) ** .7) for i in range(14, 50)]
            art.fill([point(i, 132 + w) for i, w in streak] + [point(i, 132 - w) for i, w in streak[::-1]], WHITE, .8)
        if candy:
            art.solid(outline, candy, "none")


def cone(art, at, radius, height, candy, **stripes):
    lathe(art, at, [(radius, 0), (radius, .8), (.8, height)], candy, **stripes)


def dome(art, at, radius, height, candy, **stripes):
    lathe(art, at, oval(0, 0, radius, height, 0, 90), candy, **stripes)


def ball(art, at, radius, candy, ry=None):
    art.solid(oval(*at, radius, ry, steps=28), candy)
    gloss(art, at, radius * .74, (ry or radius) * .74, width=radius * .3)


def disc(art, at, radius, candy, stripes=(), turns=1.1, depth=.16):
    """An upright sweet with some thickness; give it stripes for a lollipop."""
    face = oval(*at, radius)
    art.solid(shift(face, radius * depth, radius * depth * .2), candy, candy.dark)
    art.fill(face, candy.base)
    swirl(art, at, radius, stripes, turns)
    glaze(art, at, radius)
    art.solid(face, candy, "none")


def tube(art, points, width, candy, stripe=None, pitch=None):
    """A rope of candy through (col, row, z) points, or through screen points."""
    points = [iso(*p) if len(p) == 3 else p for p in points]
    art.line(points, candy.line, width + INNER_LINE * 1.6, ink=True)
    art.line(points, candy.base, width)

    def bank(distance, side):
        p, q = along(points, distance - .3), along(points, distance + .3)
        k, (x, y) = side * width / 2 / (dist(p, q) or 1), lerp(p, q, .5)
        return x - (q[1] - p[1]) * k, y + (q[0] - p[0]) * k

    pitch = pitch or width * 1.3 + 2.4
    for i in range(int((length(points) - width * .2) / pitch + .5)) if stripe else ():
        steps = [(i + k / 8) * pitch for k in range(5)]
        art.fill([bank(d, 1) for d in steps] + [bank(d + width * .7, -1) for d in steps[::-1]], stripe.base)
    art.line(shift(points, width * .27, width * .19), (stripe or candy).line, width * .34, .28)
    art.line(shift(points, -width * .19, -width * .15), mix(WHITE, candy.light, .6), width * .16, .6)


# ---- Surface treatments -----------------------------------------------------


def band(art, block, down, thickness, candy):
    """A level stripe round a block, starting `down` units below its lid."""
    art.fill(shift(block.rim, 0, down) + shift(block.rim, 0, down + thickness)[::-1], block.shade(candy))


def drips(edge, depth, width=5, seed=1):
    """The lower edge of icing that has run down from `edge`."""
    rng, total = random.Random(seed), length(edge)
    widths = [rng.uniform(.8, 1.25) for _ in range(round(total / width / 2) * 2 + 1)]
    outline, start = [], 0
    for i, w in enumerate(w * total / sum(widths) for w in widths):
        bulge = min(w / 2, depth * .28)
        level = depth * rng.choice((.5, .62, .85, 1.05)) if i % 2 else depth * .48
        for s, d in oval(start + w / 2, level, w / 2, bulge, 180, 0 if i % 2 else 360, 10):
            x, y = along(edge, s)
            outline.append((x, y + d))
        start += w
    return outline


def icing(art, block, candy, depth=6, width=4.5, seed=1):
    hem = drips(block.rim, depth, width, seed)
    art.fill(block.rim + shift(hem, 0, 1.3)[::-1], PLUM, .2)
    _lid(art, block, candy)
    art.solid(shift(block.rim, 0, -.1) + hem[::-1], candy, block.shade(candy))
    total = length(block.rim)
    art.line(_bevel(block.rim), mix(candy.light, candy.base, .35), 1.1)
    art.line([along(shift(block.rim, 0, .5), total * (.12 + i * .012)) for i in range(20)], WHITE, 1, .9)


def piping(art, edge, radius, *candies, gap=None):
    """Beads of cream or small sweets along an edge, the nearest drawn last."""
    for i, p in sorted(enumerate(spaced(edge, gap or radius * 1.75)), key=lambda bead: bead[1][1]):
        ball(art, p, radius, candies[i % len(candies)])


def cream(art, edge, radius, candy=VANILLA, seed=1):
    """A soft rope of whipped cream: blobs that merge under one outline."""
    rng = random.Random(seed)
    blobs = [(x, y, radius * rng.uniform(.86, 1.18)) for x, y in spaced(edge, radius * 1.4)]
    rope = lambda size, nudge: "".join(path(oval(x - r * nudge, y - r * nudge * 1.3, r * size, steps=20)) for x, y, r in blobs)
    art.fill(rope(1.05, -.24), PLUM, .2)
    art.line(rope(1, 0), candy.line, INNER_LINE * 1.7, ink=True)
    for size, nudge, colour in (1, 0, candy.dark), (.8, .12, candy.base), (.4, .26, candy.light):
        art.fill(rope(size, nudge), colour)


def sprinkles(art, at, rx, ry, count, seed=1, size=1, candies=ASSORTED):
    rng = random.Random(seed)
    for i in range(count):      # a sunflower spiral scatters without clumps
        reach, a, lie = sqrt((i + .5) / count), i * 2.4 + rng.random() * .5, rng.uniform(0, 3.14)
        x, y = at[0] + rx * reach * cos(a), at[1] + ry * reach * sin(a)
        grain = [(x - cos(lie) * size, y - sin(lie) * size * .7), (x + cos(lie) * size, y + sin(lie) * size * .7)]
        art.line(shift(grain, .2, .35), PLUM, size, .25)
        art.line(grain, candies[i % len(candies)].base, size)


def wafer_grid(art, shape, candy=WAFER, gap=4, slope=1):
    (left, _), (right, _), ys = min(shape), max(shape), [y for _, y in shape]
    rise = (right - left) * slope
    starts = [min(ys) - rise + i * gap for i in range(int((max(ys) - min(ys) + rise) / gap) + 2)]
    grid = [[(a, y), (b, y + rise)] for y in starts for a, b in ((left, right), (right, left))]
    with art.clip(shape):
        art.line("".join(path(shift(g, 0, .55), "") for g in grid), candy.light, .5, .7)
        art.line("".join(path(g, "") for g in grid), candy.line, .5, .5)


def swirl(art, at, radius, candies, turns=1.1, turn=0, share=.5):
    """One spiral arm per candy, together covering `share` of the circle."""
    for k, candy in enumerate(candies):
        first, wide = turn + k * 360 / len(candies), share * 360 / len(candies)
        arm = lambda a: [oval(*at, radius * i / 60 + .01, None, a + turns * 6 * i, 0, 1)[0] for i in range(61)]
        tip = oval(*at, radius, None, first + turns * 360, first + turns * 360 + wide, 14)
        art.fill(arm(first) + tip + arm(first + wide)[::-1], candy.base)


def glaze(art, at, radius):
    """Round off a flat pattern with light, shade and a gloss."""
    stops = (0, WHITE, .35), (.45, WHITE, 0), (.62, "#9A1060", 0), (1, "#9A1060", .5)
    art.fill(oval(*at, radius), gradient("radialGradient", 'cx=".38" cy=".34" r=".72"', stops))
    gloss(art, at, radius * .84, width=radius * .16)
