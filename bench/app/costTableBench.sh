#!/usr/bin/env bash
# What a recording of one source costs in CPU, Sonavel beside the general
# tools that record from the same server, in one interleaved run: pink noise
# plays into a private server's null sink and each recorder takes its monitor
# for the same time at 128 kbit/s, 44100 Hz, stereo, against `lame` encoding
# the same length of the same PCM from a file.
#
#   bench/app/costTableBench.sh [seconds] [rounds]   (30 and 3 unless told)
#
# CALL=1 records the call instead: a microphone made of a second null sink's
# monitor (remapped into a source, made the default) with pink noise of its
# own, beside the sink's; Sonavel's call device ("Microphone and speakers",
# mixed), ffmpeg's amix and GStreamer's audiomixer of the two, and lame on the
# same length of stereo PCM (parecord cannot mix, so it is left out).
# PROGRAM=1 plays the noise into the sink as a program ("Bench player") and
# records that program's device (with CALL=1: the call's line "Microphone
# and Bench player"); the other tools record the sink's monitor, which
# holds the same noise.
# ECHO_CANCEL=off records the call without its echo canceller (on unless
# told, as a take's default is), for the cost of the mix alone.
#
# RECORDERS="lame minimised cli" runs only the recorders it names (lame
# onscreen minimised cli ffmpeg gstreamer parecord).
#
# The recorders, in an order that turns by one place each round so none
# always follows the same neighbour:
#   lame            the floor: the PCM from a file
#   on screen       the dialog shown, the meter moving, Start and Stop clicked
#   minimised       the same dialog minimised while it records
#   command line    sonavel --record ... --duration
#   ffmpeg          ffmpeg -f pulse ... -c:a libmp3lame
#   gstreamer       gst-launch-1.0 -e pulsesrc ! lamemp3enc ! filesink
#   parecord|lame   parecord --raw | lame -r
# Each figure is the recorder's CPU (user + system, every process of it) from
# its start (for the dialog: the Start click) until its file is whole, and
# the server's CPU over the same stretch. Everything, the server and the
# virtual display included, runs on the cores BENCH_CORES names (0,1 unless
# told); SONAVEL_SOUND_SERVER=pipewire|pulseaudio chooses the server. A
# recorder whose tool is missing is left out, and said so. Each file's length
# is read back with ffprobe, so a recorder that recorded nothing shows.
#
# Run from the project root after a build (build/default, or BUILD=...).
# Needs what realProgramBench.sh needs, and ffmpeg, gstreamer1.0-tools,
# gstreamer1.0-pulseaudio and gstreamer1.0-plugins-good for those rows.
set -euo pipefail

seconds="${1:-30}"
rounds="${2:-3}"
build="${BUILD:-build/default}"
program="$(realpath "$build/bin/sonavel")"
cores="${BENCH_CORES:-0,1}"
display=":${BENCH_DISPLAY:-72}"
work="$(mktemp -d)"
pcmBytes=$((seconds * 176400))
echoCancel="${ECHO_CANCEL:-on}"

# shellcheck source=bench/app/benchSetup.sh
source bench/app/benchSetup.sh
trap benchCleanup EXIT

# Started in the background, taskset itself, not a function, so that $! is
# the recorder's own process.
pinned() { taskset -c "$cores" "$@"; }

# The server, its virtual display and the noise, all on the benchmark's cores.
benchStartServer
benchPinkNoise "$seconds"
benchPlayNoise sonavel_sink "$([ "${PROGRAM:-0}" = 1 ] && echo "$benchProgram")"
benchStartDisplay "$display"

# The dialog, set to record the sink's monitor. It waits minimised, its
# meter closed, while the others record.
monitor="$(benchMonitorPosition)"
if [ "${CALL:-0}" = 1 ]; then
  benchCallSides
  monitor="$callPosition"
fi
benchSettings "$work/home" "$monitor" "$work/dialog.mp3"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" taskset -c "$cores" "$program" \
  >"$work/sonavel.log" 2>&1 &
