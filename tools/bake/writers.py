"""Writes each kind of asset as the files that the game reads."""
import json
import re
import shutil
import subprocess

from art.kit.assets import BitmapFont, HitShape, Image, Particles, Sheet, SystemFont, as_frame
from art.kit.palette import PLUM, channels
from art.kit.rig import FILE_SCALE, Rig
from art.kit.svg import document
from tools.bake.outline import convex_cover
from tools.bake.rasteriser import BakeError

ROOM = 720  # the side of the square in which a drawing with no size is measured
SHAPE_SUFFIX = ".shape"  # one body; the installer gathers them all into one file
SHAPE_TOLERANCE = 4


def write(asset, folder, rasteriser):
    writer = next((writer for kind, writer in _WRITERS.items() if isinstance(asset, kind)), None)
    if writer is None:
        raise BakeError(f"{asset!r} is not an asset")
    path = asset.name + SHAPE_SUFFIX if isinstance(asset, HitShape) else asset.path
    target = folder / path
    target.parent.mkdir(parents=True, exist_ok=True)
    try:
        writer(asset, target, rasteriser)
    except BakeError as error:
        raise BakeError(f"{path}: {error}") from None


def _write_json(target, content):
    with open(target, "x", encoding="utf-8") as file:
        json.dump(content, file, separators=(",", ":"))


def _document(frame):
    width, height = frame.size or (ROOM, ROOM)
    if width != int(width) or height != int(height):
        raise BakeError(f"{width} by {height} is not a size in whole units")
    return document(frame.drawing.svg(), frame.centre[0] - width / 2, frame.centre[1] - height / 2, width, height)


def _sheet(sheet, target, rasteriser):
    frames = {name: as_frame(sheet.frames[name]) for name in sorted(sheet.frames)}
    for name in frames:
        if not re.fullmatch(r"[a-z0-9_]+", name):
            raise BakeError(f'"{name}" is not a frame name')
    packed = rasteriser.run("sheet", stem=f"{target}-sheet", frames=[
        {"name": name, "svg": _document(frame), "fit": frame.size is None, "trim": frame.trim}
        for name, frame in frames.items()])
    _write_json(f"{target}-sheet.json", {"sheet": packed, "frameIndex": {name: i for i, name in enumerate(frames, 1)}})


def _image(image, target, rasteriser):
    frame = as_frame(image.picture)
    if frame.size is None:
        raise BakeError("an image needs a size")
    if image.scale:
        rasteriser.run("picture", svg=_document(frame), scale=image.scale, file=target)
    else:
        rasteriser.run("variants", svg=_document(frame), stem=target.with_suffix(""))


def _rig(rig, target, _):
    _write_json(target, rig.data())


def _hit_shape(shape, target, rasteriser):
    frames = [as_frame(drawing) for drawing in shape.drawings]
    svg = document("".join(frame.drawing.svg() for frame in frames), -ROOM / 2, -ROOM / 2, ROOM, ROOM)
    rows = [[value - ROOM // 2 for value in row] for row in rasteriser.run("silhouette", svg=svg, scale=1)]
    if len(rows) < 2:
        raise BakeError("there is nothing solid to trace")
    _write_json(target, [{"shape": [value * FILE_SCALE for corner in polygon for value in corner]}
                         for polygon in convex_cover(rows, SHAPE_TOLERANCE)])


def _particles(effect, target, _):
    content = {"configName": target.stem, "textureFileName": effect.texture, "duration": effect.duration,
               "maxParticles": effect.count, "additive": effect.additive,
               "emissionRate": effect.count / (effect.duration if effect.duration > 0 else effect.life[0])}
    for key, pair in {"sourcePositionVariance": effect.spread, "gravity": effect.gravity}.items():
        content[key + "X"], content[key + "Y"] = pair
    for key, pair in {"particleLifespan": effect.life, "speed": effect.speed, "angle": effect.angle,
                      "startParticleSize": effect.size, "finishParticleSize": effect.end_size,
                      "radialAcceleration": effect.radial_acceleration,
                      "rotationStart": effect.turn, "rotationEnd": effect.end_turn}.items():
        content[key], content[key + "Variance"] = pair
    for key, colour, alpha in (("startColor", effect.colour, effect.alpha),
                               ("finishColor", effect.end_colour, effect.end_alpha)):
        content |= {key + name: round(level / 255, 3) for name, level in zip(("Red", "Green", "Blue"), channels(colour))}
        content[key + "Alpha"] = alpha
    _write_json(target, content)


def _face_file(face):
    found = subprocess.run(["fc-list", "--format=%{file}\n", f":postscriptname={face}"], capture_output=True,
                           text=True, check=True).stdout.splitlines()
    if not found:
        raise BakeError(f"the typeface {face} is not installed (see tools/install-packages.sh)")
    return min(found)


def _bitmap_font(font, target, rasteriser):
    rasteriser.run("font", stem=target.with_suffix(""), faceFile=_face_file(font.face), scale=font.scale,
                   characters=sorted(set(map(ord, font.characters))), letterSpacing=font.letter_spacing,
                   outline=font.outline, drop=font.drop, outlineColour=[level / 255 for level in channels(PLUM)])


def _system_font(font, target, _):
    shutil.copyfile(_face_file(font.face), target)


_WRITERS = {Sheet: _sheet, Image: _image, Rig: _rig, HitShape: _hit_shape, Particles: _particles,
            BitmapFont: _bitmap_font, SystemFont: _system_font}
