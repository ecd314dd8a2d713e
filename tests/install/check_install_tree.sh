#!/bin/sh
# Installs the built game into a fresh DESTDIR and checks the tree it makes:
# check_install_tree.sh BUILD_DIR WORK_DIR VERSION
set -eu
build=$1
work=$2
version=$3
id=org.example.porukano
root=$work/root

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log"

# Exactly the game's files: no library, header or test slips in.
cat >"$work/expected" <<LIST
./usr/bin/porukano
./usr/share/applications/$id.desktop
./usr/share/doc/porukano/copyright
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/16x16/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/metainfo/$id.metainfo.xml
LIST
(cd "$root" && find . ! -type d | LC_ALL=C sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "installed files differ from the expected list"

[ -x "$root/usr/bin/porukano" ] || fail "usr/bin/porukano is not executable"
file -b "$root/usr/bin/porukano" | grep -q '^ELF .* executable' ||
    fail "usr/bin/porukano is not an ELF executable: $(file -b "$root/usr/bin/porukano")"

for size in 16 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
        fail "$png is not a $size x $size PNG: $(file -b "$png")"
done
file -b "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" | grep -q 'SVG' ||
    fail "the scalable icon is not an SVG"

# The menu entry starts the installed binary and names the installed icon.
desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the installed entry"
grep -qx 'Exec=porukano' "$desktop" || fail "the entry does not run porukano"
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
echo "installed tree is complete"
