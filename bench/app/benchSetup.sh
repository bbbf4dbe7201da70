# shellcheck shell=bash disable=SC2034,SC2154
# The stage the program benchmarks share, sourced by costTableBench.sh,
# idleMeterBench.sh and realProgramBench.sh: a private sound server into
# whose sink pink noise plays, a virtual display with a window manager, and
# the dialog's settings file. Each script sets work (its scratch folder) and
# cores (the cores everything runs on; empty: wherever the system puts it)
# before it sources this, and calls benchCleanup from its exit trap.

# Processes started for the stage, or by the script, which benchCleanup ends.
benchPids=()
# Started through the array, not a function, so that $! is the process itself.
benchPin=()
[ -n "${cores:-}" ] && benchPin=(taskset -c "$cores")

benchCleanup() {
  local pid
  for pid in ${benchPids[@]+"${benchPids[@]}"}; do
    kill "$pid" 2>/dev/null || true
  done
  bash scripts/pulse-server.sh stop "$work/pulse" >/dev/null 2>&1 || true
  rm -rf "$work"
}

# The server in $work/pulse, named by PULSE_SERVER from here on; serverPids
# holds its processes (PulseAudio's daemon, or PipeWire's with its protocol
# server and session manager), serverKind which server it is.
benchStartServer() {
  local file
  "${benchPin[@]}" bash scripts/pulse-server.sh start "$work/pulse" >/dev/null
  export PULSE_SERVER="unix:$work/pulse/native"
  serverPids=()
  for file in "$work/pulse/"*.pid; do
    [ "$(basename "$file")" = dbus.pid ] || serverPids+=("$(cat "$file")")
  done
  serverKind="$(cat "$work/pulse/kind")"
}

# Pink noise at -6 dBFS, seconds long, in $work/pink.raw.
benchPinkNoise() {
  sox -n -r 44100 -c 2 -b 16 -e signed-integer -t raw "$work/pink.raw" synth "$1" pinknoise vol 0.5
}

# The noise played into a sink, over and over for as long as the run lasts;
# $2, if given, names the player as a program the device list shows.
benchPlayNoise() {
  local named=()
  [ -n "${2:-}" ] && named=("--client-name=$2")
  (while :; do cat "$work/pink.raw"; done) |
    "${benchPin[@]}" pacat --playback --device="$1" --format=s16le --rate=44100 --channels=2 --raw \
      ${named[@]+"${named[@]}"} &
  benchPids+=($!)
}

# The virtual display $1 and a window manager, which minimises as a
# desktop's does; DISPLAY names it from here on.
benchStartDisplay() {
  "${benchPin[@]}" Xvfb "$1" -screen 0 1024x768x24 >/dev/null 2>&1 &
  benchPids+=($!)
  export DISPLAY="$1"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  "${benchPin[@]}" openbox >/dev/null 2>&1 &
  benchPids+=($!)
  sleep 1
}

# The sink's monitor, by its place in the server's list of sources: the
# settings keep positions.
benchMonitorPosition() {
  pactl list short sources | awk '$2 == "sonavel_sink.monitor" { print NR - 1 }'
}

# The call's two sides: a microphone made of a second null sink's monitor
# (remapped into a source, made the default) with the noise of its own,
# beside the sink's. callPosition is the call device's position, after
# every source. Not run in $( ): the player would hold its output open.
benchCallSides() {
  pactl load-module module-null-sink sink_name=sonavel_bench_voice rate=44100 channels=2 >/dev/null
  pactl load-module module-remap-source master=sonavel_bench_voice.monitor \
    source_name=sonavel_bench_mic channels=2 channel_map=front-left,front-right >/dev/null
  pactl set-default-source sonavel_bench_mic
  pactl set-default-sink sonavel_sink
  benchPlayNoise sonavel_bench_voice
  callPosition="$(pactl list short sources | wc -l)"
}

# The dialog's settings in home $1: the device at position $2, its first
# line, full volume, 128 kbps and 44100 Hz (the 4th and 3rd items), into
# file $3. CALL=1 chooses the call device by its key, as stored positions
# never choose it; ECHO_CANCEL=off records the call without its canceller.
# PROGRAM=1 records the program benchProgram names instead (with CALL=1,
# the call's line of that program beside the microphone).
benchSettings() {
  mkdir -p "$1/.config/Halvick"
  printf '[General]\nDEVICE=%s\nLINE=0\nVOLUME=100\nSAMPLE_RATE=2\nBITRATE=3\nFILE=%s\n' "$2" "$3" \
    >"$1/.config/Halvick/Sonavel.conf"
  if [ "${CALL:-0}" = 1 ]; then
    printf 'DEVICE_KEY=Microphone and speakers (call)\nDEVICE_NAME=Microphone and speakers\nLINE_NAME=%s\n' \
      "$(benchCallLine)" >>"$1/.config/Halvick/Sonavel.conf"
  elif [ "${PROGRAM:-0}" = 1 ]; then
    printf 'DEVICE_KEY=Program: %s (pacat)\nDEVICE_NAME=%s\nLINE_NAME=%s\n' \
      "$benchProgram" "$benchProgram" "$benchProgram" >>"$1/.config/Halvick/Sonavel.conf"
  fi
  if [ "${ECHO_CANCEL:-on}" = off ]; then
    echo ECHO_CANCEL=0 >>"$1/.config/Halvick/Sonavel.conf"
  fi
}

# The program the noise plays as with PROGRAM=1, and the call's line.
benchProgram="Bench player"
benchCallLine() {
  if [ "${PROGRAM:-0}" = 1 ]; then echo "Microphone and $benchProgram"; else echo "Microphone and speakers"; fi
}

# CPU seconds (user + system) the given processes have used so far. The
# process name may hold spaces: the fields are counted after its ")".
benchCpuOf() {
  local files=() pid
  for pid in "$@"; do files+=("/proc/$pid/stat"); done
  sed 's/.*) //' "${files[@]}" |
    awk -v ticks="$(getconf CLK_TCK)" '{ sum += $12 + $13 } END { printf "%.3f\n", sum / ticks }'
}
benchMinus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a - b }'; }
