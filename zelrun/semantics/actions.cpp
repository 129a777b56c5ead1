/*
 * Merges the rule tables of the action families into one array indexed by rule number, built at
 * the first request and then shared read-only. Rules reduced without an action hold nullptr there.
 * An action that must end the run leaves an error number and a request in the run state through
 * stopRun.
 */
#include "zelrun/semantics/actions.h"

#include <array>

#include "zelrun/host/yacc.h"
#include "zelrun/parser/parse_tables.h"

namespace zel {

namespace {

// The rules the driver reduces without an action: the previous value stays.
// The dataset-field rules use tokens the lexer never produces.
constexpr Rule kRulesWithoutAction[] = {
    Rule::program__stmt,
    Rule::program__program_stmt,
    Rule::stmt__NL,
    Rule::stmt__NUM_DSFIELD_ASSIGN_num_NL,
    Rule::stmt__STR_DSFIELD_ASSIGN_str_NL,
    Rule::stmt__BOOL_DSFIELD_ASSIGN_bool_NL,
    Rule::stmt__DATE_DSFIELD_ASSIGN_date_NL,
    Rule::stmt__NUM_DSFIELD_ASSIGN_NULL_NL,
    Rule::stmt__STR_DSFIELD_ASSIGN_NULL_NL,
    Rule::stmt__BOOL_DSFIELD_ASSIGN_NULL_NL,
    Rule::stmt__DATE_DSFIELD_ASSIGN_NULL_NL,
};

// Rule numbers index the table directly, so a grammar change that alters kRuleCount must also
// change the array size in actions.h.
static_assert(std::tuple_size_v<ActionTable> == tables::kRuleCount + 1);

ActionTable buildTable() {
  ActionTable table{};
  for (auto family : {operatorActions(), statementActions(), numericFunctionActions(),
                      stringFunctionActions(), logicFunctionActions(), expressionListActions(),
                      datasetActions(), reportActions(), fieldActions(), pictureActions(),
                      dialogActions()}) {
    for (const RuleAction& ra : family) table[static_cast<size_t>(ra.rule)] = ra.action;
  }
  // Runs after the families, so a rule listed here ends as nullptr even if a family bound it.
  for (Rule r : kRulesWithoutAction) table[static_cast<size_t>(r)] = nullptr;  // bound to none
  return table;
}

}  // namespace

const ActionTable& actionTable() {
  static const ActionTable table = buildTable();
  return table;
}

// Only records the stop: control returns to the calling action, which must itself skip any further
// work.
void stopRun(TYacc& y, int32_t errorNumber) {
  y.run().ErrorNumber = errorNumber;
  y.run().Lib.yydivisorzero();
}

}  // namespace zel
