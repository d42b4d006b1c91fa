"""Bakes art/ into a resources folder:  python3 -m tools.bake.bake RASTERISER RESOURCES

Each module that declares assets is baked into a cache entry named by a hash of everything that goes into it:
its source, the sources it imports, and the baker. An entry appears whole or not at all, so any number of
builds can share the cache, which TAFFYTON_BAKE_CACHE moves from its place beside the resources.
"""
import hashlib
import importlib
import json
import os
import re
import sys
import tempfile
import time
import traceback
from concurrent.futures import ProcessPoolExecutor
from functools import cache
from pathlib import Path

from tools.bake import writers
from tools.bake.rasteriser import BakeError, Rasteriser

ROOT = Path(__file__).resolve().parents[2]
SOUNDS = ROOT / "art" / "sounds"
SHAPES_FILE = "assets/ContentGame/Building-shapes.json"
UNUSED_ENTRY_LIFE = 7 * 24 * 3600
IMPORT = re.compile(r"^[ \t]*(?:from +([\w.]+) +)?import +(\([^)]*\)|.*)", re.MULTILINE)


def declaring_modules():
    return [file for file in sorted((ROOT / "art").rglob("*.py"))
            if SOUNDS not in file.parents and re.search(r"^def assets\(", file.read_text("utf-8"), re.MULTILINE)]


@cache
def _imported_files(file):
    files = set()
    for package, names in IMPORT.findall(file.read_text("utf-8")):
        if package.startswith("."):
            raise BakeError(f"{file}: imports must be absolute")
        modules = [package] + [f"{package}.{name}".lstrip(".") for name in re.findall(r"[\w.]+", names)]
        for stem in (ROOT.joinpath(*module.split(".")) for module in modules if module.startswith(("art", "tools"))):
            files.update(filter(Path.is_file, (stem.with_suffix(".py"), stem / "__init__.py")))
    return files


def _sources(file):
    """The file and all of ours that it imports, however indirectly."""
    found, waiting = set(), {file}
    while waiting:
        found |= waiting
        waiting = set().union(*map(_imported_files, waiting)) - found
    return found


@cache
def _digest(file):
    return hashlib.sha256(file.read_bytes()).digest()


def _entry_name(module, program):
    files = [program] + sorted(_sources(module) | _sources(Path(writers.__file__).resolve()))
    return f"{module.stem}-{hashlib.sha256(b''.join(map(_digest, files))).hexdigest()[:24]}"


def _bake_module(module, entry, program):
    """Returns what went wrong, if anything did."""
    name = ".".join(module.relative_to(ROOT).with_suffix("").parts)
    with tempfile.TemporaryDirectory(dir=entry.parent, prefix="unfinished-") as scratch:
        folder = Path(scratch) / "entry"
        folder.mkdir()
        try:
            for asset in importlib.import_module(name).assets():
                writers.write(asset, folder, Rasteriser(program))
        except BakeError as error:
            return f"{module}: error: {error}"
        except Exception:  # a fault in the drawing's own code
            return f"{module}: error:\n{traceback.format_exc()}"
        try:
            folder.rename(entry)
        except OSError:
            if not entry.is_dir():  # otherwise another build finished the same entry first
                raise
    return None


def _bake_missing(entries, program):
    missing = [module for module, entry in entries.items() if not entry.is_dir()]
    if not missing:
        return
    with ProcessPoolExecutor(min(len(missing), os.cpu_count() or 1)) as pool:
        jobs = [pool.submit(_bake_module, module, entries[module], program) for module in missing]
        faults = [job.result() for job in jobs if job.result()]
    if faults:
        raise BakeError("\n".join(faults))


def _prune(folder, used):
    for entry in used:
        os.utime(entry)
    for entry in folder.glob("*-" + "[0-9a-f]" * 24):
        try:
            if time.time() - entry.stat().st_mtime > UNUSED_ENTRY_LIFE:
                with tempfile.TemporaryDirectory(dir=folder, prefix="unfinished-") as scratch:
                    entry.rename(Path(scratch) / "entry")
        except FileNotFoundError:  # another build pruned it
            pass


def _outputs(entries):
    """Maps each path among the resources to (its source, a stamp that changes with its content)."""
    outputs = {}
    for entry in entries:
        for file in filter(Path.is_file, entry.rglob("*")):
            path = file.relative_to(entry).as_posix()
            if path in outputs:
                raise BakeError(f"error: {path} is declared twice, by {outputs[path][1]} and {entry.name}")
            outputs[path] = file, entry.name
    for file in SOUNDS.rglob("*.ogg"):
        outputs[file.relative_to(SOUNDS).as_posix()] = file, f"{file.stat().st_mtime_ns} {file.stat().st_size}"
    return outputs


def _replace(target, content):
    """A running game sees the old file or the new one."""
    target.parent.mkdir(parents=True, exist_ok=True)
    draft = target.with_name(f"{target.name}.{os.getpid()}.new")
    draft.write_bytes(content)
    draft.replace(target)


def _install(outputs, resources):
    record = resources.with_name(resources.name + "-baked.json")
    installed = json.loads(record.read_text()) if record.exists() else {}
    # Until the record is written again, it vouches for nothing that is about to change.
    stamps = {path: stamp for path, (_, stamp) in outputs.items()}
    _replace(record, json.dumps({path: stamp if stamps.get(path) == stamp else None
                                 for path, stamp in installed.items()}).encode())
    for path in installed.keys() - outputs.keys():
        (resources / path).unlink(missing_ok=True)
    bodies = {}
    for path, (file, stamp) in sorted(outputs.items()):
        if file.suffix == writers.SHAPE_SUFFIX:
            bodies[file.stem] = json.loads(file.read_text())
        elif installed.get(path) != stamp or not (resources / path).exists():
            _replace(resources / path, file.read_bytes())
    _replace(resources / SHAPES_FILE, json.dumps(bodies, separators=(",", ":")).encode())
    _replace(record, json.dumps(stamps).encode())


def bake(program, resources):
    """Brings the resources up to date, and returns each module's cache entry."""
    folder = Path(os.environ.get("TAFFYTON_BAKE_CACHE") or resources.with_name("bake-cache"))
    folder.mkdir(parents=True, exist_ok=True)
    entries = {module: folder / _entry_name(module, program) for module in declaring_modules()}
    _bake_missing(entries, program)
    _prune(folder, entries.values())
    _install(_outputs(entries.values()), resources)
    return entries


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        bake(*(Path(argument).resolve() for argument in sys.argv[1:]))
    except (BakeError, OSError) as fault:
        sys.exit(str(fault))
