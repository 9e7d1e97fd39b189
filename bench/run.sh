#!/usr/bin/env bash
# Benchmarks Project1 against two bare Qt windows on its own Xvfb display with
# a small window manager (openbox): one with a single label, and one with the
# same content as the main window but no game (the toolkit's floor for what
# the window shows). It times launch to painted window and launch to exit
# after a close through the window manager, reads peak resident memory,
# alternating the three programs, and counts each one's instructions under
# valgrind; then the in-process measurements, without and (if PulseAudio can
# be started) with a sound server. The verdicts go by instruction counts,
# which hardly vary from run to run; the times are information.
# Last, the web page against a static page with the same content (bench/web.py).
# Usage: bench/run.sh [BUILD_DIR] [RUNS]   (defaults: build, 150)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-packages.sh" "$root/bench/debian-packages.txt" "$root/bench/web-packages.txt"
BUILD_DIR=${1:-$root/build} "$root/scripts/setup.sh" >/dev/null
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-150}
work=$(mktemp -d)
pids=()
pulse=
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work" ${pulse:+"$pulse"}
}
trap cleanup EXIT

# With two cores or more, the display server and window manager keep to the
# first and the measured programs to the second, which steadies the figures.
server_cpu=() program_cpu=()
if [ "$(nproc)" -ge 2 ]; then server_cpu=(taskset -c 0); program_cpu=(taskset -c 1); fi

