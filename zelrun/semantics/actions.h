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

#include "platform/sys/export.h"
#include "zelrun/parser/rules.h"
#include "zelrun/semantics/value.h"

namespace zel {

class TYacc;

using ActionFn = void (*)(TYacc& y, const YYSType* v, YYSType& out);

// One binding: the rule by name (its production), and its action. Every rule
// of the grammar is bound exactly once or listed in kRulesWithoutAction; the
// build checks it (check_bindings.py), one row per line.
struct ZEL_EXPORT RuleAction {
  Rule rule;
  ActionFn action;
};

// One table per family of rules; each file of actions defines its own.
ZEL_EXPORT std::span<const RuleAction> operatorActions();
ZEL_EXPORT std::span<const RuleAction> statementActions();
ZEL_EXPORT std::span<const RuleAction> numericFunctionActions();
ZEL_EXPORT std::span<const RuleAction> stringFunctionActions();
ZEL_EXPORT std::span<const RuleAction> logicFunctionActions();
ZEL_EXPORT std::span<const RuleAction> expressionListActions();
ZEL_EXPORT std::span<const RuleAction> datasetActions();
ZEL_EXPORT std::span<const RuleAction> reportActions();
ZEL_EXPORT std::span<const RuleAction> fieldActions();
ZEL_EXPORT std::span<const RuleAction> pictureActions();
ZEL_EXPORT std::span<const RuleAction> dialogActions();

// The action of every rule by number; nullptr for a rule without one.
using ActionTable = std::array<ActionFn, 304>;
ZEL_EXPORT const ActionTable& actionTable();

// Ends the run with an error number (the driver returns 2).
ZEL_EXPORT void stopRun(TYacc& y, int32_t errorNumber);

}  // namespace zel
