#!/usr/bin/env bash
# Installs what is needed, builds Sonavel with its tests and runs every test.
# The PulseAudio tests start and stop a private server of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default -DSONAVEL_BUILD_TESTS=ON -DSONAVEL_BUILD_BENCH=ON >/dev/null
cmake --build --preset default
ctest --preset default -j2
