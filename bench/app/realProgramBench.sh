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

# shellcheck source=bench/app/benchSetup.sh
source bench/app/benchSetup.sh
trap benchCleanup EXIT

# CPU seconds a process has used so far; "server" sums the server's.
cpuOf() {
  if [ "$1" = server ]; then benchCpuOf "${serverPids[@]}"; else benchCpuOf "$1"; fi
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
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
perMinute() { awk -v a="$1" -v s="$2" 'BEGIN { printf "%.3f", a * 60 / s }'; }

benchStartServer
# Long enough for every stretch.
benchPinkNoise "$((seconds + 2 * idle + 30))"
benchPlayNoise sonavel_sink
monitor="$(benchMonitorPosition)"
if [ "${CALL:-0}" = 1 ]; then
  benchCallSides
  monitor="$callPosition"
fi
benchSettings "$work/home" "$monitor" "$work/take.mp3"
benchStartDisplay "$display"

HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "$program" >"$work/sonavel.log" 2>&1 &
sonavel=$!
benchPids+=("$sonavel")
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
shownProgram="$(benchMinus "$(cpuOf "$sonavel")" "$programBefore")"
shownServer="$(benchMinus "$(cpuOf server)" "$serverBefore")"

xdotool windowminimize --sync "$window"
sleep 1
programBefore="$(cpuOf "$sonavel")"; serverBefore="$(cpuOf server)"
sleep "$idle"
minimisedProgram="$(benchMinus "$(cpuOf "$sonavel")" "$programBefore")"
minimisedServer="$(benchMinus "$(cpuOf server)" "$serverBefore")"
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
recordingProgram="$(benchMinus "$(cpuOf "$sonavel")" "$programBefore")"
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

echo "server: $serverKind; stretches of $idle s idle and $seconds s recording$([ "${MINIMISED:-0}" = 1 ] && echo ", minimised while recording")"
echo "idle, shown:      program $shownProgram s ($(perMinute "$shownProgram" "$idle") s a minute), server $shownServer s"
echo "idle, minimised:  program $minimisedProgram s ($(perMinute "$minimisedProgram" "$idle") s a minute), server $minimisedServer s, program streams on the server $minimisedStreams"
echo "server's cost of the meter: $(benchMinus "$shownServer" "$minimisedServer") s over $idle s ($(perMinute "$(benchMinus "$shownServer" "$minimisedServer")" "$idle") s a minute)"
echo "recording:        program $recordingProgram s; lame $lameCpu s for the same $seconds s of PCM (runs: ${lameRuns[*]}): $(ratio "$recordingProgram" "$lameCpu")x"
echo "recording, by thread: ${byThread%, }"
echo "take: $(stat -c %s "$work/take.mp3") bytes"
