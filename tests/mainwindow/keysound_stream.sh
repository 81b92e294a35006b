#!/usr/bin/env bash
# The calculator with its default settings (the musical key sound) against a sound server that
# paces its stream: a key's note opens a stream on the server, the first key after the start sounds
# (tapped, as xdotool taps it, faster than the SoundFont loads), the idle calculator holds none once
# the note has died away, and the next key opens one again.
# Usage (as CTest runs it): tests/support/with-x.sh 1024x768 tests/support/with-pulse.sh tests/mainwindow/keysound_stream.sh <tallymoor>
set -euo pipefail
binary=${1:?program}
[ -n "${TALLYMOOR_PULSE_SINK:-}" ] || { echo "needs tests/support/with-pulse.sh" >&2; exit 2; }
home=$(mktemp -d)
pid=
rec=
trap '[ -n "$rec" ] && kill $rec 2>/dev/null; [ -n "$pid" ] && kill $pid 2>/dev/null && wait $pid 2>/dev/null; rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
  XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb TALLYMOOR_NO_POWER=1 "$binary" >/dev/null &
pid=$!

# Bounded: a server that accepts and never answers counts as no answer (-1).
streams() {
  local out
  out=$(timeout --foreground 10 pactl list short sink-inputs) || { echo -1; return; }
  grep -c . <<<"$out" || true
}
# Waits up to $1 seconds for the server to hold $2 streams.
await() {
  local deadline=$((SECONDS + $1))
  while :; do
    [ "$(streams)" -eq "$2" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  echo "FAIL: $3 (the server holds $(streams) streams, expected $2)" >&2
  exit 1
}
key() {
  timeout --foreground 30 xdotool windowfocus --sync "$window" key 1 ||
    { echo "FAIL: the calculator did not take the focus and a key within 30 s" >&2; exit 1; }
}

window=
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  # Only once it is on the screen: a window found earlier by its title cannot take the focus.
  window=$(timeout --foreground 10 xdotool search --onlyvisible --name '^ Tallymoor$' 2>/dev/null | head -n 1) &&
    [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no calculator window" >&2; exit 1; }
await 60 0 "a stream before any key"
# The sink's monitor, from before the first key until its stream has closed (raw 16-bit stereo);
# it runs, silent, from the start.
timeout --foreground 300 parec --raw --format=s16le --rate=44100 --channels=2 \
  -d "$TALLYMOOR_PULSE_SINK.monitor" >"$home/monitor.raw" &
rec=$!
deadline=$((SECONDS + 60))
until [ -s "$home/monitor.raw" ]; do
  [ "$SECONDS" -lt "$deadline" ] || { echo "FAIL: no recording of the sink's monitor" >&2; exit 1; }
  sleep 0.05
done
key
await 60 1 "the first key's note plays on a stream"
await 60 0 "the stream closes once the note has died away"
kill "$rec" 2>/dev/null || true
wait "$rec" 2>/dev/null || true
rec=
# Louder than the least steps of 16-bit audio somewhere (read to the end: pipefail).
od -An -v -td2 -w2 "$home/monitor.raw" | awk '$1 > 16 || $1 < -16 { heard = 1 } END { exit !heard }' ||
  { echo "FAIL: the first key after the start was not heard" >&2; exit 1; }
sleep 5
await 0 0 "the idle calculator opens no stream by itself"
key
await 60 1 "the next key opens the stream again"
echo "PASS"
