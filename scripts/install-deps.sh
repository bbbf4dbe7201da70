#!/usr/bin/env bash
# Installs what Sonavel needs on Debian 12.
#
#   install-deps.sh run    to build and run it: compilers and libraries only
#   install-deps.sh test   besides, what the tests, benchmarks and packaging use
#
# The tests run private servers of both kinds, PulseAudio and PipeWire
# (scripts/pulse-server.sh), so the test set installs both. Neither mode ever
# replaces or starts the desktop's sound server: a server this script
# installs has its per-user services left disabled, so the next login still
# starts the server it started before.
# Quick when everything is already there: apt is asked only for what is missing.
set -euo pipefail

mode="${1:-test}"

packages=(
  g++ cmake ninja-build pkg-config lld
  qt6-base-dev qt6-qpa-plugins qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools qt6-translations-l10n
  libmp3lame-dev libpulse-dev libspeexdsp-dev libtag1-dev libmpg123-dev
  libwebrtc-audio-processing-dev libwebrtc-audio-processing1
  qt6-wayland fonts-liberation2 fonts-dejavu-core
)

testPackages=(
  libgtest-dev libgmock-dev
  pulseaudio-utils mp3val lame
  desktop-file-utils appstream appstream-compose dpkg-dev file lintian
  xvfb openbox xdotool x11-utils imagemagick sox dbus-daemon espeak-ng
  pulseaudio pipewire pipewire-bin pipewire-pulse wireplumber libspa-0.2-modules
  libpipewire-0.3-dev
  ffmpeg python3-mutagen
  python3-pyatspi at-spi2-core
  fonts-noto-cjk
)

# The per-user services each sound server's package enables for every user.
serverUnits() {
  case "$1" in
    pulseaudio) echo pulseaudio.service pulseaudio.socket ;;
    pipewire) echo pipewire.service pipewire.socket ;;
    pipewire-pulse) echo pipewire-pulse.service pipewire-pulse.socket ;;
    wireplumber) echo wireplumber.service ;;
  esac
}

# Two servers enabled for the same login fight over the sound cards and the
# PulseAudio socket; a package's upgrades keep a service left disabled.
disableNewServers() {
  command -v systemctl >/dev/null || return 0
  local package units
  for package in "$@"; do
    units="$(serverUnits "$package")"
    [ -n "$units" ] || continue
    # shellcheck disable=SC2086
    "${sudo_cmd[@]}" systemctl --global disable $units >/dev/null 2>&1 || true
  done
}

case "$mode" in
  run) ;;
  test)
    packages+=("${testPackages[@]}")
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
  disableNewServers "${missing[@]}"
fi
