#!/usr/bin/env bash
# Start to first window and resident memory of Tallymoor with its default options, side by side
# with a bare Qt window of the same kinds of widgets. Budgets: start to window 1.15 x the bare
# window; resident memory 1.5 x after the first key note (the synthesiser loads with it); a start
# that restores a 1 MB tape of the same day 1.5 x the start with an empty one, and a 5 MB tape
# about five times the 1 MB tape's extra time; a start with the key sound set to beep through the
# synthesiser (Sons=2) as fast as the default start. Runs alternate
# between the programs, so that a busy machine weighs on each alike, and each start follows the
# same pause after the previous program has gone (a start right after another program's end runs
# while the system still tears that one down); medians are reported.
# Needs Xvfb and xwininfo.
# Usage: bench/startup_memory.sh <build folder configured with -DTALLYMOOR_BENCH=ON> [runs]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=${1:?build folder}
runs=${2:-10}
cmake --build "$build" --target tallymoor bench_bare_window bench_press_key bench_long_tape >/dev/null

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
# A sound device that plays into nothing, so that the key note goes all the way to an audio driver.
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"

measure() { # program, window title, tape characters (0: none), Sons (empty: default) -> "<ms to window> <resident kB after a key>"
  local program=$1 title=$2 tape=$3 sons=${4:-}
  rm -rf "$home/config" "$home/data"
  if [ -n "$sons" ]; then
    mkdir -p "$home/config/tallymoor"
    printf '[Configura]\nSons=%s\n' "$sons" >"$home/config/tallymoor/Tallym.ini"
  fi
  if [ "$tape" -gt 0 ]; then
    XDG_DATA_HOME=$home/data "$build/bench/bench_long_tape" "$home/data/tallymoor/calc1.fita" "$tape"
  fi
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
  sleep 1
  "$build/bench/bench_press_key" "$title" 1
  sleep 2 # settled: the synthesiser and its SoundFont are in
  local rss
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid
  wait $pid 2>/dev/null || true
  sleep 0.5
  echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

names=(bare tallymoor tape_1MB tape_5MB beep)
programs=("$build/bench/bench_bare_window" "$build/src/tallymoor" "$build/src/tallymoor" "$build/src/tallymoor"
  "$build/src/tallymoor")
titles=(" Bare" " Tallymoor" " Tallymoor" " Tallymoor" " Tallymoor")
tapes=(0 0 1048576 5242880 0)
sons=("" "" "" "" 2)
declare -A ms kb
for _ in $(seq "$runs"); do
  for i in "${!names[@]}"; do
    result=$(measure "${programs[$i]}" "${titles[$i]}" "${tapes[$i]}" "${sons[$i]}") || exit 1
    read -r t m <<<"$result"
    ms[$i]="${ms[$i]:-} $t"
    kb[$i]="${kb[$i]:-} $m"
  done
done
for i in "${!names[@]}"; do
  med_ms[$i]=$(tr ' ' '\n' <<<"${ms[$i]}" | grep . | median)
  med_kb[$i]=$(tr ' ' '\n' <<<"${kb[$i]}" | grep . | median)
  printf '%-10s start to window %5d ms   resident after a key %7d kB   (runs: %s ms)\n' \
    "${names[$i]}" "${med_ms[$i]}" "${med_kb[$i]}" "${ms[$i]# }"
done
awk -v b="${med_ms[0]}" -v t="${med_ms[1]}" -v l="${med_ms[2]}" -v l5="${med_ms[3]}" -v bp="${med_ms[4]}" \
  -v bk="${med_kb[0]}" -v tk="${med_kb[1]}" 'BEGIN {
  printf "ratio      time %.2f (budget 1.15)   memory %.2f (budget 1.5)   1 MB tape start %.2f (budget 1.5)\n",
    t / b, tk / bk, l / t
  printf "           5 MB tape start %.2f   5 MB over 1 MB extra time %.1f (about 5)   beep start %.2f (budget 1)\n",
    l5 / t, (l > t) ? (l5 - t) / (l - t) : 0, bp / t }'
