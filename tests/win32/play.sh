#!/usr/bin/env bash
# Plays the Windows program under Wine on a real X display (Xvfb with the
# openbox window manager), with real key presses and clicks from xdotool, and
# reads what its windows show with probe.exe. Each run makes its own Wine
# prefix, and replaces xdg-open and xdg-email (which Wine hands addresses
# to) with recorders.
#   game       a whole game: start state, guesses, both error boxes, the hit
#              found by a binary search on the message line, the green number,
#              restart, the author menu and the About window, both links, and
#              the exit button and the close box ending with exit code 0
#   storm      a seeded storm of random keys and clicks, with no crash
#              (STORM_SEED, STORM_EVENTS)
#   installer  the installer installs silently, the installed program starts
#              and closes, the uninstaller removes everything
# Usage: play.sh game|storm|installer WINDOWS_BUILD_DIR
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
[ -n "${INNER_DISPLAY_RUN:-}" ] || exec env INNER_DISPLAY_RUN=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"

exe=$build/win32/Project1.exe
probe_exe=$build/win32/tests/probe.exe
[ -f "$exe" ] && [ -f "$probe_exe" ] || { echo "FAIL: build the Windows program first (cmake --build --preset windows)" >&2; exit 1; }
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
shot=${TMPDIR:-/tmp}/win32-$mode-failed.png
fail() {
    echo "FAIL: $*" >&2
    import -window root "$shot" 2>/dev/null && echo "the screen: $shot" >&2
    [ -f "$work/state" ] && cat "$work/state" >&2
    exit 1
}

export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir "$work/bin"
for tool in xdg-open xdg-email; do
    printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$tool" "$work/opened" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
export PATH=$work/bin:$PATH
timeout 300 wineboot -i >/dev/null 2>&1 || fail "wineboot"
# A Windows system has MS Sans Serif and Marlett in its Fonts folder; Debian's
# Wine installs them (fonts-wine) but does not look for them there.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done

