#!/usr/bin/env bash
# Plays the Windows program under Wine on a real X display (Xvfb with the
# openbox window manager), with real key presses and clicks from xdotool, and
# reads what its windows show with probe.exe. Each run makes its own Wine
# prefix, whose browser and mailer are recorders, so the addresses the program
# hands over are seen whatever launchers this machine has. Every wait is for
# the event itself (a window, a probe's reading, a process's end), with a
# generous deadline, so a busy machine only makes it slower.
#   game       a whole game: start state, guesses, both error boxes, the hit
#              found by a binary search on the message line, the green number,
#              restart, the author menu and the About window, both links, and
#              the exit button, the close box and Alt+F4 ending with exit code
#              0 (Alt+F4 on the About window closes that window alone)
#   field      the number field's families of keys, clipboard keys, pointer
#              actions, focus causes, edit menu and drops, a row each, checked
#              against what the field shows (text, selection) and the clipboard;
#              the EM_SETSEL and WM_SETTEXT another program sends it, its
#              EM_CANUNDO answer, and its selection after a guess
#   english    the program under an English Windows: its texts in English
#   storm      a seeded storm of random keys and clicks, with no crash
#              (STORM_SEED, STORM_EVENTS)
#   fonts      the forms' labels under a Russian, an English and the C locale,
#              with Russian and with English texts: the designed sizes, and
#              everywhere the sizes they have under the Russian locale
#   dpi        the forms at 96, 120 and 144 DPI: fonts and layout scaled, the
#              fonts growing at every step, every control inside its window
#              (SCREENSHOTS=DIR keeps the pictures)
#   restore    the program minimized with the About window open and restored
#              from its taskbar entry: no number is drawn, whichever form was
#              active; the player's move from About to the main window then
#              draws one
#   liveregion the program run inside a test program (live_region.exe) whose
#              hook hears the live-region events a screen reader hears: after a
#              guess, a hit, a restart and an error box, with their texts
#   installer  under a Russian and under an English Windows: the installer
#              installs silently, the Start-menu entry starts the installed
#              program and one guess is played; an uninstall or an install
#              while it runs refuses and changes nothing; the uninstaller's
#              Start-menu entry, once it ended, removes every file, Start-menu
#              entry and registry key; an install removes a version in the
#              folder earlier versions used, «Program Files\Угадай число»
# Every mode but english plays under a Russian Windows (the prefix's locale
# and display language ru-RU), which the program was designed on (installer
# under an English one too).
# Usage: play.sh game|field|english|fonts|dpi|restore|storm|liveregion|installer WINDOWS_BUILD_DIR
# Without the Windows build it skips (exit code 77), unless
# REQUIRE_WINDOWS_BUILD=1, as ./test sets, makes that a failure.
set -Eeuo pipefail
mode=$1
if [ ! -f "$2/win32/Project1.exe" ] || [ ! -f "$2/win32/tests/probe.exe" ]; then
    what="no Windows build in $2: build it with 'cmake --preset windows && cmake --build --preset windows'"
    [ "${REQUIRE_WINDOWS_BUILD:-0}" = 1 ] && { echo "FAIL: $what" >&2; exit 1; }
    echo "SKIP: $what"
    exit 77
fi
build=$(cd "$2" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/../wait.sh"
exe=$build/win32/Project1.exe
probe_exe=$build/win32/tests/probe.exe
[ -n "${INNER_DISPLAY_RUN:-}" ] || exec env INNER_DISPLAY_RUN=1 "$(dirname "${BASH_SOURCE[0]}")/../own-display.sh" 1024x768x24 "$0" "$@"
work=$(mktemp -d)
pid=
# The cleanup runs whatever ended the test (a failure, or a TERM from CTest or
# own-display.sh) and goes on past a step that fails: the prefix's server, left
# running, would hold CTest's output pipe and keep the test from ending.
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    local prefix
    for prefix in "$work"/prefix*; do  # the installer's test has one for each language
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done
    if [ -n "${wm:-}" ]; then kill "$wm" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited with $?" >&2' ERR
shot=${TMPDIR:-/tmp}/win32-$mode-failed.png
fail() {
    echo "FAIL: $*" >&2
    import -window root "$shot" 2>/dev/null && echo "the screen: $shot" >&2
    [ -f "$work/state" ] && cat "$work/state" >&2
    exit 1
}

export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the Windows locale and display language from the C library's
# locale, made here from Debian's locale sources so nothing is needed system-wide.
export LOCPATH=$work/locales
mkdir -p "$LOCPATH"
for name in ru_RU en_US; do
    localedef -i "$name" -f UTF-8 "$LOCPATH/$name.UTF-8" 2>/dev/null || [ -d "$LOCPATH/$name.UTF-8" ] \
        || fail "could not make the locale $name.UTF-8"
done
if [ "$mode" = english ]; then export LC_ALL=en_US.UTF-8; else export LC_ALL=ru_RU.UTF-8; fi
# While the game is played, the prefix's server stays up until the cleanup
# ends it: by default it exits a few seconds after its last program, and a
# probe or program started just then fails to start (the storm ends and starts
# programs all the time). The installer's test waits for the server's end
# instead (wineserver -w), once the installer or uninstaller is done.
if [ "$mode" != installer ]; then
    mkdir -p "$WINEPREFIX"
    wineserver -p
fi
timeout 900 wineboot -i >/dev/null 2>&1 || fail "wineboot"
# WINDOWS_VERSION=win7: Wine reports that Windows to the programs (winecfg /v).
if [ -n "${WINDOWS_VERSION:-}" ]; then
    timeout 300 winecfg /v "$WINDOWS_VERSION" >/dev/null 2>&1 || fail "winecfg /v $WINDOWS_VERSION"
    reported=$(timeout 300 wine cmd /c ver 2>/dev/null | tr -d '\r' | grep -o '[0-9]\+\.[0-9]\+\.[0-9]\+' || true)
    echo "Wine reports Windows $WINDOWS_VERSION: $reported"
    [ "$WINDOWS_VERSION" != win7 ] || [ "$reported" = 6.1.7601 ] \
        || fail "Wine does not report Windows 7 SP1 (6.1.7601) but «$reported»"
fi
# The deadlines scale with how fast this machine starts a program in the new
# prefix now: a first run of the probe takes about a second on an idle
# machine and many on a busy one, and every later start, window and probe
# slows down alike. SLOWDOWN multiplies every deadline (until_true, deadline).
started_at=$(date +%s%N)
wine "$probe_exe" >/dev/null 2>&1 || true
pace=$(( ($(date +%s%N) - started_at) / 1000000 ))
SLOWDOWN=$(awk -v ms="$pace" -v f="${SLOWDOWN:-1}" 'BEGIN { s = ms / 1500; if (s < 1) s = 1; print s * f }')
export SLOWDOWN
echo "a first program in the prefix took $pace ms: deadlines times $SLOWDOWN"
deadline() { awk -v s="$1" -v f="$SLOWDOWN" 'BEGIN { print int(s * f) }'; }
# Wine hands web addresses to the first program of the prefix's Browsers list
# and mail addresses to the first of its Mailers list; here each is a recorder.
mkdir "$work/bin"
for tool in browser mailer; do
    printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$tool" "$work/opened" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
# A failure says what reg said (a console program writes the OEM code page,
# 866 in Russian, plain ASCII in English).
# Like any start of Wine on a busy machine, reg's may fail before it runs (Wine
# then says that ShellExecuteEx failed): each failure is reported, and three
# in a row fail.
setting() {  # setting NAME PROGRAM: the prefix's list NAME holds PROGRAM
    local attempt status
    for attempt in 1 2 3; do
        status=0
        wine reg add 'HKCU\Software\Wine\WineBrowser' /v "$1" /d "$2" /f >"$work/reg.log" 2>&1 || status=$?
        [ "$status" = 0 ] && return 0
        echo "the $1 setting (try $attempt): reg exited with $status:" \
            "$(iconv -c -f CP866 -t UTF-8 "$work/reg.log" | tr -d '\r' | tail -n 3)" >&2
    done
    fail "the $1 setting failed three times"
}
setting Browsers "$work/bin/browser"
setting Mailers "$work/bin/mailer"
# A Windows system has MS Sans Serif and Marlett in its Fonts folder; Debian's
# Wine installs them (fonts-wine) but does not look for them there.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# Alt+F4 reaches the program, as on Windows, whose window procedure makes it
# a close: openbox's own binding for it, which would close the window itself
# as the close box does, is left out of its configuration.
sed '/<keybind key="A-F4">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$work/openbox.xml"
! grep -q 'A-F4' "$work/openbox.xml" || fail "openbox's configuration still binds Alt+F4"
openbox --sm-disable --config-file "$work/openbox.xml" >/dev/null 2>&1 &
wm=$!
wm_ready() {
    kill -0 "$wm" 2>/dev/null || fail "the window manager ended"
    [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *'window id'* ]]
}
until_true 60 wm_ready || fail "the window manager did not start"

