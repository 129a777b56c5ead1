// TraceCache: the LR driver's memory of the steps it took from a point of a
// script. Loop bodies are read and parsed again on every pass; each pass
// takes the same shifts, reductions and gotos as the one before, so the
// driver records them once per line (a trace) and afterwards replays them
// instead of looking each one up in the parser tables.
//
// A replay changes no answer: the lexer still reads every token at the same
// moment, and the replay follows its trace only while each token's kind is
// the one recorded. The automaton's steps depend on nothing but the token
// kinds and the states on the stack; the trace fixes every state it pushed
// itself, and a goto that pops below them (into states the trace found
// there) is looked up and checked, unless it is known: the state below the
// trace's first entry goes on the symbol that entry's state was entered on
// to that state. On the first difference the driver goes on from the
// tables, in the state the replay reached.
//
// What a replay does is compiled from the steps when a trace is recorded
// (Code): the reads, the values moved onto the stack, the actions with the
// stack entries they read and write (the leaves of numbers and assignment
// targets done where they stand), and the gotos to check. The states a
// trace pushes are fixed, so they are written once at its end; a replay
// that leaves early writes those of the steps it took (the steps are kept
// for that).
//
// A trace is found by where it starts: the cursor before its first token and
// the state on top of the stack. Only lines that are likely to be read again
// are recorded (see Driver::worthTracing). Traces stay from one run to the
// next (a host often runs one formula many times); one recorded from another
// script that happens to start at the same place is simply not followed far.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "zelrun/semantics/actions.h"

namespace zel {
struct WordEntry;
}

namespace zel {

class TraceCache {
 public:
  // What a step does: each kind of turn the driver takes. Every kind comes
  // in two, the first of which reads a token before.
  enum class Op : uint8_t {
    ReadShift, Shift,                  // the look-ahead's state is pushed
    ReadShiftCarrying, ShiftCarrying,  // the same, and the token's value goes on the stack
    ReadReduce, Reduce,                // a reduction (its action, if any, is the step's)
    ReadReduceDeep, ReduceDeep,        // a reduction whose goto comes from a state the trace did not push
  };
  static constexpr Op readingFirst(Op op) { return static_cast<Op>(static_cast<uint8_t>(op) - 1); }
  static constexpr bool reads(Op op) { return static_cast<uint8_t>(op) % 2 == 0; }

  // One turn of the driver's loop: an optional token read, then a shift or
  // a reduction.
  struct Step {
    ActionFn action = nullptr;  // a reduction's rule action; may be null
    int16_t token = 0;          // the token the step reads
    int16_t target = 0;         // the state pushed: shift target, or goto state
    uint8_t lhs = 0;            // a reduction's left side (the nonterminal)
    uint8_t length = 0;         // a reduction's symbols
    Op op = Op::Shift;

    bool shifts() const { return op <= Op::ShiftCarrying; }
  };
  static_assert(sizeof(Step) == 16);

  // What a replay does, op by op. Stack entries ("slot") are counted from
  // the depth where the trace starts. A step that reads a token compiles to
  // a read op; a step that does more than push a state, to an op for that.
  //
  // A read op is first a ReadLexer: the lexer reads the token, and the op
  // copies the record the lexer answered it from (when there is one) and
  // becomes the read of that kind of record, which needs neither the lexer
  // nor its record while the record's set lasts (WordCache::recordSet) and
  // the cursor stands where the record's scan starts. A record of a fixed
  // token other than the op's is not copied (the replay leaves at it).
  enum class Code : uint8_t {
    ReadLexer,  // the lexer reads the token, which is compared
    // The op's own token, fixed by its record: a one- or two-character
    // token, or a keyword that is one in every mode and sets nothing else.
    ReadFixed,
    ReadLineFeed,  // the same, and the line count grows
    ReadNumber,    // the op's token, with the value copied
    ReadWord,      // the word cache answers the word's token, which is compared
    ReadKeyword,   // the same, from the keyword's entry
    // The same, from the variable the word named, while the variable
    // table's look-ups stay as they were.
    ReadVariable,
    ReadLiteral,  // a quoted text, its value from the script
    // A read, and the next op, which moves the token's value: ReadVariable
    // and Carry, ReadVariable and CarryNumberVariable, ReadNumber and
    // CarryNumberLiteral.
    ReadVariableAndCarry,
    ReadVariableAndLeaf,
    ReadNumberAndLeaf,
    Carry,  // the token's value goes into slot
    // The same into slot + 1, then the leaf action(slot) of a number
    // variable, or of a number literal, in place.
    CarryNumberVariable,
    CarryNumberLiteral,
    // An action that leaves its entry (slot + 1) as it is (an assignment's
    // target): only the entry's text is checked.
    Unchanged,
    InPlace,   // action(slot), its result in slot + 1 where it is
    Moved,     // action(slot), its result then moved into slot + 1
    Deep,      // the same for a goto from the state at slot, checked against target
    SetState,  // at the end: the state target in slot
    End,       // the trace's depth is slot, its top state target, its look-ahead token
  };
  // A record's set (WordCache::recordSet) and the position its scan starts
  // at, as one value: a read compares both at once.
  static constexpr uint64_t recordAt(uint32_t recordSet, int32_t position) {
    return uint64_t{recordSet} << 32 | static_cast<uint32_t>(position);
  }
  struct CodeOp {
    ActionFn action = nullptr;
    int16_t token = 0;     // the token read; End: the look-ahead left, -1 none
    int16_t target = 0;
    int16_t slot = 0;      // the entry below the action's symbols (v[0]), or as Code says
    int16_t fallback = 0;  // Deep: the state on top before the reduction
    uint16_t step = 0;     // the step the op comes from; End: the trace's last
    uint8_t length = 0;    // Deep: the rule's symbols
    uint8_t lhs = 0;       // Deep: the rule's left side
    Code code = Code::End;
    // A read's copied record: its set and where its scan starts (recordAt;
    // 0 none), where its token ends, and what it holds.
    uint64_t lexAt = 0;
    int32_t lexEnd = 0;
    union {
      double number;  // ReadNumber
      int32_t start;  // ReadLiteral: the opening quote
      struct {
        uint32_t id;          // ReadWord, ReadVariable: the word's id
        int32_t variable;     // ReadVariable: the variable it named, while
        uint32_t generation;  // the table's look-ups stay (VariableTable::generation)
      } word;
      struct {
        const WordEntry* entry;  // ReadKeyword: the word's reserved entry
        uint32_t id;             // and the word's id
        int32_t length;          // and length
      } keyword;
    } lexValue{0.0};
  };
  static_assert(sizeof(CodeOp) == 56);

