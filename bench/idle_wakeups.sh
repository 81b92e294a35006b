#!/usr/bin/env bash
# Wake-ups per second of an idle Tallymoor: the calculator window active (it has the keyboard
# focus, so the clipboard monitor is on), nothing typed, nothing copied. Counts the context
# switches of each of the program's threads over a quiet period; a thread that sleeps until the
# desktop tells it something adds none.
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
printf '[Configura]\nSons=%s\n' "$sons" >"$home/config/tallymoor/Tallym.ini"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run \
  QT_QPA_PLATFORM=xcb "$build/src/tallymoor" >/dev/null 2>&1 &
pid=$!
until xwininfo -root -tree 2>/dev/null | grep -q '" Tallymoor"'; do sleep 0.05; done
# The focus (and one key, "1") activates the window; then it is left alone.
"$build/bench/bench_press_key" " Tallymoor" 1
sleep 5
switches() {
  local sum=0
  for task in /proc/$pid/task/*; do
    sum=$((sum + $(awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s}' "$task/status")))
  done
  echo $sum
}
before=$(switches)
sleep "$seconds"
after=$(switches)
awk -v d=$((after - before)) -v s="$seconds" 'BEGIN { printf "idle wake-ups: %.1f per second (%d in %d s)\n", d / s, d, s }'
