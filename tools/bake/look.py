"""Writes contact sheets of the baked frames and images, and filmstrips of the rigs."""
import argparse
import json
import struct
import sys
from collections import namedtuple
from concurrent.futures import ThreadPoolExecutor
from functools import cache
from math import ceil, cos, radians, sin
from pathlib import Path
from xml.sax.saxutils import escape

from art.kit.geometry import path
from art.kit.palette import PLUM
from art.kit.rig import FILE_SCALE
from art.kit.svg import document
from tools.bake.bake import SHAPES_FILE, bake
from tools.bake.pose import Shown, duration, posed
from tools.bake.rasteriser import BakeError, Rasteriser

PAGE_PIXELS = 1400
TALLEST_PAGE = 30000  # pixels; the rasteriser draws nothing taller than 32767
GAP, CAPTION = 4, 9
PAPER, CARD, GRASS = "#A9C9E0", "#C8DCF4", "#88DA5E"

# `area` is in pixels of the file; `corner` is its top left from the middle of `size`, both in units.
Picture = namedtuple("Picture", "file area pixels_per_unit corner size")
# `box` is (left, top, right, bottom) round the cell's origin; `pieces` are (Picture, Shown); `marks` lie over them.
Cell = namedtuple("Cell", "caption box pieces marks paper", defaults=("", CARD))
AT_REST = Shown("", 0, 0, 0, 1, 1, (1, 1, 1, 1), False)


@cache
def sheet_pictures(descriptor):
    content, pictures = json.loads(descriptor.read_text()), {}
    for name, number in content["frameIndex"].items():
        frame = content["sheet"]["frames"][number - 1]
        width, height = frame.get("sourceWidth", frame["width"]), frame.get("sourceHeight", frame["height"])
        pictures[name] = Picture(descriptor.with_name(descriptor.stem + "-ipadhd.png"),
                                 {key: frame[key] * FILE_SCALE for key in ("x", "y", "width", "height")}, FILE_SCALE,
                                 (frame.get("sourceX", 0) - width / 2, frame.get("sourceY", 0) - height / 2),
                                 (width, height))
    return pictures


def image_picture(file):
    """A file with no variants is taken as two pixels to the unit."""
    largest = file.with_name(file.stem + "-ipadhd.png")
    file, density = (largest, FILE_SCALE) if largest.exists() else (file, 2)
    width, height = struct.unpack(">II", file.read_bytes()[16:24])
    return Picture(file, {"x": 0, "y": 0, "width": width, "height": height}, density,
                   (-width / density / 2, -height / density / 2), (width / density, height / density))


def attachment_picture(attachment, rig_file, resources):
    sheet, frame = attachment.split("/", 1)
    name = f"{sheet[0].upper()}{sheet[1:]}-sheet.json"
    descriptor = next(filter(Path.exists, (rig_file.with_name(name), *resources.rglob(name))), None)
    if descriptor is None or frame not in sheet_pictures(descriptor):
        raise BakeError(f'{rig_file.name} shows "{attachment}", which no sheet holds')
    return sheet_pictures(descriptor)[frame]


def placed(shown, x, y):
    x, y, angle = x * shown.scale_x, y * shown.scale_y, radians(shown.angle)
    return shown.x + x * cos(angle) - y * sin(angle), shown.y + x * sin(angle) + y * cos(angle)


def corners(picture, shown):
    """Top left, top right, bottom left and bottom right."""
    (left, top), density = picture.corner, picture.pixels_per_unit
    return [placed(shown, left + x / density, top + y / density)
            for y in (0, picture.area["height"]) for x in (0, picture.area["width"])]


def bounds(points):
    xs, ys = zip(*points)
    return min(xs), min(ys), max(xs), max(ys)


def label(text, x, y):
    return f'<text x="{x:.1f}" y="{y:.1f}" font-size="6" fill="{PLUM}">{escape(text)}</text>'


def outline(points, colour):
    return f'<path d="{path(points)}" fill="none" stroke="{colour}" stroke-width=".5"/>'


def frame_cell(name, picture):
    width, height = picture.size
    return Cell(f"{name} {width:g}×{height:g}", (-width / 2, -height / 2, width / 2, height / 2), [(picture, AT_REST)])


def rig_rows(file, resources, options):
    """A row of the rig at rest (in every skin and a few paints), then a row for each animation."""
    rig = json.loads(file.read_text())
    paints = [name for name in rig["animations"] if name.startswith("set_color")]
    skins = [name for name in rig["skins"] if name != "default"]

    def cell(caption, animations=(), time=0, skin=options.skin, paint=options.paint):
        pieces, marks = [], ""
        for shown in posed(rig, [*animations, *(paints[paint:paint + 1])], time, skin):
            attachment = dict(options.show).get(shown.attachment, shown.attachment)
            if attachment.startswith("_"):
                marks += label("+", shown.x, shown.y + 2) + label(attachment, shown.x, shown.y + 8)
            else:
                pieces.append((attachment_picture(attachment, file, resources), shown))
        return Cell(caption, None, pieces, marks, GRASS if paints else CARD)

    width, height = (rig["skeleton"][side] / FILE_SCALE / 2 for side in ("width", "height"))
    header = [(-width, -height), (width, -height), (width, height), (-width, height)]
    body = json.loads((resources / SHAPES_FILE).read_text()).get(file.stem, [])
    shapes = ([value / FILE_SCALE for value in fixture["shape"]] for fixture in body)
    rest = cell("at rest, with its size and hit shape")
    rows = [[rest._replace(marks=rest.marks + outline(header, "#3B45A8")
                           + "".join(outline(zip(shape[::2], shape[1::2]), "#F00") for shape in shapes))]
            + [cell(f"{skin}, paint {options.paint + i}", skin=skin, paint=options.paint + i)
               for i, skin in enumerate(skins[1:], 1)]]
    if paints and not skins:
        rows[0] += [cell(name, paint=i) for i, name in enumerate(paints)]
    for name, animation in rig["animations"].items():
        if name == options.animation or not (options.animation or name in paints or name == "off"):
            times = [duration(animation) * i / (options.frames - 1) for i in range(options.frames)]
            rows.append([cell(f"{name} {time:.2f} s", [name], time) for time in sorted(set(times))])
    box = bounds(header + [point for row in rows for each in row for piece in each.pieces for point in corners(*piece)])
    return [[each._replace(box=box) for each in row] for row in rows]