probe() { wine "$probe_exe" 2>/dev/null | tr -d '\r' >"$work/state"; }
value() { sed -n "s/^$1=//p" "$work/state"; }
expect() {  # expect NAME VALUE: what the last probe read
    [ "$(value "$1")" = "$2" ] || fail "$1 is '$(value "$1")', not '$2'"
}
wait_for() {  # wait_for NAME VALUE: probes until it reads so, for up to 15 s
    for _ in $(seq 150); do
        probe
        [ "$(value "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    fail "$1 did not become '$2'"
}
start() {  # start PROGRAM: starts it and waits for the main window
    wine "$1" >/dev/null 2>&1 &
    pid=$!
    main=$(timeout 60 xdotool search --sync --onlyvisible --name '^Угадай число от 0 до 1000$' | head -n 1) \
        || fail "the main window did not appear"
    wait_for main.active 1
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    sleep 0.5
}
ended() {  # ended: waits for the program to end and checks its exit code
    local status=0
    timeout 20 tail --pid="$pid" -f /dev/null || fail "the program did not end"
    wait "$pid" || status=$?
    pid=
    [ "$status" = 0 ] || fail "exit code $status"
}
# Clicks at a place in a window's client area: click [main|about] X Y [BUTTON].
click() {
    probe
    local origin
    read -r -a origin <<<"$(value "$1.origin")"
    xdotool mousemove $((origin[0] + $2)) $((origin[1] + $3)) click "${4:-1}"
    sleep 0.2
}
keys() { xdotool key --delay 60 "$@"; sleep 0.2; }
guess() {  # guess DIGITS COUNT: types into the field (all selected), presses
    # Enter and waits until the counter reads COUNT: then the whole evaluation has run
    keys ctrl+a
    xdotool type --delay 60 "$1"
    keys Return
    wait_for Label4.text "$2"
}

Prompt='Компьютер загадал число, угадайте какое!'
Hit='Браво! Вы угодали число!!!'
Lower='Ваше число меньше загаданного!!!'
Higher='Ваше число больше загаданного!!!'

play_game() {
    start "$exe"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [ "$WIDTH" = 352 ] && [ "$HEIGHT" = 228 ] || fail "main window is ${WIDTH}x$HEIGHT, not 352x228"
    expect main.client 352x228
    expect Label2.text "$Prompt"
    expect Label4.text 0
    expect MaskEdit1.text 000
    expect MaskEdit1.selection 0,3
    expect Label1.visible 0
    expect BitBtn2.visible 0
    expect BitBtn1.text OK
    expect BitBtn3.text Выход

    # Both error boxes, each answered with Enter; the counter has already risen.
    keys Delete Return
    wait_for box.visible 1
    expect box.text "'' is not a valid integer value."
    keys Return
    wait_for box.visible 0
    expect Label4.text 1
    expect Label2.text "$Prompt"
    keys ctrl+a 1 Right 2 Return
    wait_for box.visible 1
    expect box.text "'1 2' is not a valid integer value."
    keys Return
    wait_for box.visible 0
    expect Label4.text 2
    attempts=2

    # The hit, by a binary search on the message line. The error boxes drew
    # no new number, and neither does a box in the middle of the search.
    low=0 high=999 found=
    while [ "$low" -le "$high" ]; do
        mid=$(( (low + high) / 2 ))
        attempts=$((attempts + 1))
        guess "$mid" "$attempts"
        case "$(value Label2.text)" in
        "$Lower") low=$((mid + 1)) ;;
        "$Higher") high=$((mid - 1)) ;;
        "$Hit") found=$mid; break ;;
        *) fail "unexpected message '$(value Label2.text)'" ;;
        esac
        if [ "$attempts" = 5 ]; then
            keys ctrl+a Delete Return
            wait_for box.visible 1
            keys Return
            wait_for box.visible 0
            attempts=$((attempts + 1))
        fi
    done
    [ -n "$found" ] || fail "the binary search found no number"
    echo "found $found after $attempts attempts"
    expect Label1.visible 1
    expect Label1.text "$found"
    expect BitBtn2.visible 1
    expect BitBtn2.text Заново
    # The hidden number shows in green.
    eval "$(value Label1.bounds | awk -F, '{ printf "lx=%d ly=%d lw=%d lh=%d", $1, $2, $3, $4 }')"
    import -window "$main" -crop "${lw}x$lh+$lx+$ly" +repage "$work/number.png"
    convert "$work/number.png" -format '%c' histogram:info:- | grep -qi '#008000' || fail "the number is not green"
    import -window root "$work/solved.png"
    [ -z "${SCREENSHOTS:-}" ] || cp "$work/solved.png" "$SCREENSHOTS/windows-solved.png"

    # After a hit, Enter still evaluates: the counter rises, the hit repeats.
    keys Return
    wait_for Label4.text $((attempts + 1))
    expect Label2.text "$Hit"

    # Another program taking the focus and giving it back draws nothing.
    wine notepad >/dev/null 2>&1 &
    timeout 30 xdotool search --sync --onlyvisible --class notepad >/dev/null || fail "notepad did not start"
    notepad=$!
    wait_for main.active 0
    xdotool windowactivate --sync "$main"
    wait_for main.active 1
    expect Label1.text "$found"
    kill "$notepad" 2>/dev/null || true
    pkill -f 'notepad.exe' 2>/dev/null || true
    sleep 0.5

    # The author menu, from a right-click on the window's background.
    click main 40 70 3
    keys Down Return
    wait_for about.visible 1
    expect about.client 396x206
    wait_for about.active 1
    import -window root "$work/both.png"
    [ -z "${SCREENSHOTS:-}" ] || cp "$work/both.png" "$SCREENSHOTS/windows-both.png"
    # Esc closes it; coming back draws a new number, shown at once in the
    # green label, while the hit message, the counter and «Заново» stay.
    keys Escape
    wait_for about.visible 0
    wait_for main.active 1
    sleep 0.3
    probe
    expect Label2.text "$Hit"
    expect Label4.text $((attempts + 1))
    expect BitBtn2.visible 1
    first_redraw=$(value Label1.text)

    # A press on the About window's background closes it too; its links hand
    # their addresses to the desktop.
    click main 40 70 3
    keys Down Return
    wait_for about.visible 1
    click about 190 72   # the e-mail link
    sleep 0.5
    click about 214 104  # the home page
    for _ in $(seq 100); do [ "$(wc -l <"$work/opened" 2>/dev/null || echo 0)" -ge 2 ] && break; sleep 0.1; done
    grep -qx 'xdg-email mailto:bortomir@nordelsk.example' "$work/opened" || fail "mail link: $(cat "$work/opened" 2>/dev/null)"
    grep -qx 'xdg-open http://www.bortomir.example/' "$work/opened" || fail "home page link: $(cat "$work/opened" 2>/dev/null)"
    probe
    expect about.visible 1
    click about 380 190
    wait_for about.visible 0
    wait_for main.active 1
    sleep 0.3
    probe
    # Two redraws: one of them, at least, shows another number.
    [ "$first_redraw" != "$found" ] || [ "$(value Label1.text)" != "$first_redraw" ] \
        || fail "coming back from the About window drew no new number"

    # Tab goes from the field to OK, to «Заново» over it, to «Выход»; a click
    # at their common place reaches «Заново» and restarts.
    click main 150 106
    keys Tab
    wait_for focus 106
    keys Tab
    wait_for focus 107
    keys Tab
    wait_for focus 108
    click main 149 148
    wait_for Label4.text 0
    expect MaskEdit1.text 000
    expect Label1.visible 0
    expect BitBtn2.visible 0
    expect Label2.text "$Prompt"
    guess 5 1
    # Space on the focused OK button evaluates; the field then has the focus again.
    keys Tab
    wait_for focus 106
    keys space
    wait_for Label4.text 2
    wait_for focus 105

    # «Выход» ends the program with exit code 0.
    click main 149 188
    ended

    # So does the close box.
    start "$exe"
    probe
    read -r -a origin <<<"$(value main.origin)"
    xdotool mousemove $((origin[0] + 352 - 11)) $((origin[1] - 11)) click 1
    ended
    echo "1 passed, 0 failed"
}

