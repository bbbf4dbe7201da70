#!/usr/bin/env bash
# Installs what is needed, builds Sonavel with its tests and runs every test:
# the whole suite against a private PulseAudio server (the server tests start
# and stop one of their own), the server tests again against a private
# PipeWire server, then the engine's tests again under AddressSanitizer and
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

cmake --preset default -DSONAVEL_BUILD_TESTS=ON -DSONAVEL_BUILD_BENCH=ON >/dev/null
cmake --build --preset default
# Four at a time on two cores: the server tests take one lane at a time (they
# share the private server) and mostly wait on its clock, as many sim tests
# wait on theirs.
SONAVEL_SOUND_SERVER=pulseaudio ctest --preset default -j4
SONAVEL_SOUND_SERVER=pipewire ctest --preset default -j2 -L server

for sanitizer in asan tsan; do
  cmake --preset "$sanitizer" >/dev/null
  cmake --build --preset "$sanitizer"
  ctest --preset "$sanitizer" -j2
done
