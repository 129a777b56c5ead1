#!/usr/bin/env bash
# Start-up of a whole process: `zel run` of an empty script against
# `lua5.4 -e ''`, each the median of many runs on one pinned core.
# Prints "startup_ms <ours> <peer>" on its last line for bench/peers.sh.
#
#   bench/startup.sh [--runs N] [--cpu C]      (BUILD_DIR defaults to build)
set -euo pipefail

runs=200
cpu=${BENCH_CPU:-0}
while [[ $# -gt 0 ]]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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

# Median wall time in ms of a command line (one string, words as a shell
# reads them) run $runs times on the pinned core, by hyperfine when it is
# there, else by a plain loop over date's nanoseconds.
median_ms() {
  if command -v hyperfine >/dev/null; then
    taskset -c "$cpu" hyperfine --style none --warmup 5 --runs "$runs" -N --export-json "$work/h.json" "$1" >/dev/null
    python3 -c 'import json,sys; print("%.3f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' "$work/h.json"
  else
    local times=() start end
    for ((i = 0; i < runs; ++i)); do
      start=$(date +%s%N); eval "taskset -c $cpu $1" >/dev/null; end=$(date +%s%N)
      times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.3f\n", a[int((NR+1)/2)]/1000}'
  fi
}

ours=$(median_ms "$zel run $work/empty.zel")
peer=$(median_ms "lua5.4 -e ''")
echo "zel run of an empty script: $ours ms; lua5.4 -e '': $peer ms (median of $runs, core $cpu)"
echo "startup_ms $ours $peer"
