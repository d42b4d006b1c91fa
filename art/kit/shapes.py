"""Flat shapes for the interface kit.

A shape is SVG path data of absolute M, L, C and Z commands with points written "x,y",
so that any shape can be moved, mirrored and measured, and two are joined with +.
"""
import math
import re

from art.kit.geometry import lerp, path, polar

POINT = re.compile(r"(-?[\d.]+),(-?[\d.]+)")
KAPPA = 0.5523


def pt(x, y):
    return f"{x:.2f},{y:.2f}"


def points_of(shape):
    return [(float(x), float(y)) for x, y in POINT.findall(shape)]


def moved(shape, x=0, y=0, scale=1, turn=0, side=1):
    """The shape mirrored (side -1), scaled, turned clockwise in degrees, then shifted."""
    cos, sin = math.cos(math.radians(turn)), math.sin(math.radians(turn))

    def move(match):
        px, py = float(match[1]) * scale * side, float(match[2]) * scale
        return pt(x + px * cos - py * sin, y + px * sin + py * cos)

    return POINT.sub(move, shape)


def polygon(points):
    return path(points, " Z ")


def box(left, top, right, bottom):
    return polygon([(left, top), (right, top), (right, bottom), (left, bottom)])


def oval(x, y, rx, ry=None, turn=0):
    ry = ry or rx
    kx, ky = rx * KAPPA, ry * KAPPA
    shape = (f"M{pt(0, -ry)} C{pt(kx, -ry)} {pt(rx, -ky)} {pt(rx, 0)} C{pt(rx, ky)} {pt(kx, ry)} {pt(0, ry)} "
             f"C{pt(-kx, ry)} {pt(-rx, ky)} {pt(-rx, 0)} C{pt(-rx, -ky)} {pt(-kx, -ry)} {pt(0, -ry)} Z ")
    return moved(shape, x, y, turn=turn)


def slab(x, y, width, height, radius, bulge=0):
    """A rounded box centred on (x, y); bulge swells its top and bottom like a pillow."""
    w, h = width / 2, height / 2 - bulge * 0.75
    r = min(radius, w, h)
    k, third = r * (1 - KAPPA), (w - r) / 3
    dip = bulge * (r - k) / max(2 * third, r)
    shape = (f"M{pt(r - w, -h)} C{pt(-third, -h - bulge)} {pt(third, -h - bulge)} {pt(w - r, -h)} "
             f"C{pt(w - k, dip - h)} {pt(w, k - h)} {pt(w, r - h)} L{pt(w, h - r)} "
             f"C{pt(w, h - k)} {pt(w - k, h - dip)} {pt(w - r, h)} "
             f"C{pt(third, h + bulge)} {pt(-third, h + bulge)} {pt(r - w, h)} "
             f"C{pt(k - w, h - dip)} {pt(-w, h - k)} {pt(-w, h - r)} L{pt(-w, r - h)} "
             f"C{pt(-w, k - h)} {pt(k - w, dip - h)} {pt(r - w, -h)} Z ")
    return moved(shape, x, y)


def softened(corners, amount):
    """A polygon with every corner rounded off, amount units along each side."""
    shape = ""
    for i, corner in enumerate(corners):
        start, end = (lerp(corner, other, min(0.5, amount / math.dist(corner, other)))
                      for other in (corners[i - 1], corners[(i + 1) % len(corners)]))
        shape += (f"{'L' if i else 'M'}{pt(*start)} C{pt(*lerp(start, corner, 0.7))} "
                  f"{pt(*lerp(end, corner, 0.7))} {pt(*end)} ")
    return shape + "Z "


def star(outer, inner, tips, rounding):
    return softened([polar(inner if i % 2 else outer, i * 180 / tips) for i in range(tips * 2)], rounding)


def walk(shape, step):
    """Evenly spaced (x, y, normal x, normal y) along one stroke, both ends included."""
    trail = []
    for command, data in re.findall(r"([MLCZ])([^MLCZ]*)", shape):
        knots = trail[-1:] + (trail[:1] if command == "Z" else points_of(data))
        for i in range(1, 41):
            level = knots
            while len(level) > 1:
                level = [lerp(a, b, i / 40) for a, b in zip(level, level[1:])]
            if not trail or math.dist(trail[-1], level[0]) > 1e-6:
                trail.append(level[0])
    lengths = [math.dist(a, b) for a, b in zip(trail, trail[1:])]
    total = sum(lengths)
    count = max(1, round(total / step))
    stops, index, passed = [], 0, 0
    for i in range(count + 1):
        wanted = total * i / count
        while index < len(lengths) - 1 and passed + lengths[index] < wanted:
            passed += lengths[index]
            index += 1
        a, b, length = trail[index], trail[index + 1], lengths[index]
        stops.append((*lerp(a, b, (wanted - passed) / length), (b[1] - a[1]) / length, (a[0] - b[0]) / length))
    return stops


