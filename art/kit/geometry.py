"""Points and lists of points. Lengths are game units, x right and y down; angles are degrees, clockwise."""
from math import cos, dist, radians, sin

HALF_W, HALF_H = 22, 13  # half a tile of the park's grid
SQUASH = HALF_H / HALF_W  # a circle on the ground, height over width


def iso(col, row, z=0):
    """Tiles along the two ground axes and units of height, to the screen."""
    return HALF_W * (col - row), HALF_H * (col + row) - z


def lerp(p, q, t):
    return tuple(a + (b - a) * t for a, b in zip(p, q))


def shift(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def oval(x, y, rx, ry=None, start=0, end=360, steps=40):
    angles = (radians(start + (end - start) * i / steps) for i in range(steps + 1))
    return [(x + rx * cos(a), y + (ry or rx) * sin(a)) for a in angles]


def rounded(corners, radius):
    points = []
    for before, p, after in zip(corners[-1:] + corners, corners, corners[1:] + corners[:1]):
        a, b = (lerp(p, q, min(.5, radius / dist(p, q))) for q in (before, after))
        steps = 5 + int(radius)
        points += [lerp(lerp(a, p, i / steps), lerp(p, b, i / steps), i / steps) for i in range(steps + 1)]
    return points


def rect(x, y, w, h, radius=.8):
    return rounded([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], radius)


def smooth(points, closed=False):
    """Cut the corners off a polyline until it flows."""
    for _ in range(4):
        pairs = zip(points, points[1:] + points[:closed])
        cut = [lerp(p, q, t) for p, q in pairs for t in (.25, .75)]
        points = cut if closed else points[:1] + cut + points[-1:]
    return points


def length(points):
    return sum(map(dist, points, points[1:]))


def along(points, distance):
    for p, q in zip(points, points[1:]):
        if distance < dist(p, q):
            return lerp(p, q, max(0, distance) / (dist(p, q) or 1))
        distance -= dist(p, q)
    return points[-1]


def spaced(points, gap):
    total = length(points)
    count = max(1, round(total / gap))
    return [along(points, total * i / count) for i in range(count + 1)]


def up(at, height, right=0):
    """The screen point `height` above `at`, and `right` to its right."""
    return at[0] + right, at[1] - height


def diamond(reach):
    return [iso(-reach, -reach), iso(reach, -reach), iso(reach, reach), iso(-reach, reach)]


def arch(x, y, width, height):
    r = width / 2
    return [(x - r, y)] + oval(x, y - height + r, r, r, 180, 360, 16) + [(x + r, y)]


def polar(radius, degrees):
    """The point at that distance, clockwise from straight up."""
    return radius * sin(radians(degrees)), -radius * cos(radians(degrees))


def path(shape, close="Z"):
    """SVG path data through the points; path data is passed on as it is."""
    if isinstance(shape, str):
        return shape
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in shape) + close