  // Steps kept at most, over all traces (16 bytes each, and about twice as
  // many ops of 56). A run that finds the cache full records nothing more;
  // the next run starts afresh.
  static constexpr size_t kMaxSteps = size_t{1} << 16;
  // A trace ends after this many steps even within one line.
  static constexpr uint32_t kMaxTraceSteps = 512;

  // Off, the driver neither records nor replays (for checking that the
  // cache changes no answer).
  void allow(bool allowed) {
    allowed_ = allowed;
    if (!allowed) clear();
  }
  bool allowed() const { return allowed_; }

  // At the start of a run; sameText: its text is the lexer's last one
  // (WordCache::isLastText). A full cache is emptied.
  void startRun(bool sameText) {
    if (!allowed_) return;
    if (steps_.size() >= kMaxSteps) clear();
    sameText_ = sameText;
  }
  // The run's text is the one the run before it had (a formula run again):
  // every line of it is worth a trace.
  bool sameText() const { return sameText_; }

  // A trace's steps, its code, and how far above its start they take the
  // stack at most (so that a replay can make room once).
  struct Found {
    std::span<const Step> steps;
    CodeOp* code = nullptr;  // a replay keeps the lexer's records in it
    int32_t rise = 0;
  };
  // The trace recorded from (position, state); no steps when there is none.
  // A loop's lines follow one another in the same order on every pass, so
  // the trace found after the one found last time is tried first (it is
  // checked like any other: a hint, never an answer of its own).
  Found find(int32_t position, int32_t state) {
    if (lastFound_ != 0) {
      const uint32_t next = traces_[lastFound_ - 1].next;
      if (next != 0) {
        const Trace& t = traces_[next - 1];
        if (t.position == position && t.state == state) {
          lastFound_ = next;
          return found(t);
        }
      }
    }
    return findAndLink(position, state);
  }

  // The trace find answered last, left by its replay because a token
  // differed: the next time it is reached it is recorded again, and that
  // recording takes its place. A trace recorded kMaxRecordings times stays
  // as it is (a line whose tokens keep changing would fill the cache).
  static constexpr uint32_t kMaxRecordings = 4;
  void forgetLastFound() {
    if (lastFound_ == 0) return;
    Trace& t = traces_[lastFound_ - 1];
    if (t.recordings < kMaxRecordings) t.count = 0;
  }

  // Recording: begin (false when the cache is full), add steps, end.
  bool begin(int32_t position, int32_t state);
  void add(const Step& step) { steps_.push_back(step); }
  uint32_t recordedSteps() const { return static_cast<uint32_t>(steps_.size()) - recordFirst_; }
  void end();

 private:
  struct Trace {
    int32_t position = 0;
    int32_t state = 0;
    uint32_t first = 0;  // index of its first step
    uint32_t count = 0;
    uint32_t code = 0;   // index of its first op
    int32_t rise = 0;
    uint32_t next = 0;  // the trace found after this one last time: index + 1, 0 none
    uint32_t recordings = 1;
  };

  Found found(const Trace& t) { return {{steps_.data() + t.first, t.count}, code_.data() + t.code, t.rise}; }
  // The table's trace for (position, state): index + 1, 0 none.
  uint32_t lookUp(int32_t position, int32_t state) const;
  Found findAndLink(int32_t position, int32_t state);
  // Appends the code of the steps being recorded; answers their rise.
  int32_t compile();
  void addOp(CodeOp op);

  static uint32_t hash(int32_t position, int32_t state) {
    return (static_cast<uint32_t>(position) * 0x9E3779B1u) ^ (static_cast<uint32_t>(state) * 0x85EBCA77u);
  }
  void insert(uint32_t traceIndex);
  void clear();

  std::vector<Step> steps_;
  std::vector<CodeOp> code_;
  std::vector<Trace> traces_;
  std::vector<uint32_t> slots_;  // open addressing: trace index + 1, 0 free
  Trace recording_;
  uint32_t recordFirst_ = 0;
  uint32_t lastFound_ = 0;  // the trace find answered last: index + 1, 0 none
  bool sameText_ = false;
  bool allowed_ = true;
};

}  // namespace zel
