#!/usr/bin/env bash
# Configures and builds into build/: optimised, without debug information
# unless BUILD_TYPE says else (BUILD_TYPE=RelWithDebInfo for a debugger).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
