#!/usr/bin/env bash
# Installs what is missing, builds an optimised Tallymoor and its image-list editor, and starts Tallymoor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release --target tallymoor tallymoor-imagelist
exec build/release/src/tallymoor "$@"
