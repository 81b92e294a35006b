#!/usr/bin/env bash
# The default musical key sound against a sound server that paces its stream as a sound card does:
# a private PulseAudio daemon with a null sink (tests/support/with-pulse.sh), started here.
# 1. Idle: the program's wake-ups and CPU share 10 s after the last key (bench/idle_wakeups.sh;
#    budget: under 20 a second and under 1 % of a core).
# 2. Key to sound: from a key sent to the window to its note's first frame in a recording of the
#    sink's monitor, for a key after a silence (the stream closed) and for a key while the stream
#    runs. The recording's start is placed on the clock by how much it held when it was first seen,
#    so both delays carry the same small offset (a few ms); their difference carries none.
# Needs Xvfb.
# Usage: bench/key_sound.sh <build folder configured with -DTALLYMOOR_BENCH=ON> [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
if [ -z "${TALLYMOOR_PULSE_SINK:-}" ]; then
  exec "$here/../tests/support/with-pulse.sh" "$0" "$@"
fi
build=${1:?build folder}
rounds=${2:-5}
cmake --build "$build" --target tallymoor bench_press_key bench_note_onsets >/dev/null

echo "== idle, default settings, 10 s after the last key"
"$here/idle_wakeups.sh" "$build" 10 default

echo "== key to sound, default settings"
home=$(mktemp -d)
pid=
rec=
trap '[ -n "$rec" ] && kill $rec 2>/dev/null; [ -n "$pid" ] && kill $pid 2>/dev/null && wait $pid 2>/dev/null; rm -rf "$home"' EXIT
mkdir -p "$home/run" "$home/config" && chmod 700 "$home/run"
printf 'pcm.!default { type null }\n' >"$home/.asoundrc"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run \
  QT_QPA_PLATFORM=xcb "$build/src/tallymoor" >/dev/null 2>&1 &
pid=$!
until xwininfo -root -tree 2>/dev/null | grep -q '" Tallymoor"'; do sleep 0.05; done
now() { date +%s.%N; }
streams() { pactl list short sink-inputs | wc -l; }
# The first key loads the SoundFont; it is not measured.
"$build/bench/bench_press_key" " Tallymoor" 1
parec --raw --format=s16le --rate=44100 --channels=2 --latency-msec=5 -d "$TALLYMOOR_PULSE_SINK.monitor" \
  >"$home/monitor.raw" &
rec=$!
until [ -s "$home/monitor.raw" ]; do sleep 0.002; done
start=$(awk -v t="$(now)" -v b="$(stat -c %s "$home/monitor.raw")" 'BEGIN { printf "%.6f", t - b / 176400 }')
keys=()
for ((i = 0; i < rounds; ++i)); do
  # The last note dies away and the quiet period passes: the stream is closed.
  for _ in $(seq 200); do [ "$(streams)" -eq 0 ] && break; sleep 0.1; done
  [ "$(streams)" -eq 0 ] || echo "round $i: the stream did not close" >&2
  sleep 0.5
  keys+=("silence $(now)")
  "$build/bench/bench_press_key" " Tallymoor" 1
  # Far enough after that note for its tail to have faded, within the quiet period.
  sleep 2
  [ "$(streams)" -eq 1 ] || echo "round $i: no stream while it should run" >&2
  keys+=("running $(now)")
  "$build/bench/bench_press_key" " Tallymoor" 1
  sleep 0.5
done
kill $rec && wait $rec 2>/dev/null || true
rec=
"$build/bench/bench_note_onsets" "$home/monitor.raw" >"$home/onsets"
if [ "$(wc -l <"$home/onsets")" -ne "${#keys[@]}" ]; then
  echo "expected ${#keys[@]} notes in the recording, found $(wc -l <"$home/onsets")" >&2
  exit 1
fi
printf '%s\n' "${keys[@]}" | paste -d' ' - "$home/onsets" | awk -v start="$start" '
  { d = 1000 * (start + $3 / 44100 - $2); sum[$1] += d; n[$1]++; if (!($1 in lo) || d < lo[$1]) lo[$1] = d
    if (d > hi[$1]) hi[$1] = d }
  END {
    for (k in n) printf "key to first frame, %s: mean %.1f ms (%.1f to %.1f, %d keys)\n", k, sum[k] / n[k], lo[k], hi[k], n[k]
    printf "after a silence minus while running: %.1f ms\n", sum["silence"] / n["silence"] - sum["running"] / n["running"]
  }'
