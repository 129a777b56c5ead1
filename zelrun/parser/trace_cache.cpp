#include "zelrun/parser/trace_cache.h"

#include <algorithm>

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
  const Trace& t = traces_[slot - 1];
  return {{steps_.data() + t.first, t.count}, t.rise};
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
  // Recorded twice (a replay that left its trace at once, then recorded from
  // the same place): the first stays, the copy's steps are dropped.
  if (lookUp(recording_.position, recording_.state) != 0) {
    steps_.resize(recording_.first);
    return;
  }
  int32_t depth = 0;
  for (uint32_t i = recording_.first; i < steps_.size(); ++i) {
    const Step& s = steps_[i];
    depth += s.shifts() ? 1 : 1 - s.length;
    recording_.rise = std::max(recording_.rise, depth);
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
  traces_.clear();
  slots_.clear();
}

}  // namespace zel
