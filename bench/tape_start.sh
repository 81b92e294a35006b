#!/usr/bin/env bash
# Start of the real program with a tape of the same day in its data folder: a new process each
# time, on a fresh XDG_DATA_HOME holding a calc1.fita of 0, 1 and 5 MB (as the calculator leaves
# it), measured up to the moment the first window is shown with the tape loaded. Budget: the 5 MB
# tape's extra over the empty start is at most 6 x the 1 MB tape's extra (a start in step with
# the tape). Reported for each size, as medians of alternating runs:
# - wall: milliseconds from the start to the window on the screen;
# - cpu: milliseconds the window's thread ran until then (from /proc, so that a busy machine
#   weighs less than on the wall clock);
# - with --callgrind: instructions until the window shows, counted by callgrind (repeatable to
#   a fraction of a percent; one run each).
# Needs Xvfb and xwininfo (and valgrind for --callgrind).
# Usage: bench/tape_start.sh <build folder configured with -DTALLYMOOR_BENCH=ON> [runs] [--callgrind]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=${1:?build folder}
runs=${2:-10}
callgrind=${3:-}
cmake --build "$build" --target tallymoor bench_long_tape >/dev/null

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"
sizes=(0 1048576 5242880)
names=(empty 1MB 5MB)

prepare() { # tape characters (0: no tape file)
  rm -rf "$home/config" "$home/data"
  if [ "$1" -gt 0 ]; then
    XDG_DATA_HOME=$home/data "$build/bench/bench_long_tape" "$home/data/tallymoor/calc1.fita" "$1"
  fi
}

run() { # command... -> its pid, started in the prepared folders
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run \
    QT_QPA_PLATFORM=xcb "$@" >>"${TAPE_START_LOG:-/dev/null}" 2>&1 &
  echo $!
}

waitForWindow() { # pid, poll interval
  until xwininfo -root -tree 2>/dev/null | grep -q '" Tallymoor"'; do
    if ! kill -0 "$1" 2>/dev/null; then
      echo "the program ended before its window appeared" >&2
      return 1
    fi
    sleep "$2"
  done
}

stop() {
  kill "$1"
  wait "$1" 2>/dev/null || true
  sleep 0.5
}

measure() { # tape characters -> "<wall ms> <cpu ms>"
  prepare "$1"
  local start end pid cpu
  start=$(date +%s%N)
  pid=$(run "$build/src/tallymoor")
  waitForWindow "$pid" 0.005
  end=$(date +%s%N)
  read -r cpu _ <"/proc/$pid/task/$pid/schedstat"
  stop "$pid"
  echo "$(((end - start) / 1000000)) $((cpu / 1000000))"
}

instructions() { # tape characters -> instructions until the window shows (a start that fails is run again)
  local out=$home/callgrind pid
  for _ in 1 2 3; do
    prepare "$1"
    pid=$(run valgrind --tool=callgrind --callgrind-out-file="$out.%p" "$build/src/tallymoor")
    if waitForWindow "$pid" 0.05; then
      callgrind_control -d "$pid" >/dev/null
      sleep 1
      stop "$pid"
      awk '/^summary:/ {print $2}' "$out.$pid.1"
      rm -f "$out".*
      return 0
    fi
    wait "$pid" 2>/dev/null || true
    rm -f "$out".*
  done
  return 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
extra() { awk -v e="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%.1f", (a > e) ? (b - e) / (a - e) : 0 }'; }

declare -A wall cpu
for _ in $(seq "$runs"); do
  for i in "${!sizes[@]}"; do
    read -r w c <<<"$(measure "${sizes[$i]}")"
    wall[$i]="${wall[$i]:-} $w"
    cpu[$i]="${cpu[$i]:-} $c"
  done
done
for i in "${!sizes[@]}"; do
  mw[$i]=$(tr ' ' '\n' <<<"${wall[$i]}" | grep . | median)
  mc[$i]=$(tr ' ' '\n' <<<"${cpu[$i]}" | grep . | median)
  printf '%-6s wall %5d ms   cpu %5d ms   (wall runs: %s ms)\n' "${names[$i]}" "${mw[$i]}" "${mc[$i]}" "${wall[$i]# }"
done
printf '5 MB extra over 1 MB extra (budget 6): wall %s   cpu %s\n' "$(extra "${mw[0]}" "${mw[1]}" "${mw[2]}")" \
  "$(extra "${mc[0]}" "${mc[1]}" "${mc[2]}")"
if [ "$callgrind" = --callgrind ]; then
  for i in "${!sizes[@]}"; do
    ir[$i]=$(instructions "${sizes[$i]}")
    printf '%-6s %12d instructions to the window\n' "${names[$i]}" "${ir[$i]}"
  done
  printf '5 MB extra over 1 MB extra (budget 6): instructions %s\n' "$(extra "${ir[0]}" "${ir[1]}" "${ir[2]}")"
fi
