#!/bin/sh
# Checks the built manual pages as man, groff and mandoc read them; the
# first page is the English one: check_manual_pages.sh VERSION PAGE...
set -eu
version=$1
shift

fail() { echo "FAIL: $*" >&2; exit 1; }

# Every message counts: a warning or a style hint is as much a fault as an
# error. The tools' messages come as their only output.
expect_silence() {
    [ -z "$2" ] || fail "$1: $2"
}

for page in "$@"; do
    # As lintian runs man, at its width and at a terminal's.
    for width in 80 120; do
        messages=$(MANROFFSEQ='' MANWIDTH=$width \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man failed on $page: $messages"
        expect_silence "man at width $width on $page" "$messages"
    done
    messages=$(groff -ww -z -K utf8 -man -Tutf8 "$page" 2>&1) || fail "groff failed on $page: $messages"
    expect_silence "groff on $page" "$messages"
    messages=$(mandoc -T lint -W all "$page" 2>&1) || fail "mandoc rejects $page: $messages"
    expect_silence "mandoc on $page" "$messages"

    grep -qx ".TH PORUKANO 6 [0-9-]* \"porukano $version\" \".*\"" "$page" ||
        fail "$page does not begin as the section 6 page of porukano $version: $(grep '^\.TH' "$page")"
    rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
    for word in display platform Tab Shift+Tab Space Return Enter Left Right Up Down; do
        echo "$rendered" | grep -qw -- "$word" || fail "$page does not name $word"
    done
done

# The English page gives the one-line summary that whatis and apropos show.
whatis=$(lexgrog "$1") || fail "lexgrog finds no NAME line in $1"
echo "$whatis" | grep -q ': "porukano - .' || fail "the NAME line of $1 is $whatis"
echo "manual pages are clean: $*"