sonavel=$!
benchPids+=("$sonavel")
window="$(xdotool search --sync --onlyvisible --name '^Sonavel$' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync "$((X + 145))" "$((Y + 256))"
xdotool windowminimize --sync "$window"
monitorName="$(pactl list sources | awk '/^\tName: sonavel_sink.monitor$/ { found = 1 }
  found && /^\tDescription: / { sub(/^\tDescription: /, ""); print; exit }')"

head -c "$pcmBytes" "$work/pink.raw" >"$work/take.raw"
TIMEFORMAT='%3U %3S'
# CPU of a command line and all its processes, as "seconds".
timed() {
  local times
  times="$( { time "$@" >/dev/null 2>>"$work/errors.log" || true; } 2>&1 | tail -n 1)"
  awk '{ printf "%.3f", $1 + $2 }' <<<"$times"
}

runLame() {
  pinned lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -m j -b 128 --cbr \
    "$work/take.raw" "$1"
}
runCommandLine() {
  local device=("--device" "$monitorName")
  [ "${PROGRAM:-0}" = 1 ] && device=(--device "$benchProgram")
  [ "${CALL:-0}" = 1 ] && device=(--device "Microphone and speakers" --line "$(benchCallLine)"
    --echo-cancel "$echoCancel")
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" pinned "$program" --record "$1" \
    "${device[@]}" --bitrate 128 --sample-rate 44100 --volume 100 --duration "$seconds" --force
}
runFfmpeg() {
  if [ "${CALL:-0}" = 1 ]; then
    pinned ffmpeg -nostdin -hide_banner -loglevel error \
      -f pulse -sample_rate 44100 -channels 2 -i sonavel_bench_mic \
      -f pulse -sample_rate 44100 -channels 2 -i sonavel_sink.monitor \
      -filter_complex amix=inputs=2 -t "$seconds" -c:a libmp3lame -b:a 128k -y "$1"
    return
  fi
  pinned ffmpeg -nostdin -hide_banner -loglevel error -f pulse -sample_rate 44100 -channels 2 \
    -i sonavel_sink.monitor -t "$seconds" -c:a libmp3lame -b:a 128k -y "$1"
}
runGstreamer() {
  if [ "${CALL:-0}" = 1 ]; then
    pinned timeout -s INT "$seconds" gst-launch-1.0 -q -e audiomixer name=mix \
      ! audio/x-raw,format=S16LE,rate=44100,channels=2 \
      ! lamemp3enc target=bitrate bitrate=128 cbr=true ! filesink location="$1" \
      pulsesrc device=sonavel_bench_mic ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! mix. \
      pulsesrc device=sonavel_sink.monitor ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! mix. \
      || true
    return
  fi
  pinned timeout -s INT "$seconds" gst-launch-1.0 -q -e pulsesrc device=sonavel_sink.monitor \
    ! audio/x-raw,format=S16LE,rate=44100,channels=2 \
    ! lamemp3enc target=bitrate bitrate=128 cbr=true ! filesink location="$1" || true
}
runParecord() {
  pinned timeout -s INT "$seconds" parecord --device=sonavel_sink.monitor --raw --format=s16le \
    --rate=44100 --channels=2 |
    pinned lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -m j -b 128 --cbr - "$1"
}

# The dialog's take, from the Start click until the stop's work is done.
runDialog() {
  local minimised="$1" before
  # A file already there would make the Start click ask first.
  rm -f "$work/dialog.mp3"
  xdotool windowactivate --sync "$window"
  sleep 2
  before="$(benchCpuOf "$sonavel")"
  xdotool click 1
  [ "$minimised" = 1 ] && xdotool windowminimize --sync "$window"
  sleep "$seconds"
  if [ "$minimised" = 1 ]; then xdotool windowactivate --sync "$window"; sleep 0.5; fi
  xdotool click 1
  # The stop's two-second pause runs on the dialog's timer; its work counts.
  sleep 4
  benchMinus "$(benchCpuOf "$sonavel")" "$before"
  xdotool windowminimize --sync "$window"
  cp "$work/dialog.mp3" "$2"
}

