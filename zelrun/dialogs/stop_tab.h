// stopTab: the table of Jstatusy through which a status box's Cancel button
// asks the work to stop. Every status-box object owns one entry from its
// construction to its destruction; the Cancel button sets the entry's cancel
// byte and the interpreter (CLKCANCEL) or the host polls it.
//
// Entries are two bytes (cancel requested, in use), reused when freed; the
// table only grows, five entries at a time. Interpreters, and so status-box
// objects, are made on worker threads too, so the table is guarded by a lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/sys/export.h"

namespace zel {

struct ZEL_EXPORT StopTabEntry {
  uint8_t cancel = 0;  // 1: cancel requested
  uint8_t inUse = 0;   // 1: a status-box object owns the entry
  bool operator==(const StopTabEntry&) const = default;
};

class ZEL_EXPORT StopTab {
 public:
  static constexpr int32_t kGrowth = 5;

  // Takes the first free entry (growing the table when none is free) and
  // marks it in use with the cancel byte clear; answers its number.
  int32_t take();
  // Clears both bytes of the entry.
  void release(int32_t slot);
  // Sets the cancel byte (the Cancel button's click); ignores numbers outside the table.
  void requestCancel(int32_t slot);
  bool cancelRequested(int32_t slot) const;
  StopTabEntry entry(int32_t slot) const;
  int32_t size() const;

 private:
  mutable std::mutex lock_;
  std::vector<StopTabEntry> entries_;
};

// The one table of the process.
ZEL_EXPORT StopTab& stopTab();

}  // namespace zel
