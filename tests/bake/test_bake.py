"""Bakes small made-up art in a scratch copy of the kit. TAFFYTON_BAKE names the rasteriser."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

from tools.bake.bake import ROOT

PRELUDE = """
from art.kit.assets import *
from art.kit.geometry import oval
from art.kit.iso import Art

def patch(shape, colour, opacity=1):
    art = Art()
    art.fill(shape, colour, opacity)
    return art

SQUARE = "M-9,-9H9V9H-9Z"
"""


def read_png(file):
    """Rows of (red, green, blue, alpha), from a file written with no filtering."""
    data = file.read_bytes()
    width, _ = struct.unpack(">II", data[16:24])
    packed, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        packed += data[at + 8:at + 8 + length] if kind == b"IDAT" else b""
        at += length + 12
    raw, stride = zlib.decompress(packed), width * 4 + 1
    assert not any(raw[::stride])
    return [list(struct.iter_unpack("4B", raw[start + 1:start + stride])) for start in range(0, len(raw), stride)]


class BakeTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.root)
        for folder in "art/kit", "tools/bake":
            shutil.copytree(ROOT / folder, self.root / folder)
        self.resources = self.root / "out" / "resources"

    def declare(self, module, *assets, imports=""):
        body = "".join(f"    yield {asset}\n" for asset in assets)
        (self.root / "art" / f"{module}.py").write_text(f"{imports}{PRELUDE}\ndef assets():\n{body}")

    def start(self, resources):
        return subprocess.Popen([sys.executable, "-B", "-m", "tools.bake.bake", os.environ["TAFFYTON_BAKE"], resources],
                                cwd=self.root, env=os.environ | {"TAFFYTON_BAKE_CACHE": str(self.root / "cache")},
                                stderr=subprocess.PIPE, text=True)

    def bake(self, fails=False):
        baker = self.start(self.resources)
        _, errors = baker.communicate()
        self.assertEqual(baker.returncode != 0, fails, errors)
        return errors

    def frames(self, sheet):
        descriptor = json.loads((self.resources / f"{sheet}-sheet.json").read_text())
        return {name: descriptor["sheet"]["frames"][number - 1] for name, number in descriptor["frameIndex"].items()}

    def test_frames_are_numbered_by_name_and_keep_their_origin_when_trimmed(self):
        self.declare("a", """Sheet("A", {"b2": patch("M10,-20h6v4h-6Z", "red"), "b_": Frame(patch(SQUARE, "red"), (7, 5)),
                                         "a": Frame(patch(SQUARE, "red"), (8, 8), trim=False)})""")
        self.bake()
        frames = self.frames("A")
        self.assertEqual(list(frames), ["a", "b2", "b_"])
        self.assertNotIn("sourceX", frames["a"])
        self.assertEqual([frames["b_"][key] for key in ("width", "height", "sourceWidth", "sourceHeight")], [8, 6, 7, 5])
        frame, pixels = frames["b2"], read_png(self.resources / "A-sheet.png")
        ink = [(x + frame["sourceX"] - frame["sourceWidth"] / 2, y + frame["sourceY"] - frame["sourceHeight"] / 2)
               for x in range(frame["width"]) for y in range(frame["height"]) if pixels[frame["y"] + y][frame["x"] + x][3]]
        self.assertEqual((min(ink), max(ink)), ((10, -20), (15, -17)))
        self.assertLess(frame["width"], 12)

    def test_no_variant_lets_a_neighbour_or_a_dark_fringe_near_a_frame(self):
        self.declare("a", """Sheet("A", {"red": Frame(patch(SQUARE, "red"), (4, 4), trim=False),
                                         "blue": Frame(patch(SQUARE, "blue"), (4, 4), trim=False),
                                         "white": patch(oval(0, 0, 3.3), "white", .6)})""")
        self.bake()
        for suffix, scale in ("", 1), ("-ipad", 2), ("-ipadhd", 4):
            pixels = read_png(self.resources / f"A-sheet{suffix}.png")
            seen = {name: {pixel for row in pixels[f["y"] * scale - 1:(f["y"] + f["height"]) * scale + 1]
                           for pixel in row[f["x"] * scale - 1:(f["x"] + f["width"]) * scale + 1]}
                    for name, f in self.frames("A").items()}
            self.assertEqual(seen["red"], {(255, 0, 0, 255)})
            self.assertEqual(seen["blue"], {(0, 0, 255, 255)})
            self.assertEqual({pixel[:3] for pixel in seen["white"] if pixel[3]}, {(255, 255, 255)})

    def test_a_hit_shape_is_convex_pieces_that_follow_a_waist_and_skip_the_shadow(self):
        self.declare("a", """HitShape("glass", [patch("M-40,-60H40L6,-20L40,20H-40L-6,-20Z", "red"),
                                                patch(oval(0, 30, 60, 20), "black", .4)])""")
        self.bake()
        body = json.loads((self.resources / "assets/ContentGame/Building-shapes.json").read_text())["glass"]
        polygons = [list(zip(fixture["shape"][::2], fixture["shape"][1::2])) for fixture in body]

        def holds(polygon, x, y):
            return all((bx - ax) * (y - ay) >= (by - ay) * (x - ax)
                       for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]))

        for polygon in polygons:
            self.assertTrue(3 <= len(polygon) <= 8 and all(holds(polygon, *corner) for corner in polygon), polygon)
        for x, y, hit in (0, -20, True), (-30, -56, True), (30, 16, True), (20, -20, False), (0, 35, False):
            self.assertEqual(any(holds(polygon, x * 4, y * 4) for polygon in polygons), hit, (x, y))

    def test_only_what_depends_on_a_change_is_baked_again_and_what_is_gone_is_removed(self):
        shared = self.root / "art" / "shared.py"
        shared.write_text("COLOUR = 'red'")
        (self.root / "art" / "between.py").write_text("from art.shared import (\n    COLOUR)")
        self.declare("a", 'Image("a.png", Frame(patch(SQUARE, between.COLOUR), (2, 2)))', imports="from art import between")
        self.declare("b", 'Image("b.png", Frame(patch(SQUARE, "red"), (2, 2)))')
        self.bake()
        untouched = (self.resources / "b.png").stat().st_mtime_ns
        shared.write_text("COLOUR = 'blue'")
        (self.resources / "b-ipad.png").unlink()
        self.bake()
        self.assertEqual(read_png(self.resources / "a.png")[0][0], (0, 0, 255, 255))
        self.assertEqual((self.resources / "b.png").stat().st_mtime_ns, untouched)
        self.assertTrue((self.resources / "b-ipad.png").exists())
        (self.resources / "written.json").touch()
        (self.root / "art" / "a.py").unlink()
        self.bake()
        self.assertEqual(sorted(file.name for file in self.resources.glob("*.*")),
                         ["b-ipad.png", "b-ipadhd.png", "b.png", "written.json"])

    def test_builds_can_share_a_cache_at_the_same_moment(self):
        self.declare("a", 'Sheet("A", {"dot": patch(SQUARE, "red")})')
        folders = [self.root / f"build{i}" / "resources" for i in range(4)]
        for baker in [self.start(folder) for folder in folders]:
            self.assertEqual((baker.communicate()[1], baker.returncode), ("", 0))
        self.assertEqual(len({(folder / "A-sheet-ipadhd.png").read_bytes() for folder in folders}), 1)
        self.assertEqual(len(list((self.root / "cache").iterdir())), 1)

    def test_a_fault_is_named_and_leaves_the_resources_alone(self):
        self.declare("good", 'Sheet("A", {"dot": patch(SQUARE, "red")})')
        self.bake()
        for asset, message in (('Sheet("B", {"blank": Art()})', 'frame "blank": it is empty'),
                               ('Sheet("B", {"Dot": patch(SQUARE, "red")})', '"Dot" is not a frame name'),
                               ('Sheet("A", {"dot": patch(SQUARE, "blue")})', "declared twice"),
                               ("1 / 0", "ZeroDivisionError")):
            self.declare("bad", asset)
            self.assertIn(message, self.bake(fails=True))
            self.assertEqual(list(self.frames("A")), ["dot"])
