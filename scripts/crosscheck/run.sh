#!/usr/bin/env bash
# Cross-checks the amount wording against npm packages (not part of the
# default test run). Needs node and npm, and a built zelword:
#   cmake --build build --target zelword_tool
# Usage: scripts/crosscheck/run.sh [path/to/zelword]   (or BUILD_DIR=build-x)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
zelword="${1:-${ZELWORD:-$root/${BUILD_DIR:-build}/bin/zelword}}"
if [[ ! -x "$zelword" ]]; then
  echo "crosscheck: $zelword not found; build it with: cmake --build ${BUILD_DIR:-build} --target zelword_tool" >&2
  exit 2
fi
cd "$here"
if [[ -f package-lock.json ]]; then
  npm ci --no-audit --no-fund --silent
else
  npm install --no-audit --no-fund --silent
fi
node crosscheck.js "$zelword"
