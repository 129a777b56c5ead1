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
  (void)add;  // every rule has its action now; add(first, last) puts new ones here
  return rules;
}

}  // namespace

std::span<const RuleAction> pendingActions() {
  static const std::vector<RuleAction> rules = pendingRules();
  return rules;
}

}  // namespace zel
