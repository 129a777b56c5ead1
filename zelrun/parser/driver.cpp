// yyparse: the table-driven LALR(1) loop. It executes the action of each rule
// the moment the rule is reduced, so parsing a script runs it.
//
// Actions move the lexer's cursor (IF, WHILE, BREAK and CONTINUE jump), so the
// driver must not read a token before it needs one: a state with a default
// reduction reduces without a look-ahead, and a look-ahead once read is kept
// until it is shifted. Do not "optimise" this into reading ahead: after
// "IF c THEN" or "ENDWHILE" and its line end, the jump happens before the next
// token is read, and that is what makes the jump land where it should.
//
// Lines read again (loop bodies, a formula run many times) replay the steps
// the driver recorded the first time (trace_cache.h) instead of looking them
// up: the same reads, shifts, reductions and actions in the same order.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/parser/lex_fast.h"
#include "zelrun/parser/parse_tables.h"
#include "zelrun/parser/trace_cache.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/leaves.h"

namespace zel {

namespace {

constexpr int32_t kStackMax = 1024;  // parser stack entries; deeper is error 200
// The stacks start this deep and double when a run needs more, up to the
// limit: most formulas never nest beyond a few dozen entries.
constexpr size_t kStackStart = 32;
constexpr size_t kStackEntries = kStackMax + 1;  // entry 0 and entries 1 to kStackMax
constexpr int32_t kErrorToken = 256;  // bison's error token; no rule uses it

// What a step or a replay answers besides the run's outcome (0, 1 or 2).
constexpr int32_t kGoOn = -1;      // go on in this turn of the loop
constexpr int32_t kNextTurn = -2;  // the replayed steps are done: begin the next turn

using Step = TraceCache::Step;
using Op = TraceCache::Op;
using Code = TraceCache::Code;
using CodeOp = TraceCache::CodeOp;

// Only these tokens carry a value that an action reads (literals,
// variables, fields, arrays, NULL, code names, debit/credit); the entries
// of the others, and of the rules without an action (program and
// statement), are never read, so nothing is moved into them.
bool carriesValue(int32_t token) {
  return (token >= tables::tkNUM_ARRAY && token <= tables::tkNULL) || token == tables::tkCODE_NAME ||
         token == tables::tkVOUCHER_TYPE_NAME || token == tables::tkDEBIT_CREDIT;
}

// Makes room for stack entry `depth`; false (error 200) past the limit.
// Growing moves the entries: no reference into the stacks is held across
// a push (an action's values are taken after it).
[[gnu::noinline]] bool growStacks(RunState& run, int32_t depth) {
  if (depth > kStackMax) {
    run.ErrorNumber = kErrStackOverflow;
    return false;
  }
  const size_t entries = std::min(kStackEntries, 2 * run.stateStack.size());
  run.stateStack.resize(entries);
  run.valueStack.resize(entries);
  return true;
}

}  // namespace

// The automaton's working state. Each loop (the plain one and the tracing
// one, which replays traces) keeps its own copy in a local whose address is
// never taken, so that it lives in registers across the calls to the lexer
// and the actions; they hand it over by value.
struct Machine {
  int32_t* states = nullptr;  // the interpreter's stacks, indexed from 1
  YYSType* values = nullptr;
  int32_t capacity = 0;       // entries of each stack
  int32_t depth = 0;
  int32_t state = 0;          // the state on top
  int32_t lookAhead = -1;     // -1: none read
  int32_t lookAheadSlot = -1; // terminal slot of the look-ahead token
  uint64_t steps = 0;
};

// The value of each stack entry lives in the value stack itself: a shift
// moves the lexer's value in, a reduction moves its result into the entry of
// the rule's left side (a rule of one symbol writes over that symbol's entry).
class Driver {
 public:
  Driver(TYacc& y, YYSType& result)
      : y_(y), r_(y.run()), lib_(y.run().Lib), actions_(actionTable()), result_(result) {
    if (r_.stateStack.empty()) {
      r_.stateStack.resize(kStackStart);
      r_.valueStack.resize(kStackStart);
    }
    // No limit is a limit no run reaches: one comparison per token either way.
    stepBudget_ = r_.StepLimit != 0 ? r_.StepLimit : UINT64_MAX;
    memoryLimit_ = r_.MemoryLimit != 0 ? r_.MemoryLimit : SIZE_MAX;
    if (r_.Traces.allowed()) traces_ = &r_.Traces;
  }

