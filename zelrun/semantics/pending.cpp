// Rules whose actions are not built yet end the run as a syntax error rather
// than yield a made-up value.
#include <vector>

#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"

namespace zel {

namespace {

void unavailable(TYacc& y, const YYSType*, YYSType&) { stopRun(y, kErrSyntax); }

std::vector<RuleAction> pendingRules() {
  std::vector<RuleAction> rules;
  auto add = [&](int first, int last) {
    for (int r = first; r <= last; ++r) rules.push_back({r, unavailable});
  };
  add(18, 25); add(48, 61); add(63, 78); add(85, 85); add(95, 96); add(101, 118);
  add(124, 136); add(138, 161); add(166, 188); add(194, 204); add(229, 232);
  add(238, 251); add(253, 254); add(258, 261); add(281, 303);
  return rules;
}

}  // namespace

std::span<const RuleAction> functionActions() {
  static const std::vector<RuleAction> rules = pendingRules();
  return rules;
}
std::span<const RuleAction> datasetActions() { return {}; }
std::span<const RuleAction> reportActions() { return {}; }
std::span<const RuleAction> dialogActions() { return {}; }

}  // namespace zel
