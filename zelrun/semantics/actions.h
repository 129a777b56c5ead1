// The semantic actions of the grammar rules, dispatched by rule number.
//
// An action reads the values of its rule's right side, v[1] to v[n], and
// writes the value of the left side into out. For a rule of one symbol, out
// is v[1] itself: such an action reads what it needs from v[1] before it
// writes out. Members a rule does not define are left as they were.
// Actions perform statements at once; one that must end the run sets the
// error number and calls y.run().Lib.yydivisorzero() (stopRun below).
#pragma once

#include <cstdint>
#include <array>
#include <span>

#include "zelrun/parser/rules.h"
#include "zelrun/semantics/value.h"

namespace zel {

class TYacc;

using ActionFn = void (*)(TYacc& y, const YYSType* v, YYSType& out);

// One binding: the rule by name (its production), and its action. Every rule
// of the grammar is bound exactly once or listed in kRulesWithoutAction; the
// build checks it (check_bindings.py), one row per line.
struct RuleAction {
  Rule rule;
  ActionFn action;
};

// One table per family of rules; each file of actions defines its own.
std::span<const RuleAction> operatorActions();
std::span<const RuleAction> statementActions();
std::span<const RuleAction> numericFunctionActions();
std::span<const RuleAction> stringFunctionActions();
std::span<const RuleAction> logicFunctionActions();
std::span<const RuleAction> expressionListActions();
std::span<const RuleAction> datasetActions();
std::span<const RuleAction> reportActions();
std::span<const RuleAction> fieldActions();
std::span<const RuleAction> pictureActions();
std::span<const RuleAction> dialogActions();

// The action of every rule by number; nullptr for a rule without one.
using ActionTable = std::array<ActionFn, 304>;
const ActionTable& actionTable();

// Ends the run with an error number (the driver returns 2).
void stopRun(TYacc& y, int32_t errorNumber);

}  // namespace zel