play_storm() {
    local seed=${STORM_SEED:-20261215} events=${STORM_EVENTS:-200}
    echo "storm: seed $seed, $events events"
    RANDOM=$seed
    start "$exe"
    local key_names=(0 1 2 3 4 5 6 7 8 9 a space Delete BackSpace Escape Left Right Home End Tab shift+Tab Return
                     shift+Left shift+Right shift+Home shift+End ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z)
    for step in $(seq "$events"); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended at step $step (seed $seed)"
        probe
        if [ "$(value box.visible)" = 1 ]; then keys Return; continue; fi
        if [ "$(value about.visible)" = 1 ] && [ $((RANDOM % 2)) = 0 ]; then keys Escape; continue; fi
        case $((RANDOM % 6)) in
        0 | 1 | 2) # any key, but no press of «Выход» (108 is its id), which would end the storm
           key=${key_names[RANDOM % ${#key_names[@]}]}
           if [ "$(value focus)" = 108 ] && [[ "$key" =~ ^(Return|space)$ ]]; then continue; fi
           xdotool key "$key" ;;
        3) # a click anywhere but on «Выход» and the close box
           x=$((RANDOM % 352)) y=$((RANDOM % 228))
           if [ "$x" -ge 108 ] && [ "$x" -le 191 ] && [ "$y" -ge 172 ]; then continue; fi
           click main "$x" "$y" ;;
        4) click main $((RANDOM % 352)) $((RANDOM % 228)) 3; keys Escape ;;
        5) click main 40 70 3; keys Down Return ;;
        esac
        # Let the program take the event in before the next look: a Tab still
        # on its way could move the focus to «Выход» under the next Enter.
        sleep 0.2
        # The counter is always a number, the field three digits or blanks.
        [[ "$(value Label4.text)" =~ ^[0-9]+$ ]] || fail "counter reads '$(value Label4.text)' at step $step (seed $seed)"
        [[ "$(value MaskEdit1.text)" =~ ^[0-9\ ]{3}$ ]] || fail "field reads '$(value MaskEdit1.text)' at step $step (seed $seed)"
    done
    kill -0 "$pid" 2>/dev/null || fail "the program ended (seed $seed)"
    probe
    [ "$(value box.visible)" = 1 ] && keys Return
    [ "$(value about.visible)" = 1 ] && keys Escape
    wait_for main.visible 1
    click main 149 188
    ended
    echo "1 passed, 0 failed"
}

play_installer() {
    # What `cpack --preset windows` makes, from this build tree.
    cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >/dev/null || fail "cpack"
    installer=$(ls "$work"/packages/*.exe)
    ls "$work"/packages/*.zip >/dev/null || fail "no zip"
    unzip -l "$work"/packages/*.zip | grep -q 'Project1.exe' || fail "the zip lacks Project1.exe"
    timeout 120 wine "$installer" /S || fail "the installer failed"
    wineserver -w
    dir="$WINEPREFIX/drive_c/Program Files/Угадай число"
    [ -f "$dir/Project1.exe" ] || fail "not installed into Program Files: $(ls "$WINEPREFIX/drive_c/Program Files")"
    link=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Угадай число.lnk' | head -n 1)
    [ -n "$link" ] || fail "no Start-menu entry «Угадай число»"
    echo "installed: $dir, $link"

    start "$dir/Project1.exe"
    click main 149 188
    ended

    timeout 120 wine "$dir/Uninstall.exe" /S || fail "the uninstaller failed"
    # The uninstaller runs on from a copy of itself; wait for it to finish.
    for _ in $(seq 200); do [ ! -e "$dir" ] && break; sleep 0.2; done
    wineserver -w
    [ ! -e "$dir" ] || fail "left behind: $(find "$dir")"
    [ ! -e "$link" ] && [ ! -e "$(dirname "$link")" ] || fail "the Start-menu entry is left behind"
    echo "1 passed, 0 failed"
}

"play_$mode"