# What the program shows now, read by probe.exe into $work/state. A start of
# Wine may fail on a busy machine (seen once in a storm, exit code 1): tried
# again, and only a probe that fails three times in a row fails the test,
# with what it said.
probe() {
    local status
    for _ in 1 2 3; do
        status=0
        wine "$probe_exe" 2>"$work/probe-errors" | tr -d '\r' >"$work/state" || status=$?
        [ "$status" = 0 ] && return 0
    done
    fail "the probe failed three times, last with exit code $status: $(tail -n 5 "$work/probe-errors")"
}
value() { sed -n "s/^$1=//p" "$work/state"; }
expect() {  # expect NAME VALUE: what the last probe read
    [ "$(value "$1")" = "$2" ] || fail "$1 is '$(value "$1")', not '$2'"
}
reads() { probe; [ "$(value "$1")" = "$2" ]; }
wait_for() {  # wait_for NAME VALUE: probes until it reads so, for up to 90 s
    until_true 90 reads "$1" "$2" || fail "$1 did not become '$2'"
}
handed_over() { [ -f "$work/opened" ] && [ "$(wc -l <"$work/opened")" -ge "$1" ]; }
wait_lines() {  # wait_lines N: waits until the recorders have seen N addresses
    until_true 90 handed_over "$1" || fail "no address handed over as number $1: $(cat "$work/opened" 2>/dev/null)"
}
program_env=()  # settings for the program alone, such as its locale (the test's tools keep theirs)
main_window_shown() {  # true once the main window shows (main set) or the program has ended (main empty)
    main=$(xdotool search --onlyvisible --name "^${main_title}\$" 2>/dev/null | head -n 1)
    [ -n "$main" ] && return 0
    ! kill -0 "$pid" 2>/dev/null
}
# A start of Wine may fail on a busy machine before the program runs (as the
# probe's may): a program that ends before its window shows is started again,
# each end reported with its exit code and what Wine said; three in a row fail.
start() {  # start PROGRAM [ARGUMENTS]: starts it and waits for the main window
    local attempt status
    for attempt in 1 2 3; do
        env "${program_env[@]}" wine "$@" >"$work/program.log" 2>&1 &
        pid=$!
        until_true 120 main_window_shown || fail "the main window did not appear"
        [ -z "$main" ] || break
        status=0
        wait "$pid" || status=$?
        pid=
        echo "the program ended before its main window showed (start $attempt, exit code $status):" \
            "$(tr -d '\r' <"$work/program.log" | tail -n 5)" >&2
        [ "$attempt" != 3 ] || fail "the program ended before its main window showed, three times"
    done
    wait_for main.active 1
    xdotool windowactivate --sync "$main" 2>/dev/null || true
}
ended() {  # ended: waits for the program to end and checks its exit code
    local status=0
    timeout "$(deadline 90)" tail --pid="$pid" -f /dev/null || fail "the program did not end"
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
}
keys() { xdotool key --delay 60 "$@"; }
game_icon=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../resources" && pwd)/icon.ico
icons_shown() { python3 "$(dirname "${BASH_SOURCE[0]}")/wm-icon.py" "$game_icon" "$@" >"$work/icons"; }
shows_game_icon() {  # shows_game_icon TITLE: every shown window of that title has the game's icon
    local windows
    windows=$(xdotool search --onlyvisible --name "^$1\$") || fail "no window «$1»"
    # shellcheck disable=SC2086
    until_true 30 icons_shown $windows || fail "«$1»: $(cat "$work/icons")"
}
click_control() {  # click_control FORM CONTROL [BUTTON]: clicks the middle of the control, where the probe says it is
    probe
    local bounds
    IFS=, read -r -a bounds <<<"$(value "$2.bounds")"
    [ "${#bounds[@]}" = 4 ] || fail "no place for $2"
    click "$1" $((bounds[0] + bounds[2] / 2)) $((bounds[1] + bounds[3] / 2)) "${3:-1}"
}
press_off() {  # press_off FORM CONTROL: the left button pressed on the control and released below it
    probe
    local bounds origin x y
    IFS=, read -r -a bounds <<<"$(value "$2.bounds")"
    [ "${#bounds[@]}" = 4 ] || fail "no place for $2"
    read -r -a origin <<<"$(value "$1.origin")"
    x=$((origin[0] + bounds[0] + bounds[2] / 2)) y=$((origin[1] + bounds[1] + bounds[3] / 2))
    xdotool mousemove "$x" "$y" mousedown 1 mousemove "$x" $((y + bounds[3] + 8)) mouseup 1
}
author_menu() {  # opens the author menu from the window's background and chooses its item
    click main 40 70 3
    wait_for menu.visible 1
    keys Down Return
}
guess() {  # guess DIGITS COUNT: types into the field (all selected), presses
    # Enter and waits until the counter reads COUNT: then the whole evaluation has run
    keys ctrl+a
    xdotool type --delay 60 "$1"
    keys Return
    wait_for Label4.text "$2"
}

