#!/usr/bin/env bash
# The set-up command builds every program the project ships (the calculator and the image-list
# editor), then starts the calculator. Run on a copy of the script with stand-ins for the package
# installer, CMake and the program.
set -eu
root="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/bin" "$work/build/release/src"
cp "$root/scripts/run.sh" "$work/scripts/run.sh"
printf '#!/bin/sh\nexit 0\n' > "$work/scripts/deps.sh"
printf '#!/bin/sh\necho "$*" >> "%s/cmake.log"\n' "$work" > "$work/bin/cmake"
printf '#!/bin/sh\necho started >> "%s/cmake.log"\n' "$work" > "$work/build/release/src/tallymoor"
chmod +x "$work/scripts/"*.sh "$work/bin/cmake" "$work/build/release/src/tallymoor"
PATH="$work/bin:$PATH" "$work/scripts/run.sh" >/dev/null
status=0
for target in tallymoor tallymoor-imagelist; do
  if ! grep -- '--build build/release' "$work/cmake.log" | grep -q -- "--target.*$target\( \|$\)"; then
    echo "scripts/run.sh does not build $target:"; cat "$work/cmake.log"; status=1
  fi
done
tail -n 1 "$work/cmake.log" | grep -qx started || { echo "scripts/run.sh does not start the program last"; status=1; }
exit $status
