#!/bin/sh
# Installs the Debian packages of the given lists that are missing:
# setup.sh [LIST...] (scripts/debian-packages.txt, the game's own, by default)
# A list names one package a line; "PACKAGE N+" names one that only Debian N
# and later releases need (testing and unstable, which have no number, too).
set -eu
here=$(dirname "$0")
[ "$#" -gt 0 ] || set -- "$here/debian-packages.txt"
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
packages=$(grep -h -v -e '^#' -e '^$' "$@" | while read -r package since; do
    case "$since" in
    "") ;;
    *+) [ -z "$release" ] || [ "$release" -ge "${since%+}" ] || continue ;;
    *) echo "setup.sh: $package: '$since' is not a release such as 13+" >&2; exit 2 ;;
    esac
    echo "$package"
done)
missing=""
for package in $packages; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

# Only apt runs as root. sudo starts it in an environment of its own, so the
# frontend variable is handed to sudo itself, which sets it for apt, as env
# does for root.
if [ "$(id -u)" -eq 0 ]; then as_root="env"; else as_root="sudo"; fi
echo "Installing:$missing"
$as_root apt-get update -qq
# shellcheck disable=SC2086 # one word per package
$as_root DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
