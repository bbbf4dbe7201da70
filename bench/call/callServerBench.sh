#!/usr/bin/env bash
# The call device's two sides against a private sound server: how far apart
# a split take puts them and how steady that is, read by callLagMeter.
#
#   callServerBench.sh BUILD-FOLDER SECONDS [same|meter|drift|move-sink|move-microphone|move-speakers|hand-over]
#
# same: the microphone is a remap of the very sink whose monitor is the
#   speakers' side, so both sides hear the same pink noise at the same
#   instant on one clock: the take's lag is the call device's own error.
# meter: as same, with two streams of one frame a fragment (as the dialog's
#   idle meter opens) on both sides before the take, closed as it starts
#   (SONAVEL_METER_CLOSE seconds after, default 0.2, or "before": closed
#   just before the take starts, as the dialog now closes its meter):
#   the sources' latency changes under the take.
# drift: the microphone is a pipe source whose writer keeps a clock of its
#   own, SONAVEL_MIC_PPM (default 100) parts per million fast against
#   CLOCK_MONOTONIC, and writes the pink noise the speakers play as that
#   clock samples it: a card of its own. The lag's start is the two
#   players' and means nothing; its movement and the pitch are the loop's.
#   On PipeWire the microphone is pacedSource instead (built here; needs
#   libpipewire-0.3-dev), a source that drives a graph of its own.
# move-sink, move-microphone, move-speakers: the microphone a remap of a
#   sink of its own that plays 500 Hz, the speakers a sink that plays
#   1000 Hz, each tone with a gap at every whole second of its player (a
#   short and a long one in turn);
#   SONAVEL_MOVE_AT seconds into the take (default 10) the default sink
#   changes to another that plays the same, or the microphone's remap, or
#   the speakers' sink, is unloaded and loaded again SONAVEL_AWAY seconds
#   later (default 2). callToneMeter reads the take.
# hand-over: no take; handOverProbe.py moves a parec between two sinks'
#   monitors, both playing, and tells what the server handed over.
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

# A tone with a gap at every whole second, for the move modes: 12 ms in
# even seconds, 36 ms in odd ones, so that a lag of up to a second either
# way reads as itself and not as its remainder of a second.
markedTone() {
  python3 - "$1" "$2" "$3" <<'PY'
import math, struct, sys, wave
path, frequency, seconds = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
with wave.open(path, "wb") as out:
    out.setnchannels(2); out.setsampwidth(2); out.setframerate(44100)
    frames = bytearray()
    for i in range(seconds * 44100):
        gap = 44100 * (12 if i // 44100 % 2 == 0 else 36) // 1000
        value = 0 if i % 44100 < gap else int(16000 * math.sin(2 * math.pi * frequency * i / 44100))
        frames += struct.pack("<hh", value, value)
    out.writeframes(bytes(frames))
PY
}

# A null sink renders in blocks as long as its players' latency (PulseAudio's
# default, two seconds, makes a remap of its monitor a microphone two seconds
# late); SONAVEL_PLAY_LATENCY (ms, default 40) plays as a card's period would.
play() {
  paplay --latency-msec="${SONAVEL_PLAY_LATENCY:-40}" --device="$1" "$2" & pids+=($!)
}

nullSink() {
  pactl load-module module-null-sink sink_name="$1" rate=44100 channels=2
}

# Records the take with a move in it; prints when the move happened, in
# seconds from the program's start, and the meter's reading.
moveTake() {
  markedTone "$work/mic.wav" 500 "$((seconds + 20))"
  markedTone "$work/speakers.wav" 1000 "$((seconds + 20))"
  nullSink callmicsink >/dev/null
  remap=(module-remap-source master=callmicsink.monitor source_name=callmic channels=2
    channel_map=front-left,front-right)
  remapModule="$(pactl load-module "${remap[@]}")"
  pactl set-default-source callmic
  play callmicsink "$work/mic.wav"
  speakersModule="$(nullSink callspeakers)"
  pactl set-default-sink callspeakers
  play callspeakers "$work/speakers.wav"
  if [ "$mode" = move-sink ]; then
    nullSink callother >/dev/null
    play callother "$work/speakers.wav"
  fi
  sleep 2
  local started moved outputs
  outputs="$(pactl list short source-outputs | wc -l)"
  # (The echo canceller takes a steady tone for the speakers' echo.)
  "$build/bin/sonavel" --record "$work/take.mp3" --device "Microphone and speakers" \
    --line "Microphone left, speakers right" --echo-cancel off --duration "$seconds" --force \
    </dev/null >"$work/cli.log" 2>&1 & local take=$!
  # The take begins when its two streams are there.
  until [ "$(pactl list short source-outputs | wc -l)" -ge $((outputs + 2)) ]; do sleep 0.02; done
  started="$(date +%s.%N)"
  sleep "${SONAVEL_MOVE_AT:-10}"
  moved="$(date +%s.%N)"
  case "$mode" in
    move-sink) pactl set-default-sink callother ;;
    move-microphone)
      pactl unload-module "$remapModule"
      sleep "${SONAVEL_AWAY:-2}"
      pactl load-module "${remap[@]}" >/dev/null ;;
    move-speakers)
      pactl unload-module "$speakersModule"
      sleep "${SONAVEL_AWAY:-2}"
      nullSink callspeakers >/dev/null
      # The player went to another sink meanwhile: back to its own, as the
      # server's memory of streams would take it.
      local index micSink
      micSink="$(pactl list short sinks | awk '$2 == "callmicsink" {print $1}')"
      for index in $(pactl list short sink-inputs | awk -v mic="$micSink" '$2 != mic {print $1}'); do
        pactl move-sink-input "$index" callspeakers
      done ;;
  esac
  wait "$take" || { cat "$work/cli.log"; exit 1; }
  echo "== $kind, $mode, $seconds s; defaults after: $(pactl get-default-source)," \
    "$(pactl get-default-sink)"
  # (And what the program said, beside it.)
  [ -n "${SONAVEL_KEEP_TAKE:-}" ] && cp "$work/take.mp3" "$SONAVEL_KEEP_TAKE" &&
    cp "$work/cli.log" "$SONAVEL_KEEP_TAKE.log"
  "$build/bin/callToneMeter" "$work/take.mp3" "$(echo "$moved - $started" | bc)"
}
# What the server itself hands a record stream moved between two sinks'
# monitors, with no Sonavel: both sinks play the speakers' tone.
handOver() {
  markedTone "$work/speakers.wav" 1000 20
  nullSink callspeakers >/dev/null
  nullSink callother >/dev/null
  play callspeakers "$work/speakers.wav"
  play callother "$work/speakers.wav"
  sleep 2
  echo "== $kind, hand-over, players at ${SONAVEL_PLAY_LATENCY:-40} ms"
  "$here/bench/call/handOverProbe.py" callspeakers callother 3 "$seconds"
}
case "$mode" in move-*) moveTake; exit 0 ;; hand-over) handOver; exit 0 ;; esac

