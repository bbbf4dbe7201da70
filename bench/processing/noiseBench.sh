#!/usr/bin/env bash
# Noise reduction on an ordinary microphone of a private sound server, off
# against on: near-end speech (espeak-ng) over pink noise at about -35 dBFS
# played into a null sink whose monitor, remapped, is the microphone; the
# speech begins at 8 s, so the reduction has the noise alone first. Each
# take is decoded by ffmpeg and placed on the player's time line by its own
# sound; its length is told beside the other take's.
#
#   SONAVEL_SOUND_SERVER=pulseaudio|pipewire bash bench/processing/noiseBench.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
build="${1:-$root/build/default}"
sonavel="$build/bin/sonavel"
work="$(mktemp -d)"
server="$work/server"
export PULSE_SERVER="unix:$server/native"
export XDG_CONFIG_HOME="$work/config"
trap 'bash "$root/scripts/pulse-server.sh" stop "$server" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
bash "$root/scripts/pulse-server.sh" start "$server" >/dev/null
echo "server: $(cat "$server/kind")"

pactl load-module module-null-sink sink_name=roomwire >/dev/null
pactl load-module module-remap-source master=roomwire.monitor source_name=deskmic \
  source_properties=device.description=DeskMic >/dev/null
sleep 1

espeak-ng -v en+f3 -p 70 -s 140 -w "$work/nearVoice.wav" "I agree with you, but the schedule is tight and the team needs more time for testing."
sox "$work/nearVoice.wav" -r 44100 -c 2 "$work/near.wav" trim 0 6 pad 8 0
sox -n -r 44100 -c 2 "$work/pink.wav" synth 14 pinknoise vol 0.172
sox -m "$work/near.wav" "$work/pink.wav" "$work/nearNoisy.wav"

# take NAME NOISE: one take of 16 s, the player started once it has begun.
take() {
  local name="$1" noise="$2"
  /usr/bin/time -f "%U %S" -o "$work/$name.cpu" "$sonavel" --record "$work/$name.mp3" --force \
    --device DeskMic --bitrate 128 --sample-rate 44100 --volume 100 --duration 16 \
    --noise-reduction "$noise" 2>/dev/null &
  local recorder=$!
  sleep 1
  paplay -d roomwire "$work/nearNoisy.wav" &
  wait "$recorder"
  wait
  ffmpeg -v error -y -i "$work/$name.mp3" "$work/$name.wav"
}

take noiseOff off
take noiseOn on
python3 "$here/noiseJudge.py" "$work" "$work/near.wav"
for name in noiseOff noiseOn; do echo "cpu $name: $(cat "$work/$name.cpu")"; done