hit() {  # hit: finds the hidden number by a binary search from a fresh game; then it shows
    local low=0 high=999 mid count=0
    while [ "$low" -le "$high" ]; do
        mid=$(( (low + high) / 2 ))
        count=$((count + 1))
        guess "$mid" "$count"
        case "$(value Label2.text)" in
        "$Lower") low=$((mid + 1)) ;;
        "$Higher") high=$((mid - 1)) ;;
        "$Hit") return 0 ;;
        *) fail "unexpected message '$(value Label2.text)'" ;;
        esac
    done
    fail "the binary search found no number"
}

main_title='Угадай число от 0 до 1000'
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

    expect main.title "$main_title"
    expect Label3.text 'Попытка :'
    shows_game_icon "$main_title"

    # Both error boxes, each answered with Enter; the counter has already risen.
    keys Delete Return
    wait_for box.visible 1
    expect box.title 'Угадай число'
    expect box.text "'' is not a valid integer value."
    shows_game_icon 'Угадай число'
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
    colours=$(convert "$work/number.png" -format '%c' histogram:info:-)
    [[ "${colours^^}" == *'#008000'* ]] || fail "the number is not green"
    import -window root "$work/solved.png"
    [ -z "${SCREENSHOTS:-}" ] || cp "$work/solved.png" "$SCREENSHOTS/windows-solved.png"

    # «Заново» stays drawn over OK when Tab gives OK, under it, the focus.
    local restart_box
    restart_box=$(value BitBtn2.bounds | awk -F, '{ printf "%dx%d+%d+%d", $3, $4, $1, $2 }')
    import -window "$main" -crop "$restart_box" +repage "$work/restart-before.png"
    keys Tab
    wait_for focus 106
    probe  # answered by the program once the Tab's handling, drawing included, is done
    import -window "$main" -crop "$restart_box" +repage "$work/restart-after.png"
    [ "$(compare -metric AE "$work/restart-before.png" "$work/restart-after.png" null: 2>&1)" = 0 ] \
        || { cp "$work/restart-after.png" "${TMPDIR:-/tmp}/win32-restart-covered.png"; fail "OK was drawn over «Заново»"; }
    keys shift+Tab
    wait_for focus 105

    # After a hit, Enter still evaluates: the counter rises, the hit repeats.
    keys Return
    wait_for Label4.text $((attempts + 1))
    expect Label2.text "$Hit"

    # Another program taking the focus and giving it back draws nothing.
    wine notepad >/dev/null 2>&1 &
    notepad=$!
    timeout "$(deadline 120)" xdotool search --sync --onlyvisible --class notepad >/dev/null || fail "notepad did not start"
    wait_for main.active 0
    xdotool windowactivate --sync "$main"
    wait_for main.active 1
    expect Label1.text "$found"
    kill "$notepad" 2>/dev/null || true
    timeout "$(deadline 90)" tail --pid="$notepad" -f /dev/null || fail "notepad did not end"

    # The author menu, from a right-click on the window's background.
    author_menu
    wait_for about.visible 1
    expect about.client 396x206
    wait_for about.active 1
    shows_game_icon "$(value about.title)"
    import -window root "$work/both.png"
    [ -z "${SCREENSHOTS:-}" ] || cp "$work/both.png" "$SCREENSHOTS/windows-both.png"
    # Esc closes it; coming back draws a new number, shown at once in the
    # green label, while the hit message, the counter and «Заново» stay.
    keys Escape
    wait_for about.visible 0
    wait_for main.active 1
    expect Label2.text "$Hit"
    expect Label4.text $((attempts + 1))
    expect BitBtn2.visible 1
    first_redraw=$(value Label1.text)

    # A press on the About window's background closes it too; each link hands
    # its own address to the desktop's mailer or browser.
    # A link opens when pressed and released on it: one pressed and released
    # off it opens nothing (had it opened, the first address would be the
    # home page's).
    author_menu
    wait_for about.visible 1
    wait_for about.active 1
    press_off about About.Label3
    click_control about About.Label2   # the e-mail link
    wait_lines 1
    [ "$(sed -n 1p "$work/opened")" = 'mailer mailto:bortomir@nordelsk.example' ] \
        || fail "mail link (or the home page pressed and released off its link): $(sed -n 1p "$work/opened")"
    click_control about About.Label3   # the home page
    wait_lines 2
    [ "$(sed -n 2p "$work/opened")" = 'browser http://www.bortomir.example/' ] \
        || fail "home page link: $(sed -n 2p "$work/opened")"
    # From the keyboard: Tab reaches the e-mail link, Enter opens it; Tab
    # goes on to the home page and round to the window itself.
    keys Tab Return
    wait_lines 3
    [ "$(sed -n 3p "$work/opened")" = 'mailer mailto:bortomir@nordelsk.example' ] \
        || fail "mail link from the keyboard: $(sed -n 3p "$work/opened")"
    keys Tab Tab
    probe
    expect about.visible 1
    # Keys other than Esc leave it open: had Enter closed it, the 7 would
    # have reached the main window's field.
    local field_before
    field_before=$(value MaskEdit1.text)
    keys Return 7 a
    probe
    [ "$(wc -l <"$work/opened")" = 3 ] || fail "a key on the window opened a link: $(cat "$work/opened")"
    click about 380 190
    wait_for about.visible 0
    wait_for main.active 1
    expect MaskEdit1.text "$field_before"
    wait_for main.active 1
    # Two redraws: one of them, at least, shows another number.
    [ "$first_redraw" != "$found" ] || [ "$(value Label1.text)" != "$first_redraw" ] \
        || fail "coming back from the About window drew no new number"

    # Tab goes from the field to OK, to «Заново» over it, to «Выход»; a click
    # at their common place reaches «Заново» and restarts.
    click_control main MaskEdit1
    keys Tab
    wait_for focus 106
    keys Tab
    wait_for focus 107
    keys Tab
    wait_for focus 108
    click_control main BitBtn2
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
    click_control main BitBtn3
    ended

    # So does the close box.
    start "$exe"
    probe
    read -r -a origin <<<"$(value main.origin)"
    xdotool mousemove $((origin[0] + 352 - 11)) $((origin[1] - 11)) click 1
    ended

    # A real Alt+F4, pressed on the About window, closes that window alone;
    # on the main window it ends the program, exit code 0.
    start "$exe"
    author_menu
    wait_for about.visible 1
    wait_for about.active 1
    keys alt+F4
    wait_for about.visible 0
    expect main.visible 1
    wait_for main.active 1
    keys alt+F4
    ended
    echo "1 passed, 0 failed"
}

