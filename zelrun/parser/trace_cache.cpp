#include "zelrun/parser/trace_cache.h"

#include <algorithm>

#include "zelrun/parser/parse_tables.h"
#include "zelrun/semantics/leaves.h"

namespace zel {

namespace {

constexpr size_t kFirstSlots = 64;  // a power of two

}  // namespace

uint32_t TraceCache::lookUp(int32_t position, int32_t state) const {
  if (slots_.empty()) return 0;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash(position, state) & mask;; i = (i + 1) & mask) {
    const uint32_t slot = slots_[i];
    if (slot == 0) return 0;
    const Trace& t = traces_[slot - 1];
    if (t.position == position && t.state == state) return slot;
  }
}

TraceCache::Found TraceCache::findAndLink(int32_t position, int32_t state) {
  const uint32_t slot = lookUp(position, state);
  if (slot == 0) return {};  // a miss leaves the hint to the next trace found
  if (lastFound_ != 0) traces_[lastFound_ - 1].next = slot;
  lastFound_ = slot;
  return found(traces_[slot - 1]);
}

bool TraceCache::begin(int32_t position, int32_t state) {
  if (steps_.size() >= kMaxSteps) return false;
  recording_ = Trace{position, state, static_cast<uint32_t>(steps_.size()), 0};
  recordFirst_ = recording_.first;
  return true;
}

void TraceCache::end() {
  recording_.count = recordedSteps();
  if (recording_.count == 0) return;
  recording_.code = static_cast<uint32_t>(code_.size());
  recording_.rise = compile();
  // Recorded again (a trace forgotten, or one a replay left at once): the
  // new steps take the old ones' place; those stay unused until the cache
  // is emptied.
  if (const uint32_t slot = lookUp(recording_.position, recording_.state); slot != 0) {
    Trace& old = traces_[slot - 1];
    old.first = recording_.first;
    old.count = recording_.count;
    old.code = recording_.code;
    old.rise = recording_.rise;
    ++old.recordings;
    return;
  }
  traces_.push_back(recording_);
  // At most half of the slots are taken, so a probe always ends.
  if (2 * traces_.size() > slots_.size()) {
    slots_.assign(slots_.empty() ? kFirstSlots : 2 * slots_.size(), 0);
    for (uint32_t i = 0; i < traces_.size(); ++i) insert(i);
  } else {
    insert(static_cast<uint32_t>(traces_.size()) - 1);
  }
}

// Follows the steps' depth from 0 (the depth where the trace starts): each
// read becomes an op, and each step that does more than push a state an op
// with the entries it works on; the states left on the stack at the end,
// from above the lowest entry a reduction uncovered, are written by the last
// ops (but for the first entry, when it holds the state it started with).
int32_t TraceCache::compile() {
  const uint32_t count = recording_.count;
  // The states pushed, by depth: a reduction may lower the depth by many
  // entries, so the lowest depth reached is found first.
  int32_t least = 0;
  int32_t depth = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const Step& s = steps_[recording_.first + i];
    depth += s.shifts() ? 1 : 1 - s.length;
    least = std::min(least, depth);
  }
  const int32_t offset = -least;
  std::vector<int16_t> states(static_cast<size_t>(offset) + count + 1);
  depth = 0;
  int32_t lowest = 0;  // the lowest entry uncovered
  int32_t rise = 0;
  int16_t top = static_cast<int16_t>(recording_.state);
  int16_t lookAhead = -1;
  int16_t entryZero = top;  // the state at the trace's first entry
  for (uint32_t i = 0; i < count; ++i) {
    const Step& s = steps_[recording_.first + i];
    const bool read = reads(s.op);
    CodeOp op;
    op.action = s.action;
    op.token = s.token;
    op.target = s.target;
    op.step = static_cast<uint16_t>(i);
    op.length = s.length;
    op.lhs = s.lhs;
    if (read) {
      lookAhead = s.token;
      CodeOp readOp = op;
      readOp.code = Code::ReadLexer;
      code_.push_back(readOp);
    }
    bool pushOnly = false;  // a step that only pushes a state needs no op
    if (s.shifts()) {
      ++depth;
      lookAhead = -1;
      pushOnly = s.op != Op::ShiftCarrying && s.op != Op::ReadShiftCarrying;
      op.code = Code::Carry;
      op.slot = static_cast<int16_t>(depth);
    } else {
      op.slot = static_cast<int16_t>(depth - s.length);
      op.fallback = top;
      lowest = std::min(lowest, depth - s.length);
      depth = depth - s.length + 1;
      // A goto from the entry below the trace's first, when the reduction
      // pops the first (its state is entryZero), on the symbol that state
      // was entered on, is that state: nothing to check.
      const bool known = op.slot == -1 && s.length > 0 && s.target == entryZero &&
                         tables::kEnteredOn.nonterminal[entryZero] == s.lhs;
      if ((s.op == Op::ReduceDeep || s.op == Op::ReadReduceDeep) && !known) op.code = Code::Deep;
      else if (s.action != nullptr) op.code = s.length == 1 ? Code::InPlace : Code::Moved;
      else pushOnly = true;
    }
    rise = std::max(rise, depth);
    top = s.target;
    states[static_cast<size_t>(depth + offset)] = s.target;
    if (depth == 0) entryZero = s.target;
    if (!pushOnly) addOp(op);
  }
  for (int32_t entry = lowest + 1; entry <= depth; ++entry) {
    // The first entry still holds the state the trace started in.
    if (entry == 0 && states[static_cast<size_t>(offset)] == recording_.state) continue;
    CodeOp set;
    set.code = Code::SetState;
    set.slot = static_cast<int16_t>(entry);
    set.target = states[static_cast<size_t>(entry + offset)];
    code_.push_back(set);
  }
  CodeOp end;
  end.code = Code::End;
  end.step = static_cast<uint16_t>(count - 1);
  end.slot = static_cast<int16_t>(depth);
  end.target = top;
  end.token = lookAhead;
  code_.push_back(end);
  return rise;
}

// An op for the code being compiled. The leaves that a replay runs where
// it stands take the op of their token's value with them.
void TraceCache::addOp(CodeOp op) {
  if (op.code == Code::InPlace) {
    if (op.action == leaves::target) {
      op.code = Code::Unchanged;
    } else if (op.action == leaves::kNumberVariable || op.action == leaves::kNumberLiteral) {
      CodeOp& last = code_.back();
      if (code_.size() > recording_.code && last.code == Code::Carry && last.slot == op.slot + 1) {
        op.code = op.action == leaves::kNumberVariable ? Code::CarryNumberVariable : Code::CarryNumberLiteral;
        last = op;
        return;
      }
    }
  }
  code_.push_back(op);
}

void TraceCache::insert(uint32_t traceIndex) {
  const Trace& t = traces_[traceIndex];
  const size_t mask = slots_.size() - 1;
  size_t i = hash(t.position, t.state) & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = traceIndex + 1;
}

void TraceCache::clear() {
  lastFound_ = 0;
  steps_.clear();
  code_.clear();
  traces_.clear();
  slots_.clear();
}

}  // namespace zel