  [[gnu::always_inline]] int32_t run() {
    r_.Cursor = 0;
    r_.Line = 1;
    lib_.ErrorCount = 0;
    lib_.RecoveryCountdown = 0;
    lib_.TraceFlag = 0;
    // Only actions make requests, and every request ends the run: from here
    // on the request is none before each action without being reset.
    lib_.Request = yyfnone;
    Machine m;
    attachStacks(m);
    int32_t outcome = push(m, 0) ? kGoOn : 1;
    // Lines are traced only once the run can gain from it (worthTracing):
    // until then the plain loop runs, with nothing of the traces in its way.
    if (outcome == kGoOn && (traces_ == nullptr || !traces_->sameText())) outcome = outOfLine<false>(m);
    if (outcome == kGoOn) outcome = outOfLine<true>(m);
    lib_.LookAhead = m.lookAhead;
    if (recording_) traces_->end();
    return outcome;
  }

 private:
  // Each loop is a function of its own, on its own copy of the machine, so
  // that neither crowds the other's registers.
  template <bool kTracing>
  [[gnu::noinline]] int32_t outOfLine(Machine& handed) {
    Machine m = handed;
    const int32_t outcome = loop<kTracing>(m);
    handed = m;
    return outcome;
  }

  // The table-driven loop. Without kTracing it hands over to the tracing
  // loop (kGoOn, before reading) once a loop body is entered; the tracing
  // loop then takes that turn again.
  template <bool kTracing>
  [[gnu::always_inline]] int32_t loop(Machine& m) {
    for (;;) {
      ++m.steps;
      int32_t action = tables::kDefaultAction[m.state];
      int32_t readToken = -1;  // the token this turn read, for the recording
      if (action == 0) {
        if (m.lookAhead == -1) {
          if constexpr (kTracing) {
            const int32_t outcome = followTrace(m);
            if (outcome >= 0) return outcome;
            if (outcome == kNextTurn) continue;
          } else if (traces_ != nullptr && r_.Control.whileDepth > 1) {
            --m.steps;
            return kGoOn;
          }
          if (m.lookAhead == -1) {
            if (!read(m)) return 1;
            m.lookAheadSlot = slotOf(m.lookAhead);
            if constexpr (kTracing) {
              readToken = m.lookAhead;
              cursorAfterRead_ = r_.Cursor;
            }
          }
        }
        action = m.lookAheadSlot < 0 ? tables::kNoAction : tables::kAction[m.state][m.lookAheadSlot];
        if (action == tables::kNoAction) {
          if (r_.ErrorNumber == 0) r_.ErrorNumber = kErrSyntax;
          return 1;
        }
        if (action == 0) return 0;  // accept
      }
      const int32_t shifted = m.lookAhead;
      const int32_t outcome = action > 0 ? shift(m, action, carriesValue(shifted)) : reduce(m, -action);
      if (outcome >= 0) return outcome;
      if constexpr (kTracing) {
        if (recording_) record(m, action, readToken, shifted);
      }
    }
  }

  static int32_t slotOf(int32_t token) { return token <= tables::kMaxToken ? tables::kTerminalSlot[token] : -1; }

  // The look-ahead: the next token from the lexer (its slot is the caller's
  // to find). The limit strikes once a token is read, so the line the error
  // names is that token's: right after a jump the cursor stands behind the
  // line end before the target and would name the line before the statement.
  [[gnu::always_inline]] bool read(Machine& m) {
    const int32_t token = lexNextToken(y_);
    m.lookAhead = token < 0 ? 0 : token;
    if (m.steps > stepBudget_) {
      r_.ErrorNumber = kErrStepLimit;
      return false;
    }
    return true;
  }

