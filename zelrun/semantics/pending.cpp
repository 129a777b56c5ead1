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
  add(48, 61); add(109, 118); add(184, 188); add(232, 232);
  return rules;
}

}  // namespace

std::span<const RuleAction> pendingActions() {
  static const std::vector<RuleAction> rules = pendingRules();
  return rules;
}

}  // namespace zel
