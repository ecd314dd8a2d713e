#!/bin/sh
# Sets up a Debian 12 or 13 machine, then builds and runs every test twice: as
# shipped, and under AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
here=$(dirname "$0")
root=$(cd "$here/.." && pwd)
jobs=$(nproc)
"$here/setup.sh" "$here/debian-packages.txt" "$here/test-packages.txt"

"$here/build.sh" test -DPORUKANO_WERROR=ON
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs"

"$here/build.sh" sanitize -DPORUKANO_WERROR=ON -DPORUKANO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# Every report stops the program with a failing status; a few checks that
# are off by default are turned on. The toolkit's own leaks are suppressed by
# name (tests/leak/lsan.supp).
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS=suppressions=$root/tests/leak/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs"
