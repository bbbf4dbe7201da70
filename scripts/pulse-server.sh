#!/usr/bin/env bash
# Starts or stops a private PulseAudio server for the tests and benchmarks.
#
#   pulse-server.sh start|stop [folder]
#
# Everything the server keeps lives under the folder (default /tmp/sonavel-pulse,
# or $SONAVEL_PULSE_DIR): its runtime files, state, home and its socket
# <folder>/native. Clients reach it with PULSE_SERVER=unix:<folder>/native.
# No other server is touched: no autospawn, no D-Bus, no default script, and
# `stop` ends only the server whose process id it finds in the folder, then
# removes the folder.
#
# The server offers a null sink ("Sonavel Test Sink", whose monitor records
# what is played into it) and a virtual source ("Sonavel Test Microphone").
# It never exits on idle.
set -euo pipefail

folder="${2:-${SONAVEL_PULSE_DIR:-/tmp/sonavel-pulse}}"
socket="$folder/native"
pidFile="$folder/runtime/pid"

serverEnvironment() {
  env -i PATH="$PATH" HOME="$folder/home" XDG_RUNTIME_DIR="$folder/runtime" \
    XDG_CONFIG_HOME="$folder/config" PULSE_RUNTIME_PATH="$folder/runtime" \
    PULSE_STATE_PATH="$folder/state" DBUS_SESSION_BUS_ADDRESS=disabled: \
    DBUS_SYSTEM_BUS_ADDRESS=disabled: "$@"
}

writeScript() {
  cat >"$folder/server.pa" <<PA
load-module module-native-protocol-unix socket=$socket auth-anonymous=1
load-module module-null-sink sink_name=sonavel_sink rate=44100 channels=2 sink_properties=device.description="Sonavel\\ Test\\ Sink"
load-module module-null-source source_name=sonavel_mic rate=44100 channels=2 description="Sonavel\\ Test\\ Microphone"
set-default-sink sonavel_sink
set-default-source sonavel_mic
PA
}

answers() {
  PULSE_SERVER="unix:$socket" timeout 2 pactl info >/dev/null 2>&1
}

# True while the process named in $pidFile is a live PulseAudio server (an
# ended one may linger as a zombie where nothing reaps it).
running() {
  [ -f "$pidFile" ] || return 1
  pid="$(cat "$pidFile")"
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = pulseaudio ] || return 1
  ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$pid/stat" 2>/dev/null
}

start() {
  if running && answers; then return 0; fi
  stop
  mkdir -p "$folder/home" "$folder/runtime" "$folder/config" "$folder/state"
  chmod 700 "$folder/runtime"
  writeScript
  # The server detaches itself and writes its process id to $pidFile.
  serverEnvironment pulseaudio -n -F "$folder/server.pa" --daemonize=yes --use-pid-file=yes \
    --exit-idle-time=-1 --system=no --realtime=no --high-priority=no \
    --log-target=file:"$folder/server.log" --log-level=warning \
    </dev/null >/dev/null 2>&1 || true
  for _ in $(seq 1 100); do
    if answers; then return 0; fi
    running || break
    sleep 0.1
  done
  echo "pulse-server.sh: the server did not start:" >&2
  cat "$folder/server.log" >&2 2>/dev/null || true
  stop
  return 1
}

stop() {
  if running; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      running || break
      sleep 0.1
    done
    if running; then kill -9 "$pid" 2>/dev/null || true; fi
  fi
  # Only a folder this script set up is removed.
  if [ -f "$folder/server.pa" ]; then rm -rf "$folder"; fi
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop [folder]" >&2; exit 2 ;;
esac