# press_at FORM X Y / drag_to FORM X Y / release: the left button down at a
# place of a form's client area, moved with it held, and up again.
at_form() {
    probe
    local origin
    read -r -a origin <<<"$(value "$1.origin")"
    echo $((origin[0] + $2)) $((origin[1] + $3))
}
field_box() {  # sets fx fy fw fh: the field's bounds in the main window's client area
    probe
    IFS=, read -r fx fy fw fh <<<"$(value MaskEdit1.bounds)"
}
refocus() {  # the field keeps its text; Tab comes round to it, which selects all
    keys Tab
    wait_for focus 106
    keys Tab Tab
    wait_for focus 105
    wait_for MaskEdit1.selection 0,3
}
set_field() {  # set_field TEXT: typed over the whole field, then entered anew by keyboard
    keys ctrl+a
    xdotool type --delay 60 "$1"
    refocus
    expect MaskEdit1.text "$1"
}
drag_to_field() {  # drag_to_field TEXT X: drags TEXT from another program to X in the field
    wine "$probe_exe" drag "$1" 2>/dev/null | tr -d '\r' >"$work/drag" &
    local dragger=$! source
    source=$(timeout "$(deadline 120)" xdotool search --sync --onlyvisible --name '^drag source$' | head -n 1) \
        || fail "the drag source did not appear"
    eval "$(xdotool getwindowgeometry --shell "$source")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) mousedown 1
    field_box
    local x y
    read -r x y <<<"$(at_form main $((fx + $2)) $((fy + fh / 2)))"
    xdotool mousemove $(((X + x) / 2)) $(((Y + y) / 2))
    xdotool mousemove "$x" "$y"
    xdotool mousemove "$x" $((y + 1))
    xdotool mouseup 1
    timeout "$(deadline 90)" tail --pid="$dragger" -f /dev/null || fail "the drag did not end"
    wait "$dragger" || true
}

play_field() {
    start "$exe"
    wait_for MaskEdit1.selection 0,3
    local rows=0
    # Keys: a row each, "name|clipboard before|keys|text|selection|clipboard after";
    # each starts from «000» entered by keyboard, all selected.
    while IFS='|' read -r name before row_keys text selection after; do
        [ -n "$name" ] || continue
        set_field 000
        wine "$probe_exe" clipboard "$before" 2>/dev/null || fail "$name: could not set the clipboard"
        wait_for clipboard "$before"
        # shellcheck disable=SC2086
        keys $row_keys
        wait_for MaskEdit1.text "$text"
        wait_for MaskEdit1.selection "$selection"
        wait_for clipboard "$after"
        echo "ok: $name"
        rows=$((rows + 1))
    done <<'ROWS'
typing over the selection|x|4 2|42 |2,3|x
Backspace blanks the position before the caret|x|1 2 BackSpace|1  |1,2|x
Delete at the first position|x|Home Delete| 00|0,1|x
Esc restores|x|7 Escape|000|0,3|x
Ctrl+Z undoes|x|7 ctrl+z|000|0,3|x
Alt+Backspace undoes|x|7 alt+BackSpace|000|0,3|x
Shift extends from the end to the start|x|End shift+Left shift+Home|000|0,3|x
Down moves no caret|x|1 2 3 Home Right Down|123|1,2|x
a digit after Up and Down goes to the caret|x|1 2 3 Home Right Down shift+Up 9|193|2,3|x
Ctrl+A then a digit|x|1 ctrl+a 9|9  |1,2|x
Ctrl+C copies|x|ctrl+c|000|0,3|000
Ctrl+Insert copies|x|ctrl+Insert|000|0,3|000
Ctrl+X cuts|x|ctrl+x|   |0,1|000
Shift+Delete cuts|x|shift+Delete|   |0,1|000
Ctrl+V pastes through the mask|42|ctrl+v|42 |2,3|42
Shift+Insert pastes through the mask|42|shift+Insert|42 |2,3|42
Shift+Insert of letters is refused|ab|shift+Insert|000|0,3|ab
Shift+Insert past the last position is refused|999|5 shift+Insert|5  |1,2|999
cut, then pasted back|x|4 2 ctrl+a ctrl+x ctrl+v|42 |2,3|42
copied, then pasted back|x|3 8 ctrl+a ctrl+c Delete ctrl+v|38 |2,3|38
ROWS

    # What the field answers, and what it does with the messages another
    # program or an accessibility client sends it (EM_SETSEL, WM_SETTEXT: the
    # probe sends them, and returns once the field has handled them), and the
    # program's own selection after a guess. Undo (EM_CANUNDO) is offered
    # while the text differs from the one the field had when it was entered,
    # which is what Undo and Esc bring back. A row each,
    # "name|steps|text|selection|Undo offered"; a step is a key, select:START,END
    # or settext:TEXT; each starts from «000» entered by keyboard, all selected.
    local step from to
    while IFS='|' read -r name steps text selection can_undo; do
        [ -n "$name" ] || continue
        set_field 000
        for step in $steps; do
            case $step in
            select:*)
                IFS=, read -r from to <<<"${step#select:}"
                wine "$probe_exe" select "$from" "$to" </dev/null 2>/dev/null || fail "$name: no field for EM_SETSEL" ;;
            settext:*)
                wine "$probe_exe" settext "${step#settext:}" </dev/null 2>/dev/null || fail "$name: the field refused WM_SETTEXT" ;;
            *) keys "$step" ;;
            esac
        done
        wait_for MaskEdit1.text "$text"
        wait_for MaskEdit1.selection "$selection"
        wait_for MaskEdit1.canundo "$can_undo"
        echo "ok: $name"
        rows=$((rows + 1))
        if [ "$(value BitBtn2.visible)" = 1 ]; then  # a guess hit: a new game puts the keys' order back
            click_control main BitBtn2
            wait_for BitBtn2.visible 0
            click_control main MaskEdit1
            wait_for focus 105
        fi
    done <<'ROWS'
