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
# meters run on it: realProgramBench.sh gives that, and so does ALONE=1,
# which shows each build alone, in turns (ROUNDS of them, 3 unless told),
# beside a stretch with no dialog, and gives each build's own CPU and the
# server's extra CPU for its meter over the stretch, and their sum: what
# the idle dialog with its meter on costs the machine.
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
onCpu() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
wakeUps() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { sum += $2 } END { print sum }'; }
serverCpu() { local pid; for pid in "${serverPids[@]}"; do onCpu "$pid"; done | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
dialogs=()
startDialog() {
  benchSettings "$work/$1" "$monitor" "$work/$1.mp3"
  HOME="$work/$1" XDG_CONFIG_HOME="$work/$1/.config" DBUS_SESSION_BUS_ADDRESS=disabled: \
    taskset -c "$cores" "$2" >"$work/$1.log" 2>&1 &
  dialogs+=($!)
  benchPids+=($!)
}

# One build alone for a stretch: "program server-extra wake-ups", in CPU
# seconds a minute, the server's extra against the stretch before it with
# no dialog.
aloneTurn() {
  local quiet serverBefore programBefore wakesBefore pid
  quiet="$(serverCpu)"
  sleep "$seconds"
  quiet="$(awk -v a="$quiet" -v b="$(serverCpu)" 'BEGIN { printf "%.0f\n", b - a }')"
  startDialog "$1" "$2"
  pid="${dialogs[-1]}"
  sleep 6
  serverBefore="$(serverCpu)" programBefore="$(onCpu "$pid")" wakesBefore="$(wakeUps "$pid")"
  sleep "$seconds"
  awk -v p="$(($(onCpu "$pid") - programBefore))" -v s="$(($(serverCpu) - serverBefore))" \
    -v q="$quiet" -v w="$(($(wakeUps "$pid") - wakesBefore))" -v t="$seconds" \
    'BEGIN { printf "%.3f %.3f %.1f\n", p / 1e9 * 60 / t, (s - q) / 1e9 * 60 / t, w / t }'
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  unset 'dialogs[-1]'
}
if [ "${ALONE:-0}" = 1 ]; then
  for ((round = 0; round < ${ROUNDS:-3}; round++)); do
    aloneTurn before "$before" >>"$work/before.runs"
    aloneTurn after "$after" >>"$work/after.runs"
  done
  echo "server: $serverKind; each dialog alone, shown, meter on, ${ROUNDS:-3} rounds of $seconds s, cores $cores"
  median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
  for name in before after; do
    runs="$work/$name.runs"
    printf '%-6s program %s s a minute (%s), server extra %s s (%s), together %s s; %s wake-ups a second\n' "$name" \
      "$(awk '{ print $1 }' "$runs" | median)" "$(awk '{ print $1 }' "$runs" | xargs)" \
      "$(awk '{ print $2 }' "$runs" | median)" "$(awk '{ print $2 }' "$runs" | xargs)" \
      "$(awk '{ print $1 + $2 }' "$runs" | median)" "$(awk '{ print $3 }' "$runs" | median)"
  done
  exit 0
fi

for name in before after; do
  program="$before"
  [ "$name" = after ] && program="$after"
  startDialog "$name" "$program"
  sleep 3
done
sleep 3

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