  void attachStacks(Machine& m) {
    m.states = r_.stateStack.data();
    m.values = r_.valueStack.data();
    m.capacity = static_cast<int32_t>(r_.stateStack.size());
  }

  // kCheckRoom off: the caller has made room (makeRoom).
  template <bool kCheckRoom = true>
  [[gnu::always_inline]] bool push(Machine& m, int32_t state) {
    if (++m.depth >= m.capacity && kCheckRoom) {
      if (!growStacks(r_, m.depth)) return false;
      attachStacks(m);
    }
    m.state = state;
    m.states[m.depth] = state;
    return true;
  }

  // The recovery countdown of bison's drivers is left out: the grammar has
  // no error token, so a recovery always empties the stack and ends the run
  // (recover), and no shift ever follows one.
  template <bool kCheckRoom = true>
  [[gnu::always_inline]] int32_t shift(Machine& m, int32_t target, bool carries) {
    if (!push<kCheckRoom>(m, target)) return 1;
    if (carries) m.values[m.depth] = std::move(r_.LexValue);
    m.lookAhead = -1;
    return kGoOn;
  }

  [[gnu::always_inline]] int32_t reduce(Machine& m, int32_t rule) {
    return reduceWith(m, actions_[static_cast<size_t>(rule)], tables::kRuleLength[rule],
                      [&] { return gotoFromStack(m, tables::kRuleLhs[rule]); });
  }

  // The state after reducing to a nonterminal, from the state the reduction
  // uncovered.
  [[gnu::always_inline]] static int32_t gotoFromStack(const Machine& m, int32_t nonterminal) {
    const int32_t next = tables::gotoState(m.states[m.depth], nonterminal);
    return next < 0 ? m.state : next;
  }

  // A reduction: the action, then the goto that nextState() names (called
  // once the rule's symbols are popped). Only actions make requests, so a
  // rule without one has nothing to check.
  template <bool kCheckRoom = true, typename NextState>
  [[gnu::always_inline]] int32_t reduceWith(Machine& m, ActionFn fn, int32_t length, NextState nextState) {
    const int32_t top = m.depth;
    // A rule of one symbol writes its result over that symbol's entry, which
    // is where its left side goes: no move needed.
    const bool inPlace = length == 1;
    if (fn != nullptr) {
      YYSType& out = inPlace ? m.values[top] : result_;
      fn(y_, &m.values[top - length], out);
      if (out.str.size() > memoryLimit_) {
        r_.ErrorNumber = kErrMemoryLimit;
        return 1;
      }
      m.depth -= length;
      const int32_t next = nextState();
      if (lib_.Request != yyfnone) return requested(m);
      if (!push<kCheckRoom>(m, next)) return 1;
      if (!inPlace) m.values[m.depth] = std::move(result_);
      return kGoOn;
    }
    m.depth -= length;
    return push<kCheckRoom>(m, nextState()) ? kGoOn : 1;
  }

  // An action asked to end the run, or to recover.
  int32_t requested(Machine& m) {
    switch (lib_.Request) {
      case yyfaccept: return 0;
      case yyfabort: return 1;
      case yyfdivisorzero: return 2;
      case yyferror: return recover(m);
      case yyfnone: break;
    }
    return kGoOn;
  }

  // Reached only through yyerrlab. No state has an action on the error
  // token, so the stack empties and the run fails.
  static_assert(tables::kTerminalSlot[kErrorToken] < 0, "the grammar has no error token");
  int32_t recover(Machine& m) {
    if (lib_.RecoveryCountdown == 0) ++lib_.ErrorCount;
    lib_.RecoveryCountdown = 3;
    m.depth = 0;
    return 1;
  }

  // --- traces -----------------------------------------------------------------

