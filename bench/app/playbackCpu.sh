#!/usr/bin/env bash
# Playback's CPU beside mpg123's: the same take (a minute of a 440 Hz tone
# at 128 kbps, 44100 Hz, stereo) played through each kind of private sound
# server by `mpg123 -o pulse` and by the Takes window's player
# (bin/takePlaybackBench), each timed by GNU time (user + system).
#
#   bench/app/playbackCpu.sh [build folder] [seconds]
set -euo pipefail

build="${1:-build/default}"
seconds="${2:-60}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'for kind in pulseaudio pipewire; do bash "$here/scripts/pulse-server.sh" stop "$work/$kind" >/dev/null 2>&1 || true; done; rm -rf "$work"' EXIT

ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=$seconds" -ac 2 -ar 44100 \
  -c:a libmp3lame -b:a 128k "$work/take.mp3"

cpu() {  # what CPU the command took, in seconds
  /usr/bin/time -f "%U %S %e" -o "$work/time" "$@" >/dev/null 2>&1
  awk '{ printf "CPU %.2f s in %.1f s (%.2f %% of one core)", $1 + $2, $3, 100 * ($1 + $2) / $3 }' "$work/time"
}

for kind in pulseaudio pipewire; do
  SONAVEL_SOUND_SERVER=$kind bash "$here/scripts/pulse-server.sh" start "$work/$kind" >/dev/null
  export PULSE_SERVER="unix:$work/$kind/native"
  echo "$kind: mpg123 -o pulse: $(cpu mpg123 -q -o pulse "$work/take.mp3")"
  echo "$kind: takePlaybackBench: $(cpu "$build/bin/takePlaybackBench" "$work/take.mp3")"
  bash "$here/scripts/pulse-server.sh" stop "$work/$kind" >/dev/null
done
