#!/usr/bin/env bash
# Runs a command on a fresh X server whose windows a real window manager (openbox) decorates and
# places, as on a desktop. Usage: tests/support/with-wm.sh WIDTHxHEIGHT command [args...]
set -euo pipefail
size=${1:?WIDTHxHEIGHT}
shift
if [ -z "${TALLYMOOR_WM_DISPLAY_UP:-}" ]; then
  exec env TALLYMOOR_WM_DISPLAY_UP=1 "$(dirname "$0")/with-x.sh" "$size" "$0" "$size" "$@"
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; wait $wm 2>/dev/null || true' EXIT
# Up to a minute: only a bound for a hang; a loaded machine may need much of it.
for _ in $(seq 1200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }
unset TALLYMOOR_WM_DISPLAY_UP
# Said, so that a check that never starts shows whether the desktop came up.
echo "openbox runs on $DISPLAY" >&2
"$@"
