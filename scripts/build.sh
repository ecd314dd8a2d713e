#!/bin/sh
# Configures and builds the preset NAME of CMakePresets.json into build/NAME:
# build.sh NAME [CMAKE OPTIONS...]
set -eu
cd "$(dirname "$0")/.."
name=$1
shift
cmake --preset "$name" "$@" >/dev/null
cmake --build --preset "$name"
