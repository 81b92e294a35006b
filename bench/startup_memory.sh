#!/usr/bin/env bash
# Start to first window and resident memory of Tallymoor, side by side with a bare Qt window of the
# same kinds of widgets (budgets: 1.25 x the time, 1.5 x the memory). Needs Xvfb and xwininfo.
# Usage: bench/startup_memory.sh <build folder configured with -DTALLYMOOR_BENCH=ON> [runs]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=${1:?build folder}
runs=${2:-10}
cmake --build "$build" --target tallymoor bench_bare_window >/dev/null

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"

measure() { # program, window title -> "<ms to window> <resident kB>"
  local program=$1 title=$2
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run \
    QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
  local pid=$! start end
  start=$(date +%s%N)
  until xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; do
    if ! kill -0 $pid 2>/dev/null; then
      local status=0
      wait $pid || status=$?
      echo "$program ended (status $status) before its window appeared" >&2
      return 1
    fi
    sleep 0.005
  done
  end=$(date +%s%N)
  sleep 2 # settled: background loads done
  local rss
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  rm -rf "$home/config" "$home/data"
  echo "$(( (end - start) / 1000000 )) $rss"
}

report() { # name, program, title
  local total_ms=0 total_kb=0
  for _ in $(seq "$runs"); do
    local result
    result=$(measure "$2" "$3") || exit 1
    read -r ms kb <<<"$result"
    total_ms=$((total_ms + ms)); total_kb=$((total_kb + kb))
  done
  echo "$1 $((total_ms / runs)) $((total_kb / runs))"
}

{
  report bare "$build/bench/bench_bare_window" " Bare"
  report tallymoor "$build/src/tallymoor" " Tallymoor"
} | awk '{ name[NR] = $1; ms[NR] = $2; kb[NR] = $3 }
  END {
    for (i = 1; i <= NR; ++i) printf "%-10s start to window %5d ms   resident %7d kB\n", name[i], ms[i], kb[i]
    if (NR == 2 && ms[1] > 0 && kb[1] > 0)
      printf "ratio      time %.2f (budget 1.25)   memory %.2f (budget 1.5)\n", ms[2] / ms[1], kb[2] / kb[1]
  }'
