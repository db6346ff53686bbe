#!/usr/bin/env bash
# Writes tests/test-costs.txt, the order CTest starts the tests in on a
# fresh checkout (cmake/TestCosts.cmake), from the times CTest kept of the
# runs in build/: every test of 5 seconds or more, the longest first. Run
# it after scripts/test.sh on 2 cores, when the long tests have changed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
times="${1:-$here/build/Testing/Temporary/CTestCostData.txt}"
{
  echo "# Seconds each longer test took on a run of scripts/test.sh on 2 cores"
  echo "# (scripts/test-costs.sh); CTest starts the tests by them, longest first."
  awk '/^---/ {exit} NF == 3 && $3 >= 5 {printf "%d %s\n", $3 + 0.5, $1}' "$times" | sort -k1,1nr -k2
} >"$here/tests/test-costs.txt"
