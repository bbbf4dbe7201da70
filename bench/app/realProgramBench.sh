#!/usr/bin/env bash
# The real program's CPU in one run, as a user meets it: `sonavel` on a
# virtual display (Xvfb) against a private sound server into whose sink pink
# noise plays, the dialog recording the sink's monitor at 128 kbps, 44100 Hz.
#
#   bench/app/realProgramBench.sh [seconds] [idle seconds]   (30 and 30 unless told)
#
# MINIMISED=1 keeps the dialog minimised while it records (the meter then
# paints nothing), to tell the meter's share of the recording's cost.
#
# CALL=1 records the call device ("Microphone and speakers", mixed) instead:
# a microphone is made of a second null sink's monitor (remapped into a
# source, made the default), and pink noise plays into both sides; lame then
# encodes the same length of stereo PCM, as for one source.
#
# Four stretches, each measured from /proc (user + system time):
#   idle, dialog shown, meter on     the program, and the server
#   idle, dialog minimised           the program, the server, and the program's
#                                    streams on the server (none expected)
#   recording, meter on              the program from the Start click to the
#                                    end of the Stop click's work
#   lame                             `lame` encoding the same length of the same
#                                    PCM from a file, the same bit rate
# and prints the ratios the budgets are kept in, and each thread's share and
# wake-ups. PERF=FILE keeps `perf record` samples (with call graphs) of the
# program over the recording stretch in FILE. Run from the project root
# after a build (build/default, or BUILD=...). Needs xvfb, openbox, xdotool,
# sox, lame, pulseaudio-utils (scripts/install-deps.sh test; perf for PERF).
set -euo pipefail

seconds="${1:-30}"
idle="${2:-30}"
build="${BUILD:-build/default}"
program="$build/bin/sonavel"
display=":${BENCH_DISPLAY:-71}"
work="$(mktemp -d)"
ticks="$(getconf CLK_TCK)"

