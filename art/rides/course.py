"""A course that riders follow across the screen, and the channel that they float or slide along."""
from math import atan2, degrees

from art.kit.geometry import SQUASH, along, length
from art.kit.palette import PLUM
from art.kit.rig import STEPPED, sampled


class Course:
    """Each leg is (time, points): the points are passed at an even pace, and the times share out the phase."""

    def __init__(self, *legs):
        total = sum(time for time, _ in legs)
        self._legs = [(time / total, points, length(points)) for time, points in legs]

    def progress(self, phase):
        """The leg's number, and as a fraction how much of it lies behind."""
        phase %= 1
        for number, (share, _, _) in enumerate(self._legs):
            if phase < share:
                return number + phase / share
            phase -= share
        return 0

    def at(self, phase):
        number, done = divmod(self.progress(phase), 1)
        _, points, reach = self._legs[int(number)]
        return along(points, reach * done)


def heading(motion, phase):
    (x0, y0), (x1, y1) = motion((phase - .006) % 1), motion((phase + .006) % 1)
    return x1 - x0, y1 - y0


def send(animation, bone, seconds, motion, size=lambda phase: 1, lean=0):
    """Carries a bone, drawn facing right, along a motion. It turns to face its way, and takes `lean` of the slope."""
    def facing(phase):
        return -1 if heading(motion, phase)[0] < 0 else 1

    def tilt(phase):
        x, y = heading(motion, phase)
        return lean * facing(phase) * degrees(atan2(y, abs(x) + abs(y) * .5))

    def scale(phase):
        factor = round(size(phase % 1), 2)
        return facing(phase) * factor, factor

    animation.move(bone, sampled(lambda phase: motion(phase % 1), seconds))
    scales = list(sampled(scale, seconds, round(seconds * 30)).items())
    changes = [key for before, key in zip(scales, scales[1:]) if key[1] != before[1]]
    animation.scale(bone, dict(scales[:1] + changes), STEPPED)
    if lean:
        animation.turn(bone, sampled(tilt, seconds))


def ramp(value, start, end):
    """From 0 at `start` to 1 at `end`, gently at both."""
    t = min(1, max(0, (value - start) / (end - start)))
    return t * t * (3 - 2 * t)


def channel(art, points, width, wall, liquid, depth=4):
    """A trough along screen points, its wall `depth` units high."""
    layers = [(PLUM, width + 1.7, drop) for drop in range(depth + 1)]
    layers += [(wall.dark if drop > depth / 2 else wall.base, width, drop) for drop in range(depth, 0, -1)]
    layers += [(wall.light, width, 0), (liquid.dark, width - 3.4, 0), (liquid.base, width - 5.4, .5)]
    with art.plane((0, 0), (1, 0), (0, SQUASH)):
        for colour, across, drop in layers:
            art.line([(x, (y + drop) / SQUASH) for x, y in points], colour, across)
