#!/bin/sh
# Configures the game afresh in the C locale and with the tools' messages in
# Japanese and in German, as on a desktop in those languages, and checks that
# the AppStream metadata comes out as this build's every time, in whatever
# locale this build was configured: check_configure_locales.sh SOURCE_DIR
# WORK_DIR METAINFO. LANGUAGE picks the messages' language without the
# locale itself being made on the machine.
set -eu
source=$1
work=$2
metainfo=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
for language in C ja de; do
    if [ "$language" = C ]; then
        in_language() { env -u LANGUAGE LC_ALL=C "$@"; }
    else
        in_language() { env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=$language "$@"; }
    fi
    echo "$language: $(in_language appstreamcli --version)"
    in_language cmake -S "$source" -B "$work/$language" -G Ninja -DBUILD_TESTING=OFF >"$work/$language.log" 2>&1 ||
        { cat "$work/$language.log" >&2; fail "configuring in $language failed"; }
    diff -u "$metainfo" "$work/$language/$(basename "$metainfo")" ||
        fail "configured in $language, the metainfo differs from this build's"
done
echo "the metainfo is the same with the tools speaking English, Japanese and German"
