#!/bin/sh
# Sets up a Debian 12 or 13 machine, then builds and runs every test twice: as
# shipped, and under AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
jobs=$(nproc)
"$here/setup.sh" "$here/debian-packages.txt" "$here/web-packages.txt" "$here/test-packages.txt"

# The presets of CMakePresets.json; the sanitizer pass's test preset sets
# the sanitizers' options.
cd "$root"
for preset in test sanitize; do
    "$here/build.sh" "$preset" -DPORUKANO_WERROR=ON
    ctest --preset "$preset" -j "$jobs"
done
