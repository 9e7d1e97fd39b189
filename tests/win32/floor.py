#!/usr/bin/python3
"""Checks that a Windows program loads on the oldest Windows it supports,
Windows 7 SP1 (NT 6.1): its PE header asks for no newer Windows (the
subsystem's version, which the loader holds to, and the system's), and every
function it imports is one that Windows 7 has, by the kept list
tests/win32/windows-floor.txt (each with its first version and its source).

Usage: floor.py PROGRAM.exe [LIST]"""
import os
import struct
import sys

FLOOR = (6, 1)
HERE = os.path.dirname(os.path.abspath(__file__))


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def version(text):
    major, _, minor = text.partition(".")
    return int(major), int(minor)


class Image:
    """The parts of a PE32+ image read here: its optional header's versions
    and its import directory."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            fail("not a Windows program (no MZ header)")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            fail("not a PE image")
        sections = struct.unpack_from("<H", data, pe + 6)[0]
        optional_size = struct.unpack_from("<H", data, pe + 20)[0]
        optional = pe + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x20B:
            fail("not a 64-bit (PE32+) image")
        self.os_version = struct.unpack_from("<HH", data, optional + 40)
        self.subsystem_version = struct.unpack_from("<HH", data, optional + 48)
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + 112
        self.import_rva = struct.unpack_from("<I", data, directories + 8)[0]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            at = table + 40 * i
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((rva, max(size, raw_size), raw))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        fail(f"address {rva:#x} lies in no section")

    def text(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode("ascii")

    def imports(self):
        """(DLL, function) pairs; a function imported by ordinal is #N."""
        found = []
        at = self.offset(self.import_rva)
        while True:
            lookup, _, _, name, thunks = struct.unpack_from("<IIIII", self.data, at)
            if not name:
                return found
            dll = self.text(name)
            entry = self.offset(lookup or thunks)
            while True:
                value = struct.unpack_from("<Q", self.data, entry)[0]
                if not value:
                    break
                if value >> 63:
                    found.append((dll, f"#{value & 0xFFFF}"))
                else:
                    found.append((dll, self.text((value & 0x7FFFFFFF) + 2)))
                entry += 8
            at += 20


def kept(path):
    known = {}
    with open(path, encoding="utf-8") as listed:
        for number, line in enumerate(listed, 1):
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split(maxsplit=3)
            if len(parts) < 4:
                fail(f"{path}:{number}: DLL FUNCTION FIRST-VERSION SOURCE")
            known[(parts[0].lower(), parts[1])] = version(parts[2])
    return known


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    program = sys.argv[1]
    listed = sys.argv[2] if len(sys.argv) == 3 else os.path.join(HERE, "windows-floor.txt")
    if not os.path.isfile(program):
        what = f"{program} is missing: build it with 'cmake --preset windows && cmake --build --preset windows'"
        if os.environ.get("REQUIRE_WINDOWS_BUILD") == "1":
            fail(what)
        print(f"SKIP: {what}")
        sys.exit(77)
    with open(program, "rb") as f:
        image = Image(f.read())
    name = os.path.basename(program)
    floor = "%d.%d" % FLOOR
    for what, asked in (("subsystem", image.subsystem_version), ("operating system", image.os_version)):
        print(f"{name}: {what} version {asked[0]}.{asked[1]} (the floor: {floor})")
        if tuple(asked) > FLOOR:
            fail(f"{name} asks for {what} version {asked[0]}.{asked[1]}, newer than Windows 7 ({floor})")
    if image.subsystem != 2:
        fail(f"{name} is not a Windows GUI program (subsystem {image.subsystem})")
    known = kept(listed)
    imports = image.imports()
    problems = []
    for dll, function in imports:
        first = known.get((dll.lower(), function))
        if first is None:
            problems.append(f"{dll} {function}: not in {os.path.basename(listed)}, so not known to be in Windows 7")
        elif first > FLOOR:
            problems.append(f"{dll} {function}: first in Windows {first[0]}.{first[1]}, newer than Windows 7")
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        sys.exit(1)
    newest = max(known[(dll.lower(), function)] for dll, function in imports)
    print(f"{len(imports)} imports, all in Windows 7; the newest is from Windows {newest[0]}.{newest[1]}")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
