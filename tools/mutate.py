#!/usr/bin/env python3
"""Seeds one small fault at a time into a library module and reports whether its tests notice.

    tools/mutate.py src/qzkivolibrary/kits/QZDPad.cpp            # a sample of 6 faults, the module's suites
    tools/mutate.py FILE --sample 10 --seed 3 --kinds flip,drop  # more faults, only some kinds
    tools/mutate.py FILE --list                                  # every fault it could seed, nothing built
    tools/mutate.py FILE --only 212:17:boundary,88:5:drop        # just these (keys as --list prints them)
    tools/mutate.py FILE --fault 'a <= b' 'a < b'                 # a fault of one's own, found once in FILE
    tools/mutate.py FILE --tests tests/x/ATest.cpp --filter 'A.*:B.*'

For each fault it writes the changed line into FILE, rebuilds the test program (one object and a link, with
the compiler cache), runs the suites of the module's tests and writes FILE back as it was: always, on a failed
build, on Ctrl-C and on a kill. A copy kept in the build folder puts the file back on the next start should
the script itself have been killed hard.

Kinds: `flip` reverses a comparison or a logical operator or drops a negation, `boundary` moves a comparison across its edge,
`drop` removes a call that stands as a statement, `constant` changes a number or a boolean.

The suites are those that the test files named after the module declare (FooTest.cpp for Foo.cpp, found
under tests/), or --tests, or --filter as GoogleTest reads it. A fault that the suites pass is a survivor:
give it a test, or show why it cannot change what the module does. A fault that does not build is not
counted. This is a tool to run by hand; it is no part of the build or of the test run.
"""

import argparse
import dataclasses
import pathlib
import random
import re
import signal
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent

