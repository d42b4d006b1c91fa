#!/usr/bin/env python3
"""Seeds one small fault at a time into library modules and reports whether their tests notice.

    tools/mutate.py src/qzkivolibrary/kits/QZDPad.cpp            # a sample of 6 faults, the module's suites
    tools/mutate.py FILE --sample 10 --seed 3 --kinds flip,drop  # more faults, only some kinds
    tools/mutate.py FILE --list                                  # every fault it could seed, nothing built
    tools/mutate.py FILE --only 212:17:boundary,88:5:drop        # just these (keys as --list prints them)
    tools/mutate.py FILE --fault 'a <= b' 'a < b'                # a fault of one's own, found once in FILE
    tools/mutate.py FILE --tests tests/x/ATest.cpp --filter 'A.*:B.*'
    tools/mutate.py --plan modules.txt --sample 2 --together     # many modules, a fault in each at once
    tools/mutate.py FILE --everywhere                            # a survivor of its suites meets every test

For each fault it writes the changed line into the module, rebuilds the test program (one object and a link,
with the compiler cache), runs the suites of the module's tests and writes the module back as it was: always,
on a failed build, on Ctrl-C and on a kill. A copy kept in the build folder puts the file back on the next
start should the script itself have been killed hard.

With --together each round seeds one fault in every module, builds once (a module whose fault does not compile
is set back and the rest built again) and runs each module's suites in turn: far fewer builds for a sweep. A
fault then counts as caught when its own module's suites fail, which a fault in a module that it uses could
also cause; try a doubtful one again alone.

Kinds: `flip` reverses a comparison or a logical operator or drops a negation, `boundary` moves a comparison
across its edge, `drop` removes a call that stands as a statement, `constant` changes a number or a boolean.

The suites are those that the test files named after the module declare (FooTest.cpp for Foo.cpp, found under
tests/), or the plan line's test files, or --tests, or --filter as GoogleTest reads it. They run in the test
program that holds their files (tests/engine/ in engine-tests, tests/qzkivolibrary/ in library-tests, the game's
and the play tests in game-tests) unless --target names one; suites that select no test there are refused, for
they would pass every fault.

Some faults are caught only far away, by a play test of the whole game. With --everywhere a fault that the
module's suites pass is tried once more against the whole test run (ctest, as `make test` runs it, without the
long sweeps that ask for an environment variable), after a build of everything: a survivor then means that no
test at all notices it. It is slow: keep it for the survivors, with --only.

A fault that the suites pass is a survivor: give it a test, or show why it cannot change what the module does.
A fault that does not build is not counted. This is a tool to run by hand; it is no part of the build or of the
test run.
"""

import argparse
import dataclasses
import os
import pathlib
import random
import re
import signal
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The test program that each folder of tests/ is built into.
PROGRAMS = {"engine": "engine-tests", "qzkivolibrary": "library-tests", "taffyton": "game-tests",
            "play": "game-tests"}
CTEST_FAILED = re.compile(r"^\s*\d+ - (\S+) \(", re.M)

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
    """Puts every module back as it was, whatever ends the run; a copy of each waits in the build folder
    until then, for the next start should this one be killed outright."""

    def __init__(self, build_dir):
        self.build_dir = build_dir
        self.originals = {}
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(sig, self.on_signal)

    def backup_of(self, path):
        return self.build_dir / f"mutate-backup-{path.relative_to(ROOT).as_posix().replace('/', '-')}"

    def keep(self, path):
        backup = self.backup_of(path)
        if backup.exists():
            path.write_bytes(backup.read_bytes())
            print(f"{path.relative_to(ROOT)} put back from an interrupted run", file=sys.stderr)
        self.originals[path] = path.read_bytes()
        backup.write_bytes(self.originals[path])

    def restore(self, path=None):
        for each in [path] if path else list(self.originals):
            if each.read_bytes() != self.originals[each]:
                each.write_bytes(self.originals[each])

    def on_signal(self, signum, _frame):
        stop_running()
        self.close()
        print(f"\nstopped by signal {signum}; the modules are restored", file=sys.stderr)
        sys.exit(130)

    def close(self):
        self.restore()
        for path in self.originals:
            self.backup_of(path).unlink(missing_ok=True)


RUNNING = []  # the build or test run under way, to be ended with the script


def run(command, timeout):
    with subprocess.Popen(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          start_new_session=True) as child:
        RUNNING.append(child)
        try:
            output, _ = child.communicate(timeout=timeout)
            return child.returncode, output.decode(errors="replace")
        except subprocess.TimeoutExpired:
            os.killpg(child.pid, signal.SIGKILL)
            output, _ = child.communicate()
            return None, output.decode(errors="replace")
        finally:
            RUNNING.remove(child)


def stop_running():
    for child in RUNNING:
        try:
            os.killpg(child.pid, signal.SIGTERM)
            child.wait(timeout=30)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            pass


