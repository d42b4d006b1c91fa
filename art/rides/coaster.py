"""A closed roller-coaster track, and the train that runs on it."""
from bisect import bisect
from functools import partial
from itertools import accumulate
from math import atan2, degrees, dist, hypot

from art.kit.geometry import lerp
from art.kit.rig import STEPPED, sampled


def on_screen(points):
    return [(x, y - z) for x, y, z in points]


class Circuit:
    """`points` are (x, y, z): a place on the ground, as on the screen, and a height. The station is the first.

    `pace` gives the train's speed at a point, in any unit. `leftwards` tells, from a car's place and heading,
    whether it is mirrored: a car upside down in a loop is not.
    """

    def __init__(self, points, pace, leftwards):
        self.points, self._leftwards = points + points[:1], leftwards
        gaps = list(map(dist, self.points, self.points[1:]))
        self._distances = [0, *accumulate(gaps)]
        self._times = [0, *accumulate(gap / pace(point) for gap, point in zip(gaps, points))]
        self.length = self._distances[-1]

    def at(self, distance):
        return _looked_up(self._distances, self.points, distance % self.length)

    def travelled(self, phase):
        return _looked_up(self._times, [(each,) for each in self._distances], phase % 1 * self._times[-1])[0]

    def run(self, animation, car, seconds, distance):
        """Keys a bone whose origin rides on the rail. `distance` turns the phase into how far along it is."""
        keys = partial(sampled, seconds=seconds, steps=round(seconds * 30))

        def facing(phase):
            return -1 if self._leftwards(self.at(distance(phase)), self._heading(distance(phase))) else 1

        def pitch(phase):
            x, y, z = self._heading(distance(phase))
            forward = x * facing(phase)
            slope = y * .7 * (x / hypot(x, y, z)) ** 2 - z
            return facing(phase) * degrees(atan2(slope, forward + abs(y) * .6))

        animation.move(car, keys(lambda phase: on_screen([self.at(distance(phase))])[0]))
        animation.turn(car, keys(pitch))
        animation.scale(car, keys(lambda phase: (facing(phase), 1)), STEPPED)

    def _heading(self, distance):
        return [b - a for a, b in zip(self.at(distance - 4), self.at(distance + 4))]


def _looked_up(keys, values, key):
    i = min(bisect(keys, key), len(keys) - 1)
    return lerp(values[i - 1], values[i], (key - keys[i - 1]) / (keys[i] - keys[i - 1]))
