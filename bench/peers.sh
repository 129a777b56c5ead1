#!/usr/bin/env bash
# Our figures beside the peers' on one pinned core, each the median of
# repeated runs, and the ratio ours / peer (lower is better, 1 is parity):
#   the WHILE loop (with and without the driver's trace cache) and the
#   short formula against Lua 5.4 in-process,
#   one interpreter's memory after its first formula against a Lua state,
#   a straight script's cost a line (a new interpreter for each run) against
#   Lua compiling and running the same lines,
#   getAnyArray against a bare SQLite step loop (time and peak memory),
#   start-up of `zel run` against `lua5.4 -e ''` (bench/startup.sh).
#
#   bench/peers.sh [--repetitions N] [--cpu C]   (BUILD_DIR defaults to build)
set -euo pipefail

repetitions=5
cpu=${BENCH_CPU:-0}
while [[ $# -gt 0 ]]; do
  case $1 in
    --repetitions) repetitions=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "peers.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done

here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-build}
bench="$build/bench"
for program in bench_interpreter bench_sql_array; do
  [[ -x $bench/$program ]] || { echo "peers.sh: $bench/$program is missing (build first)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Repetitions of ours and of the peer are interleaved in random order, so a
# change of load on the machine falls on both sides alike.
run_bench() {  # program filter repetitions output
  taskset -c "$cpu" "$bench/$1" --benchmark_filter="$2" --benchmark_repetitions="$3" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=json --benchmark_out="$4" \
    --benchmark_out_format=json >/dev/null
}

echo "Running on core $cpu, $repetitions repetitions (medians; cv is the spread of the repetitions)..." >&2
run_bench bench_interpreter 'ShortFormula|LoopTwoAssignments|AfterFirstFormula|BM_Construct|StraightScriptFresh/(256|4096|65536)$|LuaStraightScript/(256|4096|65536)$' \
  "$repetitions" "$work/interpreter.json"
run_bench bench_sql_array 'PlainSqliteLoop/|GetAnyArray' "$(( (repetitions + 1) / 2 ))" "$work/sql.json"
BUILD_DIR="$build" "$here/startup.sh" --cpu "$cpu" >"$work/startup.txt"

python3 - "$work" <<'PY'
import json, re, sys
work = sys.argv[1]

def load(name):
    runs = json.load(open(f"{work}/{name}.json"))["benchmarks"]
    figures = {}
    for run in runs:
        # "BM_GetAnyArray/iterations:5" is filed as "BM_GetAnyArray".
        base = re.sub(r"/iterations:\d+$", "", run["run_name"])
        if run.get("run_type") == "aggregate":
            figures.setdefault(base, {})[run["aggregate_name"]] = run
        else:  # a single repetition has no aggregates: its one run is the median
            figures.setdefault(base, {}).setdefault("median", run)
    return figures

bench = {**load("interpreter"), **load("sql")}

def median(name, key="real_time"):
    return bench[name]["median"][key] if name in bench else None

def spread(name, key):
    # Coefficient of variation of the repetitions, as a percentage.
    cv = bench.get(name, {}).get("cv", {})
    return f"{100 * cv[key]:.0f} %" if key in cv else "-"

def row(what, ours, peer, unit, ours_name, peer_name, key="real_time"):
    if ours is None or peer is None:
        print(f"{what:<44} {'(peer not built)':>40}")
        return
    print(f"{what:<44} {ours:>10.3f} {peer:>10.3f} {unit:<6} {ours / peer:>6.1f}  cv {spread(ours_name, key)} / {spread(peer_name, key)}")

print(f"{'':<44} {'ours':>10} {'peer':>10} {'unit':<6} {'ratio':>6}")
per_pass = lambda ms: None if ms is None else ms * 1000 / 1e6
row("WHILE loop, 1,000,000 passes (per pass)", per_pass(median("BM_LoopTwoAssignments")),
    per_pass(median("BM_LuaLoopTwoAssignments")), "us", "BM_LoopTwoAssignments", "BM_LuaLoopTwoAssignments")
row("  the same, the driver's trace cache off", per_pass(median("BM_LoopTwoAssignmentsNoTraces")),
    per_pass(median("BM_LuaLoopTwoAssignments")), "us", "BM_LoopTwoAssignmentsNoTraces",
    "BM_LuaLoopTwoAssignments")
row("X = 2 * 3 + A / 4", median("BM_ShortFormula"), median("BM_LuaShortFormula"), "ns",
    "BM_ShortFormula", "BM_LuaShortFormula")
for lines in (256, 4096, 65536):
    ours_name, peer_name = f"BM_StraightScriptFresh/{lines}", f"BM_LuaStraightScript/{lines}"
    us = lambda name: None if median(name, "per_line") is None else median(name, "per_line") * 1e6
    row(f"straight script of {lines:,} lines (per line)", us(ours_name), us(peer_name), "us", ours_name, peer_name,
        "per_line")
kb = lambda v: None if v is None else v / 1024
row("one interpreter after its first formula", kb(median("BM_InterpreterAfterFirstFormula", "bytes")),
    kb(median("BM_LuaStateAfterFirstFormula", "bytes")), "KiB",
    "BM_InterpreterAfterFirstFormula", "BM_LuaStateAfterFirstFormula", "bytes")
row("getAnyArray, 1,000,000 x 5", median("BM_GetAnyArray"), median("BM_PlainSqliteLoop"), "ms",
    "BM_GetAnyArray", "BM_PlainSqliteLoop")
row("getAnyArray peak memory", median("BM_GetAnyArray", "peak_MiB"), median("BM_PlainSqliteLoop", "peak_MiB"),
    "MiB", "BM_GetAnyArray", "BM_PlainSqliteLoop", "peak_MiB")
startup = open(f"{work}/startup.txt").read().split()
ours, peer = float(startup[-2]), float(startup[-1])
print(f"{'zel run of an empty script (whole process)':<44} {ours:>10.3f} {peer:>10.3f} {'ms':<6} {ours / peer:>6.1f}  (hyperfine median)")
print()
cells = median("BM_GetAnyArray", "cells_MiB")
peak = median("BM_GetAnyArray", "peak_MiB")
if cells and peak:
    print(f"getAnyArray peak / the cells' own bytes ({cells:.1f} MiB): {peak / cells:.1f}")
construct = median("BM_Construct")
if construct is not None:
    print(f"construction of one interpreter: {construct:.0f} ns")
PY
