#!/usr/bin/env bash
# The .ts files hold exactly the texts the window's code passes through the translation.
set -euo pipefail
lupdate=$1 source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for ts in "$source"/data/translations/*.ts; do
  cp "$ts" "$scratch/"
  "$lupdate" -silent -no-obsolete -locations none "$source"/window/*.cpp "$source"/window/*.h "$source"/view3d/qt/*.cpp \
    -ts "$scratch/$(basename "$ts")"
  if ! diff -u "$ts" "$scratch/$(basename "$ts")"; then
    echo "FAIL: $(basename "$ts") is behind the code: cmake --build build --target window_lupdate, then translate" >&2
    exit 1
  fi
done
echo "the translation sources hold every text of the code"
