#!/usr/bin/python3
"""The page's script and the module agree on every call between them, without
a browser: the table of calls the build made from web/PageCalls.h
(build-web/web/calls.json) against page.js's view object and the module's
functions it calls, Page.cpp's page_* functions, and the built module's
exports. (The page checks the same when it starts, and stops with the
disagreement.)
Usage: contract.py WEB_BUILD_FOLDER"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def wasm_exports(path):
    """The names a WebAssembly module exports (its export section)."""
    data = open(path, "rb").read()
    if data[:4] != b"\0asm":
        fail(f"{path} is no WebAssembly module")

    def number(at):
        value = shift = 0
        while True:
            byte = data[at]
            at += 1
            value |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                return value, at

    at = 8
    while at < len(data):
        section = data[at]
        size, at = number(at + 1)
        if section == 7:
            count, inner = number(at)
            names = []
            for _ in range(count):
                length, inner = number(inner)
                names.append(data[inner:inner + length].decode("utf-8"))
                _, inner = number(inner + length + 1)  # kind, index
            return names
        at += size
    return []


def main():
    if len(sys.argv) < 2:
        fail(f"usage: {sys.argv[0]} WEB_BUILD_FOLDER")
    build = sys.argv[1]
    calls_file = os.path.join(build, "web", "calls.json")
    module = os.path.join(build, "web", "stage", "game.wasm")
    if not (os.path.isfile(calls_file) and os.path.isfile(module)):
        what = f"no web build in {build}"
        if os.environ.get("REQUIRE_WEB_BUILD") == "1":
            fail(what)
        print("SKIP:", what)
        sys.exit(77)
    calls = json.load(open(calls_file, encoding="utf-8"))
    view_calls, game_calls = calls["view"], [name for name, _ in calls["game"]]
    script = open(os.path.join(ROOT, "web", "page.js"), encoding="utf-8").read()
    page_cpp = open(os.path.join(ROOT, "web", "Page.cpp"), encoding="utf-8").read()
    problems = []

    # The page's view object: a method for every call the module makes, and
    # none the module never makes.
    body = re.search(r"\n  const view = \{\n(.*?)\n  \};\n", script, re.S)
    if not body:
        fail("page.js has no `const view = {…};`")
    methods = re.findall(r"^    (\w+)(?:\(|,)", body.group(1), re.M)
    problems += [f"page.js's view has no {name}" for name in view_calls if name not in methods]
    problems += [f"page.js's view.{name} is no call of the module's" for name in methods if name not in view_calls]

    # The module's functions the script calls, by name.
    used = set(re.findall(r"(?<![.\w])game\.(\w+)\(", script))
    problems += [f"page.js calls game.{name}, which is no call of the table's" for name in sorted(used)
                 if name not in game_calls]
    problems += [f"page.js never calls game.{name}" for name in game_calls if name not in used]

    # Page.cpp's functions for the script, and the module's exports.
    defined = re.findall(r"EMSCRIPTEN_KEEPALIVE [^(]*?\bpage_(\w+)\(", page_cpp)
    problems += [f"Page.cpp's page_{name} is not in the table" for name in defined if name not in game_calls]
    exported = [name for name in wasm_exports(module) if name.startswith("page_")]
    problems += [f"the module exports {name}, which is not in the table" for name in exported
                 if name[5:] not in game_calls]
    problems += [f"the module does not export page_{name}" for name in game_calls if "page_" + name not in exported]

    if problems:
        fail("the page and the module disagree:\n  " + "\n  ".join(problems))
    print(f"{len(view_calls)} view calls and {len(game_calls)} module calls agree")
    print("PASS")


main()
