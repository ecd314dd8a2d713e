#!/bin/sh
# Rebuilds the game if needed, opens it on a private X server and writes
# docs/screenshot.png: the window as it opens, before any event.
#
# With --dark it writes docs/screenshot-dark.png instead: the window as a
# GNOME desktop in dark style shows it, through Qt's GTK 3 platform theme
# (package qt6-gtk-platformtheme, which only this picture needs).
#
# With --marks it writes docs/screenshot-marks.png: the game started with
# --marks, problem 3 set up and its first row filled, so that the board, the
# palette and the swatch all show their colours' names.
set -eu
here=$(dirname "$0")
root=$(cd "$here/.." && pwd)

picture=screenshot.png
options=""
case "${1:-}" in
"") ;;
--marks)
    picture=screenshot-marks.png
    options=--marks
    ;;
--dark)
    picture=screenshot-dark.png
    if ! dpkg-query -W -f='${Status}' qt6-gtk-platformtheme 2>/dev/null | grep -q 'ok installed'; then
        echo "screenshot.sh: --dark needs the package qt6-gtk-platformtheme" >&2
        exit 1
    fi
    ;;
*)
    echo "usage: screenshot.sh [--dark | --marks]" >&2
    exit 2
    ;;
esac
"$here/setup.sh" "$here/debian-packages.txt" "$here/test-packages.txt"
"$here/build.sh" release

work=$(mktemp -d)
chmod 700 "$work"
xvfb=""
game=""
cleanup() {
    [ -z "$game" ] || kill "$game" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "screenshot.sh: $*" >&2
    exit 1
}

# The server picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 200 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

if [ "$picture" = screenshot-dark.png ]; then
    export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
fi
# shellcheck disable=SC2086 # no option, or one word
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" "$root/build/release/window/porukano" $options &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'ポルカノ' | head -n 1)
[ -n "$window" ] || fail "the game's window did not appear"

# Points of the window in pixels, from the layout's twips.
click() {
    xdotool mousemove --sync --window "$window" "$1" "$2" click 1
    sleep 0.1
}
up_button='392 51'
set_problem_button='452 64'
palette_red='32 320'
palette_blue='72 320'
palette_yellow='112 320'
palette_green='152 320'
settled_colour='srgb(192,255,192)'
settled_point='60,52'
if [ "$picture" = screenshot-marks.png ]; then
    # shellcheck disable=SC2086 # each point is two words
    {
        click $up_button
        click $up_button
        click $set_problem_button
        # Problem 3's first row: yellow, red, blue, green, cells 0 to 3.
        for step in "$palette_yellow 60" "$palette_red 116" "$palette_blue 172" "$palette_green 228"; do
            set -- $step
            click "$1" "$2"
            click "$3" 52
        done
    }
    # Cell 3's middle turns green once the last click is drawn.
    settled_colour='srgb(0,192,0)'
    settled_point='228,52'
fi

# The point turns its colour once the window is drawn (cell 0's overlay
# square, light green, at the start); the grab is kept when two grabs in a
# row are identical.
tries=0
: >"$work/previous.ppm"
while :; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "the window never settled in its design state"
    import -window "$window" "$work/grab.ppm"
    pixel=$(convert "$work/grab.ppm" -format "%[pixel:p{$settled_point}]" info:)
    if [ "$pixel" = "$settled_colour" ] && cmp -s "$work/grab.ppm" "$work/previous.ppm"; then
        break
    fi
    mv "$work/grab.ppm" "$work/previous.ppm"
    sleep 0.2
done

mkdir -p "$root/docs"
convert "$work/grab.ppm" -strip -define png:exclude-chunks=date,time "$root/docs/$picture"
echo "wrote docs/$picture ($(identify -format '%wx%h' "$root/docs/$picture"))"
