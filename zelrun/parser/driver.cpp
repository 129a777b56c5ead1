// yyparse: the table-driven LALR(1) loop. It executes the action of each rule
// the moment the rule is reduced, so parsing a script runs it.
//
// Actions move the lexer's cursor (IF, WHILE, BREAK and CONTINUE jump), so the
// driver must not read a token before it needs one: a state with a default
// reduction reduces without a look-ahead, and a look-ahead once read is kept
// until it is shifted. Do not "optimise" this into reading ahead: after
// "IF c THEN" or "ENDWHILE" and its line end, the jump happens before the next
// token is read, and that is what makes the jump land where it should.
#include <algorithm>
#include <cstddef>

#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/parser/parse_tables.h"
#include "zelrun/semantics/actions.h"

namespace zel {

namespace {

constexpr int32_t kStackMax = 1024;  // parser stack entries; deeper is error 200
// The stacks start this deep and double when a run needs more, up to the
// limit: most formulas never nest beyond a few dozen entries.
constexpr size_t kStackStart = 32;
constexpr size_t kStackEntries = kStackMax + 1;  // entry 0 and entries 1 to kStackMax
constexpr int32_t kErrorToken = 256;  // bison's error token; no rule uses it

}  // namespace

// The value of each stack entry lives in the value stack itself: a shift
// moves the lexer's value in, a reduction moves its result into the entry of
// the rule's left side (a rule of one symbol writes over that symbol's entry).
class Driver {
 public:
  explicit Driver(TYacc& y) : y_(y), lib_(y.run().Lib), actions_(actionTable()) {
    if (y.run().stateStack.empty()) resizeStacks(kStackStart);
    attachStacks();
    stepLimit_ = y.run().StepLimit;
    memoryLimit_ = y.run().MemoryLimit;
  }

  int32_t run() {
    y_.run().Cursor = 0;
    y_.run().Line = 1;
    lib_.LookAhead = -1;
    lib_.ErrorCount = 0;
    lib_.RecoveryCountdown = 0;
    lib_.TraceFlag = 0;
    if (!push(0)) return 1;
    for (;;) {
      ++steps_;
      int32_t action = tables::kDefaultAction[state_];
      if (action == 0) {
        if (lib_.LookAhead == -1) {
          lib_.LookAhead = y_.yylex();
          if (lib_.LookAhead < 0) lib_.LookAhead = 0;
          lookAheadSlot_ = lib_.LookAhead <= tables::kMaxToken ? tables::kTerminalSlot[lib_.LookAhead] : -1;
          // The limit strikes once a token is read, so the line the error
          // names is that token's: right after a jump the cursor stands
          // behind the line end before the target and would name the line
          // before the statement.
          if (stepLimit_ != 0 && steps_ > stepLimit_) {
            y_.run().ErrorNumber = kErrStepLimit;
            return 1;
          }
        }
        action = lookAheadSlot_ < 0 ? tables::kNoAction : tables::kAction[state_][lookAheadSlot_];
        if (action == tables::kNoAction) {
          if (y_.run().ErrorNumber == 0) y_.run().ErrorNumber = kErrSyntax;
          return 1;
        }
        if (action == 0) return 0;  // accept
      }
      int32_t outcome = action > 0 ? shift(action) : reduce(-action);
      if (outcome >= 0) return outcome;
    }
  }

 private:
  void resizeStacks(size_t entries) {
    y_.run().stateStack.resize(entries);
    y_.run().valueStack.resize(entries);
  }
  void attachStacks() {
    states_ = y_.run().stateStack.data();
    values_ = y_.run().valueStack.data();
    capacity_ = static_cast<int32_t>(y_.run().stateStack.size());
  }

  // Growing moves the entries: no reference into the stacks is held across
  // a push (an action's values are taken after it).
  [[gnu::always_inline]] bool push(int32_t state) {
    if (++depth_ >= capacity_ && !makeRoom()) return false;
    state_ = state;
    states_[depth_] = state;
    return true;
  }

  // Out of line, so that push stays small enough to inline into the loop.
  [[gnu::noinline]] bool makeRoom() {
    if (depth_ > kStackMax) {
      y_.run().ErrorNumber = kErrStackOverflow;
      return false;
    }
    resizeStacks(std::min(kStackEntries, 2 * static_cast<size_t>(capacity_)));
    attachStacks();
    return true;
  }

  YYSType& value(int32_t depth) { return values_[depth]; }

  // -1 goes on; >= 0 ends the run.
  int32_t shift(int32_t target) {
    if (!push(target)) return 1;
    if (carriesValue(lib_.LookAhead)) value(depth_) = std::move(y_.run().LexValue);
    lib_.LookAhead = -1;
    if (lib_.RecoveryCountdown > 0) --lib_.RecoveryCountdown;
    return -1;
  }

  // push and reduce are the loop's hot path: kept inline, as gcc otherwise
  // leaves reduce out of line (a tenth more instructions a pass).
  [[gnu::always_inline]] int32_t reduce(int32_t rule) {
    lib_.Request = yyfnone;
    const int32_t length = tables::kRuleLength[rule];
    const int32_t top = depth_;
    ActionFn fn = actions_[static_cast<size_t>(rule)];
    // A rule of one symbol writes its result over that symbol's entry, which
    // is where its left side goes: no move needed.
    const bool inPlace = length == 1;
    if (fn != nullptr) {
      YYSType& out = inPlace ? value(top) : result_;
      fn(y_, &value(top - length), out);
      if (memoryLimit_ != 0 && out.str.size() > memoryLimit_) {
        y_.run().ErrorNumber = kErrMemoryLimit;
        return 1;
      }
    }
    depth_ -= length;
    int32_t next = tables::gotoState(states_[depth_], tables::kRuleLhs[rule]);
    if (next < 0) next = state_;
    if (lib_.Request != yyfnone) return requested();
    if (!push(next)) return 1;
    if (fn != nullptr && !inPlace) value(depth_) = std::move(result_);
    return -1;
  }

  // Only these tokens carry a value that an action reads (literals,
  // variables, fields, arrays, NULL, code names, debit/credit); the entries
  // of the others, and of the rules without an action (program and
  // statement), are never read, so nothing is moved into them.
  static bool carriesValue(int32_t token) {
    return (token >= tables::tkNUM_ARRAY && token <= tables::tkNULL) || token == tables::tkCODE_NAME ||
           token == tables::tkVOUCHER_TYPE_NAME || token == tables::tkDEBIT_CREDIT;
  }

  // An action asked to end the run, or to recover.
  int32_t requested() {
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
      while (depth_ > 0 && tables::action(states_[depth_], kErrorToken) <= 0) --depth_;
      if (depth_ == 0) return 1;
      return push(tables::action(states_[depth_], kErrorToken)) ? -1 : 1;
    }
    if (lib_.LookAhead == 0) return 1;
    lib_.LookAhead = -1;
    return -1;
  }

  TYacc& y_;
  TYaccLib& lib_;
  const ActionTable& actions_;
  int32_t* states_ = nullptr;  // the interpreter's stacks, indexed from 1
  int32_t capacity_ = 0;       // entries of each stack
  YYSType* values_ = nullptr;
  int32_t lookAheadSlot_ = -1;  // terminal slot of the look-ahead token
  int32_t state_ = 0;
  int32_t depth_ = 0;
  uint64_t steps_ = 0;
  uint64_t stepLimit_ = 0;
  size_t memoryLimit_ = 0;  // the largest text a rule may make; 0: none
  YYSType result_;
};

int32_t TYacc::yyparse() { return Driver(*this).run(); }

}  // namespace zel
