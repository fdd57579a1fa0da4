#!/bin/sh
# Fails when the catalogue is not what lupdate makes of the sources: a message added or changed
# without its translation, or a translation whose message is gone. `cmake --build BUILD --target
# tavrin_program_lupdate` brings it up to date; then translate what it marks unfinished.
#   catalogue_test.sh LUPDATE CATALOGUE.ts SOURCE_DIR...
set -eu
lupdate="$1"
catalogue="$2"
shift 2
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$catalogue" "$scratch/catalogue.ts"
"$lupdate" -silent -no-obsolete -locations none "$@" -ts "$scratch/catalogue.ts"
if grep -n 'type="unfinished"' "$scratch/catalogue.ts"; then
  echo "FAILED: messages without a translation in $catalogue" >&2
  exit 1
fi
diff -u "$catalogue" "$scratch/catalogue.ts" || { echo "FAILED: $catalogue is out of date" >&2; exit 1; }
