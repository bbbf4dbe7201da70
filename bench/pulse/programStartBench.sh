#!/usr/bin/env bash
# How much of a program's sound the command line's take of it misses at the
# start, against a private server (SONAVEL_SOUND_SERVER chooses which), for
# players asking the server for 50 ms, 500 ms and no latency at all (the
# server's default, 2 s):
#
#   playing  the program plays 3 s before the take starts: where in the take
#            its tone is first heard (0.025 s is the file's own start)
#   new      a second stream of the program starts 1.5 s into the take, a
#            silent one of it playing throughout: how much of the new
#            stream's first sound is missing
#   again    the program's only stream ends and another starts 1.5 s later:
#            the same
#
#   bash bench/pulse/programStartBench.sh [runs = 3]
#
# Run from the source folder after the default build.
set -euo pipefail
runs="${1:-3}"
bin="$PWD/build/default/bin/sonavel"
judge="$PWD/bench/pulse/programJudge.py"
work="$(mktemp -d /tmp/sonavel-program-start-XXXXXX)"
players=()
cleanup() {
  local pid
  for pid in ${players[@]+"${players[@]}"}; do kill "$pid" 2>/dev/null || true; done
  bash scripts/pulse-server.sh stop "$work/pulse" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home"
/usr/bin/python3 "$judge" files "$work"
bash scripts/pulse-server.sh start "$work/pulse" >/dev/null
export PULSE_SERVER="unix:$work/pulse/native"
echo "server: $(cat "$work/pulse/kind")"

# play FILE LATENCY: the program Lecture plays FILE; its id in players.
play() {
  local asked=()
  [ "$2" != default ] && asked=(--latency-msec="$2")
  paplay --client-name=Lecture "${asked[@]}" "$1" &
  players+=($!)
}

record() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local" \
    timeout 30 "$bin" --record "$work/take.mp3" --device Lecture --duration "$1" --force \
    </dev/null 2>"$work/err"
}

# Until the program is listed (3 s at most).
waitListed() {
  local _
  for _ in $(seq 1 30); do
    HOME="$work/home" "$bin" --list-devices 2>/dev/null | grep -qx Lecture && return 0
    sleep 0.1
  done
}

stopPlayers() {
  local pid
  for pid in "${players[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  players=()
}

for mode in playing new again; do
  for latency in default 500 50; do
    for run in $(seq 1 "$runs"); do
      rm -f "$work/take.mp3"
      case "$mode" in
        playing) play "$work/tone.wav" "$latency"; waitListed; sleep 3; record 4 || true ;;
        new | again)
          quiet="$work/quiet.wav"
          [ "$mode" = again ] && quiet="$work/quiet1.wav"
          # The device is listed only while the program plays.
          play "$quiet" 50
          waitListed
          record 6 &
          taking=$!
          sleep 1.5
          [ "$mode" = again ] && sleep 1
          play "$work/tone.wav" "$latency"
          wait "$taking" || true ;;
      esac
      stopPlayers
      if [ -s "$work/take.mp3" ]; then
        echo "$mode, latency $latency, run $run: $(mpg123 -q -s "$work/take.mp3" | /usr/bin/python3 "$judge" start)"
      else
        echo "$mode, latency $latency, run $run: no take ($(head -1 "$work/err"))"
      fi
    done
  done
done