available() {
  case "$1" in
    ffmpeg) command -v ffmpeg >/dev/null && ffmpeg -hide_banner -formats 2>/dev/null | grep ' pulse ' >/dev/null ;;
    gstreamer) command -v gst-launch-1.0 >/dev/null && gst-inspect-1.0 pulsesrc >/dev/null 2>&1 &&
      gst-inspect-1.0 lamemp3enc >/dev/null 2>&1 ;;
    *) return 0 ;;
  esac
}

recorders=(lame onscreen minimised cli ffmpeg gstreamer parecord)
[ "${CALL:-0}" = 1 ] && recorders=(lame onscreen minimised cli ffmpeg gstreamer)
# RECORDERS="lame minimised cli" runs only those, for a shorter table.
[ -n "${RECORDERS:-}" ] && read -ra recorders <<<"$RECORDERS"
declare -A label=([lame]="lame from a file" [onscreen]="Sonavel on screen" [minimised]="Sonavel minimised"
  [cli]="Sonavel command line" [ffmpeg]="ffmpeg -f pulse" [gstreamer]="GStreamer pulsesrc ! lamemp3enc"
  [parecord]="parecord | lame")
present=()
for name in "${recorders[@]}"; do
  if available "$name"; then present+=("$name"); else echo "left out: ${label[$name]} (not installed)"; fi
done

# One recorder's turn: its CPU and the server's over it, and its file's
# length, appended to <name>.runs as "program server length".
turn() {
  local name="$1" file="$work/$1.mp3" serverBefore cpu length
  rm -f "$file"
  serverBefore="$(benchCpuOf "${serverPids[@]}")"
  case "$name" in
    lame) cpu="$(timed runLame "$file")" ;;
    onscreen) cpu="$(runDialog 0 "$file")" ;;
    minimised) cpu="$(runDialog 1 "$file")" ;;
    cli) cpu="$(timed runCommandLine "$file")" ;;
    ffmpeg) cpu="$(timed runFfmpeg "$file")" ;;
    gstreamer) cpu="$(timed runGstreamer "$file")" ;;
    parecord) cpu="$(timed runParecord "$file")" ;;
  esac
  length="$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file" 2>/dev/null || echo 0)"
  echo "$cpu $(benchMinus "$(benchCpuOf "${serverPids[@]}")" "$serverBefore") ${length:-0}" >>"$work/$name.runs"
}

for ((round = 0; round < rounds; round++)); do
  count=${#present[@]}
  for ((place = 0; place < count; place++)); do
    turn "${present[$(((place + round) % count))]}"
  done
done

# The middle figure of each column over the rounds.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v c="$2" '{ print $c }' "$work/$1.runs"; }
lameCpu="$(column lame 1 | median)"
echo "server: $serverKind; $([ "${PROGRAM:-0}" = 1 ] && echo "the program; ")$([ "${CALL:-0}" = 1 ] && echo "the call, echo cancelling $echoCancel; ")$rounds interleaved rounds of $seconds s, cores $cores"
printf '| %-32s | %-22s | %-8s | %-7s | %-18s | %-10s |\n' recorder "CPU per round (s)" median "x lame" "server CPU (s)" "file (s)"
printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..34})" "$(printf -- '-%.0s' {1..24})" \
  "$(printf -- '-%.0s' {1..10})" "$(printf -- '-%.0s' {1..9})" "$(printf -- '-%.0s' {1..20})" "$(printf -- '-%.0s' {1..12})"
for name in "${present[@]}"; do
  cpu="$(column "$name" 1 | median)"
  printf '| %-32s | %-22s | %-8s | %-7s | %-18s | %-10s |\n' "${label[$name]}" "$(column "$name" 1 | xargs)" \
    "$cpu" "$(awk -v a="$cpu" -v b="$lameCpu" 'BEGIN { printf "%.2f", a / b }')" \
    "$(column "$name" 2 | median)" "$(column "$name" 3 | median | awk '{ printf "%.1f", $1 }')"
done
[ -s "$work/errors.log" ] && { echo "what the recorders said:"; sort -u "$work/errors.log" | head -n 20; }
exit 0
