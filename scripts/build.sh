#!/usr/bin/env bash
# Configures and builds into build/: optimised, without debug information
# unless BUILD_TYPE says else (BUILD_TYPE=RelWithDebInfo for a debugger).
# Prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phase.sh
phase configure cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" "$@" >/dev/null
phase "compile and link" cmake --build build -j"$(nproc)"
