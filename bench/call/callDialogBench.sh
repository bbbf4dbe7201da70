#!/usr/bin/env bash
# The call device's two sides recorded from the dialog, as a user starts
# and stops a take: `sonavel` on a virtual display (Xvfb, openbox) against a
# private sound server, the Device and Line boxes and the Start/Stop button
# clicked with xdotool, the idle meter running on both sides until Start.
#
#   callDialogBench.sh BUILD-FOLDER SECONDS [noise|tone]
#
# noise: the microphone is a remap of the very sink whose monitor is the
#   speakers' side, and pink noise plays into that sink: both sides hear one
#   sound at one instant on one clock, and bin/callLagMeter reads the take's
#   lag of the speakers behind the microphone, second by second.
# tone: the microphone a remap of a sink of its own that plays 500 Hz, the
#   speakers a sink that plays 1000 Hz, each with a 20 ms gap at every whole
#   second: bin/callToneMeter reads the speakers' pitch.
# The line is "Microphone left, speakers right", echo cancelling and noise
# reduction off (the microphone hears the speakers' very sound). The server
# is the machine's, or SONAVEL_SOUND_SERVER=pipewire|pulseaudio; the display
# :SONAVEL_DISPLAY (default 84). SONAVEL_KEEP_TAKE=FILE keeps the take and
# SONAVEL_SHOTS=FOLDER screenshots of the dialog before and after Start.
# Needs xvfb, openbox, xdotool, imagemagick (import), sox, pulseaudio-utils.
set -euo pipefail
build="$(cd "$1" && pwd)"; seconds="$2"; mode="${3:-noise}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d /tmp/calldialog.XXXXXX)"
server="$work/server"
display=":${SONAVEL_DISPLAY:-84}"
pids=()
finish() {
  local pid
  for pid in ${pids[@]+"${pids[@]}"}; do kill "$pid" 2>/dev/null || true; done
  "$here/scripts/pulse-server.sh" stop "$server" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT
"$here/scripts/pulse-server.sh" start "$server" >/dev/null
export PULSE_SERVER="unix:$server/native"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
unset QT_QPA_PLATFORM
kind="$(cat "$server/kind")"

# A tone with a 20 ms gap at every whole second, as callToneMeter reads it.
markedTone() {
  python3 - "$1" "$2" "$3" <<'PY'
import math, struct, sys, wave
path, frequency, seconds = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
with wave.open(path, "wb") as out:
    out.setnchannels(2); out.setsampwidth(2); out.setframerate(44100)
    frames = bytearray()
    for i in range(seconds * 44100):
        value = 0 if i % 44100 < 882 else int(16000 * math.sin(2 * math.pi * frequency * i / 44100))
        frames += struct.pack("<hh", value, value)
    out.writeframes(bytes(frames))
PY
}
# Players ask for 40 ms: PulseAudio's default of two seconds makes a null
# sink render in two-second blocks.
play() { paplay --latency-msec=40 --device="$1" "$2" & pids+=($!); }

length=$((seconds + 60))
if [ "$mode" = tone ]; then
  markedTone "$work/mic.wav" 500 "$length"
  markedTone "$work/speakers.wav" 1000 "$length"
  pactl load-module module-null-sink sink_name=callmicsink rate=44100 channels=2 >/dev/null
  pactl load-module module-remap-source master=callmicsink.monitor source_name=callmic channels=2 \
    channel_map=front-left,front-right >/dev/null
  pactl load-module module-null-sink sink_name=callspeakers rate=44100 channels=2 >/dev/null
  pactl set-default-source callmic
  pactl set-default-sink callspeakers
  play callmicsink "$work/mic.wav"
  play callspeakers "$work/speakers.wav"
else
  sox -q -n -r 44100 -c 2 -b 16 "$work/pink.wav" synth "$length" pinknoise vol 0.5
  pactl load-module module-remap-source master=sonavel_sink.monitor source_name=callmic >/dev/null
  pactl set-default-source callmic
  pactl set-default-sink sonavel_sink
  play sonavel_sink "$work/pink.wav"
fi

mkdir -p "$XDG_CONFIG_HOME/Halvick"
printf '[General]\nDEVICE=0\nLINE=0\nVOLUME=100\nSAMPLE_RATE=2\nBITRATE=3\nFILE=%s\nECHO_CANCEL=0\nNOISE_REDUCTION=0\n' \
  "$work/take.mp3" >"$XDG_CONFIG_HOME/Halvick/Sonavel.conf"

Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 & pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1

# A bus of its own: a dialog on another display must not take our commands.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r busPid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
pids+=("$busPid")
"$build/bin/sonavel" >"$work/sonavel.log" 2>&1 & sonavel=$!
pids+=("$sonavel")
window="$(xdotool search --sync --onlyvisible --name '^Sonavel$' | head -n 1)"
sleep 2
shot() { [ -n "${SONAVEL_SHOTS:-}" ] && mkdir -p "$SONAVEL_SHOTS" && import -window root "$SONAVEL_SHOTS/$1.png"; true; }

# The Device and Line boxes are editable: their whole text typed chooses
# the item of that name. Places within the window's client area, read off
# screenshots (SONAVEL_SHOTS).
chooseIn() {
  xdotool mousemove --window "$window" "$1" "$2" click --repeat 3 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$3"
  xdotool key Tab
  sleep 0.5
}
chooseIn 150 22 "Microphone and speakers"
chooseIn 150 54 "Microphone left, speakers right"
sleep 3  # the idle meter runs on both sides, as a user's dialog does
shot idle
button() { xdotool mousemove --window "$window" 145 256 click 1; }
button
sleep 2
shot recording
grep -c 'Input level' <(pactl list source-outputs) >"$work/meters" || true
sleep "$((seconds - 2))"
button
# The stop's two seconds, and the file's end.
sleep 4
shot stopped
echo "== $kind, dialog, $mode, $seconds s; meter streams 2 s into the take: $(cat "$work/meters")"
[ -f "$work/take.mp3" ] || { echo "no take"; cat "$work/sonavel.log"; exit 1; }
[ -n "${SONAVEL_KEEP_TAKE:-}" ] && cp "$work/take.mp3" "$SONAVEL_KEEP_TAKE"
if [ "$mode" = tone ]; then
  "$build/bin/callToneMeter" "$work/take.mp3"
else
  "$build/bin/callLagMeter" "$work/take.mp3" 3
fi