sox -q -n -r 44100 -c 2 -b 16 "$work/pink.wav" synth "$((seconds + 20))" pinknoise vol 0.5

playInto=sonavel_sink
if [ "$mode" = drift ]; then
  ppm="${SONAVEL_MIC_PPM:-100}"
  sox -q "$work/pink.wav" -t raw -e signed -b 16 "$work/mic.raw" \
    speed "$(python3 -c "print(1 / (1 + $ppm * 1e-6))")"
  if [ "$kind" = pipewire ]; then
    # PipeWire reads a pipe source at its graph's rate, whoever writes it:
    # the microphone is a source that drives a graph of its own instead.
    cc -O2 -o "$work/pacedSource" "$here/bench/call/pacedSource.c" \
      $(pkg-config --cflags --libs libpipewire-0.3)
    XDG_RUNTIME_DIR="$server/runtime" "$work/pacedSource" callmic "$work/mic.raw" 44100 "$ppm" \
      & pids+=($!)
    until pactl list short sources | grep -q callmic; do sleep 0.1; done
    pactl set-default-source callmic
    # It drives only while someone records it: kept recorded, it starts
    # with the speakers' player.
    parec --device=callmic >/dev/null & pids+=($!)
  else
    pactl load-module module-pipe-source source_name=callmic file="$work/mic.fifo" \
      format=s16le rate=44100 channels=2 >/dev/null
    pactl set-default-source callmic
    # A pipe source reads its pipe only while someone records it: kept read,
    # the pipe never backs up into the writer.
    parec --device=callmic >/dev/null & pids+=($!)
    "$here/bench/call/pacedWriter.py" "$work/mic.fifo" "$work/mic.raw" 44100 "$ppm" & pids+=($!)
  fi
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
  # before: closed as the take starts, its streams not yet there.
  if [ "${SONAVEL_METER_CLOSE:-0.2}" = before ]; then
    kill "${meters[@]}"
  else
    ( sleep "${SONAVEL_METER_CLOSE:-0.2}"; kill "${meters[@]}" ) &
  fi
fi

"$build/bin/sonavel" --record "$work/take.mp3" --device "Microphone and speakers" \
  --line "Microphone left, speakers right" --duration "$seconds" --force \
  --echo-cancel off --noise-reduction off </dev/null \
  >"$work/cli.log" 2>&1 || { cat "$work/cli.log"; exit 1; }
echo "== $kind, $mode, $seconds s"
# SONAVEL_KEEP_TAKE=FILE keeps the take.
[ -n "${SONAVEL_KEEP_TAKE:-}" ] && cp "$work/take.mp3" "$SONAVEL_KEEP_TAKE"
"$build/bin/callLagMeter" "$work/take.mp3" 3 "${mostLag:-250}"
