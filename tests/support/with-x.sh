#!/usr/bin/env bash
# Runs a command on a fresh X server of its own (Xvfb) and ends the server with it. The server picks
# a free display itself and tells it once it accepts connections, so starts that run side by side
# never race for a display or for the signal that says the server is up.
# Usage: tests/support/with-x.sh WIDTHxHEIGHT command [args...]
set -euo pipefail
size=${1:?WIDTHxHEIGHT}
shift
. "$(dirname "$0")/waitfor.sh"
dir=$(mktemp -d)
trap '[ -z "$started" ] || end_process "$started"; rm -rf "$dir"' EXIT
# A polite kill (an interrupted run) still ends the server.
trap 'exit 143' TERM INT HUP

# -noreset: by default the server tears itself down and builds itself again (keymap compiler and
# all) whenever its last client leaves. Every short client before the window manager is up (a poll
# of the root window) then costs a whole reset, up to a second each on a loaded machine, and a
# client that connects during one is dropped: a window manager that dies so never manages the screen.
# The server's output goes to its log, so that it never holds the test's output open.
launch_server() {
  : >"$dir/display"
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp \
    3>"$dir/display" </dev/null >"$dir/server.log" 2>&1 &
}
# The number ends with a line end once it is all written.
display_written() { read -r display <"$dir/display"; }
start "the X server" "take a display" "$dir/server.log" 90 launch_server display_written || exit 1
export DISPLAY=:$display
unset XAUTHORITY
"$@"
