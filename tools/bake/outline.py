"""Turns a silhouette into convex polygons for the physics world."""

MOST_VERTICES = 8
THINNEST_BAND = 2


def convex_cover(rows, tolerance):
    """Polygons, clockwise on the screen, that follow (y, left, right) rows to within `tolerance`."""
    levels = _simplified(rows, tolerance)
    polygons, run = [], levels[:2]
    for level in levels[2:]:
        grown = _polygon(run + [level])
        if len(grown) <= MOST_VERTICES and _is_convex(grown):
            run.append(level)
        else:
            polygons.append(_polygon(run))
            run = [run[-1], level]
    return polygons + [_polygon(run)]


def _simplified(rows, tolerance):
    """The fewest rows between which both edges run nearly straight."""
    (top, *upper), (bottom, *lower) = rows[0], rows[-1]

    def stray(index):
        y, *edges = rows[index]
        return max(abs(a + (b - a) * (y - top) / (bottom - top) - edge) for a, b, edge in zip(upper, lower, edges))

    worst = max(range(THINNEST_BAND, len(rows) - THINNEST_BAND), key=stray, default=None)
    if worst is None or stray(worst) <= tolerance:
        return [rows[0], rows[-1]]
    return _simplified(rows[:worst + 1], tolerance)[:-1] + _simplified(rows[worst:], tolerance)


def _polygon(levels):
    corners = [(right, y) for y, _, right in levels] + [(left, y) for y, left, _ in reversed(levels)]
    return [corner for corner, turn in zip(corners, _turns(corners)) if turn]


def _turns(corners):
    for (ax, ay), (bx, by), (cx, cy) in zip(corners[-1:] + corners, corners, corners[1:] + corners[:1]):
        yield (bx - ax) * (cy - by) - (by - ay) * (cx - bx)


def _is_convex(corners):
    return all(turn > 0 for turn in _turns(corners))
