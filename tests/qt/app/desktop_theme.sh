#!/usr/bin/env bash
# Shows both windows under the desktop's GTK theme, through the toolkit's own
# GTK platform-theme plug-in, on a real X display, and reads the rendered
# pixels: the forms keep their lavender ground, dark texts, a white field and
# light buttons. The toolkit's log shows the plug-in loaded; with a theme the
# toolkit draws dark, the author menu (the desktop's, not a form) is dark too.
# Usage: desktop_theme.sh PATH/TO/Project1 GTK_THEME [dark-menu]
#   e.g. Adwaita:dark dark-menu, HighContrastInverse
set -euo pipefail
program=$1
theme=$2
dark_menu=${3:-}
[ -n "${INNER_DISPLAY_RUN:-}" ] || exec env INNER_DISPLAY_RUN=1 "$(dirname "${BASH_SOURCE[0]}")/../../own-display.sh" 1024x768x24 "$0" "$@"

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "FAIL ($theme): $*" >&2
    [ -n "${shot:-}" ] && cp "$shot" "${TMPDIR:-/tmp}/desktop-theme-failed.png" 2>/dev/null \
        && echo "the window: ${TMPDIR:-/tmp}/desktop-theme-failed.png" >&2
    exit 1
}
source "$(dirname "${BASH_SOURCE[0]}")/../../wait.sh"

QT_DEBUG_PLUGINS=1 QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$theme "$program" 2>"$work/stderr" &
pid=$!
main=$(timeout 90 xdotool search --sync --onlyvisible --name '^Угадай число от 0 до 1000$' | head -n 1) \
    || fail "the main window did not appear"

# shoot WINDOW NAME: the window's pixels, once it has been painted (its ground is the lavender)
shoot() {
    shot=$work/$2.png
    until_true 60 window_painted "$1" "$shot" || fail "$2: the window's ground is $(pixel 4 4), not the lavender srgb(205,206,254)"
}
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info: 2>/dev/null; }
# dark X Y W H: how many pixels of the area are dark (below 40 % grey)
dark() { convert "$shot" -crop "$3x$4+$1+$2" +repage -colorspace Gray -threshold 40% \
             -format '%[fx:round(w*h*(1-mean))]' info:; }
# brightness X Y W H: the area's mean grey, 0 to 255
brightness() { convert "$shot" -crop "$3x$4+$1+$2" +repage -colorspace Gray -format '%[fx:round(255*mean)]' info:; }
texts_dark() {  # texts_dark NAME X Y W H ...: each area has dark text in it
    local form=$1
    shift
    while [ $# -gt 0 ]; do
        local count
        count=$(dark "$2" "$3" "$4" "$5")
        [ "$count" -ge 10 ] || fail "$form: $1 has $count dark pixels; its text is not drawn dark"
        shift 5
    done
}
light() {  # light NAME X Y W H: the area is light (a field or a button face)
    local level
    level=$(brightness "$2" "$3" "$4" "$5")
    [ "$level" -ge 200 ] || fail "$1 is dark (mean grey $level of 255)"
}

shoot "$main" main
texts_dark main "the message line" 16 16 324 16 "«Попытка :»" 248 104 51 13 "the counter" 264 128 32 13
light "the field" 150 99 45 15        # right of «000»: the field's own ground
light "the OK button" 160 139 24 19   # the button face right of its caption
light "the exit button" 172 179 12 19
texts_dark main "the OK caption" 112 136 75 25 "the exit caption" 112 176 75 25
grep -q 'platformthemes/libqgtk3.so" loaded library' "$work/stderr" || fail "the GTK theme plug-in was not loaded"

# The author menu is the desktop's own: it follows the theme.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null; }
shown=$(windows | wc -l)
xdotool mousemove --window "$main" 40 70 click 3
menu_open() { [ "$(windows | wc -l)" -gt "$shown" ]; }
until_true 60 menu_open || fail "the author menu did not open"
menu=$(windows | grep -vx "$main" | head -n 1)
shoot_menu() { import -window "$menu" "$work/menu.png" 2>/dev/null \
                   && [ "$(convert "$work/menu.png" -colorspace Gray -format '%[fx:round(255*mean)]' info:)" -lt 128 ]; }
[ "$dark_menu" != dark-menu ] || until_true 60 shoot_menu || fail "the author menu is not drawn in the dark theme: is the GTK theme plug-in in force?"

xdotool key Down Return
about=$(timeout 60 xdotool search --sync --onlyvisible --name '^Автор программы $' | head -n 1) \
    || fail "the About window did not open"
shoot "$about" about
texts_dark about "«Автор  : Бортомир»" 128 32 178 16 "«E-mail :»" 128 64 44 16 "«Home Page :»" 128 96 79 16 \
    "«г.Нордельск»" 160 144 67 16 "«2003 г.»" 176 168 51 20
[ -z "${SCREENSHOTS:-}" ] || { cp "$work/main.png" "$SCREENSHOTS/theme-${theme//:/-}-main.png"
                               cp "$work/about.png" "$SCREENSHOTS/theme-${theme//:/-}-about.png"; }
echo "1 passed, 0 failed"
