#!/bin/sh
# Builds the Debian package with cpack into WORK_DIR and checks its control
# data, its files and what lintian says of it:
# check_debian_package.sh BUILD_DIR WORK_DIR VERSION DATA_DIR
set -eu
build=$1
work=$2
version=$3
data=$4
id=org.example.porukano

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }

arch=$(dpkg --print-architecture)
deb=$work/porukano_${version}_$arch.deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$work")"

field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', expected '$2'"
}
expect_field Package porukano
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section games
expect_field Maintainer 'The Porukano developers <porukano@example.org>'
expect_field Homepage https://example.org/porukano
# The sound server's backend and Qt's own translations, which the game does
# without.
expect_field Recommends 'libcanberra-pulse, qt6-translations-l10n'
[ -n "$(field Description)" ] || fail "the package has no description"
size=$(field Installed-Size)
[ "$size" -gt 0 ] 2>/dev/null || fail "Installed-Size is '$size'"

# Depends: what dpkg-shlibdeps finds in the packaged binary, plus the font,
# the sound library the bell loads itself and the sounds. Library packages
# are named as each release names them (libqt6core6 on Debian 12,
# libqt6core6t64 on Debian 13), so they are read from dpkg-shlibdeps and
# from the owners of the libraries the binary links, not from a fixed list.
depends=$(field Depends)
echo "Depends: $depends"
echo "Installed-Size: $size"
names_package() { echo "$depends" | tr ',' '\n' | sed 's/^ *//' | grep -q "^$1\( \|$\)"; }
depends_on() { names_package "$1" || fail "Depends lacks $1"; }
for package in fonts-ipafont-gothic libcanberra0 sound-theme-freedesktop; do
    depends_on "$package"
done
for package in libcanberra-pulse qt6-translations-l10n; do
    if names_package "$package"; then fail "Depends names $package, which is only recommended"; fi
done
# dpkg-shlibdeps reads the package as its build tree holds it: debian/control,
# and the files with their DEBIAN folder under debian/porukano.
mkdir -p "$work/shlibs/debian"
dpkg-deb --raw-extract "$deb" "$work/shlibs/debian/porukano"
printf "Source: porukano\n\nPackage: porukano\nArchitecture: any\n" >"$work/shlibs/debian/control"
shlibs=$(cd "$work/shlibs" && dpkg-shlibdeps -O debian/porukano/usr/games/porukano 2>"$work/shlibdeps.log") ||
    { cat "$work/shlibdeps.log" >&2; fail "dpkg-shlibdeps failed"; }
