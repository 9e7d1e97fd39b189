#!/usr/bin/python3
"""Plants mutants one at a time and lists those the tests do not catch.

A mutant is one small, plausible mistake: a comparison or a boundary changed,
a statement dropped, a condition negated, a constant, a key or a button
changed, a line of a configuration dropped. Each is planted in a copy of the
working tree (the checkout itself is never touched), the copy's build is
brought up to date, and the tests that should catch it (the area's oracle)
run. A mutant that fails to build is stillborn; one whose oracle still passes
survived. Survivors are listed with their place and change, except those in
tests/mutants/equivalent.txt, which a player could not notice (each with its
reason).

Run by hand, not by ./test (a whole area takes from minutes to hours):
  tests/mutants/mutate.py [--area AREA] [--file PATH ...] [--operator OP ...]
                          [--limit N] [--seed S] [--list] [--again REPORT]
  AREA      game (default): the core, oracle the core's tests (game_tests),
                  then the behaviours table's rows on the Qt program
            qt: the Qt front end, oracle the Qt front end's own tests, then
                the whole program's tests on a display (qt.app.*)
            desktop: the desktop entry, oracle the installed files' and the
                     Debian package's tests
            server: web/nginx.conf.in, oracle web.Server and web.Observatory
                     (they serve ./build-web's site)
  --file    only these files of the area (paths from the checkout's top)
  --operator  only these operators (see OPERATORS)
  --limit N   at most N mutants, picked at random (--seed) from all there are
  --list      list the mutants without running them
  --again REPORT  only the survivors listed in an earlier report (after a
              fix, to see them caught)
The copy and its build live in $MUTANTS_DIR (default /tmp/guess-mutants) and
are reused: a later run builds only what changed. The report is written to
$MUTANTS_DIR/report.txt as well.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WORK = os.environ.get("MUTANTS_DIR", "/tmp/guess-mutants")
COPY = os.path.join(WORK, "src")
BUILD = os.path.join(WORK, "build")
TEMP = os.path.join(WORK, "tmp")

KEYS = ["Enter", "Tab", "Escape", "Space", "Left", "Right", "Up", "Down", "Home", "End", "Backspace",
        "Delete", "Insert", "F10", "Menu", "A", "C", "V", "X", "Z"]
BUTTONS = ["Left", "Right", "Middle"]


def code_spans(line):
    """The parts of a C++ line outside comments and string or character
    literals, as (start, end) pairs."""
    spans, start, i, quote = [], 0, 0, None
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                i += 2
                continue
            if c == quote:
                quote, start = None, i + 1
        elif c in "\"'":
            spans.append((start, i))
            quote = c
        elif line.startswith("//", i):
            spans.append((start, i))
            return [s for s in spans if s[0] < s[1]]
        i += 1
    if not quote:
        spans.append((start, len(line)))
    return [s for s in spans if s[0] < s[1]]


def in_code(line, start, end):
    return any(a <= start and end <= b for a, b in code_spans(line))


def replacements(pattern, swaps):
    """An operator that replaces each match of `pattern` (in code) by what
    `swaps` maps its text to."""
    regex = re.compile(pattern)

    def mutate(line):
        for m in regex.finditer(line):
            if not in_code(line, m.start(), m.end()):
                continue
            for new in swaps(m.group(0)):
                yield line[:m.start()] + new + line[m.end():]
    return mutate


def relational(text):
    op = text.strip()
    pad = text[:len(text) - len(text.lstrip())], text[len(text.rstrip()):]
    table = {"<": ["<="], "<=": ["<"], ">": [">="], ">=": [">"], "==": ["!="], "!=": ["=="]}
    return [pad[0] + each + pad[1] for each in table[op]]


def negate_condition(line):
    """if (C) and while (C) -> if (!(C)): the condition taken from the line's
    balanced parentheses."""
    for m in re.finditer(r"\b(if|while)\s*\(", line):
        if not in_code(line, m.start(), m.end()):
            continue
        depth, i = 1, m.end()
        while i < len(line) and depth:
            depth += {"(": 1, ")": -1}.get(line[i], 0)
            i += 1
        if depth:
            continue  # the condition goes on over the next line
        condition = line[m.end():i - 1]
        if condition.startswith("const ") or ";" in condition:
            continue  # an if with an initializer
        yield line[:m.end()] + "!(" + condition + ")" + line[i - 1:]


STATEMENT = re.compile(r"^(\s*)(?:[A-Za-z_]\w*(?:\s*(?:\.|->|::)\s*[A-Za-z_]\w*)*\s*(?:\(|=[^=]|\+=|-=|\+\+|--)"
                       r"|\+\+|--).*;\s*(?://.*)?$")
DECLARATION = re.compile(r"^\s*(?:const\s+|static\s+|constexpr\s+|auto\b|return\b|using\b|case\b|default\b)")


def drop_statement(line):
    """A call or an assignment that stands alone on its line, dropped."""
    if STATEMENT.match(line) and not DECLARATION.match(line) and line.count("(") == line.count(")"):
        yield STATEMENT.match(line).group(1) + ";  // dropped"


def constant(text):
    value = int(text)
    return [str(value + 1)] if value != 1 else ["0", "2"]


OPERATORS = {
    "relational": replacements(r"\s(?:<=|>=|==|!=|<|>)\s", relational),
    "logical": replacements(r"\s(?:&&|\|\|)\s", lambda t: [t.replace("&&", "||") if "&&" in t else t.replace("||", "&&")]),
    "negate": negate_condition,
    "drop": drop_statement,
    "constant": replacements(r"(?<![\w.])\d+(?![\w.'])", constant),
    "boolean": replacements(r"\b(?:true|false)\b", lambda t: ["false" if t == "true" else "true"]),
    "key": replacements(r"\bKey::(?:" + "|".join(KEYS) + r")\b",
                        lambda t: [f"Key::{k}" for k in ("Escape" if t != "Key::Escape" else "Enter",)]),
    "button": replacements(r"\bPointerButton::(?:" + "|".join(BUTTONS) + r")\b",
                           lambda t: ["PointerButton::Right" if t != "PointerButton::Right" else "PointerButton::Left"]),
}
CONFIG_OPERATORS = {"drop-line"}


def config_mutants(line):
    text = line.strip()
    if text and not text.startswith("#") and text not in ("{", "}", "};"):
        yield ""


AREAS = {
    "game": {
        "files": lambda: sorted(f"game/{f}" for f in os.listdir(os.path.join(ROOT, "game")) if f.endswith(".cpp")),
        "targets": ["game_tests", "qt_tst_Behaviours"],
        "oracle": [os.path.join(BUILD, "tests/game/game_tests"), "--no-colors", "--abort-after=1"],
        # What the core's own tests let through, the behaviours table may
        # still catch: its rows on the Qt program, offscreen.
        "then": [os.path.join(BUILD, "tests/qt/ui/qt_tst_Behaviours"), "-platform", "offscreen", "-silent"],
        "then_is": "the behaviours table",
        "hang": 60,  # both run in a second or two
    },
    "qt": {
        "files": lambda: sorted(f"qt/{d}/{f}" for d in ("ui", "platform") for f in os.listdir(os.path.join(ROOT, "qt", d))
                                if f.endswith(".cpp")),
        "targets": ["all"],
        "oracle": ["ctest", "--test-dir", BUILD, "-R", r"^qt\.(ui|platform)\.", "--stop-on-failure", "-j2"],
        "hang": 60,  # they pass in a second or two; a broken row waits out its deadlines
        # What those let through, the whole program's tests on a display may
        # still catch: the screen reader's, the sounds', the desktop themes'.
        "then": ["ctest", "--test-dir", BUILD, "-R", r"^qt\.app\.", "--stop-on-failure", "-j4"],
        "then_is": "the whole program's tests",
    },
    "desktop": {
        "files": lambda: ["resources/ru.nordelsk.GuessTheNumber.desktop"],
        "targets": ["all"],
        "oracle": ["ctest", "--test-dir", BUILD, "-R", r"^resources\.(InstalledFiles|DebianPackage)$", "--stop-on-failure"],
        "config": True,
    },
    "server": {
        "files": lambda: ["web/nginx.conf.in"],
        "targets": [],
        "oracle": ["ctest", "--test-dir", BUILD, "-R", r"^web\.(Server|Observatory)$", "--stop-on-failure"],
        "config": True,
    },
}


def mutants_of(path, operators, config):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        lines = f.read().split("\n")
    found = []
    in_block_comment = False
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if config:
            for new in config_mutants(line):
                found.append((path, number, "drop-line", line, new))
            continue
        if in_block_comment:
            in_block_comment = "*/" not in line
            continue
        if stripped.startswith("/*"):
            in_block_comment = "*/" not in line
            continue
        if stripped.startswith("#") or stripped.startswith("//") or "static_assert" in line:
            continue
        for name in operators:
            for new in OPERATORS[name](line):
                if new != line:
                    found.append((path, number, name, line, new))
    return found


def equivalents():
    """The kept list: path ¦ line's text ¦ mutated text ¦ why no player notices."""
    known = {}
    listed = os.path.join(ROOT, "tests/mutants/equivalent.txt")
    if os.path.exists(listed):
        with open(listed, encoding="utf-8") as f:
            for entry in f:
                if entry.strip() and not entry.startswith("#"):
                    path, old, new, why = entry.rstrip("\n").split(" ¦ ", 3)
                    known[(path.strip(), old.strip(), new.strip())] = why.strip()
    return known


