/*
 * Keeps the cancel flags in a vector whose index is the slot number, so a number stays valid while
 * the table grows. Each access to the entries holds lock_, because one thread may set a flag while
 * another polls it or takes a slot.
 */
#include "zelrun/dialogs/stop_tab.h"

namespace zel {

int32_t StopTab::take() {
  std::lock_guard<std::mutex> hold(lock_);
  size_t slot = 0;
  while (slot < entries_.size() && entries_[slot].inUse != 0) ++slot;
  // With five entries all in use, slot is 5: the table grows to ten and entry 5 is taken.
  if (slot == entries_.size()) entries_.resize(entries_.size() + kGrowth);
  entries_[slot] = StopTabEntry{0, 1};
  return static_cast<int32_t>(slot);
}

void StopTab::release(int32_t slot) {
  std::lock_guard<std::mutex> hold(lock_);
  if (slot >= 0 && static_cast<size_t>(slot) < entries_.size()) entries_[static_cast<size_t>(slot)] = {};
}

void StopTab::requestCancel(int32_t slot) {
  std::lock_guard<std::mutex> hold(lock_);
  if (slot >= 0 && static_cast<size_t>(slot) < entries_.size()) entries_[static_cast<size_t>(slot)].cancel = 1;
}

bool StopTab::cancelRequested(int32_t slot) const { return entry(slot).cancel != 0; }

// Returns a copy, since growth in take() may move the entries once the lock is released.
StopTabEntry StopTab::entry(int32_t slot) const {
  std::lock_guard<std::mutex> hold(lock_);
  if (slot < 0 || static_cast<size_t>(slot) >= entries_.size()) return {};
  return entries_[static_cast<size_t>(slot)];
}

int32_t StopTab::size() const {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<int32_t>(entries_.size());
}

StopTab& stopTab() {
  static StopTab table;
  return table;
}

}  // namespace zel
