// yyparse: the table-driven LALR(1) loop. It executes the action of each rule
// the moment the rule is reduced, so parsing a script runs it.
//
// Actions move the lexer's cursor (IF, WHILE, BREAK and CONTINUE jump), so the
// driver must not read a token before it needs one: a state with a default
// reduction reduces without a look-ahead, and a look-ahead once read is kept
// until it is shifted. Do not "optimise" this into reading ahead: after
// "IF c THEN" or "ENDWHILE" and its line end, the jump happens before the next
// token is read, and that is what makes the jump land where it should.
#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/parser/parse_tables.h"
#include "zelrun/semantics/actions.h"

namespace zel {

namespace {

constexpr int32_t kStackMax = 1024;  // parser stack entries; deeper is error 200
constexpr int32_t kErrorToken = 256;

}  // namespace

class Driver {
 public:
  explicit Driver(TYacc& y) : y_(y), lib_(y.Lib) {
    if (y.stateStack_.empty()) {
      y.stateStack_.resize(kStackMax + 1);
      y.valueStack_.resize(kStackMax + 1);
    }
  }

  int32_t run() {
    y_.Cursor = 0;
    y_.Line = 1;
    lib_.LookAhead = -1;
    lib_.ErrorCount = 0;
    lib_.RecoveryCountdown = 0;
    lib_.TraceFlag = 0;
    for (;;) {
      if (++depth_ > kStackMax) {
        y_.ErrorNumber = kErrStackOverflow;
        return 1;
      }
      y_.stateStack_[static_cast<size_t>(depth_)] = state_;
      y_.valueStack_[static_cast<size_t>(depth_)] = current_;
      int32_t outcome = step();
      if (outcome >= 0) return outcome;
    }
  }

 private:
  // Reads tokens and reduces until the next push; >= 0 ends the run.
  int32_t step() {
    for (;;) {
      if (y_.StepLimit != 0 && ++steps_ > y_.StepLimit) {
        y_.ErrorNumber = kErrStepLimit;
        return 1;
      }
      int32_t action = tables::kDefaultAction[state_];
      if (action == 0) {
        if (lib_.LookAhead == -1) {
          lib_.LookAhead = y_.yylex();
          if (lib_.LookAhead < 0) lib_.LookAhead = 0;
        }
        action = tables::action(state_, lib_.LookAhead);
        if (action == tables::kNoAction) {
          if (y_.ErrorNumber == 0) y_.ErrorNumber = kErrSyntax;
          return 1;
        }
        if (action == 0) return 0;  // accept
      }
      if (action > 0) {
        shift(action);
        return -1;
      }
      int32_t outcome = reduce(-action);
      if (outcome != -2) return outcome;
    }
  }

  void shift(int32_t target) {
    state_ = target;
    lib_.LookAhead = -1;
    current_ = y_.LexValue;
    if (lib_.RecoveryCountdown > 0) --lib_.RecoveryCountdown;
  }

  // -1: push next; -2: recovery moved on without a push; >= 0: the run ends.
  int32_t reduce(int32_t rule) {
    lib_.Request = yyfnone;
    const int32_t length = tables::kRuleLength[rule];
    runAction(y_, rule, &y_.valueStack_[static_cast<size_t>(depth_ - length)], current_);
    depth_ -= length;
    int32_t next = tables::gotoState(y_.stateStack_[static_cast<size_t>(depth_)], tables::kRuleLhs[rule]);
    if (next >= 0) state_ = next;
    switch (lib_.Request) {
      case yyfaccept: return 0;
      case yyfabort: return 1;
      case yyfdivisorzero: return 2;
      case yyferror: return recover();
      case yyfnone: break;
    }
    return -1;
  }

  // Reached only through yyerrlab. The grammar has no error token, so the
  // stack always empties and the run fails.
  int32_t recover() {
    if (lib_.RecoveryCountdown == 0) ++lib_.ErrorCount;
    if (lib_.RecoveryCountdown <= 2) {
      lib_.RecoveryCountdown = 3;
      while (depth_ > 0 && tables::action(y_.stateStack_[static_cast<size_t>(depth_)], kErrorToken) <= 0) {
        --depth_;
      }
      if (depth_ == 0) return 1;
      state_ = tables::action(y_.stateStack_[static_cast<size_t>(depth_)], kErrorToken);
      return -1;
    }
    if (lib_.LookAhead == 0) return 1;
    lib_.LookAhead = -1;
    return -2;
  }

  TYacc& y_;
  TYaccLib& lib_;
  int32_t state_ = 0;
  int32_t depth_ = 0;
  uint64_t steps_ = 0;
  YYSType current_;
};

int32_t TYacc::yyparse() { return Driver(*this).run(); }

}  // namespace zel
