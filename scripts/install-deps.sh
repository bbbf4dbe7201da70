#!/usr/bin/env bash
# Installs what Sonavel needs to build, run and test on Debian 12.
# Quick when everything is already there: apt is asked only for what is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins
  libmp3lame-dev libpulse-dev
  libgtest-dev libgmock-dev libmpg123-dev
  pulseaudio pulseaudio-utils mp3val lame
  qt6-wayland fonts-liberation2 fonts-dejavu-core
  desktop-file-utils appstream dpkg-dev file
)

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
