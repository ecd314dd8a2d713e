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
#
# With --phone it writes docs/screenshot-phone.png: the page in a browser as it
# opens at a phone's width, 360 x 740 CSS pixels at a device scale of 2, taken
# in headless Chromium by the browser tests' harness
# (tests/browser/phone_screenshot.py) from the page the test build builds.
#
# With --page-marks it writes docs/screenshot-page-marks.png: the page opened
# at an address ending in #marks, in headless Chromium at a device scale of
# 1, problem 3 set up and its first row filled as in screenshot-marks.png
# (tests/browser/marks_screenshot.py).
#
# The window's pictures are taken by the real-window tests' own harness
# (tests/x11/screenshot.py), from the test build, where the control table
# the harness reads is written.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

case "${1:-}" in
"" | --marks | --phone | --page-marks) ;;
--dark)
    if ! dpkg-query -W -f='${Status}' qt6-gtk-platformtheme 2>/dev/null | grep -q 'ok installed'; then
        echo "screenshot.sh: --dark needs the package qt6-gtk-platformtheme" >&2
        exit 1
    fi
    ;;
*)
    echo "usage: screenshot.sh [--dark | --marks | --phone | --page-marks]" >&2
    exit 2
    ;;
esac
# The test build builds the page too, with emscripten.
"$here/setup.sh" "$here/debian-packages.txt" "$here/web-packages.txt" "$here/test-packages.txt"
"$here/build.sh" test

build="$root/build/test"
mkdir -p "$root/docs"
cd "$root"
page_picture=
case "${1:-}" in
--phone) page_picture=phone_screenshot.py ;;
--page-marks) page_picture=marks_screenshot.py ;;
esac
if [ -n "$page_picture" ]; then
    PYTHONPATH="$root/tests/browser:$root/tests/x11" PYTHONDONTWRITEBYTECODE=1 PORUKANO_SITE_DIR="$build/page/site" \
        PORUKANO_LAYOUT_TABLE="$build/tests/layout.json" exec "$root/tests/browser/$page_picture" docs
fi
PYTHONPATH="$root/tests/x11" PYTHONDONTWRITEBYTECODE=1 PORUKANO_LAYOUT_TABLE="$build/tests/layout.json" \
    exec "$root/tests/x11/screenshot.py" "$@" "$build/window/porukano" docs
