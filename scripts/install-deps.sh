#!/usr/bin/env bash
# Installs what Sonavel needs on Debian 12.
#
#   install-deps.sh run    to build and run it: compilers and libraries only
#   install-deps.sh test   besides, what the tests, benchmarks and packaging use
#
# Neither ever installs, replaces or starts the desktop's sound server. The
# tests run a private server of the kind the machine has (scripts/
# pulse-server.sh); only a machine with neither PipeWire nor PulseAudio gets
# the PulseAudio daemon, for the tests' private server alone.
# Quick when everything is already there: apt is asked only for what is missing.
set -euo pipefail

mode="${1:-test}"

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins
  libmp3lame-dev libpulse-dev libspeexdsp-dev libmpg123-dev
  qt6-wayland fonts-liberation2 fonts-dejavu-core
)

testPackages=(
  libgtest-dev libgmock-dev
  pulseaudio-utils mp3val lame
  desktop-file-utils appstream appstream-compose dpkg-dev file lintian
  xvfb openbox xdotool x11-utils imagemagick sox dbus-daemon
)

# True when the machine can run a private server of either kind.
hasSoundServer() {
  local program
  for program in pipewire pipewire-pulse wireplumber dbus-daemon; do
    command -v "$program" >/dev/null || { command -v pulseaudio >/dev/null; return; }
  done
}

case "$mode" in
  run) ;;
  test)
    packages+=("${testPackages[@]}")
    hasSoundServer || packages+=(pulseaudio)
    ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' \
    || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
