#!/usr/bin/env bash
# Runs a command on a fresh X server whose windows a real window manager (openbox) decorates and
# places, as on a desktop. Usage: tests/support/with-wm.sh WIDTHxHEIGHT command [args...]
set -euo pipefail
size=${1:?WIDTHxHEIGHT}
shift
if [ -z "${TALLYMOOR_WM_DISPLAY_UP:-}" ]; then
  exec env TALLYMOOR_WM_DISPLAY_UP=1 "$(dirname "$0")/with-x.sh" "$size" "$0" "$size" "$@"
fi
. "$(dirname "$0")/waitfor.sh"
log=$(mktemp)
trap '[ -z "$started" ] || end_process "$started"; rm -f "$log"' EXIT
trap 'exit 143' TERM INT HUP

launch_wm() { openbox --sm-disable </dev/null >/dev/null 2>"$log" & }
# openbox names its check window on the root window once it manages the screen. Each question is
# bounded too: a server that accepts a connection and never answers must not stall the start.
wm_manages() {
  local answer
  answer=$(timeout --foreground 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
  [[ $answer == *"window id"* ]]
}
start openbox "manage the screen" "$log" 90 launch_wm wm_manages || exit 1
# The checks that stop the window manager (SIGSTOP, as a hung one) find it here.
export TALLYMOOR_WM_PID=$started
unset TALLYMOOR_WM_DISPLAY_UP
# Said, so that a check that never starts shows whether the desktop came up.
echo "openbox runs on $DISPLAY" >&2
"$@"