def tube(centreline, start, end=None, swell=0):
    """A round-ended sausage along a stroke: its width runs from start to end, plus a swell midway."""
    end = start if end is None else end
    stops = walk(centreline, 0.6)
    left, right = [], []
    for i, (x, y, nx, ny) in enumerate(stops):
        t = i / (len(stops) - 1)
        half = (start + (end - start) * t + swell * math.sin(math.pi * t)) / 2
        left.append((x + nx * half, y + ny * half))
        right.append((x - nx * half, y - ny * half))

    def cap(stop, half):
        x, y, nx, ny = stop
        angles = [math.pi * i / 10 for i in range(1, 10)]
        return [(x + half * (nx * math.cos(a) - ny * math.sin(a)), y + half * (ny * math.cos(a) + nx * math.sin(a)))
                for a in angles]

    return polygon(left + cap(stops[-1], end / 2) + right[::-1] + cap(stops[0], -start / 2))


def scalloped(shape, pitch, height):
    """A clockwise shape with a fluted biscuit edge. Wide flutes look baked; fine ones look like a zip."""
    stops = walk(shape, pitch)
    stops[-1] = stops[0]
    edge = f"M{pt(*stops[0][:2])} "
    for a, b in zip(stops, stops[1:]):
        handles = (pt(*(along + out * height * 4 / 3 for along, out in zip(lerp(a[:2], b[:2], t), stop[2:])))
                   for t, stop in ((0.14, a), (0.86, b)))
        edge += f"C{' '.join(handles)} {pt(*b[:2])} "
    return edge + "Z "


def dripping(left, right, top, hem, drips):
    """Icing poured from top down to hem; drips are (x, width, length), from left to right."""
    shape = f"M{pt(left, top)} L{pt(right, top)} L{pt(right, hem)} "
    for x, width, length in reversed(drips):
        r = width / 2
        neck, waist, tip = min(r, length / 2), hem + max(length - r, length / 2), hem + length
        shape += (f"L{pt(x + 2 * r, hem)} C{pt(x + 1.35 * r, hem)} {pt(x + r, hem + neck * 0.4)} {pt(x + r, hem + neck)} "
                  f"L{pt(x + r, waist)} C{pt(x + r, tip + (tip - waist) / 3)} {pt(x - r, tip + (tip - waist) / 3)} "
                  f"{pt(x - r, waist)} L{pt(x - r, hem + neck)} "
                  f"C{pt(x - r, hem + neck * 0.4)} {pt(x - 1.35 * r, hem)} {pt(x - 2 * r, hem)} ")
    shape += f"L{pt(left, hem)} Z "
    # A drip at either end runs straight on from the side.
    return POINT.sub(lambda match: pt(min(max(float(match[1]), left), right), float(match[2])), shape)


def slanted_stripes(width, height, pitch, lean=0.6):
    dx, h = height * lean / 2, height / 2
    reach = int((width / 2 + dx) / pitch) + 1
    stripe = polygon([(dx, -h), (dx + pitch / 2, -h), (pitch / 2 - dx, h), (-dx, h)])
    return "".join(moved(stripe, i * pitch) for i in range(-reach, reach + 1))


def rays(radius, count):
    return "".join(polygon([(0, 0), polar(radius, (i - 0.25) * 360 / count), polar(radius, (i + 0.25) * 360 / count)])
                   for i in range(count))


def swirl(radius, count):
    """The curved wedges of a peppermint."""
    wedges = ""
    for i in range(count):
        edges = [[polar(radius * t / 12, (i + half) * 360 / count + 75 * t / 12) for t in range(14)] for half in (0, 0.5)]
        wedges += polygon(edges[0] + edges[1][::-1])
    return wedges


HEART = "M0,5 C-3,3 -6,0.6 -6,-2 C-6,-5.6 -1.4,-6.2 0,-2.8 C1.4,-6.2 6,-5.6 6,-2 C6,0.6 3,3 0,5 Z "
DROP = "M0,-5 C1.2,-2.5 3.3,-0.5 3.3,1.8 C3.3,6 -3.3,6 -3.3,1.8 C-3.3,-0.5 -1.2,-2.5 0,-5 Z "
TWINKLE = "M0,-5 C0.5,-1.4 1.4,-0.5 5,0 C1.4,0.5 0.5,1.4 0,5 C-0.5,1.4 -1.4,0.5 -5,0 C-1.4,-0.5 -0.5,-1.4 0,-5 Z "
WRAPPER_END = ("M0,-2.4 C3,-3 5.5,-6 9,-7.6 C11.6,-8 12,-4.6 10.8,-2.8 C12.8,-1.6 12.8,1.6 10.8,2.8 "
               "C12,4.6 11.6,8 9,7.6 C5.5,6 3,3 0,2.4 Z ")
