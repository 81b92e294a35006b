#!/usr/bin/env bash
# Wake-ups per second of an idle Tallymoor: the calculator window active (it has the keyboard
# focus, so the clipboard monitor is on), nothing typed, nothing copied. Counts the context
# switches of each of the program's threads, and the CPU time of the process, over a quiet period
# that starts 10 s after the key; a thread that sleeps until the desktop tells it something adds none.
# Sons "default" starts without a settings file (the musical key sound). The key sound plays on the
# sound server of the environment, else ALSA's null device, which never blocks: bench/key_sound.sh
# runs this against a sound server that paces the stream.
# Needs Xvfb.
# Usage: bench/idle_wakeups.sh <build folder configured with -DTALLYMOOR_BENCH=ON> [seconds] [Sons]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=${1:?build folder}
seconds=${2:-10}
sons=${3:-1}
cmake --build "$build" --target tallymoor bench_press_key >/dev/null

home=$(mktemp -d)
trap 'kill $pid 2>/dev/null && wait $pid 2>/dev/null; rm -rf "$home"' EXIT
mkdir -p "$home/run" "$home/config/tallymoor" && chmod 700 "$home/run"
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"
[ "$sons" = default ] || printf '[Configura]\nSons=%s\n' "$sons" >"$home/config/tallymoor/Tallym.ini"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run \
  QT_QPA_PLATFORM=xcb "$build/src/tallymoor" >/dev/null 2>&1 &
pid=$!
until xwininfo -root -tree 2>/dev/null | grep -q '" Tallymoor"'; do sleep 0.05; done
# The focus (and one key, "1") activates the window; then it is left alone.
"$build/bench/bench_press_key" " Tallymoor" 1
sleep 10
switches() {
  local sum=0
  for task in /proc/$pid/task/*; do
    sum=$((sum + $(awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s}' "$task/status")))
  done
  echo $sum
}
# User and system time of the whole process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(switches)
ticks_before=$(ticks)
sleep "$seconds"
after=$(switches)
ticks_after=$(ticks)
awk -v d=$((after - before)) -v s="$seconds" 'BEGIN { printf "idle wake-ups: %.1f per second (%d in %d s)\n", d / s, d, s }'
awk -v t=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
  'BEGIN { printf "idle CPU: %.2f %% of a core (%d ticks of 1/%d s in %d s)\n", 100 * t / hz / s, t, hz, s }'
