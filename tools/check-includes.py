#!/usr/bin/env python3
"""Lists every #include in src/ that reaches upwards: into a higher layer, or into a higher folder of its own
layer. The orders below are the architecture's; a folder that is not in them is reported too, so that a new
folder is placed before it is used. Exits 1 when anything is listed."""

import pathlib
import re
import sys

# Lowest first. A file may include from its own folder and from any folder before it.
ORDER = {
    "engine": ["base", "io", "time", "render", "display", "input", "physics", "audio", "net", "native",
               "Engine.hpp", "Engine.cpp", "desktop"],
    "qzkivolibrary": ["time", "core", "storage", "ui", "media", "economy", "skeletal", "widgets", "services",
                      "ads", "old", "LibraryConfig.hpp", "QZLibrary.hpp", "QZLibrary.cpp"],
    "taffyton": ["config", "saves", "common", "park", "buildings", "progression", "events", "screens",
                 "tutorial", "Game.hpp", "Game.cpp", "main.cpp"],
}
LAYERS = list(ORDER)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def place(path):
    """The (layer, folder) rank of a path below src/, or None where it is not in the orders."""
    parts = path.split("/")
    if len(parts) < 2 or parts[0] not in ORDER or parts[1] not in ORDER[parts[0]]:
        return None
    return LAYERS.index(parts[0]), ORDER[parts[0]].index(parts[1])


def main():
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = []
    for file in sorted(src.rglob("*.[ch]pp")):
        name = file.relative_to(src).as_posix()
        here = place(name)
        if here is None:
            faults.append(f"{name}: not in the folder order")
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            there = place(target)
            if there is None:
                faults.append(f"{name}:{number}: includes {target}, which is not in the folder order")
            elif there > here:
                faults.append(f"{name}:{number}: includes {target}, which is above it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
