"""Writing rigs: bones, the slots that show frames on them, skins and keyed animations.

A rig is written as drawings are: game units, y down, degrees clockwise, seconds. Its file holds the same
at four times the size with y up.

    rig = Rig("assets/ContentGame/sign.json", size=(40, 60))
    rig.slot("post", "sign/post")
    board = rig.part("board", "sign/board", at=(0, -30))
    rig.animation("idle").turn(board, {0: -5, 1: 5, 2: -5}, SMOOTH)

An attachment is "sheet/frame", or "_group/name", "_txt/name", "_img/name", "_bt/name", "_box/name" or
"_em/name" for an object that the screen's code supplies. It is shown centred on its place.
"""
from math import ceil, sin, tau

from art.kit.palette import WHITE

FILE_SCALE = 4

# How a value travels from one key to the next.
LINEAR = None
STEPPED = "stepped"
SMOOTH = (.37, 0, .63, 1)
EASE_IN = (.42, 0, 1, 1)
EASE_OUT = (0, 0, .4, 1)
OVERSHOOT = (.3, 1.5, .6, 1)


def sampled(function, seconds, steps=None):
    """Keys of function(phase) as the phase runs from 0 to 1; 15 to the second unless `steps` says."""
    steps = steps or ceil(seconds * 15)
    return {seconds * i / steps: function(i / steps) for i in range(steps + 1)}


def wave(phase, cycles=1, lag=0):
    """A sine between -1 and 1 that repeats `cycles` times as the phase runs from 0 to 1."""
    return sin(tau * (phase * cycles - lag))


def _number(value):
    value = round(value, 3)
    return int(value) if value == int(value) else value


def _place(at):
    return {"x": _number(at[0] * FILE_SCALE), "y": _number(-at[1] * FILE_SCALE)}


def _pair(scale):
    return map(_number, scale if isinstance(scale, (tuple, list)) else (scale, scale))


def _pose(at, angle, scale):
    pose = _place(at) | {"rotation": _number(-angle)} | dict(zip(("scaleX", "scaleY"), _pair(scale)))
    return {key: value for key, value in pose.items() if value != (1 if key.startswith("scale") else 0)}


def _rgba(colour, alpha):
    return f"{colour[1:].lower()}{round(255 * min(max(alpha, 0), 1)):02x}"


def _known(name, names, kind):
    if name not in names:
        raise ValueError(f'the rig has no {kind} "{name}"')
    return name


