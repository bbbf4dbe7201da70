#!/usr/bin/env bash
# What the dialog costs while it sits on screen with its meter moving, for two
# builds side by side: both dialogs shown on one virtual display, on one
# private server into whose sink pink noise plays, each metering the sink's
# monitor, on the same two cores, so a machine's load falls on both alike.
#
#   bench/app/idleMeterBench.sh BEFORE_PROGRAM AFTER_PROGRAM [seconds]   (60 unless told)
#
# Each figure is the process's time on a processor over the stretch, summed
# over its threads from /proc/<pid>/task/*/schedstat (nanoseconds, where
# /proc/<pid>/stat counts in ticks of 10 ms), and its wake-ups (voluntary
# context switches). The server's cost cannot be told apart here, as both
# meters run on it: realProgramBench.sh gives that.
# SONAVEL_SOUND_SERVER=pipewire|pulseaudio chooses the server, BENCH_CORES the
# cores (0,1 unless told). Run from the project root.
set -euo pipefail

before="$(realpath "$1")"
after="$(realpath "$2")"
seconds="${3:-60}"
cores="${BENCH_CORES:-0,1}"
display=":${BENCH_DISPLAY:-73}"
work="$(mktemp -d)"

# shellcheck source=bench/app/benchSetup.sh
source bench/app/benchSetup.sh
trap benchCleanup EXIT

benchStartServer
benchPinkNoise "$((seconds + 30))"
benchPlayNoise sonavel_sink
benchStartDisplay "$display"

# Each dialog has settings of its own, and no session bus: the second would
# otherwise hand itself to the first and end.
monitor="$(benchMonitorPosition)"
dialogs=()
for name in before after; do
  benchSettings "$work/$name" "$monitor" "$work/$name.mp3"
  program="$before"
  [ "$name" = after ] && program="$after"
  HOME="$work/$name" XDG_CONFIG_HOME="$work/$name/.config" DBUS_SESSION_BUS_ADDRESS=disabled: \
    taskset -c "$cores" "$program" >"$work/$name.log" 2>&1 &
  dialogs+=($!)
  benchPids+=($!)
  sleep 3
done
sleep 3

onCpu() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'; }
wakeUps() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { sum += $2 } END { print sum }'; }
declare -A startCpu startWakes
for pid in "${dialogs[@]}"; do startCpu[$pid]="$(onCpu "$pid")"; startWakes[$pid]="$(wakeUps "$pid")"; done
sleep "$seconds"
echo "server: $serverKind; both dialogs shown, meters on, $seconds s, cores $cores"
names=(before after)
for index in 0 1; do
  pid="${dialogs[index]}"
  awk -v name="${names[index]}" -v a="${startCpu[$pid]}" -v b="$(onCpu "$pid")" \
    -v w="$(($(wakeUps "$pid") - ${startWakes[$pid]}))" -v s="$seconds" \
    'BEGIN { printf "%-6s %.3f s of CPU a minute, %.1f wake-ups a second\n", name, (b - a) / 1e9 * 60 / s, w / s }'
done