def write_page(rows, file, zoom, rasteriser):
    widest = max(cell.box[2] - cell.box[0] for row in rows for cell in row) + 2 * GAP
    zoom = min(zoom, PAGE_PIXELS / widest)
    cards, marks, sprites, y, page_width = "", "", [], GAP, 0
    for row in rows:
        x, row_height = GAP, 0
        for cell in row:
            left, top, right, bottom = cell.box
            room = ceil(max(right - left, 2.8 * len(cell.caption)))
            if x > GAP and (x + room) * zoom > PAGE_PIXELS:
                x, y, row_height = GAP, y + row_height, 0
            origin_x, origin_y = x + (room - right - left) / 2, y - top
            cards += (f'<rect x="{origin_x + left}" y="{y}" width="{right - left}" height="{bottom - top}" '
                      f'fill="{cell.paper}"/>')
            marks += (f'<g transform="translate({origin_x} {origin_y})">{cell.marks}'
                      f'{label(cell.caption, (left + right) / 2, bottom + 6.5)}</g>')
            sprites += [(piece, origin_x, origin_y) for piece in cell.pieces]
            x, row_height = x + room + GAP, max(row_height, ceil(bottom - top) + CAPTION + GAP)
            page_width = max(page_width, x)
        y += row_height
    zoom = min(zoom, TALLEST_PAGE / y)
    sprites = [sprite(*piece, origin_x, origin_y, zoom) for piece, origin_x, origin_y in sprites]
    paper = f'<rect width="{page_width}" height="{y}" fill="{PAPER}"/>'
    rasteriser.run("collage", svg=document(paper + cards, 0, 0, page_width, y), sprites=sprites,
                   overlay=document(marks, 0, 0, page_width, y), scale=zoom, file=file)
    return file


def sprite(picture, shown, origin_x, origin_y, zoom):
    (x, y), right, down, _ = (((px + origin_x) * zoom, (py + origin_y) * zoom) for px, py in corners(picture, shown))
    width, height = picture.area["width"], picture.area["height"]
    matrix = [(right[0] - x) / width, (right[1] - y) / width, (down[0] - x) / height, (down[1] - y) / height, x, y]
    return {"file": picture.file, "area": picture.area, "matrix": matrix, "colour": shown.colour,
            "additive": shown.additive}


def pages(entries, resources, options):
    """Yields (name, rows of cells, zoom) for each page whose asset's path or module's path holds a wanted name."""
    for module, entry in entries.items():
        files = [resources / file.relative_to(entry) for file in sorted(entry.rglob("*.*"))]
        files = [file for file in files if not options.names or any(
            name.lower() in f"{module.parent.name}/{module.name} {file.relative_to(resources)}".lower()
            for name in options.names)]
        for file in (file for file in files if file.suffix == ".json"):
            name = f"{file.parent.name}-{file.stem}"
            if file.stem.endswith("-sheet"):
                yield name, [[frame_cell(*frame) for frame in sheet_pictures(file).items()]], options.zoom or 3
            elif "bones" in json.loads(file.read_text()):
                yield f"{name}-rig", rig_rows(file, resources, options), options.zoom or 2
        images = [frame_cell(file.stem, image_picture(file)) for file in files
                  if file.suffix == ".png" and not file.stem.endswith(("-sheet", "-ipad", "-ipadhd"))]
        if images:
            yield f"{module.parent.name}-{module.stem}-images", [images], options.zoom or 2


def main():
    parser = argparse.ArgumentParser(prog="tools/look", description=__doc__)
    parser.add_argument("names", nargs="*", help="only assets whose path, or whose module's, holds one of these")
    parser.add_argument("--skin", default="empty")
    parser.add_argument("--paint", type=int, default=0, help="the number of the paint colour")
    parser.add_argument("--animation", help="only this animation")
    parser.add_argument("--frames", type=int, default=12, help="pictures of each animation, both ends included")
    parser.add_argument("--zoom", type=float, help="pixels to the unit; a 960 by 640 window has 2")
    parser.add_argument("--show", action="append", default=[], type=lambda text: text.split("=", 1),
                        metavar="_group/NAME=SHEET/FRAME", help="a frame to stand in for a custom attachment")
    parser.add_argument("--build", type=Path, required=True, help=argparse.SUPPRESS)
    parser.add_argument("--out", type=Path, required=True, help="the folder to write into")
    options = parser.parse_args()
    options.frames = max(options.frames, 2)
    program, resources = options.build / "bin" / "taffyton-bake", options.build / "resources"
    options.out.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor() as pool:
        jobs = [pool.submit(write_page, rows, options.out / f"{name}.png", zoom, Rasteriser(program))
                for name, rows, zoom in pages(bake(program, resources), resources, options)]
    if not jobs:
        raise BakeError("nothing has such a name")
    for job in jobs:
        print(job.result())


if __name__ == "__main__":
    try:
        main()
    except (BakeError, OSError) as fault:
        sys.exit(str(fault))
