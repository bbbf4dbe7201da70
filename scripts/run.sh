#!/usr/bin/env bash
# Installs what is needed, builds Sonavel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake --preset default -DSONAVEL_BUILD_TESTS=OFF -DSONAVEL_BUILD_BENCH=OFF >/dev/null
cmake --build --preset default
exec build/default/bin/sonavel
