#!/usr/bin/env bash
# Installs what is needed, builds Sonavel with its tests and runs every test:
# the whole suite (the PulseAudio tests start and stop a private server of
# their own), then the engine's tests again under AddressSanitizer and
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

cmake --preset default -DSONAVEL_BUILD_TESTS=ON -DSONAVEL_BUILD_BENCH=ON >/dev/null
cmake --build --preset default
ctest --preset default -j2

for sanitizer in asan tsan; do
  cmake --preset "$sanitizer" >/dev/null
  cmake --build --preset "$sanitizer"
  ctest --preset "$sanitizer" -j2
done
