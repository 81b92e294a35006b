#!/usr/bin/env bash
# Runs a command against a sound server of its own: a private PulseAudio daemon whose only output is
# a null sink ("tallymoor_null"), which takes the audio at the pace of a real card. The daemon has its
# own runtime folder and home, never autospawns or reaches the desktop's server, and is killed when
# the command ends. The command sees PULSE_SERVER and the sink's name in TALLYMOOR_PULSE_SINK.
# Usage: tests/support/with-pulse.sh command [args...]
set -euo pipefail
dir=$(mktemp -d)
mkdir -p "$dir/run" "$dir/home" && chmod 700 "$dir/run" "$dir/home"
printf 'autospawn = no\n' >"$dir/client.conf"
export PULSE_CLIENTCONFIG=$dir/client.conf PULSE_SERVER=unix:$dir/run/native TALLYMOOR_PULSE_SINK=tallymoor_null
unset PULSE_SINK PULSE_SOURCE PULSE_COOKIE
# A left-over daemon (a killed run) ends itself a minute after its last client has gone.
HOME=$dir/home XDG_RUNTIME_DIR=$dir/run XDG_CONFIG_HOME=$dir/home pulseaudio -n --daemonize=no \
  --exit-idle-time=60 --use-pid-file=no --disable-shm=yes --log-target=stderr --log-level=error \
  -L "module-null-sink sink_name=$TALLYMOOR_PULSE_SINK rate=44100" \
  -L "module-native-protocol-unix socket=$dir/run/native auth-anonymous=1" 2>"$dir/daemon.log" &
daemon=$!
trap 'kill $daemon 2>/dev/null; wait $daemon 2>/dev/null; rm -rf "$dir"' EXIT
# Up to a minute: only a bound for a hang; a loaded machine may need much of it.
for _ in $(seq 1200); do
  pactl info >/dev/null 2>&1 && break
  kill -0 $daemon 2>/dev/null || break
  sleep 0.05
done
pactl info >/dev/null 2>&1 || { echo "the private sound server did not start" >&2; cat "$dir/daemon.log" >&2; exit 1; }
pactl set-default-sink "$TALLYMOOR_PULSE_SINK" >/dev/null
"$@"