class Rig:
    """Bones and slots are known by their names, which the methods that make them return.

    `size` goes into the header, from which the game sizes touch areas, popups and previews.
    """

    def __init__(self, path, size):
        self.path, self.size = path, size
        self._bones = {"root": {"name": "root"}}
        self._slots, self._slot_poses, self._events, self._animations = {}, {}, {}, {}
        self._skins = {"default": {}}

    def bone(self, name, at=(0, 0), parent="root", angle=0, scale=1, upright=False):
        """An `upright` bone goes round with its parent without turning, as a wheel's car does."""
        if name in self._bones:
            raise ValueError(f'the rig has two bones "{name}"')
        bone = {"name": name, "parent": _known(parent, self._bones, "bone")} | _pose(at, angle, scale)
        self._bones[name] = bone | ({"inheritRotation": False} if upright else {})
        return name

    def slot(self, name, attachment=None, bone="root", at=(0, 0), angle=0, scale=1, colour=WHITE, alpha=1,
             additive=False):
        """A new slot, in front of those made before. A scale of (-1, 1) mirrors what it shows."""
        if name in self._slots:
            raise ValueError(f'the rig has two slots "{name}"')
        slot = self._slots[name] = {"name": name, "bone": _known(bone, self._bones, "bone")}
        self._slot_poses[name] = _pose(at, angle, scale)
        if (colour, alpha) != (WHITE, 1):
            self.recolour(name, colour, alpha)
        if additive:
            slot["additive"] = True
        if attachment:
            slot["attachment"] = self._attach("default", name, attachment, attachment)
        return name

    def part(self, name, attachment=None, at=(0, 0), parent="root", angle=0, scale=1, upright=False, **look):
        """A bone and a slot on it, under one name. `look` is the slot's colour, alpha and additive."""
        return self.slot(name, attachment, self.bone(name, at, parent, angle, scale, upright), **look)

    def recolour(self, slot, colour, alpha=1):
        self._slots[_known(slot, self._slots, "slot")]["color"] = _rgba(colour, alpha)

    def skin(self, name, attachments):
        """Adds to a skin: `attachments` maps slots made without an attachment to what they show in it."""
        self._skins.setdefault(name, {})
        for slot, attachment in attachments.items():
            self._slots[_known(slot, self._slots, "slot")]["attachment"] = self._attach(name, slot, slot, attachment)

    def animation(self, name):
        """The animation of that name, made empty when first asked for."""
        return self._animations.setdefault(name, Animation(self))

    def rest_at_start_of(self, name, still_name):
        """Makes the first instant of an animation the rig's own pose, which shows while nothing plays, and adds an
        animation `still_name` that returns to it. Any other animation of the same bones shifts with the pose.
        """
        moving, still = self._animations[name], self.animation(still_name)
        for kind in "bones", "slots":
            for owner, timelines in moving._timelines.get(kind, {}).items():
                for timeline, frames in timelines.items():
                    if frames[0]["time"]:
                        raise ValueError(f'"{name}" does not key the {timeline} of "{owner}" at time 0')
                    self._absorb(owner, timeline, frames)
                    still._key(kind, owner, timeline, [{k: v for k, v in frames[0].items() if k != "curve"}])
        if moving._orders:
            moving._orders = {time: _reordered(self._slots, slots) for time, slots in moving._orders.items()}
            still._orders = {0: moving._orders[min(moving._orders)]}
            self._slots = {slot: self._slots[slot] for slot in still._orders[0]}

    def _absorb(self, owner, timeline, frames):
        """Moves a timeline's first value into the rig's own pose, and leaves the motion as it was."""
        first = dict(frames[0])
        if timeline == "attachment":
            self._slots[owner].pop("attachment", None)
            self._slots[owner].update({"attachment": first["name"]} if first["name"] else {})
        elif timeline == "color":
            self._slots[owner]["color"] = first["color"]
        elif timeline == "scale":
            for key, own in ("x", "scaleX"), ("y", "scaleY"):
                start = first[key] or .001  # nothing grows from a scale of 0
                self._bones[owner][own] = self._bones[owner].get(own, 1) * start
                for frame in frames:
                    frame[key] = _number(frame[key] / start)
        else:
            for key, own in [("angle", "rotation")] if timeline == "rotate" else [("x", "x"), ("y", "y")]:
                self._bones[owner][own] = _number(self._bones[owner].get(own, 0) + first[key])
                for frame in frames:
                    frame[key] = _number(frame[key] - first[key])

    def data(self):
        """The content of the rig's file."""
        width, height = (_number(side * FILE_SCALE) for side in self.size)
        return {"skeleton": {"width": width, "height": height}, "bones": list(self._bones.values()),
                "slots": list(self._slots.values()), "skins": self._skins, "events": self._events,
                "animations": {name: animation.data() for name, animation in self._animations.items()}}

    def _attach(self, skin, slot, key, attachment):
        if "/" not in attachment:
            raise ValueError(f'the attachment "{attachment}" names no sheet')
        # The format requires a size, but the game shows every frame at its own.
        entry = {"name": attachment, "width": 0, "height": 0} | self._slot_poses[slot]
        self._skins[skin].setdefault(slot, {})[key] = entry
        return key


