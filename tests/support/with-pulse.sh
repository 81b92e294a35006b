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
. "$(dirname "$0")/waitfor.sh"
trap 'end_process $daemon; rm -rf "$dir"' EXIT
# Each question is bounded too: a daemon that accepts and never answers must not stall the start.
answers() { timeout --foreground 10 pactl info >/dev/null 2>&1; }
wait_for "the private sound server to answer" $daemon "$dir/daemon.log" 60 answers || exit 1
timeout --foreground 10 pactl set-default-sink "$TALLYMOOR_PULSE_SINK" >/dev/null ||
  { echo "the private sound server did not take its sink as the default" >&2; exit 1; }
"$@"