  // At a point where a token must be read: ends the trace being recorded if
  // its line is done, then replays the trace recorded from here, or starts
  // recording one.
  [[gnu::always_inline]] int32_t followTrace(Machine& m) {
    if (recording_) {
      if (!traceEnds_) return kGoOn;
      traces_->end();
      recording_ = false;
    }
    if (!worthTracing()) return kGoOn;
    const TraceCache::Found found = traces_->find(r_.Cursor, m.state);
    if (!found.steps.empty()) {
      // Near the step limit the tables take the line and meet the limit
      // where it falls.
      if (m.steps + found.steps.size() - 1 > stepBudget_) return kGoOn;
      if (makeRoom(m, found.rise)) return replay(m, found);
    }
    if (traces_->begin(r_.Cursor, m.state)) {
      recording_ = true;
      traceEnds_ = false;
      knownFloor_ = m.depth;
    }
    return kGoOn;
  }

  // Only lines that may be read again are worth a trace (a line read once
  // would pay for its recording and gain nothing): loop bodies, the first
  // line of a loop once a jump back reaches it, and every line of a text
  // that the run before this one had too. No line outside them was
  // recorded in this text, so none is looked up either.
  [[gnu::always_inline]] bool worthTracing() {
    const bool jumpedBack = r_.Cursor < lastLookUp_;
    lastLookUp_ = r_.Cursor;
    return r_.Control.whileDepth > 1 || jumpedBack || traces_->sameText();
  }

  // The steps of a trace while every token is the one recorded. A token that
  // differs is kept as the look-ahead of this turn, which the tables go on
  // with; a goto that differs has been taken, and the next turn goes on.
  [[gnu::always_inline]] int32_t replay(Machine& m, const TraceCache::Found& trace) {
    const int32_t outcome = replayCode(m, trace);
    if (m.lookAhead != -1) m.lookAheadSlot = slotOf(m.lookAhead);
    return outcome;
  }

  // Room on the stacks for `rise` more entries, so that the replay pushes
  // without looking; false when that would pass the limit (the tables then
  // take the line and meet the limit where it falls).
  bool makeRoom(Machine& m, int32_t rise) {
    const int32_t deepest = m.depth + rise;
    if (deepest < m.capacity) return true;
    if (deepest > kStackMax) return false;
    while (deepest >= m.capacity) {
      growStacks(r_, m.capacity);
      attachStacks(m);
    }
    return true;
  }

  // A replay under way: the trace, the turn it began in and the depth it
  // began at.
  struct Replay {
    const Step* steps;
    uint64_t first;
    int32_t base;
    YYSType* frame;  // the value stack from entry base
  };

