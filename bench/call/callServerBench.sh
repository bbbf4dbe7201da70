#!/usr/bin/env bash
# The call device's two sides against a private sound server: how far apart
# a split take puts them and how steady that is, read by callLagMeter.
#
#   callServerBench.sh BUILD-FOLDER SECONDS [same|meter]
#
# same: the microphone is a remap of the very sink whose monitor is the
#   speakers' side, so both sides hear the same pink noise at the same
#   instant on one clock: the take's lag is the call device's own error.
# meter: as same, with two streams of one frame a fragment (as the dialog's
#   idle meter opens) on both sides before the take, closed as it starts
#   (SONAVEL_METER_CLOSE seconds after, default 0.2):
#   the sources' latency changes under the take.
# drift: the microphone is a pipe source whose writer keeps a clock of its
#   own, SONAVEL_MIC_PPM (default 100) parts per million fast against
#   CLOCK_MONOTONIC, and writes the pink noise the speakers play as that
#   clock samples it: a card of its own. The lag's start is the two
#   players' and means nothing; its movement and the pitch are the loop's.
# Echo cancelling is off: the microphone hears the speakers' very sound,
# which it would take out. The server is the machine's, or
# SONAVEL_SOUND_SERVER=pipewire|pulseaudio.
set -euo pipefail
build="$(cd "$1" && pwd)"; seconds="$2"; mode="${3:-same}"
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

playInto=sonavel_sink
if [ "$mode" = drift ]; then
  ppm="${SONAVEL_MIC_PPM:-100}"
  sox -q "$work/pink.wav" -t raw -e signed -b 16 "$work/mic.raw" \
    speed "$(python3 -c "print(1 / (1 + $ppm * 1e-6))")"
  pactl load-module module-pipe-source source_name=callmic file="$work/mic.fifo" \
    format=s16le rate=44100 channels=2 >/dev/null
  pactl set-default-source callmic
  # A pipe source reads its pipe only while someone records it: kept read,
  # the pipe never backs up into the writer.
  parec --device=callmic >/dev/null & pids+=($!)
  "$here/bench/call/pacedWriter.py" "$work/mic.fifo" "$work/mic.raw" 44100 "$ppm" & pids+=($!)
  mostLag=2000  # the two players start apart by what their buffers hold
else
  pactl load-module module-remap-source master=sonavel_sink.monitor source_name=callmic >/dev/null
  pactl set-default-source callmic
fi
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
  --line "Microphone left, speakers right" --duration "$seconds" --force \
  --echo-cancel off --noise-reduction off </dev/null \
  >"$work/cli.log" 2>&1 || { cat "$work/cli.log"; exit 1; }
echo "== $kind, $mode, $seconds s"
# SONAVEL_KEEP_TAKE=FILE keeps the take.
[ -n "${SONAVEL_KEEP_TAKE:-}" ] && cp "$work/take.mp3" "$SONAVEL_KEEP_TAKE"
"$build/bin/callLagMeter" "$work/take.mp3" 3 "${mostLag:-250}"
