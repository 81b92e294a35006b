#!/usr/bin/env bash
# The program's first libraries are the ones that define nearly every symbol the loader looks up at
# a start (a sanitiser's runtime, where there is one, comes before them all).
set -u
first=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -v '^lib[a-z]*san\.' | head -5 | tr '\n' ' ')
expected="libc.so.6 libQt6Core.so.6 libQt6Gui.so.6 libstdc++.so.6 libQt6Widgets.so.6 "
if [ "$first" != "$expected" ]; then
  echo "first libraries: ${first}expected: $expected"
  exit 1
fi