# A run of the tests that takes longer than this hangs: a mutant that makes
# the program loop forever is caught, as a player would notice the freeze.
HANG = 300


def run(command, **kwargs):
    """The command's run, its temporary files in a folder of this tool's own:
    whatever a mutant left running from there (a server told not to stay in
    the foreground, say) is ended after it."""
    os.makedirs(TEMP, exist_ok=True)
    os.chmod(TEMP, 0o1777)  # as /tmp: the tests also run programs as another user
    env = dict(os.environ, TMPDIR=TEMP)
    timeout = kwargs.pop("timeout", None)
    # A session of its own, so that a run that hangs is ended with all it started.
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env,
                               start_new_session=True, **kwargs)
    try:
        output, _ = process.communicate(timeout=timeout)
        return subprocess.CompletedProcess(command, process.returncode, output)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, 9)
        process.communicate()
        return subprocess.CompletedProcess(command, 124, f"no end after {timeout} s")
    finally:
        end_leftovers()


def end_leftovers():
    """Ends the processes still running with a file of TEMP on their command
    line: only those this tool's runs started."""
    def leftovers():
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    line = f.read().replace(b"\0", b" ").decode(errors="replace")
            except OSError:
                continue
            if TEMP + "/" in line:
                found.append(int(entry))
        return found
    for signal_number in (15, 15, 9):
        found = leftovers()
        if not found:
            return
        for pid in found:
            try:
                os.kill(pid, signal_number)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and any(os.path.exists(f"/proc/{pid}") for pid in found):
            time.sleep(0.1)


