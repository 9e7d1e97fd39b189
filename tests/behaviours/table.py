"""The table of behaviours (behaviours.txt beside this file), read for a
driver: its rows, each a list of (steps, checks) pairs, the named texts put
in, and the front ends a row cannot apply to with the reason. A driver runs
every row on its own and reports each (report), so one failure hides no
other row's result.

The table's words: blanks separate them, a word in double quotes may hold
blanks (the quotes are not part of it: title:TForm1:"Угадай число" is the
word title:TForm1:Угадай число)."""
import os
import sys

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "behaviours.txt")
FRONT_ENDS = ("qt", "win32", "web")
STEPS = ("type", "key", "click", "dclick", "drag", "choose", "close", "clock", "away", "back", "return")
CHECKS = ("message", "counter", "field", "selection", "number", "restart", "focus", "about", "active", "windows",
          "sounds", "box", "boxtitle", "opened", "menu", "text", "title", "size", "place", "font", "ended")


class TableError(Exception):
    pass


def words(line):
    """The line's words; double quotes group blanks into one word."""
    found, current, quoted, started = [], [], False, False
    for c in line:
        if c == '"':
            quoted = not quoted
            started = True
        elif c in " \t" and not quoted:
            if started:
                found.append("".join(current))
            current, started = [], False
        else:
            current.append(c)
            started = True
    if quoted:
        raise TableError(f"an unclosed quote in: {line}")
    if started:
        found.append("".join(current))
    return found


class Row:
    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.says = ""
        self.blocks = []  # (steps, checks): lists of (kind, argument) pairs
        self.not_on = {}  # front end -> reason

    def applies_to(self, front_end):
        return front_end not in self.not_on


def held(target):
    """The modifiers before a click's target (S- Shift, C- Ctrl, A- Alt), and
    the target: held("S-MaskEdit1@left") is (["S"], "MaskEdit1@left")."""
    modifiers = []
    while len(target) > 2 and target[1] == "-":
        if target[0] not in "SCA":
            raise TableError(f"no modifier {target[0]!r} before {target[2:]}")
        modifiers.append(target[0])
        target = target[2:]
    return modifiers, target


def split(word):
    kind, _, argument = word.partition(":")
    return kind, argument


def read(path=TABLE):
    """The rows of the table, in order."""
    texts, rows = {}, []
    with open(path, encoding="utf-8") as table:
        lines = table.read().splitlines()
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        where = f"{os.path.basename(path)}:{number}"
        first, _, rest = line.partition(" ")
        if first == "text":
            name, *value = words(rest)
            if len(value) != 1:
                raise TableError(f"{where}: text NAME \"VALUE\"")
            texts[name] = value[0]
        elif first == "row":
            if not rest or " " in rest.strip():
                raise TableError(f"{where}: row NAME")
            if any(row.name == rest.strip() for row in rows):
                raise TableError(f"{where}: a second row {rest.strip()}")
            rows.append(Row(rest.strip(), number))
        elif not rows:
            raise TableError(f"{where}: {first} before the first row")
        elif first == "says":
            rows[-1].says = rest.strip()
        elif first == "not":
            front_end, _, reason = rest.partition(":")
            if front_end.strip() not in FRONT_ENDS or not reason.strip():
                raise TableError(f"{where}: not FRONT END: REASON, a front end of {', '.join(FRONT_ENDS)}")
            rows[-1].not_on[front_end.strip()] = reason.strip()
        elif first in ("do", "see"):
            parsed = []
            for word in words(rest):
                kind, argument = split(word)
                if kind not in (STEPS if first == "do" else CHECKS):
                    raise TableError(f"{where}: no {'step' if first == 'do' else 'check'} {kind!r}")
                if first == "see" and kind == "message":
                    argument = texts.get(argument, argument)
                parsed.append((kind, argument))
            blocks = rows[-1].blocks
            if first == "do":
                if blocks and not blocks[-1][1]:
                    blocks[-1][0].extend(parsed)  # a step line following steps
                else:
                    blocks.append((parsed, []))
            else:
                if not blocks:
                    blocks.append(([], []))
                blocks[-1][1].extend(parsed)
        else:
            raise TableError(f"{where}: a line starts with row, says, do, see, not or text, not {first!r}")
    for row in rows:
        if not row.says:
            raise TableError(f"row {row.name} (line {row.line}) says nothing")
        if any(not checks for _, checks in row.blocks):
            raise TableError(f"row {row.name} (line {row.line}) ends with steps it does not check")
    return rows


class Report:
    """Each row's result, printed as it comes; the closing line counts them."""

    def __init__(self, front_end):
        self.front_end = front_end
        self.passed = self.failed = self.skipped = 0

    def row_passed(self, row):
        self.passed += 1
        print(f"PASS {row.name}", flush=True)

    def row_failed(self, row, why):
        self.failed += 1
        print(f"FAIL {row.name}: {why}", flush=True)

    def row_skipped(self, row, why):
        self.skipped += 1
        print(f"SKIP {row.name}: {why}", flush=True)

    def close(self):
        """Prints the closing line; the exit code: 0 when no row failed."""
        print(f"{self.front_end}: {self.passed} passed, {self.failed} failed, {self.skipped} skipped", flush=True)
        return 1 if self.failed else 0


def selected(rows, front_end, names=None):
    """The rows a driver runs: all those of its front end, or those named
    (ROWS=name,name or a prefix ending in a dot: ROWS=about.)."""
    names = names if names is not None else [n for n in os.environ.get("ROWS", "").split(",") if n]
    chosen = []
    for row in rows:
        if names and not any(row.name == n or (n.endswith(".") and row.name.startswith(n)) for n in names):
            continue
        chosen.append(row)
    return chosen


if __name__ == "__main__":
    try:
        for row in read(sys.argv[1] if len(sys.argv) > 1 else TABLE):
            print(row.name, len(row.blocks), row.not_on)
    except TableError as error:
        print("FAIL:", error, file=sys.stderr)
        sys.exit(1)
