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

# The report designer's canvas, its rulers and a rendered page, painted to PNG.
rptframe=${BUILD_DIR:-build}/bin/rptframe
out=${DEMO_OUT:-${BUILD_DIR:-build}/demo}
mkdir -p "$out"
paint() { echo "\$ rptframe $*"; "$rptframe" "$@"; echo; }
paint paint-format -o "$out/ledger_format.png" --ops "$out/ledger_format.jsonl" examples/formats/ledger.format.json
paint paint-ruler --align top --size 834,26 -o "$out/ledger_ruler_top.png" examples/formats/ledger.format.json
paint paint-ruler --align left --size 40,1123 -o "$out/ledger_ruler_left.png" examples/formats/ledger.format.json
paint paint-page --data 3=examples/formats/logo.jpg --size 794,620 --select 9 \
    -o "$out/ledger_page.png" --ops "$out/ledger_page.jsonl" examples/pages/ledger.page
# A chart from a small SQLite table in one command, and one from a chart record.
rm -f "$out/sales.db"
sqlite3 "$out/sales.db" <examples/charts/sales.sql
paint chart --sql --db shop=sqlite:"$out/sales.db" shop \
    "SELECT month, north AS 华北, east AS 华东, south AS 华南 FROM sales" \
    --title "2024年上半年各地区销售额（万元）" --width 720 --height 420 -o "$out/sales_chart.jpg"
paint chart --mono -o "$out/expenses_chart_mono.jpg" examples/charts/expenses.chart.json
echo "pictures in $out"
