#!/usr/bin/env python3
"""Checks that the code names that the documents speak of exist in the code (src/ and tools/), so that a renamed or removed name
shows up as soon as the code changes rather than when a reader follows a flow that is no longer there.

    tools/check-doc-names.py [--root DIR] [DOCUMENT...]

By default it reads docs/architecture.md and docs/saves.md. Every name in backticks is checked by its form:

- `Owner::member` (any number of parts): the code writes `Owner::member`, or the header that declares
  `Owner` declares `member`; a leading namespace of the project's stands for itself alone;
- `Name`: a type, enumerator, function or variable of that name is in the code;
- `folder/` and `folder/File.cpp`: a folder or a file of that path is in the tree;
- `document.json`, `tables.db`, `buildingClocks*.json`: the code names the file (up to the `*`), or formats
  it, as "buildingClocks{}.json" formats `buildingClocks1.json`.

What is not a code name is passed over: text with spaces or quotes, options, numbers, expressions.
Comments in the code do not count as the code naming a thing. Exits 1 when a name is missing, and lists
each with the line it stands on.
"""

import argparse
import pathlib
import re
import sys

DOCUMENTS = ["docs/architecture.md", "docs/saves.md"]
NAMESPACES = {"engine", "qz", "taffyton", "playtest", "bench"}
SOURCE_SUFFIXES = {".hpp", ".cpp", ".h", ".py", ".sh", ".cmake"}
DATA_SUFFIXES = {".json", ".db", ".log", ".png", ".ttf", ".fnt", ".txt", ".wav", ".ogg"}
IDENTIFIER = re.compile(r"^[A-Za-z_]\w*$")
QUALIFIED = re.compile(r"^[A-Za-z_]\w*(::[A-Za-z_~]\w*)+$")
PATH = re.compile(r"^[\w.*-]+(/[\w.*-]+)*/?$")
TYPE_DECLARATION = r"\b(?:class|struct|union|enum(?:\s+class)?|using|namespace|concept)\s+{}\b"
# Code spans in a line of Markdown; a fenced block is passed over whole.
CODE_SPAN = re.compile(r"`([^`\n]+)`")


def strip_comments(text):
    """The code without its comments; string literals are kept, as file names live in them."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Code:
    """The tree's files, and the code of src/ and tools/ without comments."""

    def __init__(self, root):
        self.root = root
        self.files = {}
        for folder in ("src", "tools"):
            for path in sorted((root / folder).rglob("*")):
                if path.is_file() and path.suffix in (".hpp", ".cpp", ".h"):
                    self.files[path] = strip_comments(path.read_text(errors="replace"))
        self.all = "\n".join(self.files.values())
        # The file names that the code formats, as patterns; one that is little but a placeholder and an ending
        # would stand for any name.
        self.formatted = []
        for literal in re.findall(r'"([^"\\\n]*\{[^"\\\n]*\}[^"\\\n]*)"', self.all):
            fixed = re.sub(r"\{[^}]*\}", "", literal).rsplit(".", 1)[0]
            if len(re.sub(r"\W", "", fixed)) >= 3:
                self.formatted.append(re.compile(re.sub(r"\\\{[^}]*\\\}", r"[^/]+", re.escape(literal))))
        self.paths = [p.relative_to(root).as_posix() for p in root.rglob("*")
                      if not any(part.startswith(".") or part == "build" for part in p.relative_to(root).parts)]
        self.folders = {p + "/" for p in self.paths if (root / p).is_dir()}
        self.words = set(re.findall(r"\b[A-Za-z_]\w*\b", self.all))

    def has_path(self, name):
        wanted = name.rstrip("/")
        for path in self.paths:
            if path == wanted or path.endswith("/" + wanted):
                return (not name.endswith("/")) or (path + "/") in self.folders
        return False

    def declares_type(self, name):
        return re.search(TYPE_DECLARATION.format(re.escape(name)), self.all) is not None

    def has_member(self, owner, member, seen=()):
        """Whether a header that declares `owner`, or one of its bases, declares `member`."""
        for text in self.declaring_files(owner):
            if re.search(r"\b{}\b".format(re.escape(member)), text):
                return True
            head = re.search(r"\b(?:class|struct)\s+{}\b[^;{{]*?:([^{{;]*)\{{".format(re.escape(owner)), text)
            for base in re.findall(r"(?:public|protected|private)\s+(?:\w+::)*(\w+)", head.group(1) if head else ""):
                if base not in seen and self.has_member(base, member, (*seen, owner)):
                    return True
        return False

    def declaring_files(self, name):
        pattern = re.compile(TYPE_DECLARATION.format(re.escape(name)) + r"\s*(?:final\b\s*)?(?:[:{]|$)", re.M)
        return [text for path, text in self.files.items() if path.suffix in (".hpp", ".h") and pattern.search(text)]


def problem(name, code):
    """Why `name` is missing from the code, or None when it is there or is no code name."""
    if "<" in name:
        name = re.sub(r"<[^<>]*>", "", name)  # template arguments
        if not (IDENTIFIER.match(name) or QUALIFIED.match(name)):
            return None
    name = re.sub(r"\(\)$", "", name)
    if any(c in name for c in " \"'=+,;()[]{}|&!?×") or name.startswith(("-", ".")) or name[0].isdigit():
        return None
    if QUALIFIED.match(name):
        parts = name.split("::")
        if parts[0] == "std":
            return None
        while len(parts) > 1 and parts[0] in NAMESPACES:
            parts = parts[1:]
        if len(parts) == 1:
            return problem(parts[0], code)
        owner, member = parts[-2], parts[-1]
        if re.search(r"\b{}::{}\b".format(re.escape(owner), re.escape(member)), code.all):
            return None
        if not code.declares_type(owner):
            return f"no type {owner}"
        return None if code.has_member(owner, member) else f"{owner} has no {member}"
    if IDENTIFIER.match(name):
        if name in code.words:
            return None
        return "not in the code"
    if PATH.match(name):
        suffix = pathlib.PurePosixPath(name.rstrip("/")).suffix
        if name.endswith("/") or suffix in SOURCE_SUFFIXES or suffix == ".md" or suffix == "":
            return None if code.has_path(name) else "no such file or folder"
        if suffix in DATA_SUFFIXES:
            stem = name.split("*")[0]
            if stem in code.all or any(pattern.fullmatch(name) for pattern in code.formatted):
                return None
            return "no code names this file"
    return None


def names_in(document):
    """(line number, name) of each code span outside fenced blocks."""
    fenced = False
    for number, line in enumerate(document.read_text().splitlines(), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if not fenced:
            for span in CODE_SPAN.findall(line):
                yield number, span.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("documents", nargs="*")
    args = parser.parse_args()
    root = args.root.resolve()
    code = Code(root)
    missing = 0
    for document in args.documents or DOCUMENTS:
        path = pathlib.Path(document)
        path = path if path.is_absolute() else root / path
        shown = path.relative_to(root) if path.is_relative_to(root) else path
        checked = 0
        for number, name in names_in(path):
            checked += 1
            why = problem(name, code)
            if why:
                missing += 1
                print(f"{shown}:{number}: `{name}`: {why}")
        print(f"{shown}: {checked} names read")
    print(f"{missing} missing" if missing else "every name is in the code")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
