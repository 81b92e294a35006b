#!/usr/bin/env bash
# Start-up work of Tallymoor against a bare Qt window with the same kinds of widgets
# (bench/baseline/bare_window.cpp), fresh settings, no window manager. Budgets:
# - instructions up to the first frame on the screen (callgrind, counted until the window's first
#   backing-store flush, the moment its first picture goes to the X server): 1.20 x the bare window;
# - time from the start to the window on the screen, medians of interleaved rounds (bare, then
#   Tallymoor, each after the same pause): 1.15 x the bare window.
# The instruction count repeats to a fraction of a percent; the time swings with the machine's load.
# Needs Xvfb, xwininfo and valgrind.
# Usage: bench/startup_instructions.sh <build folder configured with -DTALLYMOOR_BENCH=ON> [rounds]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=${1:?build folder}
rounds=${2:-7}
cmake --build "$build" --target tallymoor bench_bare_window >/dev/null

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"

names=(bare tallymoor)
programs=("$build/bench/bench_bare_window" "$build/src/tallymoor")
titles=(" Bare" " Tallymoor")

run() { # command... -> its pid, started on fresh settings
  rm -rf "$home/config" "$home/data"
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run \
    QT_QPA_PLATFORM=xcb "$@" >/dev/null 2>&1 &
  echo $!
}

waitForWindow() { # pid, title, poll interval
  until xwininfo -root -tree 2>/dev/null | grep -q "\"$2\""; do
    if ! kill -0 "$1" 2>/dev/null; then
      echo "the program ended before its window \"$2\" appeared" >&2
      return 1
    fi
    sleep "$3"
  done
}

stop() {
  kill "$1"
  wait "$1" 2>/dev/null || true
  sleep 0.5
}

instructions() { # program, title -> instructions up to the first frame (a start that fails is run again)
  local out=$home/callgrind pid
  for _ in 1 2 3; do
    pid=$(run valgrind --tool=callgrind --dump-before='QBackingStore::flush*' --callgrind-out-file="$out.%p" "$1")
    # The first flush ends part 1 of the profile; the window is up before it is written out.
    if waitForWindow "$pid" "$2" 0.05 && until [ -s "$out.$pid.1" ]; do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done && [ -s "$out.$pid.1" ]; then
      stop "$pid"
      awk '/^summary:/ {print $2}' "$out.$pid.1"
      rm -f "$out".*
      return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -f "$out".*
  done
  echo "no frame of \"$2\" was counted" >&2
  return 1
}

milliseconds() { # program, title -> milliseconds from the start to the window on the screen
  local start end pid
  start=$(date +%s%N)
  pid=$(run "$1")
  waitForWindow "$pid" "$2" 0.005
  end=$(date +%s%N)
  stop "$pid"
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

declare -A ir ms
for i in "${!names[@]}"; do
  ir[$i]=$(instructions "${programs[$i]}" "${titles[$i]}")
done
for _ in $(seq "$rounds"); do
  for i in "${!names[@]}"; do
    ms[$i]="${ms[$i]:-} $(milliseconds "${programs[$i]}" "${titles[$i]}")"
  done
done
for i in "${!names[@]}"; do
  med[$i]=$(tr ' ' '\n' <<<"${ms[$i]}" | grep . | median)
  printf '%-10s %6.1f M instructions to the first frame   start to window %5d ms   (runs: %s ms)\n' \
    "${names[$i]}" "$(awk -v n="${ir[$i]}" 'BEGIN { print n / 1e6 }')" "${med[$i]}" "${ms[$i]# }"
done
awk -v bi="${ir[0]}" -v ti="${ir[1]}" -v bt="${med[0]}" -v tt="${med[1]}" 'BEGIN {
  printf "ratio      instructions %.2f (budget 1.20)   time %.2f (budget 1.15)\n", ti / bi, tt / bt }'
