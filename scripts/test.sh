#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test offscreen, builds optimised and runs every test again, then builds the fuzz targets
# with clang and replays a fixed stretch of each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLYMOOR_SANITIZE=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure -j "$(nproc)"

# The optimised build runs the same tests: what the sanitizers let pass, such as a read of bytes
# nobody set, may give another result once the optimiser has its way. It also builds the
# benchmarks, so that they keep building as the windows they measure change.
cmake -S . -B build/release-tests -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DTALLYMOOR_BENCH=ON >/dev/null
cmake --build build/release-tests
ctest --test-dir build/release-tests --output-on-failure -j "$(nproc)"

# The fuzz targets build with clang and each replays a fixed stretch of inputs.
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLYMOOR_SANITIZE=ON \
  -DBUILD_TESTING=OFF >/dev/null
targets=$(cd fuzz && ls *.cpp | sed 's/^/fuzz_/; s/\.cpp$//')
cmake --build build/fuzz --target $targets
for target in $targets; do
  QT_QPA_PLATFORM=offscreen "build/fuzz/fuzz/$target" -seed=1 -runs=20000 2>&1 | tail -n 1
done
