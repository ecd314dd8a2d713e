#!/bin/sh
# Makes the locales the tests run the game in: make_locales.sh FOLDER LOCALE...
# (ja_JP.UTF-8 and the like), compiled from the system's locale sources into
# FOLDER, which LOCPATH then names. No root is needed, and the machine's own
# list of locales stays as it is.
set -eu
folder=$1
shift
mkdir -p "$folder"
for locale in "$@"; do
    localedef --inputfile="${locale%.*}" --charmap="${locale#*.}" "$folder/$locale"
done