def prepare(area):
    """The copy of the working tree (what git tracks, as it is now) and its build."""
    os.makedirs(COPY, exist_ok=True)
    files = run(["git", "-C", ROOT, "ls-files", "-z"]).stdout.split("\0")
    for name in filter(None, files):
        source, target = os.path.join(ROOT, name), os.path.join(COPY, name)
        if not os.path.isfile(source):
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if not os.path.exists(target) or open(source, "rb").read() != open(target, "rb").read():
            # A new time, not the source's: a file put back after an
            # interrupted run must be built again.
            shutil.copy(source, target)
    # The web tests' tools from npm, as ./test installed them in the checkout.
    modules, copied = os.path.join(ROOT, "tests/web/node_modules"), os.path.join(COPY, "tests/web/node_modules")
    if os.path.isdir(modules) and not os.path.lexists(copied):
        os.symlink(modules, copied)
    if not os.path.exists(os.path.join(BUILD, "build.ninja")):
        configured = run(["cmake", "-S", COPY, "-B", BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                          f"-DWINDOWS_BUILD_DIR={ROOT}/build-windows", f"-DWEB_BUILD_DIR={ROOT}/build-web"])
        if configured.returncode:
            sys.exit("configuring the copy failed:\n" + configured.stdout[-3000:])
    built = build(AREAS[area]["targets"])
    if built.returncode:
        sys.exit("the unmutated copy does not build:\n" + built.stdout[-3000:])
    for oracle in (AREAS[area]["oracle"], AREAS[area].get("then")):
        checked = run(oracle, cwd=BUILD, timeout=HANG) if oracle else None
        if checked and checked.returncode:
            sys.exit("the unmutated copy fails its oracle:\n" + checked.stdout[-3000:])


def built_programs(area):
    """The oracles' programs as built, by their contents: a mutant that
    leaves them all as they were is in code this build does not compile
    (another platform's branch), and is tried on no oracle here."""
    found = {}
    for command in (AREAS[area]["oracle"], AREAS[area].get("then")):
        if command and os.path.isabs(command[0]) and os.path.exists(command[0]):
            with open(command[0], "rb") as program:
                found[command[0]] = hash(program.read())
    return found


