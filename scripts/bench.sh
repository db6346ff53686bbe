#!/usr/bin/env bash
# Runs the benchmarks in one run and lists each one's ratio beside its
# target. The figures of a speed claim come from one such run.
#
#   scripts/bench.sh [--loaded] [PROGRAM...]
#
# PROGRAM names benchmark programs of bench/ (ledger_run_bench …); none
# means all. --loaded runs them while the machine is loaded by a parallel
# build of the program from scratch (no compiler cache), as a workstation
# busy with other work would be. The results stay in build/bench-results/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
loaded=0
if [ "${1:-}" = "--loaded" ]; then loaded=1; shift; fi

"$here/scripts/install-deps.sh" >/dev/null
"$here/scripts/build.sh" -DZORVEK_TESTS=ON -DZORVEK_BENCH=ON >/dev/null

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for p in "$here"/bench/*_bench.cpp; do programs+=("$(basename "$p" .cpp)"); done
fi

IFS=$'\t' read -r server_dir ZORVEK_TEST_SERVER < <("$here/scripts/test-server.sh" start)
[ -n "${server_dir:-}" ] || { echo "the test server did not start" >&2; exit 1; }
export ZORVEK_TEST_SERVER
load_dir=""
load_pid=""
finish() {
  [ -n "$load_pid" ] && kill -- -"$load_pid" 2>/dev/null || true
  [ -n "$load_dir" ] && rm -rf "$load_dir"
  "$here/scripts/test-server.sh" stop "$server_dir"
}
trap finish EXIT

if [ "$loaded" = 1 ]; then
  load_dir="$(mktemp -d)"
  # A build from scratch, again and again, on every core while the
  # benchmarks run.
  setsid bash -c "while true; do rm -rf '$load_dir/b'; CCACHE_DISABLE=1 cmake -S '$here' -B '$load_dir/b' -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null && CCACHE_DISABLE=1 cmake --build '$load_dir/b' -j$(nproc) >/dev/null 2>&1; done" &
  load_pid=$!
  sleep 20
fi

results="$here/build/bench-results"
mkdir -p "$results"
label=$([ "$loaded" = 1 ] && echo loaded || echo idle)
for p in "${programs[@]}"; do
  echo "== $p ($label, load $(cut -d' ' -f1 /proc/loadavg))"
  QT_QPA_PLATFORM=offscreen "$here/build/bench/$p" --benchmark_out="$results/$p.$label.json" \
    --benchmark_out_format=json --benchmark_counters_tabular=true || echo "$p failed"
done

# Each benchmark's ratios and targets, from the JSON of this run: every
# benchmark of every program run is listed, paired ones with their ratio
# to their reference (the median of the pairs, the least and greatest in
# brackets) and target, the memory they report (the first opening's, a
# run's peak), those without a reference with the reason they give, and
# a program whose run did not end or a benchmark that stopped (a reference
# whose result differs from the program's stops it) with what happened.
python3 - "$results" "$label" "${programs[@]}" <<'EOF_PY'
import json, sys, os
folder, label, programs = sys.argv[1], sys.argv[2], sys.argv[3:]

def ratios_of(b):
    shown = []
    # The wall-time ratio first: the one the targets are set for.
    for k, v in sorted(b.items(), key=lambda kv: (kv[0] != "wall_ratio", kv[0])):
        if not k.endswith("_ratio") or k.startswith("target"):
            continue
        spread = f" ({b[k + '_min']:.2f}–{b[k + '_max']:.2f})" if k + "_min" in b else ""
        shown.append(f"{k.removesuffix('_ratio')} {v:.2f}{spread}")
    return shown

def target_of(b):
    return " ".join(f"{'≥' if k.endswith('min') else '≤'}{v:g}" for k, v in b.items() if k.startswith("target_ratio"))

def memory_of(b):
    return " ".join(f"{k} {v:.1f}" for k, v in b.items() if k.lower().endswith("_mb"))

print(f"\n{'benchmark':58} {'ratio (least–greatest of the pairs)':48} {'target':8} memory / note")
for p in programs:
    path = os.path.join(folder, f"{p}.{label}.json")
    if not os.path.exists(path):
        print(f"{p}: no results (the program did not run)")
        continue
    try:
        results = json.load(open(path))
    except json.JSONDecodeError:
        print(f"{p}: no results (the run did not end)")
        continue
    print(f"{p}:")
    for b in results.get("benchmarks", []):
        name = b["name"][:56]
        if b.get("error_occurred"):
            print(f"  {name:56} STOPPED: {b.get('error_message', '')[:160]}")
            continue
        shown = ratios_of(b)
        note = " ".join(x for x in (memory_of(b), b.get("label", "")) if x)
        if not shown:
            print(f"  {name:56} {'—':48} {'':8} {note or 'no reference given'}")
            continue
        print(f"  {name:56} {shown[0]:48} {target_of(b):8} {note}")
        for more in shown[1:]:
            print(f"  {'':56} {more:48}")
EOF_PY
