#!/usr/bin/env bash
# Sets up, builds and runs every test, printing the time of each phase.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/phase.sh"
phase packages "$here/scripts/install-deps.sh"
"$here/scripts/build.sh" -DZORVEK_TESTS=ON -DZORVEK_BENCH=OFF
# Each source of the program compiled on its own, without the build's
# precompiled header, so that an include it lacks fails the run rather than
# the next change to its batch or to the precompiled header (`cmake --build
# build --target compile_alone` checks every source and header, the tests'
# and benchmarks' too).
phase "each source alone" ninja -C "$here/build/alone" src-sources tools-sources
# The postal-code data, for the test that reads the real tables.
"$here/scripts/postal-data.sh" >/dev/null || echo "postal-code data not fetched; its test is skipped"
# The server-engine tests run against a server of their own, stopped
# whatever way the run ends.
IFS=$'\t' read -r server_dir ZORVEK_TEST_SERVER < <("$here/scripts/test-server.sh" start)
[ -n "${server_dir:-}" ] || { echo "the test server did not start" >&2; exit 1; }
trap '"$here/scripts/test-server.sh" stop "$server_dir"' EXIT
export ZORVEK_TEST_SERVER QT_QPA_PLATFORM=offscreen
cd "$here/build"
phase tests ctest --output-on-failure -j"$(nproc)" --timeout 300
