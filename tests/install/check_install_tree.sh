#!/bin/sh
# Installs the built game into a fresh DESTDIR and checks the tree it makes,
# then into a prefix of a user's own: check_install_tree.sh BUILD_DIR WORK_DIR
# VERSION GAMES_DIR (the folder of the program, as the build was configured)
set -eu
build=$1
work=$2
version=$3
gamesdir=$4
id=org.example.porukano
root=$work/root
# Where the program goes under PREFIX.
game_under() { case $gamesdir in /*) echo "$gamesdir/porukano" ;; *) echo "$1/$gamesdir/porukano" ;; esac; }
game=$(game_under /usr)

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"

# Exactly the game's files: no library, header or test slips in.
sort >"$work/expected" <<LIST
.$game
./usr/share/applications/$id.desktop
./usr/share/doc/porukano/changelog.gz
./usr/share/doc/porukano/copyright
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/16x16/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/man/ja/man6/porukano.6.gz
./usr/share/man/man6/porukano.6.gz
./usr/share/metainfo/$id.metainfo.xml
LIST
(cd "$root" && find . ! -type d | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "installed files differ from the expected list"

[ -x "$root$game" ] || fail "$game is not executable"
file -b "$root$game" | grep -q '^ELF .* executable' ||
    fail "$game is not an ELF executable: $(file -b "$root$game")"

# The pages and the changelog are the build's, compressed as Debian wants.
for gz in man/man6/porukano.6.gz man/ja/man6/porukano.6.gz doc/porukano/changelog.gz; do
    file -b "$root/usr/share/$gz" | grep -q '^gzip compressed data, max compression' ||
        fail "$gz is not compressed at the highest level: $(file -b "$root/usr/share/$gz")"
done
gunzip -c "$root/usr/share/man/man6/porukano.6.gz" | cmp - "$build/man/en/porukano.6" ||
    fail "the English manual page is not the build's"
gunzip -c "$root/usr/share/man/ja/man6/porukano.6.gz" | cmp - "$build/man/ja/porukano.6" ||
    fail "the Japanese manual page is not the build's"
gunzip -c "$root/usr/share/doc/porukano/changelog.gz" | cmp - "$build/doc/changelog" ||
    fail "the changelog is not the build's"

for size in 16 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
        fail "$png is not a $size x $size PNG: $(file -b "$png")"
done
file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" | grep -q 'SVG' ||
    fail "the scalable icon is not an SVG"

# The menu entry starts the installed binary by its full path and names the
# installed icon.
# The menu entry DESKTOP starts GAME, and its action GAME --marks.
runs_game() {
    for command in "$2" "$2 --marks"; do
        grep -qx "Exec=$command" "$1" || fail "$1 does not run $command: $(grep '^Exec=' "$1")"
    done
}

desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the installed entry"
runs_game "$desktop" "$game"
grep -qx "Icon=$id" "$desktop" || fail "the entry does not name the icon $id"

# The metadata carries this build's version and passes with the tree around it.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
if grep -q '@[A-Z_]*@' "$metainfo"; then fail "the metainfo has unconfigured variables"; fi
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli rejects the installed tree"

grep -qx 'License: MIT' "$root/usr/share/doc/porukano/copyright" || fail "the copyright file names no MIT licence"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names another licence"

# Installed without DESTDIR into a prefix such as ~/.local, whose games folder
# is on no PATH, the menu entry still names the program where it is.
home=$work/home/.local
cmake --install "$build" --prefix "$home" >"$work/install-home.log"
home_game=$(game_under "$home")
[ -x "$home_game" ] || fail "$home_game is not installed"
runs_game "$home/share/applications/$id.desktop" "$home_game"
[ -f "$home/share/man/man6/porukano.6.gz" ] || fail "the manual page is not under $home"
echo "installed tree is complete"