entered by keyboard, no Undo|Home|000|0,1|0
a digit typed, Undo offered|5|5  |1,2|1
the same digit typed over itself, no Undo|Home 0|000|1,2|0
Esc back to the text at entry, no Undo|5 Escape|000|0,3|0
EM_SETSEL selects|select:1,3|000|1,3|0
a digit replaces the first position EM_SETSEL selected|select:1,3 5|05 |2,3|1
EM_SETSEL backwards leaves the caret at its start|select:3,1 shift+Left|000|0,3|0
EM_SETSEL to -1 selects to the end|select:2,-1|000|2,3|0
WM_SETTEXT takes the digits, blanks the rest, caret at the start|settext:7a9|7 9|0,1|0
Esc restores the text WM_SETTEXT gave|settext:42 9 Escape|42 |0,3|0
a guess with OK, then the field has it all selected|4 2 Tab space|42 |0,3|0
a digit after a guess with OK replaces it|4 2 Tab space 7|7  |1,2|1
ROWS

    # Clicked into from a button by the mouse, Esc brings back the text the
    # field had at the click.
    set_field 000
    keys 1 2 Tab
    wait_for focus 106
    field_box
    read -r x y <<<"$(at_form main $((fx + 3)) $((fy + fh / 2)))"
    xdotool mousemove "$x" "$y" click 1
    wait_for focus 105
    keys 9
    wait_for MaskEdit1.text "92 "
    keys Escape
    wait_for MaskEdit1.text "12 "
    echo "ok: clicked into from a button, Esc restores the text at the click"
    rows=$((rows + 1))

    # The pointer: a drag that leaves the field keeps selecting along the
    # text, to the left and below it as well.
    for target in left below; do
        set_field 000
        field_box
        read -r x y <<<"$(at_form main $((fx + fw - 4)) $((fy + fh / 2)))"
        xdotool mousemove "$x" "$y" mousedown 1
        wait_for MaskEdit1.selection 3,3
        if [ "$target" = left ]; then
            read -r x y <<<"$(at_form main $((fx - 30)) $((fy + fh / 2)))"
        else
            read -r x y <<<"$(at_form main $((fx + 1)) $((fy + fh + 30)))"
        fi
        xdotool mousemove "$x" "$y"
        wait_for MaskEdit1.selection 0,3
        xdotool mouseup 1
        keys 7
        wait_for MaskEdit1.text "7  "
        echo "ok: a drag from the end to $target of the field selects all"
        rows=$((rows + 1))
    done

    set_field 000
    keys 5
    wait_for MaskEdit1.selection 1,2
    field_box
    read -r x y <<<"$(at_form main $((fx + fw / 2)) $((fy + fh / 2)))"
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
    wait_for MaskEdit1.selection 0,3
    echo "ok: a double click selects all"

    # Text dropped from another program goes through the mask.
    set_field 000
    drag_to_field 4 3
    wait_for MaskEdit1.text 400
    grep -qx 'drop.effect=1' "$work/drag" || fail "the drop of 4 was not taken: $(cat "$work/drag")"
    echo "ok: a digit dropped from another program"
    set_field 000
    drag_to_field ab 3
    grep -qx 'drop.effect=0' "$work/drag" || fail "the drop of ab was taken: $(cat "$work/drag")"
    expect MaskEdit1.text 000
    expect MaskEdit1.selection 0,3
    echo "ok: letters dropped from another program are refused"

    # The field's edit menu: Undo is offered after typing.
    set_field 000
    keys 5
    wait_for MaskEdit1.text "5  "
    click_control main MaskEdit1
    keys End
    click_control main MaskEdit1 3
    wait_for menu.visible 1
    # Its first item, Undo, in the system's words; a greyed one takes no click.
    local corner
    read -r -a corner <<<"$(value menu.screen)"
    xdotool mousemove $((corner[0] + 24)) $((corner[1] + 10)) click 1
    wait_for menu.visible 0
    wait_for MaskEdit1.text 000
    echo "ok: the edit menu's Undo after typing"

    # The menu key and Shift+F10 open the focused control's menu under its
    # lower left corner: the field's edit menu in the field (eight rows), the
    # author menu on a button (one). Esc closes it, the focus stays.
    set_field 000
    local key field_bounds origin
    for key in shift+F10 Menu; do
        wait_for focus 105
        probe
        IFS=, read -r -a field_bounds <<<"$(value MaskEdit1.bounds)"
        read -r -a origin <<<"$(value main.origin)"
        keys "$key"
        wait_for menu.visible 1
        expect menu.screen "$((origin[0] + field_bounds[0])) $((origin[1] + field_bounds[1] + field_bounds[3]))"
        [ "$(value menu.height)" -gt 80 ] || fail "$key in the field opened a menu $(value menu.height) pixels high, not the edit menu"
        keys Escape
        wait_for menu.visible 0
        wait_for focus 105
        expect MaskEdit1.selection 0,3
    done
    keys Tab
    for key in shift+F10 Menu; do
        wait_for focus 106
        keys "$key"
        wait_for menu.visible 1
        [ "$(value menu.height)" -lt 40 ] || fail "$key on «OK» opened a menu $(value menu.height) pixels high, not the author menu"
        keys Escape
        wait_for menu.visible 0
    done
    wait_for focus 106
    keys shift+Tab
    wait_for focus 105
    echo "ok: the menu key and Shift+F10, in the field and on a button"

    # A right press in the field without the focus gives it the focus as a
    # click does: the caret stays where it was.
    set_field 000
    keys 5
    wait_for MaskEdit1.selection 1,2
    keys Tab
    wait_for focus 106
    click_control main MaskEdit1 3
    wait_for menu.visible 1
    wait_for focus 105
    expect MaskEdit1.selection 1,2
    keys Escape
    wait_for menu.visible 0
    echo "ok: a right press in the field without the focus keeps the caret"

    # The focus that the program gives the field after the window came back
    # selects all, as it does before.
    set_field 000
    keys 5
    keys Tab
    wait_for focus 106
    author_menu
    wait_for about.active 1
    keys Escape
    wait_for about.visible 0
    wait_for main.active 1
    wait_for focus 106
    probe
    local count
    count=$(value Label4.text)
    keys space
    wait_for Label4.text $((count + 1))
    wait_for focus 105
    wait_for MaskEdit1.selection 0,3
    keys 7
    wait_for MaskEdit1.text "7  "
    echo "ok: the program's focus after the window came back selects all"

    # Shift+Tab from the field goes back to «Выход»; Enter there ends the game.
    keys shift+Tab
    wait_for focus 108
    keys Return
    ended
    echo "ok: Shift+Tab, then Enter on «Выход»"
    echo "1 passed, 0 failed"
}

play_english() {
    main_title='Guess a number from 0 to 1000'
    start "$exe"
    expect main.title "$main_title"
    expect Label2.text 'The computer has picked a number. Guess it!'
    expect Label3.text 'Attempt :'
    expect BitBtn1.text OK
    expect BitBtn3.text Exit
    keys ctrl+a Delete Return
    wait_for box.visible 1
    expect box.title 'Guess the Number'
    expect box.text "'' is not a valid integer value."
    keys Return
    wait_for box.visible 0
    guess 0 2
    [[ "$(value Label2.text)" =~ ^(Your\ number\ is\ less\ than\ the\ hidden\ one!!!|Bravo!\ You\ guessed\ the\ number!!!)$ ]] \
        || fail "the message after guessing 0 is '$(value Label2.text)'"
    author_menu
    wait_for about.visible 1
    expect about.title 'About the author '
    wait_for about.active 1
    [ -z "${SCREENSHOTS:-}" ] || import -window root "$SCREENSHOTS/windows-english.png"
    expect About.Label1.text 'Author  : Bortomir'
    expect About.Label4.text 'Nordelsk'
    expect About.Label5.text '2003'
    keys Escape
    wait_for about.visible 0
    click_control main BitBtn3
    ended
    echo "1 passed, 0 failed"
}

