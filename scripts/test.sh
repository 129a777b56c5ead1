#!/usr/bin/env bash
# Runs the test suites of a built tree (scripts/setup.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" "$@"