"${server_cpu[@]}" Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
while [ ! -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
"${server_cpu[@]}" openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.05; done
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS

probe() {  # probe NAME TITLE PROGRAM
    "${program_cpu[@]}" "$build/bench/startup_probe" "$2" 5 60 cdcefe "$3" >>"$work/$1"
}
# One unmeasured start each, so that both find their files in the page cache.
probe warmup 'Угадай число от 0 до 1000' "$build/qt/app/Project1"
probe warmup Baseline "$build/bench/Baseline"
probe warmup SameContent "$build/bench/SameContent"
for _ in $(seq "$runs"); do
    probe project1 'Угадай число от 0 до 1000' "$build/qt/app/Project1"
    probe baseline Baseline "$build/bench/Baseline"
    probe samecontent SameContent "$build/bench/SameContent"
done

# Instructions from launch to exit, counted by valgrind: unlike times, the
# count hardly changes from run to run, so it shows what a change bought.
# libdbus forks a helper that writes a profile too; the program's is the largest.
counted() {  # counted NAME TITLE PROGRAM
    "$build/bench/startup_probe" "$2" 5 60 cdcefe "$(command -v valgrind)" --tool=callgrind \
        --callgrind-out-file="$work/callgrind.$1.%p" "$3" >/dev/null 2>&1
    sed -n 's/^summary: //p' "$work"/callgrind."$1".* | sort -n | tail -n 1 >"$work/instructions.$1"
}
counted project1 'Угадай число от 0 до 1000' "$build/qt/app/Project1"
counted baseline Baseline "$build/bench/Baseline"
counted samecontent SameContent "$build/bench/SameContent"

for _ in $(seq "$runs"); do "${program_cpu[@]}" "$build/bench/inprocess_bench" about 2>/dev/null >>"$work/inprocess"; done
"${program_cpu[@]}" "$build/bench/inprocess_bench" decode 2>/dev/null >>"$work/inprocess"
"${program_cpu[@]}" "$build/bench/inprocess_bench" guess 2>/dev/null | sed 's/^guess_/guess_nosound_/' >>"$work/inprocess"

# With a sound server, if one can be had here.
pulse_state="no sound server could be started"
if command -v pulseaudio >/dev/null; then
    # The system daemon runs as the user pulse, which cannot enter $work.
    pulse=$(mktemp -d)
    chmod 1777 "$pulse"
    pulseaudio --system --daemonize=no --disallow-exit --exit-idle-time=-1 -n \
        --load=module-null-sink \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" \
        >"$work/pulse.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$pulse/native" ] && break; sleep 0.05; done
    if [ -S "$pulse/native" ]; then
        PULSE_SERVER="unix:$pulse/native" "${program_cpu[@]}" "$build/bench/inprocess_bench" guess 2>/dev/null \
            | sed 's/^guess_/guess_sound_/' >>"$work/inprocess"
        pulse_state="PulseAudio with a null sink"
    fi
fi

python3 - "$work" "$runs" "$pulse_state" <<'PY'
import random, statistics, sys
work, runs, pulse = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def interval(a, b):
    """95 % bootstrap interval of the ratio of medians, resampling the runs
    in pairs (each Project1 start with the baseline start next to it)."""
    rng = random.Random(1)
    pairs = list(zip(a, b))
    ratios = []
    for _ in range(2000):
        sample = [rng.choice(pairs) for _ in pairs]
        ratios.append(statistics.median(x for x, _ in sample) / statistics.median(y for _, y in sample))
    ratios.sort()
    return ratios[int(0.025 * len(ratios))], ratios[int(0.975 * len(ratios)) - 1]

def columns(name):
    rows = [list(map(float, line.split())) for line in open(f"{work}/{name}")]
    return [list(c) for c in zip(*rows)]

def cell(values, unit, digits=1):
    return f"{statistics.median(values):.{digits}f} {unit} ({min(values):.{digits}f}–{max(values):.{digits}f})"

p_paint, p_exit, p_rss, p_cpu = columns("project1")
b_paint, b_exit, b_rss, b_cpu = columns("baseline")
s_paint, s_exit, s_rss, s_cpu = columns("samecontent")
p_rss, b_rss, s_rss = ([v / 1024 for v in rss] for rss in (p_rss, b_rss, s_rss))
print(f"{runs} runs each, alternating; median (min–max)\n")
print("| | launch → painted | launch → exit | peak RSS | CPU time |")
print("|---|---|---|---|---|")
print(f"| Project1 | {cell(p_paint, 'ms')} | {cell(p_exit, 'ms')} | {cell(p_rss, 'MiB')} | {cell(p_cpu, 'ms')} |")
print(f"| same content, no game | {cell(s_paint, 'ms')} | {cell(s_exit, 'ms')} | {cell(s_rss, 'MiB')} | {cell(s_cpu, 'ms')} |")
print(f"| one-label window | {cell(b_paint, 'ms')} | {cell(b_exit, 'ms')} | {cell(b_rss, 'MiB')} | {cell(b_cpu, 'ms')} |")
median = statistics.median
span = lambda a, b: "{:.3f}–{:.3f}".format(*interval(a, b))
for name, (paint, exit_, rss, cpu) in [("same content", (s_paint, s_exit, s_rss, s_cpu)),
                                       ("one label", (b_paint, b_exit, b_rss, b_cpu))]:
    print(f"| Project1 / {name}, ratio of medians | {median(p_paint) / median(paint):.3f} "
          f"| {median(p_exit) / median(exit_):.3f} | {median(p_rss) - median(rss):+.2f} MiB "
          f"| {median(p_cpu) / median(cpu):.3f} |")
    print(f"| Project1 / {name}, 95 % interval | {span(p_paint, paint)} | {span(p_exit, exit_)} | "
          f"| {span(p_cpu, cpu)} |")
extra = median(p_rss) - median(b_rss)
p_ins, b_ins, s_ins = (int(open(f"{work}/instructions.{name}").read())
                       for name in ("project1", "baseline", "samecontent"))
print()
print("| instructions, launch → exit (valgrind) | count | Project1 / it |")
print("|---|---|---|")
print(f"| Project1 | {p_ins / 1e6:.1f} M | |")
print(f"| same content, no game | {s_ins / 1e6:.1f} M | {p_ins / s_ins:.3f} |")
print(f"| one-label window | {b_ins / 1e6:.1f} M | {p_ins / b_ins:.3f} |")

values = {}
for line in open(f"{work}/inprocess"):
    key, value = line.split()
    values.setdefault(key, []).append(float(value))
def one(key):
    return statistics.median(values[key]) if key in values else float("nan")
print()
print("| in the program | median | target |")
print("|---|---|---|")
checks = [
    ("About window, menu item chosen → first paint", one("about_ms"), "ms", 16),
    ("portrait decode", one("decode_us") / 1000, "ms", 1),
    ("OK → message repaint, first press, no sound server", one("guess_nosound_first_ms"), "ms", 16),
    ("OK → message repaint, no sound server", one("guess_nosound_median_ms"), "ms", 16),
    ("OK → message repaint, first press, " + pulse, one("guess_sound_first_ms"), "ms", 16),
    ("OK → message repaint, " + pulse, one("guess_sound_median_ms"), "ms", 16),
]
for name, value, unit, target in checks:
    print(f"| {name} | {value:.3f} {unit} | < {target} {unit} |")
print()
verdicts = [("instructions ≤ 1.02 × same content, no game (the program's own cost)", p_ins / s_ins <= 1.02),
            ("instructions ≤ 1.07 × one-label window", p_ins / b_ins <= 1.07),
            ("peak RSS ≤ one-label window + 3 MiB", extra <= 3)]
verdicts += [(f"{name} < {target} {unit}", value < target) for name, value, unit, target in checks if value == value]
for name, ok in verdicts:
    print(f"{'met   ' if ok else 'MISSED'} {name}")
PY

# The web page against a static page with the same first view (bench/web.py),
# on the web build made as ./run web makes it.
"$root/scripts/setup.sh" web >/dev/null
echo
/usr/bin/python3 "$root/bench/web.py" "${WEB_BUILD_DIR:-$root/build-web}/site" || true  # its verdicts say what was missed
