#!/usr/bin/env bash
# Installs what is missing, builds an optimised Tallymoor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release --target tallymoor
exec build/release/src/tallymoor "$@"
