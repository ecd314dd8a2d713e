#!/bin/sh
# Installs the Debian packages listed in debian-packages.txt that are missing;
# another list file may be given instead: setup.sh [LIST]
set -eu
here=$(dirname "$0")
list=${1:-"$here/debian-packages.txt"}
missing=""
for package in $(grep -v -e '^#' -e '^$' "$list"); do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
echo "Installing:$missing"
$as_root apt-get update -qq
# shellcheck disable=SC2086 # one word per package
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