class Animation:
    """Each method keys one thing and returns the animation. It lasts until its last key.

    `keys` maps seconds to values, and `ease` shapes every step between them; a list gives one ease per step.
    """

    def __init__(self, rig):
        self._rig, self._timelines, self._orders = rig, {}, {}

    def move(self, bone, keys, ease=LINEAR):
        """Values are (x, y) offsets from the bone's own place."""
        return self._key_bone(bone, "translate", keys, ease, _place)

    def turn(self, bone, keys, ease=LINEAR):
        """Values are degrees added to the bone's own angle. Each step goes the short way round: see spin()."""
        return self._key_bone(bone, "rotate", keys, ease, lambda angle: {"angle": _number(-angle)})

    def spin(self, bone, seconds, turns=1):
        """Turns steadily, clockwise unless `turns` is negative."""
        return self.turn(bone, sampled(lambda phase: phase * turns * 360, seconds, ceil(abs(turns) * 4)))

    def scale(self, bone, keys, ease=LINEAR):
        """Values are factors of the bone's own scale, one number or (x, y)."""
        return self._key_bone(bone, "scale", keys, ease, lambda scale: dict(zip("xy", _pair(scale))))

    def colour(self, slot, keys, ease=LINEAR):
        """Values are "#RRGGBB" or ("#RRGGBB", alpha)."""
        return self._key_slot(slot, "color", keys, ease, lambda value: {
            "color": _rgba(value, 1) if isinstance(value, str) else _rgba(*value)})

    def fade(self, slot, keys, ease=LINEAR):
        """Values are alphas; the slot keeps its own colour."""
        own = self._rig._slots[_known(slot, self._rig._slots, "slot")].get("color", "ffffff")
        return self.colour(slot, {time: ("#" + own[:6], alpha) for time, alpha in keys.items()}, ease)

    def show(self, slot, keys):
        """Values are attachments, or None for nothing."""
        return self._key_slot(slot, "attachment", _changes(keys), LINEAR, lambda attachment: {
            "name": attachment and self._rig._attach("default", slot, attachment, attachment)})

    def order(self, keys):
        """Values list some slots back to front; they trade places among themselves, and the rest stay put."""
        self._orders = {time: [_known(slot, self._rig._slots, "slot") for slot in slots] for time, slots in keys.items()}
        return self

    def event(self, time, name, string=None):
        """An emitter's event has its attachment's name and the string "startEmitter" or "stopEmitter"."""
        self._rig._events[name] = {}
        events = self._timelines.setdefault("events", [])
        events.append({"time": _number(time), "name": name} | ({"string": string} if string else {}))
        events.sort(key=lambda event: event["time"])
        return self

    def hold(self, seconds):
        """Makes the animation last at least this long, by keying the root bone at rest."""
        return self.turn("root", {0: 0, seconds: 0})

    def data(self):
        setup = list(self._rig._slots)

        def offsets(slots):
            order = _reordered(setup, slots)
            return {"offsets": [{"slot": slot, "offset": order.index(slot) - i}
                                for i, slot in enumerate(setup) if order[i] != slot]}

        return self._timelines | ({"drawOrder": _frames(_changes(self._orders), LINEAR, offsets)} if self._orders else {})

    def _key_bone(self, bone, timeline, keys, ease, write):
        return self._key("bones", _known(bone, self._rig._bones, "bone"), timeline, _frames(keys, ease, write))

    def _key_slot(self, slot, timeline, keys, ease, write):
        return self._key("slots", _known(slot, self._rig._slots, "slot"), timeline, _frames(keys, ease, write))

    def _key(self, kind, name, timeline, frames):
        self._timelines.setdefault(kind, {}).setdefault(name, {})[timeline] = frames
        return self


def _reordered(order, some):
    """`order` with the places of `some` of its members filled in their given order."""
    arrivals = iter(some)
    return [next(arrivals) if member in some else member for member in order]


def _changes(keys):
    """The keys at which the value changes, and the last one, which sets the duration."""
    times = sorted(keys)
    return {time: keys[time] for i, time in enumerate(times)
            if i in (0, len(times) - 1) or keys[time] != keys[times[i - 1]]}


def _frames(keys, ease, write):
    frames = [{"time": _number(time)} | write(keys[time]) for time in sorted(keys)]
    for frame, curve in zip(frames[:-1], ease if isinstance(ease, list) else [ease] * len(frames)):
        if curve:
            frame["curve"] = curve
    return frames
