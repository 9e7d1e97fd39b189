#!/usr/bin/env bash
# Plays the program on a real display under valgrind's memcheck (guess,
# About window, exit) and fails if any block is definitely lost by our own
# code: a leak whose allocation, past the allocator itself, was made by a
# function of the program rather than by the toolkit or a system library.
# Usage: leak_check.sh PATH/TO/Project1 PATH/TO/real_display.sh
set -euo pipefail
program=$(readlink -f "$1")
play=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

LAUNCHER="valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --num-callers=30 --xml=yes --xml-file=$work/memcheck.%p.xml" \
SLOWDOWN=8 "$play" "$program"

python3 - "$work" "$program" <<'PY'
import glob
import sys
import xml.etree.ElementTree as ET

folder, program = sys.argv[1], sys.argv[2]
# Forks of the program (libdbus starting its launcher) report too; judge the
# program's own process, the one whose parent is not among them.
reports = {}
for path in glob.glob(folder + "/memcheck.*.xml"):
    root = ET.parse(path).getroot()
    reports[root.findtext("pid")] = (root.findtext("ppid"), root)
[main] = [root for ppid, root in reports.values() if ppid not in reports]
allocators = ("vgpreload_memcheck", "libstdc++", "libc.so", "libc-", "ld-linux")
ours, theirs = [], []
for error in main.iter("error"):
    if error.findtext("kind") != "Leak_DefinitelyLost":
        continue
    size = int(error.find("xwhat/leakedbytes").text)
    frames = error.find("stack").findall("frame")
    caller = next((f for f in frames if not any(a in (f.findtext("obj") or "") for a in allocators)), None)
    where = (caller.findtext("fn") or caller.findtext("obj")) if caller is not None else "?"
    (ours if caller is not None and caller.findtext("obj") == program else theirs).append((size, where))
print(f"definitely lost: {sum(s for s, _ in ours + theirs)} bytes in {len(ours + theirs)} records")
print(f"  by the toolkit and system libraries: {sum(s for s, _ in theirs)} bytes in {len(theirs)} records")
for size, where in theirs:
    print(f"    {size} bytes allocated in {where}")
print(f"  by the program's own code: {sum(s for s, _ in ours)} bytes in {len(ours)} records")
for size, where in ours:
    print(f"    {size} bytes allocated in {where}")
sys.exit(1 if ours else 0)
PY
echo "1 passed, 0 failed"
