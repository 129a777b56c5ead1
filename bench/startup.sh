#!/usr/bin/env bash
# Start-up of a whole process: `zel run` of an empty script against
# `lua5.4 -e ''`, each the median of many runs on one pinned core, timed in
# alternating rounds.
# Prints "startup_ms <ours> <peer>" on its last line for bench/peers.sh.
#
# With --instructions it also counts the instructions each executes in user
# space (valgrind's callgrind): a figure the load of a shared machine does
# not move.
#
#   bench/startup.sh [--runs N] [--cpu C] [--instructions]   (BUILD_DIR defaults to build)
set -euo pipefail

runs=200
cpu=${BENCH_CPU:-0}
instructions=false
while [[ $# -gt 0 ]]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    --instructions) instructions=true; shift ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "startup.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done

build=${BUILD_DIR:-build}
zel="$build/bin/zel"
[[ -x $zel ]] || { echo "startup.sh: no zel binary under $build (build first)" >&2; exit 1; }
command -v lua5.4 >/dev/null || { echo "startup.sh: lua5.4 is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/empty.zel"

# Both commands are timed in alternating rounds ($rounds rounds of
# $runs / $rounds runs each, on the pinned core), so a change of load on the
# machine falls on both alike; the figures are the medians over all runs and
# the median of the rounds' ratios. hyperfine when it is there, else a plain
# loop over date's nanoseconds.
time_round() {  # command-line output-file: one wall time in seconds per line
  if command -v hyperfine >/dev/null; then
    taskset -c "$cpu" hyperfine --style none --warmup 3 --runs "$per_round" -N --export-json "$work/h.json" "$1" >/dev/null 2>&1
    python3 -c 'import json,sys; print("\n".join(str(t) for t in json.load(open(sys.argv[1]))["results"][0]["times"]))' "$work/h.json" >>"$2"
  else
    local start end
    for ((i = 0; i < per_round; ++i)); do
      start=$(date +%s%N); eval "taskset -c $cpu $1" >/dev/null; end=$(date +%s%N)
      echo "$(((end - start) / 1000))e-6" >>"$2"
    done
  fi
  echo "--" >>"$2"
}

rounds=10
per_round=$(( (runs + rounds - 1) / rounds ))
: >"$work/ours.txt"
: >"$work/peer.txt"
for ((r = 0; r < rounds; ++r)); do
  time_round "$zel run $work/empty.zel" "$work/ours.txt"
  time_round "lua5.4 -e ''" "$work/peer.txt"
done

read -r ours peer ratio < <(python3 - "$work/ours.txt" "$work/peer.txt" <<'PY'
import statistics, sys
def rounds(path):
    out, cur = [], []
    for line in open(path):
        line = line.strip()
        if line == "--":
            out.append(cur); cur = []
        elif line:
            cur.append(float(line) * 1000)
    return out
ours, peer = rounds(sys.argv[1]), rounds(sys.argv[2])
flat = lambda rs: [t for r in rs for t in r]
ratio = statistics.median(statistics.median(o) / statistics.median(p) for o, p in zip(ours, peer))
print("%.3f %.3f %.2f" % (statistics.median(flat(ours)), statistics.median(flat(peer)), ratio))
PY
)
echo "zel run of an empty script: $ours ms; lua5.4 -e '': $peer ms (medians of $((per_round * rounds)) runs in $rounds alternating rounds, core $cpu); median ratio of the rounds $ratio"
if $instructions; then
  command -v valgrind >/dev/null || { echo "startup.sh: --instructions needs valgrind" >&2; exit 1; }
  count() {  # command words...: the instructions callgrind collected
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" 2>&1 >/dev/null |
      sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
  }
  ours_ir=$(count "$zel" run "$work/empty.zel")
  peer_ir=$(count lua5.4 -e '')
  echo "instructions: zel run $ours_ir; lua5.4 -e '' $peer_ir; ratio $(python3 -c "print('%.2f' % ($ours_ir / $peer_ir))")"
fi
echo "startup_ms $ours $peer"