FLIPS = {"<": ">=", ">": "<=", "<=": ">", ">=": "<", "==": "!=", "!=": "==", "&&": "||", "||": "&&"}
BOUNDARIES = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}
# Binary operators stand between spaces once formatted, which tells them from template brackets and streams.
OPERATOR = re.compile(r"(?<= )(<=|>=|==|!=|&&|\|\||<|>)(?= )")
NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*|\.\d+|\d+)(f|u|U|ms|s)?(?![\w.'])")
NEGATION = re.compile(r"(?<=[\s(])!(?!=)")
BOOLEAN = re.compile(r"\b(true|false)\b")
# A call whose value nobody reads: `name(...);`, `a.b->c(...);`, `ns::f(...);`, but not a declaration,
# a return or a control statement.
CALL = re.compile(r"^(\s*)((?:[A-Za-z_]\w*(?:::|\.|->))*[A-Za-z_]\w*(?:<[^;]*>)?\(.*\));\s*$")
FAILED = re.compile(r"^\[  FAILED  \] ([\w/]+\.[\w/]+)", re.M)
ASSIGNMENT = re.compile(r" (?:[-+*/%&|^]|<<|>>)?= ")
NOT_CALLS = {"return", "if", "while", "for", "switch", "sizeof", "static_assert", "co_return", "throw", "delete",
             "assert", "QZ_ASSERT", "Q_UNUSED"}


@dataclasses.dataclass
class Mutation:
    line: int  # 1-based
    column: int  # 1-based, where the change starts
    kind: str
    before: str
    after: str

    @property
    def key(self):
        return f"{self.line}:{self.column}:{self.kind}"


def masked(line, in_comment):
    """The line with string and character literals and comments blanked, so that only code is matched.
    Returns it and whether a block comment is still open at its end."""
    out = []
    i = 0
    quote = None
    while i < len(line):
        c = line[i]
        if in_comment:
            if line.startswith("*/", i):
                in_comment = False
                out.append("  ")
                i += 2
                continue
            out.append(" ")
        elif quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            if c == quote:
                quote = None
            out.append(" " if quote else c)
        elif line.startswith("//", i):
            out.append(" " * (len(line) - i))
            break
        elif line.startswith("/*", i):
            in_comment = True
            out.append("  ")
            i += 2
            continue
        elif c in "\"'" and not (c == "'" and i > 0 and line[i - 1].isalnum()):  # 1'000 is a digit separator
            quote = c
            out.append(c)
        else:
            out.append(c)
        i += 1
    return "".join(out)[: len(line)], in_comment


def changed_number(text):
    if "." in text:
        value = float(text)
        return repr(value * 2 if value else 1.0)
    value = int(text)
    return str(value + 1 if value != 1 else 0)


def candidates(lines):
    found = []
    in_comment = False
    for number, line in enumerate(lines, 1):
        code, in_comment = masked(line, in_comment)
        stripped = code.strip()
        if not stripped or stripped.startswith("#") or stripped.startswith("static_assert"):
            continue
        for m in OPERATOR.finditer(code):
            op = m.group(1)
            found.append(Mutation(number, m.start() + 1, "flip", op, FLIPS[op]))
            if op in BOUNDARIES:
                found.append(Mutation(number, m.start() + 1, "boundary", op, BOUNDARIES[op]))
        for m in NEGATION.finditer(code):
            found.append(Mutation(number, m.start() + 1, "flip", "!", ""))
        for m in NUMBER.finditer(code):
            # Array sizes, template arguments and enumerators are declarations more than behaviour.
            if "[" in code[: m.start()] and "]" in code[m.end() :] and "=" not in code:
                continue
            found.append(Mutation(number, m.start(1) + 1, "constant", m.group(1), changed_number(m.group(1))))
        for m in BOOLEAN.finditer(code):
            found.append(Mutation(number, m.start() + 1, "constant", m.group(1),
                                  "false" if m.group(1) == "true" else "true"))
        call = CALL.match(code)
        if call and call.group(2).split("(")[0].split("::")[-1].split(".")[-1] not in NOT_CALLS \
                and code.count("(") == code.count(")") and not stripped.startswith(("}", "{")) \
                and not ASSIGNMENT.search(code):
            found.append(Mutation(number, len(call.group(1)) + 1, "drop", line.strip(), ";"))
    return found


def apply(lines, mutation):
    out = list(lines)
    line = out[mutation.line - 1]
    if mutation.kind == "drop":
        indent = line[: len(line) - len(line.lstrip())]
        out[mutation.line - 1] = indent + ";  // dropped\n"
    else:
        start = mutation.column - 1
        assert line.startswith(mutation.before, start), (mutation, line)
        out[mutation.line - 1] = line[:start] + mutation.after + line[start + len(mutation.before) :]
    return out


def sample(found, count, rng, kinds):
    """Up to `count` faults, taken in turn from each kind so that every kind is tried, spread over the file."""
    by_kind = {kind: [m for m in found if m.kind == kind] for kind in kinds}
    for pool in by_kind.values():
        rng.shuffle(pool)
    chosen = []
    while len(chosen) < count and any(by_kind.values()):
        for kind in kinds:
            if by_kind[kind] and len(chosen) < count:
                chosen.append(by_kind[kind].pop())
    return sorted(chosen, key=lambda m: (m.line, m.column))


def suites_of(test_files):
    declared = re.compile(r"^\s*(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\(\s*(\w+)\s*,", re.M)
    names = []
    for path in test_files:
        for name in declared.findall(path.read_text()):
            if name not in names:
                names.append(name)
    return names


def default_tests(source):
    stem = source.stem
    return sorted(p for p in (ROOT / "tests").rglob(f"{stem}Test.cpp"))


class Restorer:
    """Puts the module back as it was, whatever ends the run."""

    def __init__(self, path, backup):
        self.path = path
        self.backup = backup
        self.original = path.read_bytes()
        backup.write_bytes(self.original)
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(sig, self.on_signal)

    def restore(self):
        if self.path.read_bytes() != self.original:
            self.path.write_bytes(self.original)

    def on_signal(self, signum, _frame):
        self.restore()
        self.backup.unlink(missing_ok=True)
        print(f"\nstopped by signal {signum}; {self.path.relative_to(ROOT)} restored", file=sys.stderr)
        sys.exit(130)

    def close(self):
        self.restore()
        self.backup.unlink(missing_ok=True)


def run(command, timeout):
    try:
        done = subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout, start_new_session=True)
        return done.returncode, done.stdout.decode(errors="replace")
    except subprocess.TimeoutExpired as expired:
        return None, (expired.stdout or b"").decode(errors="replace")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("source", type=pathlib.Path, help="the module's source file")
    parser.add_argument("--sample", type=int, default=6, help="how many faults to try (default 6)")
    parser.add_argument("--seed", type=int, default=1, help="chooses the sample (default 1)")
    parser.add_argument("--kinds", default="flip,boundary,drop,constant", help="comma-separated kinds")
    parser.add_argument("--only", help="comma-separated keys (line:column:kind) to try instead of a sample")
    parser.add_argument("--fault", nargs=2, action="append", metavar=("TEXT", "REPLACEMENT"),
                        help="replace TEXT, which must occur once in the file, instead of a sample; repeatable")
    parser.add_argument("--list", action="store_true", help="list every fault that could be seeded and stop")
    parser.add_argument("--tests", type=pathlib.Path, nargs="*", help="test files whose suites to run")
    parser.add_argument("--filter", help="a GoogleTest filter to run instead of the test files' suites")
    parser.add_argument("--build-dir", type=pathlib.Path, default=ROOT / "build")
    parser.add_argument("--target", default="library-tests", help="the test program (default library-tests)")
    parser.add_argument("--timeout", type=float, default=300, help="seconds for one build or one test run")
    args = parser.parse_args()

    source = args.source.resolve()
    if not source.is_file():
        parser.error(f"no such file: {args.source}")
    build_dir = args.build_dir.resolve()
    if not (build_dir / "build.ninja").is_file() and not (build_dir / "Makefile").is_file():
        parser.error(f"{args.build_dir} is not a configured build folder (run make first)")
    backup = build_dir / f"mutate-backup-{source.name}"
    if backup.exists():
        source.write_bytes(backup.read_bytes())
        backup.unlink()
        print(f"{source.relative_to(ROOT)} put back from an interrupted run", file=sys.stderr)

    lines = source.read_text().splitlines(keepends=True)
    kinds = [k for k in args.kinds.split(",") if k]
    unknown = set(kinds) - {"flip", "boundary", "drop", "constant"}
    if unknown:
        parser.error(f"unknown kinds: {', '.join(sorted(unknown))}")
    found = [m for m in candidates(lines) if m.kind in kinds]
    if args.list:
        for m in found:
            print(f"{m.key:<18} {m.before!r} -> {m.after!r}   {lines[m.line - 1].strip()}")
        return 0
    if args.fault:
        chosen = []
        for before, after in args.fault:
            places = [(n, line.find(before)) for n, line in enumerate(lines, 1) if before in line]
            if len(places) != 1 or lines[places[0][0] - 1].count(before) != 1:
                parser.error(f"{before!r} occurs {sum(l.count(before) for l in lines)} times in {args.source}")
            line, at = places[0]
            chosen.append(Mutation(line, at + 1, "own", before, after))
    elif args.only:
        keys = args.only.split(",")
        chosen = [m for m in found if m.key in keys]
        missing = set(keys) - {m.key for m in chosen}
        if missing:
            parser.error(f"no such fault in {args.source}: {', '.join(sorted(missing))}")
    else:
        chosen = sample(found, args.sample, random.Random(args.seed), kinds)

    if args.filter:
        test_filter = args.filter
    else:
        test_files = [p.resolve() for p in args.tests] if args.tests else default_tests(source)
        suites = suites_of(test_files)
        if not suites:
            parser.error(f"no test suites found for {args.source}; give --tests or --filter")
        # Parameterised suites run as Prefix/Suite.Name/N.
        test_filter = ":".join(f"{s}.*:*/{s}.*" for s in suites)
    program = build_dir / "bin" / args.target
    build = ["cmake", "--build", str(build_dir), "--target", args.target]
    tests = [str(program), f"--gtest_filter={test_filter}", "--gtest_brief=1"]

    relative = source.relative_to(ROOT)
    restorer = Restorer(source, backup)
    results = []
    try:
        code, output = run(build, args.timeout)
        if code != 0:
            print(output[-3000:])
            print("the unchanged tree does not build", file=sys.stderr)
            return 2
        code, output = run(tests, args.timeout)
        if code != 0:
            print(output[-3000:])
            print("the module's tests fail without any fault seeded", file=sys.stderr)
            return 2
        for m in chosen:
            started = time.monotonic()
            failed = []
            source.write_text("".join(apply(lines, m)))
            code, output = run(build, args.timeout)
            if code != 0:
                outcome = "no build"
            else:
                code, output = run(tests, args.timeout)
                outcome = "killed" if code != 0 else "SURVIVED"
                if code is None:
                    outcome = "killed (time-out)"
                failed = sorted(set(FAILED.findall(output)))
            restorer.restore()
            results.append((m, outcome))
            print(f"{outcome:<17} {relative}:{m.line}  {m.key:<18} {m.before!r} -> {m.after!r}"
                  f"  ({time.monotonic() - started:.0f} s)", flush=True)
            if outcome != "no build" and failed:
                print(f"{'':<17} by {', '.join(failed)}", flush=True)
    finally:
        restorer.close()
    # Leave the program built from the real source.
    run(build, args.timeout)

    counted = [r for r in results if r[1] != "no build"]
    killed = [r for r in counted if r[1] != "SURVIVED"]
    print(f"{relative}: {len(killed)} of {len(counted)} caught"
          f" ({len(results) - len(counted)} did not build)")
    return 1 if len(killed) < len(counted) else 0


if __name__ == "__main__":
    sys.exit(main())
