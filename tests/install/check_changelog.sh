#!/bin/sh
# Checks that the changelog parses as a Debian changelog and that its latest
# entry is this release, on the day the AppStream metadata gives:
# check_changelog.sh CHANGELOG VERSION METAINFO
set -eu
changelog=$1
version=$2
metainfo=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

messages=$(dpkg-parsechangelog -l "$changelog" 2>&1 >/dev/null) || fail "dpkg-parsechangelog failed: $messages"
[ -z "$messages" ] || fail "dpkg-parsechangelog: $messages"
field() { dpkg-parsechangelog -l "$changelog" -S "$1"; }

[ "$(field Source)" = porukano ] || fail "the changelog is for '$(field Source)'"
[ "$(field Version)" = "$version" ] || fail "the latest entry is for '$(field Version)', not $version"
[ "$(field Distribution)" != UNRELEASED ] || fail "the latest entry is not released"
day=$(date -u -d "@$(field Timestamp)" +%F)
grep -q "<release version=\"$version\" date=\"$day\">" "$metainfo" ||
    fail "the metainfo has no release $version on $day, the changelog's date"
echo "changelog: porukano $version of $day"
