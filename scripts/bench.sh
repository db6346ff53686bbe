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
echo "load before the run: $(uptime)"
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
# brackets), their target and whether this run met it, each side's median
# wall time per call, and the memory they report (the first opening's, a
# run's peak); those without a reference with the reason they give, and a
# program whose run did not end or a benchmark that stopped (a reference
# whose result differs from the program's stops it) with what happened.
# The targets missed are counted at the end.
python3 - "$results" "$label" "${programs[@]}" <<'EOF_PY'
import json, sys, os
folder, label, programs = sys.argv[1], sys.argv[2], sys.argv[3:]

def ratio_names(b):
    # The one the targets are set for first: the wall-time ratio, or the
    # program's own before its references'.
    names = [k for k in b if k.endswith("_ratio") and not k.startswith("target")]
    return sorted(names, key=lambda k: (k != "wall_ratio", k.startswith("reference_"), k))

def shown_ratio(b, k):
    spread = f" ({b[k + '_min']:.2f}–{b[k + '_max']:.2f})" if k + "_min" in b else ""
    return f"{k.removesuffix('_ratio')} {b[k]:.2f}{spread}"

def targets_of(b):
    return {k: v for k, v in b.items() if k.startswith("target_ratio")}

def target_text(targets):
    return " ".join(f"{'≥' if k.endswith('min') else '≤'}{v:g}" for k, v in targets.items())

def met(value, targets):
    return all(value >= v if k.endswith("min") else value <= v for k, v in targets.items())

def ms(v):
    return f"{v:.0f}" if v >= 100 else f"{v:.1f}" if v >= 1 else f"{v:.3f}"

def sides_of(b):
    return " / ".join(f"{k.removesuffix('_wall_ms')} {ms(v)}" for k, v in b.items() if k.endswith("_wall_ms"))

def memory_of(b):
    return " ".join(f"{k} {v:.1f}" for k, v in b.items() if k.lower().endswith("_mb"))

def rounds_of(b):
    # Steady rounds (Paired.h: runSteadyRounds): how many, and whether the
    # last five ratios came within their spread.
    if "rounds" not in b:
        return ""
    return f"{b['rounds']:.0f} rounds, " + ("steady" if b.get("steady") else f"not steady (last spread {b['last_spread']:.2f})")

missed, stopped = [], []
print(f"\n{'benchmark':58} {'ratio (least–greatest of the pairs)':44} {'target':7} {'met':6} ms per call; memory MB; note")
for p in programs:
    path = os.path.join(folder, f"{p}.{label}.json")
    if not os.path.exists(path):
        print(f"{p}: no results (the program did not run)")
        stopped.append(p)
        continue
    try:
        results = json.load(open(path))
    except json.JSONDecodeError:
        print(f"{p}: no results (the run did not end)")
        stopped.append(p)
        continue
    print(f"{p}:")
    for b in results.get("benchmarks", []):
        name = b["name"][:56]
        if b.get("error_occurred"):
            print(f"  {name:56} STOPPED: {b.get('error_message', '')[:160]}")
            stopped.append(f"{p}/{b['name']}")
            continue
        names = ratio_names(b)
        note = "; ".join(x for x in (sides_of(b), memory_of(b), rounds_of(b), b.get("label", "")) if x)
        if not names:
            print(f"  {name:56} {'—':44} {'':7} {'':6} {note or 'no reference given'}")
            continue
        targets = targets_of(b)
        verdict = "" if not targets else ("yes" if met(b[names[0]], targets) else "MISSED")
        if verdict == "MISSED":
            missed.append(f"{p}/{b['name']}")
        print(f"  {name:56} {shown_ratio(b, names[0]):44} {target_text(targets):7} {verdict:6} {note}")
        for k in names[1:]:
            print(f"  {'':56} {shown_ratio(b, k):44}")
print(f"\ntargets missed: {len(missed)}" + "".join(f"\n  {m}" for m in missed))
if stopped:
    print(f"stopped or not run: {len(stopped)}" + "".join(f"\n  {m}" for m in stopped))
EOF_PY
