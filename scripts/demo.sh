#!/usr/bin/env bash
# Runs the example scripts through the zel tool (scripts/setup.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
zel=${BUILD_DIR:-build}/bin/zel
run() { echo "\$ zel run $*"; "$zel" run "$@"; echo; }
run examples/formula.zel
run examples/loop.zel
run --json examples/formula.zel examples/loop.zel
run --mode 2 --names examples/report.names --ctx RptKind=3 --ctx UnitName=总公司 \
    --ctx PageNo=2 --ctx PageCount=5 examples/report.zel
run --now "2024-01-31 08:30:00" --json - <<<'TOSTR(TODAY) + " " + 英文日期(NOW)'
run --json --answers examples/dialogs.answers examples/dialogs.zel