@dataclasses.dataclass
class Module:
    source: pathlib.Path
    test_filter: str
    target: str
    lines: list
    faults: list

    @property
    def relative(self):
        return self.source.relative_to(ROOT)


def filter_of(test_files):
    suites = suites_of(test_files)
    # Parameterised suites run as Prefix/Suite.Name/N.
    return ":".join(f"{s}.*:*/{s}.*" for s in suites)


def program_of(test_files, parser, source):
    """The one test program that holds the test files."""
    targets = set()
    for path in test_files:
        parts = path.relative_to(ROOT / "tests").parts if path.is_relative_to(ROOT / "tests") else ()
        if not parts or parts[0] not in PROGRAMS:
            parser.error(f"{path} is in no test program; give --target")
        targets.add(PROGRAMS[parts[0]])
    if len(targets) != 1:
        parser.error(f"the tests of {source} are in {', '.join(sorted(targets))}; give --target")
    return targets.pop()


def modules_from(args, parser):
    """The modules to try, each with its faults and the GoogleTest filter of its suites."""
    entries = []
    for source in args.sources:
        entries.append((source, args.tests))
    if args.plan:
        for line in args.plan.read_text().splitlines():
            words = line.split("#")[0].split()
            if words:
                entries.append((pathlib.Path(words[0]), [pathlib.Path(w) for w in words[1:]] or None))
    if not entries:
        parser.error("name a module, or give --plan")
    if (args.fault or args.only or args.list) and len(entries) != 1:
        parser.error("--fault, --only and --list take one module")
    kinds = [k for k in args.kinds.split(",") if k]
    unknown = set(kinds) - {"flip", "boundary", "drop", "constant"}
    if unknown:
        parser.error(f"unknown kinds: {', '.join(sorted(unknown))}")
    modules = []
    for source, tests in entries:
        source = (ROOT / source).resolve() if not source.is_absolute() else source
        if not source.is_file():
            parser.error(f"no such file: {source}")
        lines = source.read_text().splitlines(keepends=True)
        found = [m for m in candidates(lines) if m.kind in kinds]
        if args.list:
            for m in found:
                print(f"{m.key:<18} {m.before!r} -> {m.after!r}   {lines[m.line - 1].strip()}")
            sys.exit(0)
        if args.fault:
            chosen = []
            for before, after in args.fault:
                places = [n for n, line in enumerate(lines, 1) if before in line]
                if len(places) != 1 or lines[places[0] - 1].count(before) != 1:
                    parser.error(f"{before!r} occurs {sum(l.count(before) for l in lines)} times in {source}")
                chosen.append(Mutation(places[0], lines[places[0] - 1].find(before) + 1, "own", before, after))
        elif args.only:
            keys = args.only.split(",")
            chosen = [m for m in found if m.key in keys]
            missing = set(keys) - {m.key for m in chosen}
            if missing:
                parser.error(f"no such fault in {source}: {', '.join(sorted(missing))}")
        else:
            chosen = sample(found, args.sample, random.Random(f"{args.seed}:{source.name}"), kinds)
        test_files = [(ROOT / p).resolve() for p in tests] if tests else default_tests(source)
        if args.filter:
            test_filter = args.filter
        else:
            test_filter = filter_of(test_files)
            if not test_filter:
                parser.error(f"no test suites found for {source}; give --tests or --filter")
        if args.target:
            target = args.target
        elif test_files:
            target = program_of(test_files, parser, source)
        else:
            parser.error(f"no test files tell which program runs the tests of {source}; give --target")
        modules.append(Module(source, test_filter, target, lines, chosen))
    if len({m.source for m in modules}) != len(modules):
        parser.error("a module is named twice")
    return modules


