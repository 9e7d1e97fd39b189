#!/usr/bin/env bash
# Benchmarks Project1 against a bare Qt window on its own Xvfb display with a
# small window manager (openbox): launch to painted window, launch to exit
# after a close through the window manager, and peak resident memory,
# alternating the two programs; then the in-process measurements, without and
# (if PulseAudio can be started) with a sound server.
# Usage: bench/run.sh [BUILD_DIR] [RUNS]   (defaults: build, 150)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-packages.sh" "$root/bench/debian-packages.txt"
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
probe warmup 'Угадай число от 0 до 1000' "$build/app/Project1"
probe warmup Baseline "$build/bench/Baseline"
for _ in $(seq "$runs"); do
    probe project1 'Угадай число от 0 до 1000' "$build/app/Project1"
    probe baseline Baseline "$build/bench/Baseline"
done

# Instructions from launch to exit, counted by valgrind: unlike times, the
# count hardly changes from run to run, so it shows what a change bought.
# libdbus forks a helper that writes a profile too; the program's is the largest.
counted() {  # counted NAME TITLE PROGRAM
    "$build/bench/startup_probe" "$2" 5 60 cdcefe "$(command -v valgrind)" --tool=callgrind \
        --callgrind-out-file="$work/callgrind.$1.%p" "$3" >/dev/null 2>&1
    sed -n 's/^summary: //p' "$work"/callgrind."$1".* | sort -n | tail -n 1 >"$work/instructions.$1"
}
counted project1 'Угадай число от 0 до 1000' "$build/app/Project1"
counted baseline Baseline "$build/bench/Baseline"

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
p_rss = [v / 1024 for v in p_rss]
b_rss = [v / 1024 for v in b_rss]
print(f"{runs} runs each, alternating; median (min–max)\n")
print("| | launch → painted | launch → exit | peak RSS | CPU time |")
print("|---|---|---|---|---|")
print(f"| Project1 | {cell(p_paint, 'ms')} | {cell(p_exit, 'ms')} | {cell(p_rss, 'MiB')} | {cell(p_cpu, 'ms')} |")
print(f"| bare Qt window | {cell(b_paint, 'ms')} | {cell(b_exit, 'ms')} | {cell(b_rss, 'MiB')} | {cell(b_cpu, 'ms')} |")
ratio_paint = statistics.median(p_paint) / statistics.median(b_paint)
ratio_exit = statistics.median(p_exit) / statistics.median(b_exit)
extra = statistics.median(p_rss) - statistics.median(b_rss)
ratio_cpu = statistics.median(p_cpu) / statistics.median(b_cpu)
print(f"| Project1 / bare, ratio of medians | {ratio_paint:.3f} | {ratio_exit:.3f} | +{extra:.2f} MiB | {ratio_cpu:.3f} |")
pairs = lambda a, b: statistics.median(x / y for x, y in zip(a, b))
print(f"| Project1 / bare, median of run-by-run ratios | {pairs(p_paint, b_paint):.3f} | {pairs(p_exit, b_exit):.3f} | | {pairs(p_cpu, b_cpu):.3f} |")
p_ins, b_ins = (int(open(f"{work}/instructions.{name}").read()) for name in ("project1", "baseline"))
print(f"| instructions, launch → exit (valgrind) | | {p_ins / 1e6:.1f} M / {b_ins / 1e6:.1f} M = {p_ins / b_ins:.3f} | | |")
span = lambda a, b: "{:.3f}–{:.3f}".format(*interval(a, b))
print(f"| ratio of medians, 95 % interval | {span(p_paint, b_paint)} | {span(p_exit, b_exit)} | | {span(p_cpu, b_cpu)} |")
exit_low, exit_high = interval(p_exit, b_exit)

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
verdicts = [("start-to-exit ≤ 1.05 × bare", ratio_exit <= 1.05),
            ("peak RSS ≤ bare + 3 MiB", extra <= 3)]
verdicts += [(f"{name} < {target} {unit}", value < target) for name, value, unit, target in checks if value == value]
for name, ok in verdicts:
    print(f"{'met   ' if ok else 'MISSED'} {name}")
# Start-up times vary from run to run on a shared machine: say whether the
# start-to-exit verdict holds over the whole interval.
if exit_low <= 1.05 < exit_high:
    print(f"\nThe start-to-exit ratio's 95 % interval, {exit_low:.3f}–{exit_high:.3f}, spans 1.05:"
          " the verdict above is not settled; more runs narrow the interval.")
else:
    print(f"\nThe start-to-exit ratio's 95 % interval, {exit_low:.3f}–{exit_high:.3f}, settles the verdict.")
PY
