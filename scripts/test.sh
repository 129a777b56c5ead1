#!/usr/bin/env bash
# Runs the test suites of a built tree (scripts/setup.sh builds it). Quiet when
# everything passes: ctest's summary only. A failing test is shown in full.
# The tests that drive real servers (X, CUPS, PostgreSQL) wait on other
# processes; on a loaded machine one may miss a deadline, so a failing test
# runs once more, and only a test that fails twice fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ctest --test-dir "$build_dir" --parallel "$(nproc)" --repeat until-pass:2 "$@" >"$log" 2>&1; then
  sed -n '/tests passed/,$p' "$log"
  exit 0
fi
# The failures again, each with its whole output, then the summary.
ctest --test-dir "$build_dir" --rerun-failed --output-on-failure "$@" || true
sed -n '/tests passed/,$p' "$log"
exit 1