def broken_sources(output, modules):
    """The modules whose faults the compiler refused."""
    return [m for m in modules if f"{m.relative}:" in output and "error" in output]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("sources", type=pathlib.Path, nargs="*", help="the modules' source files")
    parser.add_argument("--plan", type=pathlib.Path,
                        help="a file of modules, one a line: the source, then any test files; # comments")
    parser.add_argument("--sample", type=int, default=6, help="how many faults to try per module (default 6)")
    parser.add_argument("--seed", type=int, default=1, help="chooses the sample (default 1)")
    parser.add_argument("--kinds", default="flip,boundary,drop,constant", help="comma-separated kinds")
    parser.add_argument("--only", help="comma-separated keys (line:column:kind) to try instead of a sample")
    parser.add_argument("--fault", nargs=2, action="append", metavar=("TEXT", "REPLACEMENT"),
                        help="replace TEXT, which must occur once in the file, instead of a sample; repeatable")
    parser.add_argument("--list", action="store_true", help="list every fault that could be seeded and stop")
    parser.add_argument("--tests", type=pathlib.Path, nargs="*", help="test files whose suites to run")
    parser.add_argument("--filter", help="a GoogleTest filter to run instead of the test files' suites")
    parser.add_argument("--together", action="store_true",
                        help="seed one fault in every module at once, with one build a round")
    parser.add_argument("--build-dir", type=pathlib.Path, default=ROOT / "build")
    parser.add_argument("--target", help="the test program (default: the one that holds the module's tests)")
    parser.add_argument("--everywhere", action="store_true",
                        help="try each survivor of the module's suites against the whole test run too")
    parser.add_argument("--jobs", type=int, default=8, help="tests run at once by --everywhere (default 8)")
    parser.add_argument("--timeout", type=float, default=600, help="seconds for one build or one test run")
    args = parser.parse_args()

    build_dir = args.build_dir.resolve()
    if not (build_dir / "build.ninja").is_file() and not (build_dir / "Makefile").is_file():
        parser.error(f"{args.build_dir} is not a configured build folder (run make first)")
    restorer = Restorer(build_dir)
    modules = modules_from(args, parser)
    targets = sorted({module.target for module in modules})
    # The whole run needs every program, and what the play tests start.
    build = ["cmake", "--build", str(build_dir), "-j", str(args.jobs)]
    if not args.everywhere:
        build += ["--target", *targets]
    if (build_dir / "build.ninja").is_file():
        build += ["--", "-k", "0"]  # a round learns of every fault that does not compile at once

    def tests_pass(module):
        program = build_dir / "bin" / module.target
        code, output = run([str(program), f"--gtest_filter={module.test_filter}", "--gtest_brief=1"],
                           args.timeout)
        failed = sorted(set(FAILED.findall(output)))
        if code == 0 and args.everywhere:
            code, output = run(["ctest", "--test-dir", str(build_dir), "--parallel", str(args.jobs),
                                "--timeout", str(int(args.timeout))], None)
            failed = sorted(set(CTEST_FAILED.findall(output.split("tests FAILED:")[-1]))) if code else []
        return code, failed

    def selects_tests(module):
        program = build_dir / "bin" / module.target
        code, output = run([str(program), f"--gtest_filter={module.test_filter}", "--gtest_list_tests"],
                           args.timeout)
        return code == 0 and any(line.startswith("  ") for line in output.splitlines())

    results = []

    def report(module, m, outcome, failed, started):
        results.append((module, m, outcome))
        print(f"{outcome:<17} {module.relative}:{m.line}  {m.key:<18} {m.before!r} -> {m.after!r}"
              f"  ({time.monotonic() - started:.0f} s)", flush=True)
        if outcome != "no build" and failed:
            print(f"{'':<17} by {', '.join(failed)}", flush=True)

    def outcome_of(code):
        if code is None:
            return "killed (time-out)"
        return "killed" if code != 0 else "SURVIVED"

    try:
        for module in modules:
            restorer.keep(module.source)
        code, output = run(build, args.timeout)
        if code != 0:
            print(output[-3000:])
            print("the unchanged tree does not build", file=sys.stderr)
            return 2
        for module in modules:
            if not selects_tests(module):
                print(f"the suites of {module.relative} select no test in {module.target}", file=sys.stderr)
                return 2
            code, _ = tests_pass(module)
            if code != 0:
                print(f"the tests of {module.relative} fail without any fault seeded", file=sys.stderr)
                return 2
        if args.together:
            rounds = max((len(m.faults) for m in modules), default=0)
            for turn in range(rounds):
                started = time.monotonic()
                seeded = [(module, module.faults[turn]) for module in modules if turn < len(module.faults)]
                for module, m in seeded:
                    module.source.write_text("".join(apply(module.lines, m)))
                while seeded:
                    code, output = run(build, args.timeout)
                    if code == 0:
                        break
                    refused = broken_sources(output, [module for module, _ in seeded]) or [seeded[0][0]]
                    for module in refused:
                        restorer.restore(module.source)
                        report(module, next(m for each, m in seeded if each is module), "no build", [], started)
                    seeded = [(module, m) for module, m in seeded if module not in refused]
                for module, m in seeded:
                    code, failed = tests_pass(module)
                    report(module, m, outcome_of(code), failed, started)
                restorer.restore()
        else:
            for module in modules:
                for m in module.faults:
                    started = time.monotonic()
                    failed = []
                    module.source.write_text("".join(apply(module.lines, m)))
                    code, output = run(build, args.timeout)
                    if code != 0:
                        outcome = "no build"
                    else:
                        code, failed = tests_pass(module)
                        outcome = outcome_of(code)
                    restorer.restore(module.source)
                    report(module, m, outcome, failed, started)
    finally:
        restorer.close()
    # Leave the program built from the real sources.
    run(build, args.timeout)

    counted = [r for r in results if r[2] != "no build"]
    killed = [r for r in counted if r[2] != "SURVIVED"]
    print(f"{len(killed)} of {len(counted)} caught ({len(results) - len(counted)} did not build)")
    return 1 if len(killed) < len(counted) else 0


if __name__ == "__main__":
    sys.exit(main())
