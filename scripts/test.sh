#!/bin/sh
# Sets up a Debian 12 machine, then builds and runs every test twice: as
# shipped, and under AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
here=$(dirname "$0")
root=$(cd "$here/.." && pwd)
jobs=$(nproc)
"$here/setup.sh"

"$here/build.sh" test -DPORUKANO_WERROR=ON
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs"

"$here/build.sh" sanitize -DPORUKANO_WERROR=ON -DPORUKANO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs"
