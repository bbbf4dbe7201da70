#!/usr/bin/env bash
# The call device's echo cancellation and noise reduction on a private
# sound server, off against on: the far side's speech played into the
# default sink, the microphone hearing it through a loopback from the sink's
# monitor (40 ms, about -10 dB), near-end speech played into the
# microphone alone and over the far side, then pink noise at about -35 dBFS
# under near-end speech. Every take is split (microphone left, speakers
# right) and judged by its left channel, decoded by ffmpeg.
#
#   SONAVEL_SOUND_SERVER=pulseaudio|pipewire bash bench/call/echoBench.sh [build folder]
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

sink="$(pactl get-default-sink)"
pactl load-module module-null-sink sink_name=micwire >/dev/null
pactl load-module module-remap-source master=micwire.monitor source_name=mic >/dev/null
pactl set-default-source mic
sleep 1

# The far side [0, 7) s and again [11, 14) s; the near side [8, 14) s.
espeak-ng -v en -s 150 -w "$work/farVoice.wav" "The quarterly figures arrived this morning, and the numbers look better than anyone expected. We should talk about the budget for next year before the meeting on Friday."
espeak-ng -v en+f3 -p 70 -s 140 -w "$work/nearVoice.wav" "I agree with you, but the schedule is tight and the team needs more time for testing."
sox "$work/farVoice.wav" -r 44100 -c 2 "$work/far1.wav" trim 0 7 pad 0 4
sox "$work/farVoice.wav" -r 44100 -c 2 "$work/far2.wav" trim 0 3
sox "$work/far1.wav" "$work/far2.wav" "$work/far.wav"
sox "$work/nearVoice.wav" -r 44100 -c 2 "$work/near.wav" trim 0 6 pad 8 0
sox -n -r 44100 -c 2 "$work/pink.wav" synth 14 pinknoise vol 0.172
sox -m "$work/near.wav" "$work/pink.wav" "$work/nearNoisy.wav"

loopback="$(pactl load-module module-loopback source="$sink.monitor" sink=micwire latency_msec=40)"
sleep 1
input="$(pactl list sink-inputs | awk -v m="$loopback" '/^Sink Input #/ {i = substr($3, 2)} /Owner Module:/ && $3 == m {print i}')"
pactl set-sink-input-volume "$input" 68%   # about -10 dB on the cubic scale

# take NAME ECHO NOISE FAR NEAR: one take of 15 s, the players started once
# the take has begun.
take() {
  local name="$1" echo="$2" noise="$3" far="$4" near="$5"
  /usr/bin/time -f "%U %S" -o "$work/$name.cpu" "$sonavel" --record "$work/$name.mp3" --force \
    --device "Microphone and speakers" --line "Microphone left" --bitrate 128 --sample-rate 44100 \
    --volume 100 --duration 16 --echo-cancel "$echo" --noise-reduction "$noise" 2>/dev/null &
  local recorder=$!
  sleep 1
  [ "$far" = - ] || paplay -d "$sink" "$far" &
  [ "$near" = - ] || paplay -d micwire "$near" &
  wait "$recorder"
  wait
  ffmpeg -v error -y -i "$work/$name.mp3" "$work/$name.wav"
}

take echoOff off off "$work/far.wav" "$work/near.wav"
take echoOn on off "$work/far.wav" "$work/near.wav"
take nearAlone on off - "$work/near.wav"
take noiseOff off off - "$work/nearNoisy.wav"
take noiseOn off on - "$work/nearNoisy.wav"
take bothOn on on "$work/far.wav" "$work/nearNoisy.wav"

python3 "$here/echoJudge.py" "$work" "$work/far.wav" "$work/near.wav"
for name in echoOff echoOn bothOn; do echo "cpu $name: $(cat "$work/$name.cpu")"; done
# lame on the same PCM, as the call's cost is measured.
/usr/bin/time -f "cpu lame: %U %S" lame --quiet -m j -b 128 --cbr "$work/bothOn.wav" "$work/lame.mp3"