def build(targets):
    return run(["cmake", "--build", BUILD] + [a for t in targets for a in ("--target", t)])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--area", default="game", choices=sorted(AREAS))
    parser.add_argument("--file", action="append")
    parser.add_argument("--operator", action="append", choices=sorted(OPERATORS))
    parser.add_argument("--limit", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--again", metavar="REPORT", help="only the survivors of an earlier report")
    args = parser.parse_args()
    area = AREAS[args.area]
    config = area.get("config", False)
    files = args.file or area["files"]()
    operators = args.operator or sorted(OPERATORS)
    mutants = [m for path in files for m in mutants_of(path, operators, config)]
    if args.again:
        with open(args.again, encoding="utf-8") as f:
            lines = f.read().split("\n")
        wanted = set()
        for i, line in enumerate(lines):
            found = re.match(r"SURVIVED (\S+):(\d+): (\S+):$", line)
            if found and i + 2 < len(lines) and lines[i + 2].startswith("  + "):
                wanted.add((found[1], int(found[2]), found[3], lines[i + 2][4:].strip()))
        mutants = [m for m in mutants if (m[0], m[1], m[2], m[4].strip() or "(line dropped)") in wanted]
    if args.limit and args.limit < len(mutants):
        mutants = sorted(random.Random(args.seed).sample(mutants, args.limit), key=lambda m: (m[0], m[1]))
    if args.list:
        for path, number, name, old, new in mutants:
            print(f"{path}:{number}: {name}: {old.strip()}  =>  {new.strip() or '(line dropped)'}")
        print(f"{len(mutants)} mutants")
        return 0
    prepare(args.area)
    unmutated = built_programs(args.area)
    known = equivalents()
    caught = stillborn = by_rows = elsewhere = 0
    survivors, excused = [], []
    started = time.time()
    for index, (path, number, name, old, new) in enumerate(mutants, 1):
        target = os.path.join(COPY, path)
        with open(target, encoding="utf-8") as f:
            original = f.read()
        lines = original.split("\n")
        lines[number - 1] = new
        with open(target, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        try:
            if build(area["targets"]).returncode:
                stillborn += 1
                verdict = "stillborn"
            elif unmutated and built_programs(args.area) == unmutated:
                elsewhere += 1
                verdict = "not in this build"
            elif run(area["oracle"], cwd=BUILD, timeout=area.get("hang", HANG)).returncode:
                caught += 1
                verdict = "caught"
            elif "then" in area and run(area["then"], cwd=BUILD, timeout=area.get("hang", HANG)).returncode:
                caught += 1
                by_rows += 1
                verdict = f"caught by {area['then_is']}"
            else:
                why = known.get((path, old.strip(), new.strip()))
                (excused if why else survivors).append((path, number, name, old, new, why))
                verdict = ("caught elsewhere" if why.startswith("caught by ") else "equivalent") if why else "SURVIVED"
        finally:
            with open(target, "w", encoding="utf-8") as f:
                f.write(original)
        print(f"[{index}/{len(mutants)}] {verdict}: {path}:{number}: {name}: {new.strip() or '(line dropped)'}",
              flush=True)
    build(area["targets"])  # the copy as it was
    then_is = area.get("then_is")
    report = [f"area {args.area}: {len(mutants)} mutants in {time.time() - started:.0f} s: {caught} caught"
              f"{f' ({by_rows} of them by {then_is} alone)' if then_is else ''}, "
              f"{len(survivors)} survived, {len(excused)} kept (tests/mutants/equivalent.txt: equivalent, or caught"
              f" by a test outside the area's oracle), "
              f"{stillborn} stillborn, {elsewhere} in code this build does not compile"]
    for path, number, name, old, new, _ in survivors:
        report.append(f"SURVIVED {path}:{number}: {name}:\n  - {old.strip()}\n  + {new.strip() or '(line dropped)'}")
    for path, number, name, old, new, why in excused:
        kind = "caught elsewhere" if why.startswith("caught by ") else "equivalent"
        report.append(f"{kind} {path}:{number}: {name}: {new.strip() or '(line dropped)'}: {why}")
    text = "\n".join(report)
    print(text)
    with open(os.path.join(WORK, "report.txt"), "w", encoding="utf-8") as f:
        f.write(text + "\n")
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
