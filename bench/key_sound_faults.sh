#!/usr/bin/env bash
# Key to screen with the key sound's device stopped, dead and back, and on ALSA's null device,
# against the key sound off (bench/key_sound_faults.cpp; budget: the worst key within 20 ms of the
# worst key with the sound off). Each scenario runs `rounds` times, each in a fresh process with a
# sound server of its own (or none).
# Usage: bench/key_sound_faults.sh <build folder configured with -DTALLYMOOR_BENCH=ON> [rounds] [keys]
set -euo pipefail
build=${1:?build folder}
rounds=${2:-3}
keys=${3:-60}
cmake --build "$build" --target bench_key_sound_faults >/dev/null
bench=$build/bench/bench_key_sound_faults
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
# No sound server answers, and ALSA's default device is its null device.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$home/.asoundrc"
printf 'autospawn = no\n' >"$home/client.conf"
for ((round = 0; round < rounds; ++round)); do
  "$bench" off "$keys"
  "$bench" stopped "$keys"
  "$bench" dead "$keys"
  HOME=$home XDG_RUNTIME_DIR=$home/run PULSE_SERVER=unix:$home/run/none PULSE_CLIENTCONFIG=$home/client.conf \
    "$bench" alsanull "$keys"
done
