#!/usr/bin/env python3
"""Launches the game and the bare window by turns, and gives each figure of the game beside the bare window's
of the same rounds, as the median of the rounds: the first picture that the window shows (the game's launch
picture, the bare window's first frame) and the first frame, the share of a core while the park shows,
the worst gap between frames and the memory. Needs a display (run it under xvfb-run -a on a machine without).

The bare window is launched right after the game, and each launch of the game that counts comes right after
one that does not: a machine may page out what has not run for a few seconds, and the launch that follows the
bare window's would read the game's own code from the disk again where the bare window reads nothing.

    tools/bench/window/compare.py [--bin build/bin] [--rounds 5] [--stay 10]
"""

import argparse
import json
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


KINDS = ("new install", "new install, whole", "full park", "full park, whole")


def run(command):
    since = time.time_ns()
    out = subprocess.run(command + ["--since", str(since)], check=True, capture_output=True, text=True).stdout
    # The game may print before its report.
    report = json.loads([line for line in out.splitlines() if line.startswith('{"firstFrameMs"')][-1])
    # A build from before launch pictures shows its first frame first.
    report.setdefault("shownMs", report["firstFrameMs"])
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default="build/bin", type=pathlib.Path)
    parser.add_argument("--rounds", default=5, type=int)
    parser.add_argument("--stay", default=10, type=float, help="seconds that each shows its frames")
    options = parser.parse_args()
    bare = [str(options.bin / "bare-window")]
    game = [str(options.bin / "taffyton-first-frame")]

    with tempfile.TemporaryDirectory(prefix="taffyton-compare-") as scratch:
        scratch = pathlib.Path(scratch)
        full = scratch / "full-park"
        subprocess.run([str(options.bin / "taffyton-save-full-park"), str(full)], check=True,
                       stdout=subprocess.DEVNULL)

        def documents(kind, round_):
            # A new install has nothing; a saved park is copied afresh, so that each launch starts alike.
            path = scratch / f"{kind}-{round_}"
            if kind.startswith("full park"):
                shutil.copytree(full, path)
            else:
                path.mkdir()
            return ["--data-dir", str(path)]

        figures = {}
        for round_ in range(options.rounds):
            for stay in (0, options.stay):
                moment = "first frame" if stay == 0 else "showing"
                figures.setdefault(("bare window", moment), []).append(run(bare + ["--stay", str(stay)]))
                for kind in KINDS:
                    whole = ["--full-redraw"] if kind.endswith("whole") else []
                    run(game + documents(kind, f"{round_}-{stay}-ahead") + ["--stay", "0"] + whole)
                    figures.setdefault((kind, moment), []).append(
                        run(game + documents(kind, f"{round_}-{stay}") + ["--stay", str(stay)] + whole))

    def median(kind, moment, field):
        return statistics.median(each[field] for each in figures[(kind, moment)])

    rows = [("first picture shown, ms", "first frame", "shownMs"),
            ("first frame, ms", "first frame", "firstFrameMs"),
            ("  of it, to main, ms", "first frame", "mainMs"),
            ("  to the window and GL context, ms", "first frame", "windowMs"),
            ("  to the start of the first frame, ms", "first frame", "startedMs"),
            ("share of a core while showing", "showing", "coreShare"),
            ("worst gap between frames, ms", "showing", "worstFrameMs"),
            ("resident memory while showing, MiB", "showing", "residentMiB"),
            ("peak resident memory, MiB", "showing", "peakResidentMiB")]
    print(f"median of {options.rounds} rounds, each showing {options.stay:g} s")
    print("each figure, then its ratio to the bare window's; 'whole' draws every frame whole (--full-redraw)")
    print(f"{'':38}{'bare window':>12}" + "".join(f"{kind:>20}{'ratio':>7}" for kind in KINDS))
    for label, moment, field in rows:
        floor = median("bare window", moment, field)
        line = f"{label:38}{floor:12.3f}"
        for kind in KINDS:
            value = median(kind, moment, field)
            ratio = value / floor if floor else float("nan")
            line += f"{value:20.3f}{ratio:7.2f}"
        print(line)
    for label, moment, field in [row for row in rows if row[2] == "residentMiB"]:
        for kind in KINDS:
            above = median(kind, moment, field) - median("bare window", moment, field)
            print(f"{kind}: {above:.1f} MiB above the bare window")
    return 0


if __name__ == "__main__":
    sys.exit(main())
