#include "zelrun/semantics/actions.h"

#include <array>

#include "zelrun/host/yacc.h"
#include "zelrun/parser/parse_tables.h"

namespace zel {

namespace {

using ActionTable = std::array<ActionFn, tables::kRuleCount + 1>;

ActionTable buildTable() {
  ActionTable table{};
  for (auto family : {pendingActions(), operatorActions(), statementActions(), numericFunctionActions(),
                      stringFunctionActions(), logicFunctionActions(), expressionListActions(),
                      datasetActions(), reportActions()}) {
    for (const RuleAction& ra : family) table[static_cast<size_t>(ra.rule)] = ra.action;
  }
  return table;
}

const ActionTable& actionTable() {
  static const ActionTable table = buildTable();
  return table;
}

}  // namespace

void runAction(TYacc& y, int32_t rule, const YYSType* v, YYSType& out) {
  if (ActionFn fn = actionTable()[static_cast<size_t>(rule)]) fn(y, v, out);
}

void stopRun(TYacc& y, int32_t errorNumber) {
  y.ErrorNumber = errorNumber;
  y.Lib.yydivisorzero();
}

}  // namespace zel
