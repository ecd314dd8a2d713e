#!/bin/sh
# Sets up a Debian 12 or 13 machine, builds the game and starts it, with the
# options given (play.sh --marks).
set -eu
here=$(dirname "$0")
"$here/setup.sh"
"$here/build.sh" release
exec "$here/../build/release/window/porukano" "$@"
