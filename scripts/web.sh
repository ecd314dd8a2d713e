#!/bin/sh
# Sets up a Debian 12 or 13 machine, builds the page into build/web/site and
# serves it on this machine alone, at the address it prints, until Ctrl+C:
# web.sh [PORT] (else PORT from the environment, else a free port).
set -eu
here=$(dirname "$0")
port=${1:-${PORT:-0}}
"$here/setup.sh" "$here/web-packages.txt"
"$here/build.sh" web
# Debian's own Python, whatever python3 comes first on PATH.
exec /usr/bin/python3 "$here/serve_page.py" "$here/../build/web/site" "$port"
