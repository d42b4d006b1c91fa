"""Poses a rig file as the game does, for filmstrips. It covers what art.kit.rig can write."""
from collections import namedtuple
from math import cos, radians, sin

from art.kit.rig import FILE_SCALE

# In units, y down and clockwise; the colour is (red, green, blue, alpha) from 0 to 1.
Shown = namedtuple("Shown", "attachment x y angle scale_x scale_y colour additive")
_Pose = namedtuple("_Pose", "x y rotation scale_x scale_y")


def duration(animation):
    timelines = [frames for kind in ("bones", "slots") for owner in animation.get(kind, {}).values()
                 for frames in owner.values()] + [animation[kind] for kind in ("drawOrder", "events") if kind in animation]
    return max((frames[-1]["time"] for frames in timelines), default=0)


def posed(rig, animations, time, skin=None):
    """What the rig shows, back to front, with the named animations at that time; the last one wins."""
    playing = [rig["animations"][name] for name in animations]

    def timeline(kind, owner, name):
        return next((frames for animation in reversed(playing)
                     if (frames := animation.get(kind, {}).get(owner, {}).get(name))), [])

    bones = {}
    for bone in rig["bones"]:
        x, y = _value(timeline("bones", bone["name"], "translate"), time, _xy) or (0, 0)
        scale_x, scale_y = _value(timeline("bones", bone["name"], "scale"), time, _xy) or (1, 1)
        angle, = _value(timeline("bones", bone["name"], "rotate"), time, lambda key: [key["angle"]], 360) or (0,)
        own = _own_pose(bone)
        own = _Pose(own.x + x, own.y + y, own.rotation + angle, own.scale_x * scale_x, own.scale_y * scale_y)
        world = _within(bones[bone["parent"]], own) if "parent" in bone else own
        bones[bone["name"]] = world if bone.get("inheritRotation", True) else world._replace(rotation=own.rotation)

    order = next((key for animation in reversed(playing) if (key := _latest(animation.get("drawOrder", []), time))), {})
    offsets = {entry["slot"]: entry["offset"] for entry in order.get("offsets", [])}
    for _, slot in sorted(enumerate(rig["slots"]), key=lambda item: item[0] + offsets.get(item[1]["name"], 0)):
        name = slot["name"]
        key = (_latest(timeline("slots", name, "attachment"), time) or {"name": slot.get("attachment")})["name"]
        choices = rig["skins"]["default"].get(name, {}) | rig["skins"].get(skin, {}).get(name, {})
        if key in choices:
            pose = _within(bones[slot["bone"]], _own_pose(choices[key]))
            colour = _value(timeline("slots", name, "color"), time, _colour) or _colour(slot)
            yield Shown(choices[key]["name"], pose.x / FILE_SCALE, -pose.y / FILE_SCALE, -pose.rotation,
                        pose.scale_x, pose.scale_y, colour, slot.get("additive", False))


def _xy(key):
    return key["x"], key["y"]


def _colour(owner):
    return [level / 255 for level in bytes.fromhex(owner.get("color", "ffffffff"))]


def _own_pose(owner):
    return _Pose(owner.get("x", 0), owner.get("y", 0), owner.get("rotation", 0), owner.get("scaleX", 1),
                 owner.get("scaleY", 1))


def _within(parent, own):
    x, y, angle = own.x * parent.scale_x, own.y * parent.scale_y, radians(parent.rotation)
    return _Pose(parent.x + x * cos(angle) - y * sin(angle), parent.y + x * sin(angle) + y * cos(angle),
                 parent.rotation + own.rotation, parent.scale_x * own.scale_x, parent.scale_y * own.scale_y)


def _latest(keys, time):
    return next((key for key in reversed(keys) if key["time"] <= time), None)


def _value(keys, time, read, period=None):
    """None before the first key. Values with a period go the short way round."""
    before, after = _latest(keys, time), next((key for key in keys if key["time"] > time), None)
    if not before or not after:
        return before and read(before)
    t = _eased(before.get("curve"), (time - before["time"]) / (after["time"] - before["time"]))
    return [a + t * ((b - a + period / 2) % period - period / 2 if period else b - a)
            for a, b in zip(read(before), read(after))]


def _eased(curve, t):
    if curve in (None, "stepped"):
        return 0 if curve else t

    def bezier(first, second, s):
        return 3 * (1 - s) * s * ((1 - s) * first + s * second) + s ** 3

    s = min((i / 200 for i in range(201)), key=lambda s: abs(bezier(curve[0], curve[2], s) - t))
    return bezier(curve[1], curve[3], s)
