#!/usr/bin/env bash
# The call device's two sides against a private sound server: how far apart
# a split take puts them and how steady that is, read by callLagMeter.
#
#   callServerBench.sh BUILD-FOLDER SECONDS [same|meter|ownclock [PPM]]
#
# same: the microphone is a remap of the very sink whose monitor is the
#   speakers' side, so both sides hear the same pink noise at the same
#   instant on one clock: the take's lag is the call device's own error.
# meter: as same, with two streams of one frame a fragment (as the dialog's
#   idle meter opens) on both sides before the take, closed as it starts
#   (SONAVEL_METER_CLOSE seconds after, default 0.2):
#   the sources' latency changes under the take.
# ownclock: the speakers are a pipe sink whose clock is a reader taking its
#   frames PPM parts per million fast (default 100); a loopback carries the
#   microphone's sink into it, so both sides hear the same sound, the
#   speakers on a clock of their own.
# The server is the machine's, or SONAVEL_SOUND_SERVER=pipewire|pulseaudio.
set -euo pipefail
build="$(cd "$1" && pwd)"; seconds="$2"; mode="${3:-same}"; ppm="${4:-100}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d /tmp/callbench.XXXXXX)"
server="$work/server"
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  "$here/scripts/pulse-server.sh" stop "$server" || true
  rm -rf "$work"
}
trap finish EXIT
"$here/scripts/pulse-server.sh" start "$server"
export PULSE_SERVER="unix:$server/native"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
kind="$(cat "$server/kind")"

sox -q -n -r 44100 -c 2 -b 16 "$work/pink.wav" synth "$((seconds + 20))" pinknoise vol 0.5

if [ "$mode" = ownclock ]; then
  # The reader takes 44100 * (1 + ppm/1e6) frames a second of the pipe.
  mkfifo "$work/pipe"
  pactl load-module module-pipe-sink sink_name=ownclock file="$work/pipe" format=s16le \
    rate=44100 channels=2 >/dev/null
  python3 - "$work/pipe" "$ppm" <<'PY' &
import sys, time
rate = 44100 * 4 * (1 + float(sys.argv[2]) / 1e6)
with open(sys.argv[1], "rb", buffering=0) as pipe:
    start = time.monotonic(); taken = 0
    while True:
        due = start + taken / rate - time.monotonic()
        if due > 0: time.sleep(due)
        taken += len(pipe.read(1764))
PY
  pids+=($!)
  pactl load-module module-null-sink sink_name=played rate=44100 channels=2 >/dev/null
  pactl load-module module-loopback source=played.monitor sink=ownclock latency_msec=60 >/dev/null
  pactl load-module module-remap-source master=played.monitor source_name=callmic >/dev/null
  pactl set-default-sink ownclock
  playInto=played
else
  pactl load-module module-remap-source master=sonavel_sink.monitor source_name=callmic >/dev/null
  playInto=sonavel_sink
fi
pactl set-default-source callmic
paplay --device="$playInto" "$work/pink.wav" & pids+=($!)
sleep 2  # an idle null sink renders ahead until a player paces it

if [ "$mode" = meter ]; then
  for source in callmic "$(pactl get-default-sink).monitor"; do
    parec --device="$source" --latency=4 --format=s16le --rate=44100 --channels=2 >/dev/null &
    pids+=($!); meters+=($!)
  done
  sleep 2
  ( sleep "${SONAVEL_METER_CLOSE:-0.2}"; kill "${meters[@]}" ) &
fi

"$build/bin/sonavel" --record "$work/take.mp3" --device "Microphone and speakers" \
  --line "Microphone left, speakers right" --duration "$seconds" --force </dev/null \
  >"$work/cli.log" 2>&1 || { cat "$work/cli.log"; exit 1; }
echo "== $kind, $mode${ppm:+ ($ppm ppm)}, $seconds s"
[ -n "${SONAVEL_KEEP_TAKE:-}" ] && { cp "$work/take.mp3" "$SONAVEL_KEEP_TAKE"; cp "$work/cli.log" "$SONAVEL_KEEP_TAKE.log"; }
"$build/bin/callLagMeter" "$work/take.mp3" 3