  // The trace's code. The stack's depth and states are left as they were
  // until the end, or until the replay leaves (leaveAt); the values go where
  // the steps put them. The step count is brought up to date when the replay
  // leaves or ends: a trace is replayed only when all of its steps stay
  // within the step limit.
  [[gnu::always_inline]] int32_t replayCode(Machine& m, const TraceCache::Found& trace) {
    const uint64_t first = m.steps;  // the turn that found the trace is its first step
    const int32_t base = m.depth;
    const Replay r{trace.steps.data(), first, base, m.values + base};
    const uint64_t recordSet = TraceCache::recordAt(r_.LexCache.recordSet(), 0);
    int32_t outcome = kGoOn;
    for (CodeOp* c = trace.code;; ++c) {
      switch (c->code) {
        case Code::ReadLexer:
          if (!asRecorded(m, r, *c, readAndCopyRecord(*c), outcome)) return outcome;
          break;
        case Code::ReadFixed:
          if (!atRecord(*c, recordSet)) goto readByLexer;
          r_.Cursor = c->lexEnd;
          break;
        case Code::ReadLineFeed:
          if (!atRecord(*c, recordSet)) goto readByLexer;
          r_.Cursor = c->lexEnd;
          ++r_.Line;
          break;
        case Code::ReadNumber:
          if (!atRecord(*c, recordSet)) goto readByLexer;
          readNumber(*c);
          break;
        case Code::ReadWord:
          if (!atRecord(*c, recordSet)) goto readByLexer;
          r_.Cursor = c->lexEnd;
          if (!asRecorded(m, r, *c, cachedWordToken(y_, c->lexValue.word.id), outcome)) return outcome;
          break;
        case Code::ReadKeyword:
          if (!atRecord(*c, recordSet)) goto readByLexer;
          r_.Cursor = c->lexEnd;
          if (!asRecorded(m, r, *c, keywordWordToken(*c), outcome)) return outcome;
          break;
        case Code::ReadVariable:
          if (!atRecord(*c, recordSet)) goto readByLexer;
          if (!readVariable(m, r, *c, outcome)) return outcome;
          break;
        case Code::ReadVariableAndCarry:
          if (!atRecord(*c, recordSet)) goto readByLexer;
          if (!readVariable(m, r, *c, outcome)) return outcome;
          carry(r, *++c);
          break;
        case Code::ReadVariableAndLeaf:
          if (!atRecord(*c, recordSet)) goto readByLexer;
          if (!readVariable(m, r, *c, outcome)) return outcome;
          if (!carryNumberVariable(m, r, *++c, outcome)) return outcome;
          break;
        case Code::ReadNumberAndLeaf:
          if (!atRecord(*c, recordSet)) goto readByLexer;
          readNumber(*c);
          if (!carryNumberLiteral(m, r, *++c, outcome)) return outcome;
          break;
        case Code::ReadLiteral:
          if (!atRecord(*c, recordSet)) goto readByLexer;
          readLiteral(r_, c->lexValue.start, c->lexEnd);
          break;
        readByLexer:
          if (!asRecorded(m, r, *c, readAndCopyRecord(*c), outcome)) return outcome;
          break;
        case Code::Carry:
          carry(r, *c);
          break;
        case Code::CarryNumberVariable:
          if (!carryNumberVariable(m, r, *c, outcome)) return outcome;
          break;
        case Code::CarryNumberLiteral:
          if (!carryNumberLiteral(m, r, *c, outcome)) return outcome;
          break;
        case Code::Unchanged:
          if (!withinTextLimit(m, r, *c, r.frame[c->slot + 1], outcome)) return outcome;
          break;
        case Code::InPlace:
          if (!replayAction(m, r, *c, r.frame[c->slot + 1], outcome)) return outcome;
          break;
        case Code::Moved:
          if (!replayAction(m, r, *c, result_, outcome)) return outcome;
          r.frame[c->slot + 1] = std::move(result_);
          break;
        case Code::Deep:
          if (!replayDeep(m, r, *c, outcome)) return outcome;
          break;
        case Code::SetState:
          m.states[base + c->slot] = c->target;
          break;
        case Code::End:
          m.depth = base + c->slot;
          m.state = c->target;
          m.lookAhead = c->token;
          m.steps = first + c->step;
          return kNextTurn;
        default:
          __builtin_unreachable();  // every code is a case above
      }
    }
  }

  // The bodies of the ops that a read op may take on with it.
  [[gnu::always_inline]] bool readVariable(Machine& m, const Replay& r, CodeOp& c, int32_t& outcome) {
    r_.Cursor = c.lexEnd;
    return asRecorded(m, r, c, variableWordToken(c), outcome);
  }
  [[gnu::always_inline]] void readNumber(const CodeOp& c) {
    r_.Cursor = c.lexEnd;
    r_.LexValue.real = c.lexValue.number;
  }
  [[gnu::always_inline]] void carry(const Replay& r, const CodeOp& c) { r.frame[c.slot] = std::move(r_.LexValue); }
  [[gnu::always_inline]] bool carryNumberVariable(Machine& m, const Replay& r, const CodeOp& c, int32_t& outcome) {
    r.frame[c.slot + 1] = std::move(r_.LexValue);
    leaves::variable<&VarRec::real, &YYSType::real>(y_, &r.frame[c.slot], r.frame[c.slot + 1]);
    return withinTextLimit(m, r, c, r.frame[c.slot + 1], outcome);
  }
  [[gnu::always_inline]] bool carryNumberLiteral(Machine& m, const Replay& r, const CodeOp& c, int32_t& outcome) {
    r.frame[c.slot + 1] = std::move(r_.LexValue);
    leaves::literal<&YYSType::real>(y_, &r.frame[c.slot], r.frame[c.slot + 1]);
    return withinTextLimit(m, r, c, r.frame[c.slot + 1], outcome);
  }