cleanup() {
  [ -n "${sonavel:-}" ] && kill "$sonavel" 2>/dev/null || true
  [ -n "${micPlayer:-}" ] && kill "$micPlayer" 2>/dev/null || true
  [ -n "${player:-}" ] && kill "$player" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  bash scripts/pulse-server.sh stop "$work/pulse" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# CPU seconds a process has used so far; "server" sums the server's.
cpuOf() {
  local files=("/proc/$1/stat")
  if [ "$1" = server ]; then
    files=()
    for pid in "${serverPids[@]}"; do files+=("/proc/$pid/stat"); done
  fi
  # The process name may hold spaces: the fields are counted after its ")".
  sed 's/.*) //' "${files[@]}" |
    awk -v ticks="$ticks" '{ sum += $12 + $13 } END { printf "%.3f\n", sum / ticks }'
}
# Each thread's CPU ticks and wake-ups (voluntary context switches) so far,
# a line "tid name ticks wake-ups" each: where the program's time goes, by
# thread.
threadTicks() {
  local task
  for task in /proc/"$1"/task/*; do
    sed 's/^\([0-9]*\) (\(.*\)) /\1 \2\t/' "$task/stat" | tr ' ' '_' |
      awk -F'\t' -v wakes="$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")" \
        '{ split($2, f, "_"); split($1, id, "_"); name = substr($1, length(id[1]) + 2);
           print id[1], name, f[12] + f[13], wakes }'
  done
}
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a - b }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
perMinute() { awk -v a="$1" -v s="$2" 'BEGIN { printf "%.3f", a * 60 / s }'; }

bash scripts/pulse-server.sh start "$work/pulse" >/dev/null
export PULSE_SERVER="unix:$work/pulse/native"
# The server's processes: PulseAudio's daemon, or PipeWire's with its
# protocol server and session manager.
serverPids=()
for file in "$work/pulse/"*.pid; do
  [ "$(basename "$file")" = dbus.pid ] || serverPids+=("$(cat "$file")")
done

# Pink noise at -6 dBFS, long enough for every stretch.
sox -n -r 44100 -c 2 -b 16 -e signed-integer -t raw "$work/pink.raw" \
  synth "$((seconds + 2 * idle + 30))" pinknoise vol 0.5
pacat --playback --device=sonavel_sink --format=s16le --rate=44100 --channels=2 \
  --raw "$work/pink.raw" &
player=$!

# The sink's monitor, by its place in the server's list of sources: the
# settings keep positions. 128 kbps and 44100 Hz are the 4th and 3rd items.
monitor="$(pactl list short sources | awk '$2 == "sonavel_sink.monitor" { print NR - 1 }')"
if [ "${CALL:-0}" = 1 ]; then
  pactl load-module module-null-sink sink_name=sonavel_bench_voice >/dev/null
  pactl load-module module-remap-source master=sonavel_bench_voice.monitor \
    source_name=sonavel_bench_mic channels=2 channel_map=front-left,front-right >/dev/null
  pactl set-default-source sonavel_bench_mic
  pactl set-default-sink sonavel_sink
  pacat --playback --device=sonavel_bench_voice --format=s16le --rate=44100 --channels=2 \
    --raw "$work/pink.raw" &
  micPlayer=$!
  # The call device comes after every source.
  monitor="$(pactl list short sources | wc -l)"
fi
mkdir -p "$work/home/.config/Halvick"
cat >"$work/home/.config/Halvick/Sonavel.conf" <<EOF
[General]
DEVICE=$monitor
LINE=0
VOLUME=100
SAMPLE_RATE=2
BITRATE=3
FILE=$work/take.mp3
EOF
# Stored positions never choose the call device; its key does.
[ "${CALL:-0}" = 1 ] &&
  printf 'DEVICE_KEY=Microphone and speakers (call)\nDEVICE_NAME=Microphone and speakers\nLINE_NAME=Microphone and speakers\n' \
    >>"$work/home/.config/Halvick/Sonavel.conf"

Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# A window manager, which minimises as a desktop's does.
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "$program" >"$work/sonavel.log" 2>&1 &
sonavel=$!
window="$(xdotool search --sync --onlyvisible --name '^Sonavel$' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The Start/Stop button, where the dialog's template puts it. The pointer
# is moved there once: a second move to where it already is would wait.
xdotool mousemove --sync "$((X + 145))" "$((Y + 256))"
click() { xdotool click 1; }
sleep 2

ours() {
  pactl list source-outputs | grep -c "application.process.id = \"$sonavel\"" || true
}

programBefore="$(cpuOf "$sonavel")"; serverBefore="$(cpuOf server)"
sleep "$idle"
shownProgram="$(minus "$(cpuOf "$sonavel")" "$programBefore")"
shownServer="$(minus "$(cpuOf server)" "$serverBefore")"

xdotool windowminimize --sync "$window"
sleep 1
programBefore="$(cpuOf "$sonavel")"; serverBefore="$(cpuOf server)"
sleep "$idle"
minimisedProgram="$(minus "$(cpuOf "$sonavel")" "$programBefore")"
minimisedServer="$(minus "$(cpuOf server)" "$serverBefore")"
minimisedStreams="$(ours)"

xdotool windowactivate --sync "$window"
sleep 2
programBefore="$(cpuOf "$sonavel")"
threadTicks "$sonavel" >"$work/threads.before"
click
[ "${MINIMISED:-0}" = 1 ] && xdotool windowminimize --sync "$window"
if [ -n "${PERF:-}" ]; then
  perf record -q -g -F 999 -p "$sonavel" -o "$PERF" -- sleep "$seconds" >/dev/null 2>&1 &
  perfRecorder=$!
fi
sleep "$seconds"
[ -n "${perfRecorder:-}" ] && wait "$perfRecorder"
[ "${MINIMISED:-0}" = 1 ] && { xdotool windowactivate "$window" 2>/dev/null; sleep 0.5; }
click
# The stop's pause runs on the dialog's timer and ends within this wait; its
# work counts.
sleep 4
recordingProgram="$(minus "$(cpuOf "$sonavel")" "$programBefore")"
threadTicks "$sonavel" >"$work/threads.after"
# Threads that ended during the take (the capture's) are gone from /proc
# and show in the whole figure only.
byThread="$(awk -v ticks="$ticks" -v seconds="$seconds" 'NR == FNR { before[$1] = $3; woke[$1] = $4; next }
  { used[$2] += ($3 - before[$1]) / ticks; wakes[$2] += $4 - woke[$1] }
  END { for (name in used) if (used[name] > 0)
          printf "%s %.2f s (%d wake-ups a second), ", name, used[name], wakes[name] / (seconds + 4) }' \
  "$work/threads.before" "$work/threads.after")"

# lame on the same length of the same noise, from a file: five times, the
# middle figure, as one encoding on a shared machine can take half as long
# again as the next.
head -c "$((seconds * 176400))" "$work/pink.raw" >"$work/take.raw"
TIMEFORMAT='%3U %3S'
lameRuns=()
for _ in 1 2 3 4 5; do
  times="$( { time lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -m j \
    -b 128 --cbr "$work/take.raw" "$work/lame.mp3" >/dev/null 2>&1; } 2>&1 )"
  lameRuns+=("$(awk '{ printf "%.3f", $1 + $2 }' <<<"$times")")
done
lameCpu="$(printf '%s\n' "${lameRuns[@]}" | sort -n | sed -n 3p)"

echo "server: $(cat "$work/pulse/kind"); stretches of $idle s idle and $seconds s recording$([ "${MINIMISED:-0}" = 1 ] && echo ", minimised while recording")"
echo "idle, shown:      program $shownProgram s ($(perMinute "$shownProgram" "$idle") s a minute), server $shownServer s"
echo "idle, minimised:  program $minimisedProgram s ($(perMinute "$minimisedProgram" "$idle") s a minute), server $minimisedServer s, program streams on the server $minimisedStreams"
echo "server's cost of the meter: $(minus "$shownServer" "$minimisedServer") s over $idle s ($(perMinute "$(minus "$shownServer" "$minimisedServer")" "$idle") s a minute)"
echo "recording:        program $recordingProgram s; lame $lameCpu s for the same $seconds s of PCM (runs: ${lameRuns[*]}): $(ratio "$recordingProgram" "$lameCpu")x"
echo "recording, by thread: ${byThread%, }"
echo "take: $(stat -c %s "$work/take.mp3") bytes"