[ ! -s "$work/shlibdeps.log" ] || { cat "$work/shlibdeps.log" >&2; fail "dpkg-shlibdeps warns"; }
libraries=$(echo "${shlibs#shlibs:Depends=}" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
[ -n "$libraries" ] || fail "dpkg-shlibdeps names no library package"
for package in $libraries; do
    depends_on "$package"
done
# Every library the binary links is in a package that dpkg-shlibdeps named.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for soname in $(readelf -d "$work/shlibs/debian/porukano/usr/games/porukano" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owner=$(dpkg-query -S "/lib/$multiarch/$soname" "/usr/lib/$multiarch/$soname" 2>/dev/null | head -n 1 | sed 's/[:,].*//')
    [ -n "$owner" ] || fail "no installed package holds $soname"
    echo "$libraries" | grep -qx "$owner" || fail "dpkg-shlibdeps does not name $owner, which holds $soname"
done

# The files, their owner and their modes.
# Debian keeps games in /usr/games and their pages in section 6.
cat >"$work/expected" <<LIST
-rwxr-xr-x root/root ./usr/games/porukano
-rw-r--r-- root/root ./usr/share/applications/$id.desktop
-rw-r--r-- root/root ./usr/share/doc/porukano/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/porukano/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- root/root ./usr/share/man/ja/man6/porukano.6.gz
-rw-r--r-- root/root ./usr/share/man/man6/porukano.6.gz
-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml
LIST
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3 >"$work/contents"
diff -u "$work/expected" "$work/contents" || fail "the package's files differ from the expected list"
if dpkg-deb --contents "$deb" | awk '{ print $2 }' | grep -v '^root/root$'; then
    fail "the package holds files not owned by root"
fi

# Unpacked, the files are the game's own.
dpkg-deb --extract "$deb" "$work/root"
sed -e "s|@PORUKANO_GAME@|/usr/games/porukano|" -e "s|@PORUKANO_WINDOW_CLASS@|porukano|" "$data/$id.desktop.in" |
    cmp - "$work/root/usr/share/applications/$id.desktop" || fail "the desktop entry differs"
cmp "$data/icons/$id.svg" "$work/root/usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the icon differs"
cmp "$data/copyright" "$work/root/usr/share/doc/porukano/copyright" || fail "the copyright file differs"
gunzip -c "$work/root/usr/share/doc/porukano/changelog.gz" | cmp - "$data/changelog" || fail "the changelog differs"
gunzip -c "$work/root/usr/share/man/man6/porukano.6.gz" | cmp - "$build/man/en/porukano.6" ||
    fail "the English manual page differs"
gunzip -c "$work/root/usr/share/man/ja/man6/porukano.6.gz" | cmp - "$build/man/ja/porukano.6" ||
    fail "the Japanese manual page differs"
grep -q "<release version=\"$version\"" "$work/root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the packaged metainfo has no release $version"
file -b "$work/root/usr/games/porukano" | grep -q ', stripped' || fail "the packaged binary is not stripped"
# The menu entry's commands, the game and its action with the colours'
# names, start the packaged game (on the offscreen platform); each must still
# be running when it is closed.
commands=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/$id.desktop" | tr '\n' ';')
[ "$commands" = "/usr/games/porukano;/usr/games/porukano --marks;" ] || fail "the menu entry runs '$commands'"
for options in "" --marks; do
    # shellcheck disable=SC2086 # no option, or one word
    QT_QPA_PLATFORM=offscreen "$work/root/usr/games/porukano" $options >"$work/run.log" 2>&1 &
    game=$!
    sleep 2
    if ! kill -0 "$game" 2>/dev/null; then
        status=0
        wait "$game" || status=$?
        cat "$work/run.log" >&2
        fail "the packaged game ($options) stopped by itself with status $status"
    fi
    kill "$game"
    wait "$game" 2>/dev/null || true
done

# dpkg, working on a private root of its own, installs the package and then
# removes every file it installed.
target=$work/dpkg-root
mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
: >"$target/var/lib/dpkg/status"
# dpkg looks for ldconfig and start-stop-daemon before it installs or removes,
# and a normal user's PATH has no sbin folder, where they are.
private_dpkg() {
    HOME=$work PATH=$PATH:/usr/sbin:/sbin dpkg --force-not-root --root="$target" --log=/dev/null "$@" \
        >>"$work/dpkg.log" 2>&1
}
private_dpkg --force-depends --install "$deb" || { cat "$work/dpkg.log" >&2; fail "dpkg could not install the package"; }
(cd "$target" && find ./usr ! -type d | sort) >"$work/unpacked"
awk '{ print $3 }' "$work/expected" | diff -u - "$work/unpacked" || fail "dpkg unpacked other files"
private_dpkg --remove porukano || { cat "$work/dpkg.log" >&2; fail "dpkg could not remove the package"; }
if [ -e "$target/usr" ]; then
    find "$target/usr" >&2
    fail "files are left after removing the package"
fi

# What a Debian packager would be told: no error and no warning. Its
# informational and pedantic notes are shown, and may stay.
status=0
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 || status=$?
echo "lintian $(lintian --print-version):"
cat "$work/lintian.log"
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.log"; then
    fail "lintian reports errors or warnings (status $status)"
fi

echo "package $(basename "$deb") is complete"
