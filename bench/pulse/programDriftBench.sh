#!/usr/bin/env bash
# A program whose sink runs on a faster clock than the take's: a pipe sink
# whose reader takes SPEED times real time's frames (1.01: 1 % fast), the
# program playing a click every second of its file into it, recorded 20 s by
# the command line. The clicks reach the take SPEED times as often as its
# clock says; their mean gap in the take shows whether it was placed again
# (0.990 s at 1.01) or kept running on (1.000 s: behind by 0.2 s at the end).
#
#   bash bench/pulse/programDriftBench.sh [speed = 1.01]
#
# Run from the source folder after the default build. Only PulseAudio's pipe
# sink runs on its reader's clock; PipeWire's follows its graph's driver, so
# there the clicks come once a second whatever the reader does.
set -euo pipefail
speed="${1:-1.01}"
bin="$PWD/build/default/bin/sonavel"
judge="$PWD/bench/pulse/programJudge.py"
work="$(mktemp -d /tmp/sonavel-program-drift-XXXXXX)"
pids=()
cleanup() {
  local pid
  for pid in ${pids[@]+"${pids[@]}"}; do kill "$pid" 2>/dev/null || true; done
  bash scripts/pulse-server.sh stop "$work/pulse" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home"
/usr/bin/python3 "$judge" files "$work"
bash scripts/pulse-server.sh start "$work/pulse" >/dev/null
export PULSE_SERVER="unix:$work/pulse/native"
echo "server: $(cat "$work/pulse/kind"), the sink read at $speed times real time"
pactl load-module module-pipe-sink file="$work/fifo" sink_name=sonavel_fast rate=44100 channels=2 \
  format=s16le >/dev/null
/usr/bin/python3 - "$work/fifo" "$speed" <<'PY' &
import os, sys, time
fifo = os.open(sys.argv[1], os.O_RDONLY)
rate = 44100 * float(sys.argv[2])
begun, taken = time.monotonic(), 0
while True:
    due = int((time.monotonic() - begun) * rate) - taken
    if due > 0:
        data = os.read(fifo, due * 4)
        if not data:
            break
        taken += len(data) // 4
    time.sleep(0.005)
PY
pids+=($!)
sleep 0.5
paplay --client-name=Lecture --device=sonavel_fast --latency-msec=50 "$work/clicks.wav" &
pids+=($!)
sleep 1
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local" \
  timeout 40 "$bin" --record "$work/take.mp3" --device Lecture --duration 20 --force </dev/null
mpg123 -q -s "$work/take.mp3" | /usr/bin/python3 "$judge" clicks