  // A read followed by an op that moves the token's value takes that op on
  // (a read is never the last op: the end op is).
  static Code withNextOp(Code read, const CodeOp& c) {
    const CodeOp& next = (&c)[1];
    if (read == Code::ReadVariable && next.code == Code::Carry) return Code::ReadVariableAndCarry;
    if (read == Code::ReadVariable && next.code == Code::CarryNumberVariable) return Code::ReadVariableAndLeaf;
    if (read == Code::ReadNumber && next.code == Code::CarryNumberLiteral) return Code::ReadNumberAndLeaf;
    return read;
  }

  // The token of a keyword, unless its mode condition fails: then the word
  // cache answers what the word is.
  [[gnu::always_inline]] int32_t keywordWordToken(const CodeOp& c) {
    const int32_t token = keywordToken(y_, *c.lexValue.keyword.entry, c.lexValue.keyword.length);
    return token >= 0 ? token : cachedWordToken(y_, c.lexValue.keyword.id);
  }

  // The token of a word that is no reserved word. While the variable table
  // answers the word's look-up as it did when the op copied it, and nothing
  // could come before a variable (cachedWordToken), the token is that of
  // the variable the op knows; otherwise the word cache answers, and the op
  // copies what it says.
  [[gnu::always_inline]] int32_t variableWordToken(CodeOp& c) {
    const VariableTable& vars = r_.Vars;
    const int32_t index = c.lexValue.word.variable;
    const bool inTable = static_cast<uint32_t>(index) < static_cast<uint32_t>(vars.count());
    if (c.lexValue.word.generation == vars.generation() && inTable && r_.Fields.empty() && !vars.hasArrays()) {
      if (const int32_t token = variableToken(vars[index].kind); token != tables::tkNEW_VAR) {
        r_.LexValue.integer = index;
        return token;
      }
    }
    return wordTokenAndCopy(c);
  }

  [[gnu::noinline]] int32_t wordTokenAndCopy(CodeOp& c) {
    const int32_t token = cachedWordToken(y_, c.lexValue.word.id);
    copyVariable(c);
    return token;
  }

  // The variable the op's word named last (-1 none), and the table's
  // generation then.
  void copyVariable(CodeOp& c) {
    const WordCache::Word& w = r_.LexCache.word(c.lexValue.word.id);
    c.lexValue.word.variable = w.varIndex;
    c.lexValue.word.generation = w.varGeneration;
  }

  // The cursor stands where the scan of the op's copied record starts, and
  // the record is still there (recordSet: recordAt(the present set, 0)).
  [[gnu::always_inline]] bool atRecord(const CodeOp& c, uint64_t recordSet) const {
    return c.lexAt == (recordSet | static_cast<uint32_t>(r_.Cursor + 1));
  }

  // The token an op read. False when it is not the one recorded: the replay
  // ends there (kGoOn: the tables go on with it as the look-ahead, and the
  // trace is recorded again the next time it is reached).
  [[gnu::always_inline]] bool asRecorded(Machine& m, const Replay& r, const CodeOp& c, int32_t token,
                                         int32_t& outcome) {
    const int32_t lookAhead = token < 0 ? 0 : token;
    if (lookAhead == c.token) return true;
    leaveAt(m, r, c.step);
    m.lookAhead = lookAhead;
    m.steps = r.first + c.step;
    traces_->forgetLastFound();
    outcome = kGoOn;
    return false;
  }

