#!/usr/bin/env bash
# Writes tests/test-costs.txt, the order CTest starts the tests in on a
# fresh checkout (cmake/TestCosts.cmake), from the times CTest kept of the
# runs in build/: every test, the longest first. Run it after
# scripts/test.sh on 2 cores, when tests have come or grown.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
times="${1:-$here/build/Testing/Temporary/CTestCostData.txt}"
{
  echo "# Seconds each test took on a run of scripts/test.sh on 2 cores"
  echo "# (scripts/test-costs.sh); CTest starts the tests by them, longest first."
  awk '/^---/ {exit} NF == 3 {printf "%.1f %s\n", $3, $1}' "$times" | sort -k1,1gr -k2
} >"$here/tests/test-costs.txt"
