#!/usr/bin/env bash
# Runs the example scripts through the zel tool (scripts/setup.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
zel=${BUILD_DIR:-build}/bin/zel
# Each command is shown as it could be typed again, quotes included; a script
# given on standard input ("-") is shown after it.
show() {
  local line="\$ zel" arg
  for arg in "$@"; do
    if [[ $arg =~ ^[][A-Za-z0-9_./=:,@+-]+$ ]]; then line+=" $arg"; else line+=" '${arg//\'/\'\\\'\'}'"; fi
  done
  echo "$line"
}
run() { show run "$@"; "$zel" run "$@"; echo; }
run_stdin() {
  local script=$1
  shift
  show run "$@"
  sed 's/^/  | /' <<<"$script"
  "$zel" run "$@" <<<"$script"
  echo
}
run examples/formula.zel
run examples/loop.zel
run --json examples/formula.zel examples/loop.zel
run --mode 2 --names examples/report.names --ctx RptKind=3 --ctx UnitName=总公司 \
    --ctx PageNo=2 --ctx PageCount=5 examples/report.zel
run_stdin 'TOSTR(TODAY) + " " + 英文日期(NOW)' --now "2024-01-31 08:30:00" --json -
run --json --answers examples/dialogs.answers examples/dialogs.zel