  // The lexer's next token; the op copies the record it came from, and
  // reads that from then on.
  [[gnu::noinline]] int32_t readAndCopyRecord(CodeOp& c) {
    const int32_t position = r_.Cursor + 1;
    const int32_t token = lexNextToken(y_);
    c.code = Code::ReadLexer;
    c.lexAt = 0;
    if (const WordCache::Token* known = r_.LexCache.find(position)) copyRecord(c, *known, token < 0 ? 0 : token);
    return token;
  }

  // What a replay needs of the record the lexer answered `token` from. A
  // record that gives a fixed token other than the op's is not copied: the
  // replay leaves at it.
  void copyRecord(CodeOp& c, const WordCache::Token& known, int32_t token) {
    using Kind = WordCache::Kind;
    const bool expected = token == c.token;
    Code code = Code::ReadLexer;
    switch (known.kind) {
      case Kind::Char: code = expected ? Code::ReadFixed : code; break;
      case Kind::LineFeed: code = expected ? Code::ReadLineFeed : code; break;
      case Kind::Number:
        code = expected ? Code::ReadNumber : code;
        c.lexValue.number = known.number;
        break;
      case Kind::Word: code = copyWord(c, static_cast<uint32_t>(known.value), expected); break;
      case Kind::Literal:
        code = expected ? Code::ReadLiteral : code;
        c.lexValue.start = known.start;
        break;
      case Kind::Remark: break;
    }
    if (code == Code::ReadLexer) return;
    c.code = withNextOp(code, c);
    c.lexAt = TraceCache::recordAt(r_.LexCache.recordSet(), known.pos);
    c.lexEnd = known.end;
  }

  // A word's record: a keyword or a variable the op knows, or whatever the
  // word cache says.
  Code copyWord(CodeOp& c, uint32_t id, bool expected) {
    const WordCache::Word& w = r_.LexCache.word(id);
    if (w.reserved == nullptr) {
      c.lexValue.word.id = id;
      copyVariable(c);
      return Code::ReadVariable;
    }
    if (w.reserved->wordClass == WordClass::Keyword) {
      if (keywordIsJustItsToken(*w.reserved)) return expected ? Code::ReadFixed : Code::ReadLexer;
      c.lexValue.keyword = {w.reserved, id, static_cast<int32_t>(w.length)};
      return Code::ReadKeyword;
    }
    c.lexValue.word.id = id;
    return Code::ReadWord;
  }

  // An op's action with its result in out. False when the run ends there:
  // the text grew past the limit, or the action made a request.
  [[gnu::always_inline]] bool replayAction(Machine& m, const Replay& r, const CodeOp& c, YYSType& out,
                                           int32_t& outcome) {
    c.action(y_, &r.frame[c.slot], out);
    if (!withinTextLimit(m, r, c, out, outcome)) return false;
    if (lib_.Request == yyfnone) return true;
    leaveAt(m, r, c.step);
    m.depth -= c.length;
    outcome = requested(m);
    return false;
  }

  // The text of an op's result is within the limit; false when the run ends
  // there.
  [[gnu::always_inline]] bool withinTextLimit(Machine& m, const Replay& r, const CodeOp& c, const YYSType& out,
                                              int32_t& outcome) {
    if (out.str.size() <= memoryLimit_) return true;
    leaveAt(m, r, c.step);
    r_.ErrorNumber = kErrMemoryLimit;
    outcome = 1;
    return false;
  }

