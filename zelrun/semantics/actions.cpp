#include "zelrun/semantics/actions.h"

#include <array>

#include "zelrun/host/yacc.h"
#include "zelrun/parser/parse_tables.h"

namespace zel {

namespace {

static_assert(std::tuple_size_v<ActionTable> == tables::kRuleCount + 1);

ActionTable buildTable() {
  ActionTable table{};
  for (auto family : {operatorActions(), statementActions(), numericFunctionActions(),
                      stringFunctionActions(), logicFunctionActions(), expressionListActions(),
                      datasetActions(), reportActions(), fieldActions(), pictureActions(),
                      dialogActions()}) {
    for (const RuleAction& ra : family) table[static_cast<size_t>(ra.rule)] = ra.action;
  }
  return table;
}

}  // namespace

const ActionTable& actionTable() {
  static const ActionTable table = buildTable();
  return table;
}

void stopRun(TYacc& y, int32_t errorNumber) {
  y.ErrorNumber = errorNumber;
  y.Lib.yydivisorzero();
}

}  // namespace zel