play_storm() {
    local seed=${STORM_SEED:-20261215} events=${STORM_EVENTS:-200} exits=0
    echo "storm: seed $seed, $events events"
    RANDOM=$seed
    start "$exe"
    local key_names=(0 1 2 3 4 5 6 7 8 9 a space Delete BackSpace Escape Left Right Home End Tab shift+Tab Return
                     shift+Left shift+Right shift+Home shift+End ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z Menu shift+F10)
    for step in $(seq "$events"); do
        # The storm does not wait for what its events cause, so a key can
        # reach «Выход» (a Tab moving the focus there before an Enter, an
        # Enter meant for a menu that had not opened yet): the program then
        # ends with exit code 0 and the storm starts it again. Any other end
        # is a failure.
        if ! kill -0 "$pid" 2>/dev/null; then
            local status=0
            wait "$pid" || status=$?
            pid=
            [ "$status" = 0 ] || fail "the program ended with exit code $status at step $step (seed $seed)"
            exits=$((exits + 1))
            start "$exe"
        fi
        probe
        if [ "$(value box.visible)" = 1 ]; then keys Return; continue; fi
        if [ "$(value about.visible)" = 1 ] && [ $((RANDOM % 2)) = 0 ]; then keys Escape; continue; fi
        case $((RANDOM % 6)) in
        0 | 1 | 2) xdotool key "${key_names[RANDOM % ${#key_names[@]}]}" ;;
        3) # a click anywhere but on «Выход»
           x=$((RANDOM % 352)) y=$((RANDOM % 228))
           if [ "$x" -ge 108 ] && [ "$x" -le 191 ] && [ "$y" -ge 172 ]; then continue; fi
           click main "$x" "$y" ;;
        4) # a menu (the author menu, or the field's own) opened and closed again
           click main $((RANDOM % 352)) $((RANDOM % 228)) 3
           keys Escape ;;
        5) click main 40 70 3
           keys Down Return ;;
        esac
        # The counter is always a number, the field three digits or blanks,
        # unless the program has just ended.
        if ! [[ "$(value Label4.text)" =~ ^[0-9]+$ && "$(value MaskEdit1.text)" =~ ^[0-9\ ]{3}$ ]]; then
            local seen=$(<"$work/state")
            probe
            kill -0 "$pid" 2>/dev/null && [ "$(value main.visible)" = 1 ] \
                && fail "the counter or the field reads wrong at step $step (seed $seed): $seen"
        fi
    done
    kill -0 "$pid" 2>/dev/null || start "$exe"
    # Close what is open, one thing at a time, each after the last has closed.
    for _ in 1 2 3; do
        probe
        if [ "$(value menu.visible)" = 1 ]; then keys Escape; wait_for menu.visible 0
        elif [ "$(value box.visible)" = 1 ]; then keys Return; wait_for box.visible 0
        elif [ "$(value about.visible)" = 1 ]; then click about 380 190; wait_for about.visible 0
        fi
    done
    wait_for main.visible 1
    click_control main BitBtn3
    ended
    echo "storm: the program was ended by «Выход» $exits times on the way"
    echo "1 passed, 0 failed"
}

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\GuessTheNumber'
left_behind() {  # prints each file, Start-menu entry and registry key of the installation still there
    local folder key
    for folder in "$dir" "$former_dir" "$menu"; do
        [ ! -e "$folder" ] || find "$folder"
    done
    for key in "$uninstall_key" 'HKLM\Software\Бортомир' 'HKCU\Software\Бортомир'; do
        if wine reg query "$key" >/dev/null 2>&1; then echo "$key"; fi
    done
}
entry_shown() {  # true once the main window shows; a launcher that failed fails at once
    main=$(xdotool search --onlyvisible --name "^${main_title}\$" 2>/dev/null | head -n 1)
    [ -n "$main" ] && return 0
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null && return 1
    launcher_status=0
    wait "$pid" || launcher_status=$?
    pid=
    [ "$launcher_status" = 0 ] && return 1  # it handed over and ended: the window may still come
    return 0
}
start_from_menu() {  # starts the game the way a player does, with `start` on its Start-menu entry
    # (A start of Wine may fail on a busy machine before it runs: tried three times.)
    local attempt
    for attempt in 1 2 3; do
        launcher_status=
        wine start /wait "$(winepath -w "$link")" >"$work/program.log" 2>&1 &
        pid=$!
        until_true 120 entry_shown || fail "the main window did not appear from the Start-menu entry"
        [ -z "$main" ] || break
        echo "the Start-menu entry started nothing (start $attempt, exit code $launcher_status):" \
            "$(tr -d '\r' <"$work/program.log" | tail -n 3)" >&2
        [ "$attempt" != 3 ] || fail "the Start-menu entry started nothing, three times: $(tr -d '\r' <"$work/program.log" | tail -n 3)"
    done
    # Wine's `start` hands a shortcut to the shell and may end at once, with
    # no process to wait for: the game's own is its window's.
    game=$(xdotool getwindowpid "$main") || fail "no process for the main window"
    wait_for main.active 1
}
menu_game_ended() {  # waits for the game started from the Start menu to end
    timeout "$(deadline 90)" tail --pid="$game" -f /dev/null || fail "the game did not end"
    if [ -n "$pid" ]; then ended; fi  # a launcher that waited ends with the game's exit code
}
uninstalled() {  # waits until the uninstaller, which runs on from a copy of itself, has removed everything
    until_true 120 test ! -e "$dir" || true
    wineserver -w
    left_behind >"$work/left"
    [ ! -s "$work/left" ] || fail "left behind: $(cat "$work/left")"
}
# installer_round LOCALE LANGUAGE: under a Windows made with the C library's
# LOCALE, whose display language is LANGUAGE (ru or en).
installer_round() {
    local locale=$1 uninstall_entry other_entry refusal answers status windows_dir
    case $2 in
    ru) main_title='Угадай число от 0 до 1000' uninstall_entry=Удалить other_entry=Uninstall
        refusal='Установка отменена: игра «Угадай число» запущена.'
        answers=("$Lower" "$Higher" "$Hit") ;;
    en) main_title='Guess a number from 0 to 1000' uninstall_entry=Uninstall other_entry=Удалить
        refusal='Installation cancelled: the game «Угадай число» is running.'
        answers=('Your number is less than the hidden one!!!' 'Your number is greater than the hidden one!!!'
                 'Bravo! You guessed the number!!!') ;;
    esac
    if [ "$LC_ALL" != "$locale" ]; then  # a Windows in another language: a prefix of its own, made in it
        export LC_ALL=$locale WINEPREFIX=$work/prefix-$locale
        timeout 900 wineboot -i >/dev/null 2>&1 || fail "wineboot under $locale"
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
    echo "== a Windows made under $LC_ALL"
    dir="$WINEPREFIX/drive_c/Program Files/GuessTheNumber"
    former_dir="$WINEPREFIX/drive_c/Program Files/Угадай число"
    menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Угадай число"
    link="$menu/Угадай число.lnk"
    timeout "$(deadline 120)" wine "$installer" /S || fail "the installer failed"
    wineserver -w
    [ -f "$link" ] || fail "no Start-menu entry «Угадай число»: $(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name '*.lnk')"
    # The uninstaller's shortcut beside it, named in the installer's language.
    [ -f "$menu/$uninstall_entry.lnk" ] && [ ! -e "$menu/$other_entry.lnk" ] \
        || fail "the Start-menu folder holds: $(ls "$menu")"

    # The Start-menu entry starts the installed program, as a player would,
    # and one guess is played.
    start_from_menu
    probe
    [ "$(value main.title)" = "$main_title" ] || fail "the Start-menu entry did not start the game"
    # Into a folder every code page can name: a shortcut into one it cannot
    # starts nothing under that Windows.
    [ -f "$dir/Project1.exe" ] || fail "not installed into Program Files\\GuessTheNumber: $(ls "$WINEPREFIX/drive_c/Program Files")"
    echo "installed: $dir; the Start menu's «Угадай число» holds $(ls "$menu" | tr '\n' ' ')"
    guess 500 1
    case "$(value Label2.text)" in
    "${answers[0]}" | "${answers[1]}" | "${answers[2]}") ;;
    *) fail "the guess was answered with '$(value Label2.text)'" ;;
    esac

    # An uninstall while the game runs removes nothing and says it failed: a
    # silent one cannot ask to close the game, so it stops with exit code 2.
    # (`_?=` runs the uninstaller in place, so its own exit code is seen; the
    # folder after it must not be quoted, hence the probe's exact command line.)
    status=0
    windows_dir=$(winepath -w "$dir")
    timeout "$(deadline 120)" wine "$probe_exe" run "\"$windows_dir\\Uninstall.exe\" /S _?=$windows_dir" >/dev/null 2>&1 || status=$?
    [ "$status" = 2 ] || fail "the uninstaller ended with $status, not 2, while the game runs"
    left_behind >"$work/left"
    echo "left while the game runs:"; sed 's/^/  /' "$work/left"
    for what in "$dir/Project1.exe" "$dir/Uninstall.exe" "$link" "$uninstall_key"; do
        grep -qxF "$what" "$work/left" || fail "the refused uninstall removed $what"
    done

    # So does an install over it: a silent one ends at once with exit code 2
    # and says why on its standard error, leaving the installed game as it was.
    status=0
    timeout "$(deadline 60)" wine "$installer" /S 2>"$work/install-errors" || status=$?
    [ "$status" = 2 ] || fail "the installer ended with $status, not 2, while the game runs"
    grep -qF "$refusal" "$work/install-errors" ||
        fail "the refused install did not say why: $(tail -n 5 "$work/install-errors")"
    left_behind >"$work/left-after-install"
    cmp -s "$work/left" "$work/left-after-install" ||
        fail "the refused install changed the installation: $(diff "$work/left" "$work/left-after-install")"
    echo "an install while the game runs: exit code 2, «$(grep -F "$refusal" "$work/install-errors" | tr -d '\r')»"
    probe
    expect main.title "$main_title"
    click_control main BitBtn3
    menu_game_ended

    # Once the game has ended, the uninstaller's Start-menu entry removes
    # everything: files, Start-menu entry and registry keys, the vendor's included.
    timeout "$(deadline 120)" wine start /wait "$(winepath -w "$menu/$uninstall_entry.lnk")" /S \
        || fail "the uninstaller's Start-menu entry failed"
    uninstalled
    echo "left after its Start-menu entry uninstalled the game: nothing"

    # A version installed into the folder named in Russian, as earlier
    # versions were (here the same installer, told that folder), is removed
    # by an install with its own uninstaller, found through the registry.
    timeout "$(deadline 120)" wine "$probe_exe" run "\"$(winepath -w "$installer")\" /S /D=$(winepath -w "$former_dir")" \
        >/dev/null 2>&1 || fail "the install into «Program Files\\Угадай число» failed"
    wineserver -w
    [ -f "$former_dir/Project1.exe" ] && [ -f "$link" ] || fail "not installed into «Program Files\\Угадай число»"
    timeout "$(deadline 120)" wine "$installer" /S || fail "the installer failed over the version in «Program Files\\Угадай число»"
    wineserver -w
    [ ! -e "$former_dir" ] || fail "the version in «Program Files\\Угадай число» was left: $(find "$former_dir")"
    left_behind >"$work/left"
    for what in "$dir/Project1.exe" "$dir/Uninstall.exe" "$dir/License.txt" "$link" "$uninstall_key"; do
        grep -qxF "$what" "$work/left" || fail "installed over the earlier version, $what is missing"
    done
    echo "an earlier version in «Program Files\\Угадай число» was removed by the install"
    timeout "$(deadline 120)" wine "$dir/Uninstall.exe" /S || fail "the uninstaller failed"
    uninstalled
    echo "left after the uninstaller: nothing"
}
play_installer() {
    # What `cpack --preset windows` makes, from this build tree.
    cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >/dev/null || fail "cpack"
    installer=$(ls "$work"/packages/*.exe)
    ls "$work"/packages/*.zip >/dev/null || fail "no zip"
    unzip -l "$work"/packages/*.zip >"$work/zip-list" || fail "unzip"
    for file in Project1.exe License.txt Fonts-LGPL-2.1.txt Fonts-Liberation-OFL.txt; do
        grep -q "/$file\$" "$work/zip-list" || fail "the zip lacks $file"
    done
    # A Russian Windows, and an English one (code page 1252, which has no
    # Cyrillic letters).
    installer_round ru_RU.UTF-8 ru
    installer_round C.UTF-8 en
    echo "1 passed, 0 failed"
}

play_restore() {
    # The program minimized while the About window is active, then restored
    # from its taskbar entry: the About window is active again, so the focus
    # did not come to the main window from it, and no number is drawn, however
    # often. Focus from the About window to the main window then draws.
    start "$exe"
    local app drawn cycle
    app=$(xdotool search --name '^Угадай число$' | head -n 1)  # the window of the taskbar entry
    # The main window alone, minimized and restored: the field has the focus
    # again, and the first digits typed reach it.
    xdotool windowminimize --sync "$main"
    wait_for main.visible 0
    xdotool windowactivate --sync "$app"
    wait_for main.visible 1
    wait_for main.active 1
    xdotool type --delay 60 123
    wait_for MaskEdit1.text 123
    echo "restored alone: the digits typed next reached the field"
    hit  # the hidden number shows from now on: each draw can be seen
    author_menu
    wait_for about.active 1
    probe
    drawn=$(value Label1.text)
    minimize_and_restore() {  # minimize_and_restore FORM: FORM is active again, no number drawn
        xdotool windowminimize --sync "$main"
        wait_for about.visible 0
        xdotool windowactivate --sync "$app"
        wait_for "$1.active" 1
        expect main.visible 1
        expect about.visible 1
        expect Label1.text "$drawn"
    }
    for cycle in 1 2 3 4; do
        minimize_and_restore about
    done
    echo "restored 4 times with the About window active: the hidden number stayed $drawn"
    about_active() {  # a click on a label of the About window, which leaves it open, activates it
        click_control about About.Label1
        wait_for about.active 1
    }
    redrawn() {  # the player goes to the main window from About and draws there; a draw gives the
        # same number one time in a thousand, so a second one is asked for then
        xdotool windowactivate --sync "$main"
        click main 60 80
        wait_for main.active 1
        if [ "$(value Label1.text)" = "$drawn" ]; then
            about_active
            xdotool windowactivate --sync "$main"
            click main 60 80
            wait_for main.active 1
        fi
        [ "$(value Label1.text)" != "$drawn" ] || fail "coming to the main window from the About window drew no number"
        drawn=$(value Label1.text)
    }
    redrawn
    echo "the main window, focused from the About window, drew $drawn"
    # Minimized with the main window active and About open: whichever form
    # the window manager focuses on the way back, no number is drawn, and
    # the next move from About to the main window draws as ever.
    for cycle in 1 2; do
        xdotool windowminimize --sync "$main"
        wait_for about.visible 0
        xdotool windowactivate --sync "$app"
        wait_for main.visible 1
        wait_for about.visible 1
        expect Label1.text "$drawn"
        about_active
        expect Label1.text "$drawn"
        redrawn
    done
    echo "restored 2 times with the main window active: no number drawn until the player came from About"
    click_control main BitBtn3
    ended
    echo "1 passed, 0 failed"
}
restart_wine() {  # a new Wine server, so that a program started next reads the locale and settings anew
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
}
# Every label's place and size as the program made it (labels size
# themselves to their text in their font), About's hidden ones included; not
# the hidden number's, which has a new text each time.
label_bounds() { grep -E '^(About\.)?Label[0-9]\.bounds=' "$work/state" | grep -v '^Label1\.'; }

play_fonts() {
    # The forms' texts in each locale: the Windows locale (its character set)
    # from LC_CTYPE, the display language, and so the texts, from LC_MESSAGES.
    local run ctype messages
    for run in "ru_RU.UTF-8 ru_RU.UTF-8" "en_US.UTF-8 ru_RU.UTF-8" \
               "ru_RU.UTF-8 en_US.UTF-8" "en_US.UTF-8 en_US.UTF-8" "C C"; do
        read -r ctype messages <<<"$run"
        program_env=(LC_ALL= LC_CTYPE="$ctype" LC_MESSAGES="$messages")
        restart_wine
        if [ "$messages" = ru_RU.UTF-8 ]; then main_title='Угадай число от 0 до 1000'; else main_title='Guess a number from 0 to 1000'; fi
        start "$exe"
        probe
        label_bounds >"$work/labels $run"
        echo "locale $ctype, language $messages: $(value Label2.text) $(value Label2.bounds)"
        if [ "$messages" = ru_RU.UTF-8 ]; then
            # The designed sizes: the bold message line and «Попытка :».
            expect Label2.bounds 16,16,324,16
            expect Label3.bounds 248,104,51,13
        fi
        click_control main BitBtn3
        ended
    done
    # Under any character set, every label has the size it has where the
    # system's own font is the Cyrillic one, bold and regular alike.
    for run in "en_US.UTF-8 ru_RU.UTF-8"; do
        diff "$work/labels ru_RU.UTF-8 ru_RU.UTF-8" "$work/labels $run" \
            || fail "the labels differ from the Russian locale's under $run"
    done
    for run in "en_US.UTF-8 en_US.UTF-8" "C C"; do
        diff "$work/labels ru_RU.UTF-8 en_US.UTF-8" "$work/labels $run" \
            || fail "the English labels differ from the Russian locale's under $run"
    done
    echo "1 passed, 0 failed"
}

play_dpi() {
    # The forms at 96, 120 and 144 DPI: fonts grow with the DPI, the layout
    # with the text height the design face has at the window font's new
    # character height (13 for 11); nothing leaves its window.
    local dpi height width client_height message_height previous=0
    for dpi in 96 120 144; do
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 \
            || fail "could not set $dpi DPI"
        restart_wine
        start "$exe"
        author_menu
        wait_for about.visible 1
        probe
        import -window root "$work/dpi-$dpi.png"
        [ -z "${SCREENSHOTS:-}" ] || cp "$work/dpi-$dpi.png" "$SCREENSHOTS/windows-$dpi-dpi.png"
        height=$(value Label3.bounds | cut -d, -f4)
        message_height=$(value Label2.bounds | cut -d, -f4)
        echo "$dpi DPI: text height $height, message line $(value Label2.bounds), main window $(value main.client), About $(value about.client)"
        # Every step up in DPI gives the texts more pixels: no font stops at a largest size.
        [ "$message_height" -gt "$previous" ] || fail "the message line's font did not grow at $dpi DPI"
        previous=$message_height
        if [ "$dpi" = 96 ]; then
            [ "$height" = 13 ] || fail "the text height at 96 DPI is $height, not 13"
            expect main.client 352x228
            expect about.client 396x206
            expect About.Image1.bounds 8,32,100,129
        else
            [ "$height" -gt 13 ] || fail "the font did not grow at $dpi DPI (text height $height)"
            # The window font's 11 pixels become 14 at 120 DPI and 17 at 144,
            # whose text heights in the design face are 17 and 20 (for 13 at
            # 96): every length grows by 17/13 and by 20/13, rounded.
            local main_client about_client portrait
            case $dpi in
                120) main_client=460x298 about_client=518x269 portrait=131,169 ;;
                144) main_client=542x351 about_client=609x317 portrait=154,198 ;;
            esac
            expect main.client "$main_client"
            expect about.client "$about_client"
            # The portrait grows with the layout (a picture control takes its picture's size).
            [ "$(value About.Image1.bounds | cut -d, -f3,4)" = "$portrait" ] \
                || fail "the portrait is $(value About.Image1.bounds) at $dpi DPI, not $portrait"
        fi
        local form control bounds
        for form in main about; do
            IFS=x read -r width client_height <<<"$(value $form.client)"
            while IFS='=' read -r control bounds; do
                IFS=, read -r -a bounds <<<"$bounds"
                [ "${bounds[0]}" -ge 0 ] && [ "${bounds[1]}" -ge 0 ] \
                    && [ $((bounds[0] + bounds[2])) -le "$width" ] && [ $((bounds[1] + bounds[3])) -le "$client_height" ] \
                    || fail "$control ${bounds[*]} leaves the $form window ($width x $client_height) at $dpi DPI"
            done < <(if [ $form = main ]; then grep -E '^[A-Z][A-Za-z]*[0-9]\.bounds=' "$work/state"; else grep -E '^About\.' "$work/state" | grep '\.bounds='; fi)
        done
        keys Escape
        wait_for about.visible 0
        click_control main BitBtn3
        ended
    done
    echo "1 passed, 0 failed"
}

play_liveregion() {
    # The program in the test's own process; it prints what its hook heard.
    local heard status=0
    heard=$(timeout "$(deadline 300)" wine "$build/win32/tests/live_region.exe" 2>/dev/null | tr -d '\r') || status=$?
    echo "$heard"
    [ "$status" = 0 ] || fail "the live-region events were not as expected (exit code $status)"
    echo "1 passed, 0 failed"
}

"play_$mode"
