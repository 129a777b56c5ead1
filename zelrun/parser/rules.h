// The rules of the grammar by name: Rule::num__num_PLUS_num is the rule
// "num_expr: num_expr '+' num_expr". The names are generated from zel.y with
// the parser tables, so an action bound by name stays with its production
// when rules are added or renumbered.
#pragma once

#include <cstdint>

namespace zel {

#include "rules.inc"

// The production of rule r as written in the grammar.
constexpr const char* ruleText(Rule r) { return kRuleText[static_cast<int16_t>(r)]; }

}  // namespace zel