  // A reduction whose goto is looked up. One that differs from the trace's
  // is taken, and the next turn goes on from there.
  [[gnu::always_inline]] bool replayDeep(Machine& m, const Replay& r, const CodeOp& c, int32_t& outcome) {
    const bool inPlace = c.length == 1;
    if (c.action != nullptr) {
      if (!replayAction(m, r, c, inPlace ? r.frame[c.slot + 1] : result_, outcome)) return false;
      if (!inPlace) r.frame[c.slot + 1] = std::move(result_);
    }
    int32_t next = tables::gotoState(m.states[r.base + c.slot], c.lhs);
    if (next < 0) next = c.fallback;
    if (next == c.target) return true;
    leaveAt(m, r, c.step);
    m.depth = r.base + c.slot + 1;
    m.state = next;
    m.states[m.depth] = next;
    m.steps = r.first + c.step;
    outcome = kNextTurn;
    return false;
  }

  // The machine as the trace's steps before `step` left it, and the step's
  // own read: depth, states and look-ahead (the values are in place).
  [[gnu::always_inline]] static void leaveAt(Machine& m, const Replay& r, uint32_t step) {
    const Left left = stepsTaken(r.steps, r.base, m.states, step);
    m.depth = left.depth;
    m.state = m.states[left.depth];
    m.lookAhead = left.lookAhead;
  }
  struct Left {
    int32_t depth;
    int32_t lookAhead;
  };
  // Out of line and apart from the machine, whose address is never taken.
  [[gnu::noinline]] static Left stepsTaken(const Step* steps, int32_t base, int32_t* states, uint32_t step) {
    int32_t depth = base;
    int32_t lookAhead = -1;
    for (uint32_t i = 0; i <= step; ++i) {
      const Step& s = steps[i];
      if (TraceCache::reads(s.op)) lookAhead = s.token;
      if (i == step) break;
      if (s.shifts()) {
        ++depth;
        lookAhead = -1;
      } else {
        depth -= s.length - 1;
      }
      states[depth] = s.target;
    }
    return {depth, lookAhead};
  }

  // The turn just taken, added to the trace being recorded.
  static_assert(tables::kNonterminalCount <= 256 && tables::kStateCount <= INT16_MAX, "a step holds them");
  void record(const Machine& m, int32_t action, int32_t readToken, int32_t shifted) {
    Step s;
    s.target = static_cast<int16_t>(m.state);
    if (action > 0) {
      s.op = carriesValue(shifted) ? Op::ShiftCarrying : Op::Shift;
      if (shifted == '\n') traceEnds_ = true;
    } else {
      const int32_t rule = -action;
      s.action = actions_[static_cast<size_t>(rule)];
      s.length = tables::kRuleLength[rule];
      s.lhs = tables::kRuleLhs[rule];
      s.op = Op::Reduce;
      const int32_t uncovered = m.depth - 1;  // where the goto came from
      if (uncovered < knownFloor_) {
        s.op = Op::ReduceDeep;
        knownFloor_ = uncovered + 1;
      }
      // An action that moved the cursor jumped: the line goes on elsewhere.
      if (r_.Cursor != cursorAfterRead_) traceEnds_ = true;
    }
    if (readToken >= 0) {
      s.op = TraceCache::readingFirst(s.op);
      s.token = static_cast<int16_t>(readToken);
    }
    traces_->add(s);
    if (traces_->recordedSteps() >= TraceCache::kMaxTraceSteps) traceEnds_ = true;
  }

  TYacc& y_;
  RunState& r_;
  TYaccLib& lib_;
  const ActionTable& actions_;
  YYSType& result_;  // a result on its way to the stack
  uint64_t stepBudget_ = 0;  // the run stops with error 201 past this many steps
  size_t memoryLimit_ = 0;   // the largest text a rule may make

  TraceCache* traces_ = nullptr;  // null while traces are off
  bool recording_ = false;
  bool traceEnds_ = false;      // the trace being recorded ends at the next read
  int32_t knownFloor_ = 0;      // stack entries from here up are the trace's own
  int32_t cursorAfterRead_ = 0;
  int32_t lastLookUp_ = 0;      // the cursor where a trace was last asked for
};

int32_t TYacc::yyparse() {
  YYSType result;
  return Driver(*this, result).run();
}

}  // namespace zel
