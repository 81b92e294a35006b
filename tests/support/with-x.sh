#!/usr/bin/env bash
# Runs a command on a fresh X server of its own (Xvfb) and ends the server with it. The server picks
# a free display itself and tells it once it accepts connections, so starts that run side by side
# never race for a display or for the signal that says the server is up.
# Usage: tests/support/with-x.sh WIDTHxHEIGHT command [args...]
set -euo pipefail
size=${1:?WIDTHxHEIGHT}
shift
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT
# Up to a minute: only a bound for a hang; a loaded machine may need much of it.
for _ in $(seq 1200); do
  [ -s "$dir/display" ] && break
  kill -0 $server 2>/dev/null || break
  sleep 0.05
done
[ -s "$dir/display" ] || { echo "the X server did not start" >&2; cat "$dir/server.log" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$dir/display")
unset XAUTHORITY
"$@"
