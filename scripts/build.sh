#!/bin/sh
# Configures and builds into build/<name>: build.sh NAME [CMAKE OPTIONS...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1
shift
cmake -S "$root" -B "$root/build/$name" -G Ninja "$@" >/dev/null
cmake --build "$root/build/$name"
