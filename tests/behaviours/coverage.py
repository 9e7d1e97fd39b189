#!/usr/bin/python3
"""The behaviours table's coverage, as tests/README.md shows it: each row,
and on each front end the test that runs it or the reason it cannot apply.

  coverage.py            prints the coverage section
  coverage.py --write    puts it into tests/README.md, between its markers
  coverage.py --check    fails when tests/README.md's section is not the
                         table's coverage (behaviours.Coverage runs this)"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import table  # noqa: E402

README = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "README.md")
BEGIN = "<!-- the behaviours' coverage: made by tests/behaviours/coverage.py --write -->"
END = "<!-- end of the behaviours' coverage -->"
DRIVERS = {
    "qt": "`qt.ui.Behaviours`",
    "win32": "`win32.Behaviours`",
    "web": "`web.Behaviours.*`",
}


def cell(text):
    return text.replace("|", "\\|")


def section(rows):
    lines = [BEGIN,
             "",
             "| row | the behaviour | Qt | Windows | the page (Chromium, Firefox, WebKit) |",
             "|---|---|---|---|---|"]
    for row in rows:
        cells = [f"`{row.name}`", cell(row.says)]
        for front_end in table.FRONT_ENDS:
            cells.append(DRIVERS[front_end] if row.applies_to(front_end) else "cannot: " + cell(row.not_on[front_end]))
        lines.append("| " + " | ".join(cells) + " |")
    counts = ", ".join(f"{sum(row.applies_to(f) for row in rows)} on {name}"
                       for f, name in zip(table.FRONT_ENDS, ("Qt", "Windows", "the page")))
    lines += ["", f"{len(rows)} rows: {counts}.", "", END]
    return "\n".join(lines)


def main():
    rows = table.read()
    made = section(rows)
    if len(sys.argv) == 1:
        print(made)
        return 0
    with open(README, encoding="utf-8") as f:
        readme = f.read()
    if BEGIN not in readme or END not in readme:
        print(f"FAIL: {README} has no coverage section between its markers", file=sys.stderr)
        return 1
    before, rest = readme.split(BEGIN, 1)
    shown, after = rest.split(END, 1)
    if sys.argv[1] == "--write":
        with open(README, "w", encoding="utf-8") as f:
            f.write(before + made + after)
        return 0
    if BEGIN + shown + END != made:
        print("FAIL: tests/README.md's coverage of the behaviours is not the table's:"
              " run tests/behaviours/coverage.py --write", file=sys.stderr)
        return 1
    print(f"PASS: the coverage of {len(rows)} rows is the table's")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except table.TableError as error:
        print("FAIL:", error, file=sys.stderr)
        sys.exit(1)
