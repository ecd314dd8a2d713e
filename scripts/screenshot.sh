#!/bin/sh
# Rebuilds the game if needed, opens it on a private X server and writes
# docs/screenshot.png: the window as it opens, before any event.
#
# With --dark it writes docs/screenshot-dark.png instead: the window as a
# GNOME desktop in dark style shows it, through Qt's GTK 3 platform theme
# (package qt6-gtk-platformtheme, which only this picture needs).
set -eu
here=$(dirname "$0")
root=$(cd "$here/.." && pwd)

picture=screenshot.png
case "${1:-}" in
"") ;;
--dark)
    picture=screenshot-dark.png
    if ! dpkg-query -W -f='${Status}' qt6-gtk-platformtheme 2>/dev/null | grep -q 'ok installed'; then
        echo "screenshot.sh: --dark needs the package qt6-gtk-platformtheme" >&2
        exit 1
    fi
    ;;
*)
    echo "usage: screenshot.sh [--dark]" >&2
    exit 2
    ;;
esac
"$here/setup.sh" "$here/debian-packages.txt" "$here/test-packages.txt"
"$here/build.sh" release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPORUKANO_WINDOW=ON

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
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" "$root/build/release/window/porukano" &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'ポルカノ' | head -n 1)
[ -n "$window" ] || fail "the game's window did not appear"

# Cell 0's overlay square (light green) is painted once the window is drawn;
# the grab is kept when two grabs in a row are identical.
cell0_centre='60,52'
tries=0
: >"$work/previous.ppm"
while :; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "the window never settled in its design state"
    import -window "$window" "$work/grab.ppm"
    pixel=$(convert "$work/grab.ppm" -format "%[pixel:p{$cell0_centre}]" info:)
    if [ "$pixel" = "srgb(192,255,192)" ] && cmp -s "$work/grab.ppm" "$work/previous.ppm"; then
        break
    fi
    mv "$work/grab.ppm" "$work/previous.ppm"
    sleep 0.2
done

mkdir -p "$root/docs"
convert "$work/grab.ppm" -strip -define png:exclude-chunks=date,time "$root/docs/$picture"
echo "wrote docs/$picture ($(identify -format '%wx%h' "$root/docs/$picture"))"
