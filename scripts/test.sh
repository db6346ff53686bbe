#!/usr/bin/env bash
# Sets up, builds and runs every test, printing the time of each phase.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/phase.sh"
# /dev/shm when it is a writable file system in memory with a few GB free,
# else the usual temporary folder.
scratch_base() {
  if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR == 2 {print $4}')" -gt 4000000 ]; then
    echo /dev/shm
  else
    echo "${TMPDIR:-/tmp}"
  fi
}
phase packages "$here/scripts/install-deps.sh"
"$here/scripts/build.sh" -DZORVEK_TESTS=ON -DZORVEK_BENCH=OFF
# The postal-code data, for the test that reads the real tables.
"$here/scripts/postal-data.sh" >/dev/null || echo "postal-code data not fetched; its test is skipped"
# The server-engine tests run against a server of their own, stopped
# whatever way the run ends.
IFS=$'\t' read -r server_dir ZORVEK_TEST_SERVER < <("$here/scripts/test-server.sh" start)
[ -n "${server_dir:-}" ] || { echo "the test server did not start" >&2; exit 1; }
# The tests' folders lie in memory where the machine has room there: the
# tests make and drop thousands of small databases, and every commit's
# wait for the disk (a flush per transaction) made the run wait more than
# it worked. What a cut or a failed write leaves is made by the tests
# themselves, not by the disk.
scratch="$(mktemp -d "$(scratch_base)/zorvek-tests.XXXXXX")"
chmod 1777 "$scratch"  # as /tmp: the tests' own servers run under their own account
alone=""
finish() {
  # the check beside the tests, when the run ends before it: its ninja too
  if [ -n "$alone" ]; then pkill -P "$alone" 2>/dev/null || true; kill "$alone" 2>/dev/null || true; fi
  "$here/scripts/test-server.sh" stop "$server_dir"
  rm -rf "$scratch"
}
trap finish EXIT
export ZORVEK_TEST_SERVER QT_QPA_PLATFORM=offscreen TMPDIR="$scratch"
cd "$here/build"
# Each source of the program compiled on its own, without the build's
# precompiled header, so that an include it lacks fails the run rather than
# the next change to its batch or to the precompiled header (`cmake --build
# build --target compile_alone` checks every source and header, the tests'
# and benchmarks' too). It runs beside the tests, behind them for the
# processor, and takes the time they leave while they wait.
alone_log="$scratch/each-source-alone.log"
(phase "each source alone (beside the tests)" nice -n 15 ninja -C "$here/build/alone" src-sources tools-sources \
   >"$alone_log" 2>&1) &
alone=$!
# Each fixture is a process of its own; the fixtures wait much of their
# time (for the test server, the office suite, a time-out a test
# provokes), so twice as many run as there are cores.
tests_status=0
phase tests ctest --output-on-failure -j"$(( $(nproc) * 2 ))" --timeout 300 || tests_status=$?
alone_status=0
wait "$alone" || alone_status=$?
alone=""
if [ "$alone_status" -ne 0 ]; then
  cat "$alone_log" >&2
  echo "a source does not compile on its own" >&2
else
  grep '^== ' "$alone_log" >&2 || true
fi
[ "$tests_status" -eq 0 ] && [ "$alone_status" -eq 0 ]
