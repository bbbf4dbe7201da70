#!/usr/bin/env bash
# Starts or stops a private sound server for the tests and benchmarks.
#
#   pulse-server.sh start|stop [folder]
#
# The kind of server is the one the machine has: PipeWire (with pipewire-pulse
# and WirePlumber, on a D-Bus session bus of its own) where those are
# installed, else PulseAudio. SONAVEL_SOUND_SERVER=pipewire|pulseaudio forces
# one. Either way clients speak the PulseAudio protocol to it.
#
# Everything the server keeps lives under the folder (default
# /tmp/sonavel-pulse, or $SONAVEL_PULSE_DIR): its runtime files, state, home,
# configuration and its socket <folder>/native. Clients reach it with
# PULSE_SERVER=unix:<folder>/native. No other server is touched: no
# autospawn, no user's bus, no default script, and `stop` ends only the
# processes whose ids it wrote into the folder, then removes the folder.
#
# The server offers a null sink ("Sonavel Test Sink", whose monitor records
# what is played into it) and a virtual source ("Sonavel Test Microphone").
# It never exits on idle. <folder>/kind says which server runs.
set -euo pipefail

folder="${2:-${SONAVEL_PULSE_DIR:-/tmp/sonavel-pulse}}"
socket="$folder/native"
runtime="$folder/runtime"
marker="$folder/kind"

serverEnvironment() {
  env -i PATH="$PATH" HOME="$folder/home" XDG_RUNTIME_DIR="$runtime" \
    XDG_CONFIG_HOME="$folder/config" XDG_STATE_HOME="$folder/state" \
    PULSE_RUNTIME_PATH="$runtime" PULSE_STATE_PATH="$folder/state" \
    DBUS_SESSION_BUS_ADDRESS="${bus:-disabled:}" DBUS_SYSTEM_BUS_ADDRESS=disabled: "$@"
}

chooseKind() {
  case "${SONAVEL_SOUND_SERVER:-}" in
    pipewire | pulseaudio) echo "$SONAVEL_SOUND_SERVER"; return ;;
    "") ;;
    *) echo "pulse-server.sh: SONAVEL_SOUND_SERVER is pipewire or pulseaudio" >&2; exit 2 ;;
  esac
  for program in pipewire pipewire-pulse wireplumber dbus-daemon; do
    command -v "$program" >/dev/null || { echo pulseaudio; return; }
  done
  echo pipewire
}

answers() {
  PULSE_SERVER="unix:$socket" timeout 2 pactl info >/dev/null 2>&1
}

pactlHere() {
  PULSE_SERVER="unix:$socket" pactl "$@" >/dev/null
}

# True while the process of that id file lives and is the program named (an
# ended one may linger as a zombie where nothing reaps it).
alive() {
  local file="$folder/$1.pid" pid
  [ -f "$file" ] || return 1
  pid="$(cat "$file")"
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$2" ] || return 1
  ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$pid/stat" 2>/dev/null
}

# The processes of each kind, in the order they start: "idfile:program".
processes() {
  case "$(cat "$marker" 2>/dev/null)" in
    pipewire) echo "dbus:dbus-daemon pipewire:pipewire wireplumber:wireplumber pulse:pipewire-pulse" ;;
    pulseaudio) echo "pulse:pulseaudio" ;;
  esac
}

running() {
  [ -f "$marker" ] || return 1
  local entry
  for entry in $(processes); do alive "${entry%%:*}" "${entry#*:}" || return 1; done
}

waitUntil() {
  for _ in $(seq 1 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

startPulseAudio() {
  cat >"$folder/server.pa" <<PA
load-module module-native-protocol-unix socket=$socket auth-anonymous=1
PA
  # The server detaches itself and writes its process id into the runtime
  # folder.
  serverEnvironment pulseaudio -n -F "$folder/server.pa" --daemonize=yes --use-pid-file=yes \
    --exit-idle-time=-1 --system=no --realtime=no --high-priority=no \
    --log-target=file:"$folder/server.log" --log-level=warning \
    </dev/null >/dev/null 2>&1 || true
  waitUntil test -s "$runtime/pid" && cp "$runtime/pid" "$folder/pulse.pid"
}

# Runs a daemon in a session of its own, its id in <name>.pid.
daemon() {
  local name="$1"
  shift
  (exec env -i PATH="$PATH" HOME="$folder/home" XDG_RUNTIME_DIR="$runtime" \
    XDG_CONFIG_HOME="$folder/config" XDG_STATE_HOME="$folder/state" \
    DBUS_SESSION_BUS_ADDRESS="$bus" DBUS_SYSTEM_BUS_ADDRESS=disabled: \
    setsid "$@" </dev/null >>"$folder/server.log" 2>&1) &
  echo $! >"$folder/$name.pid"
}

startPipeWire() {
  bus="unix:path=$runtime/bus"
  serverEnvironment dbus-daemon --session --fork --address="$bus" --print-pid=1 \
    >"$folder/dbus.pid" 2>>"$folder/server.log"
  daemon pipewire pipewire
  waitUntil test -S "$runtime/pipewire-0"
  daemon wireplumber wireplumber
  daemon pulse pipewire-pulse
  waitUntil test -S "$runtime/pulse/native"
  ln -sf "$runtime/pulse/native" "$socket"
}

# The same devices on both kinds: PipeWire has no null source, so the
# microphone is a null sink of a source's media class there. Descriptions
# with spaces are quoted in the one form both servers read alike.
addDevices() {
  local kind="$1"
  pactlHere load-module module-null-sink sink_name=sonavel_sink rate=44100 channels=2 \
    "sink_properties='device.description=\"Sonavel Test Sink\"'"
  if [ "$kind" = pipewire ]; then
    pactlHere load-module module-null-sink media.class=Audio/Source/Virtual sink_name=sonavel_mic \
      rate=44100 channels=2 channel_map=front-left,front-right \
      "sink_properties='device.description=\"Sonavel Test Microphone\"'"
  else
    pactlHere load-module module-null-source source_name=sonavel_mic rate=44100 channels=2 \
      "description='Sonavel Test Microphone'"
  fi
  pactlHere set-default-sink sonavel_sink
  pactlHere set-default-source sonavel_mic
}

start() {
  if running && answers; then return 0; fi
  stop
  mkdir -p "$folder/home" "$runtime" "$folder/config" "$folder/state"
  chmod 700 "$runtime"
  local kind
  kind="$(chooseKind)"
  echo "$kind" >"$marker"
  if [ "$kind" = pipewire ]; then startPipeWire || true; else startPulseAudio || true; fi
  if waitUntil answers && addDevices "$kind"; then return 0; fi
  echo "pulse-server.sh: the $kind server did not start:" >&2
  cat "$folder/server.log" >&2 2>/dev/null || true
  stop
  return 1
}

# Ends the processes in the reverse order of their start.
stop() {
  local entries entry index pid
  read -r -a entries <<<"$(processes)"
  for ((index = ${#entries[@]} - 1; index >= 0; index--)); do
    entry="${entries[index]}"
    alive "${entry%%:*}" "${entry#*:}" || continue
    pid="$(cat "$folder/${entry%%:*}.pid")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      alive "${entry%%:*}" "${entry#*:}" || break
      sleep 0.1
    done
    if alive "${entry%%:*}" "${entry#*:}"; then kill -9 "$pid" 2>/dev/null || true; fi
  done
  # Only a folder this script set up is removed.
  if [ -f "$marker" ] || [ -f "$folder/server.pa" ]; then rm -rf "$folder"; fi
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop [folder]" >&2; exit 2 ;;
esac
