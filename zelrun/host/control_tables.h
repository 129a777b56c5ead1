// The tables the compile pre-pass fills (where every IF, ELSE, ENDIF, WHILE,
// ENDWHILE and remark stands) and the run-time stacks of IF and WHILE.
// Positions are cursor values: the index of the character just before the
// keyword. Entries are numbered from 1; entry 0 is an all-zero placeholder
// for "not found".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sys/export.h"

namespace zel {

constexpr int32_t kIfTableMax = 1024;
constexpr int32_t kWhileTableMax = 256;
constexpr int32_t kRemarkTableMax = 1024;
constexpr int32_t kNestingMax = 64;  // open IF or WHILE blocks at once

struct ZEL_EXPORT IfRec {
  int32_t IfPos = 0;
  int32_t ElsePos = 0;
  int32_t EndIfPos = 0;
  int32_t ElseLine = 0;
  int32_t EndIfLine = 0;
};

struct ZEL_EXPORT WhileRec {
  int32_t WhilePos = 0;
  int32_t EndWhilePos = 0;
  int32_t WhileLine = 0;
  int32_t EndWhileLine = 0;
};

struct ZEL_EXPORT RemarkRec {
  int32_t RemStart = 0;
  int32_t RemLines = 0;
  int32_t RemEnd = 0;
};

struct ZEL_EXPORT IfFrame {
  bool condition = false;
  IfRec entry;
};

struct ZEL_EXPORT WhileFrame {
  bool condition = false;
  int32_t ifDepth = 0;
  WhileRec entry;
};

// The tables grow to the highest entry a script writes (an interpreter that
// runs short formulas never holds the room for 1024 IF statements); reading
// an entry never written gives the all-zero placeholder.
struct ZEL_EXPORT ControlTables {
  std::vector<IfRec> ifs;
  std::vector<WhileRec> whiles;
  std::vector<RemarkRec> remarks;

  // Entry i for writing: the table grows to hold it.
  template <typename Rec>
  static Rec& slot(std::vector<Rec>& table, int32_t i) {
    if (table.size() <= static_cast<size_t>(i)) table.resize(static_cast<size_t>(i) + 1);
    return table[static_cast<size_t>(i)];
  }
  // Entry i for reading.
  template <typename Rec>
  static const Rec& entry(const std::vector<Rec>& table, int32_t i) {
    static const Rec kNone{};
    return static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)] : kNone;
  }
  // Highest entry ever written, so lookups need not scan untouched entries.
  int32_t ifsUsed = 0, whilesUsed = 0, remarksUsed = 0;
  // The text of this run's loops: from the first character of the first
  // WHILE to the line end after the last ENDWHILE (last < first: no loop).
  // Only this text is read more than once.
  int32_t loopFirst = 0, loopLast = -1;

  // The open blocks, frames from 1; they grow as blocks open (written with
  // slot), so a formula without IF or WHILE never allocates them.
  std::vector<IfFrame> ifStack;
  int32_t ifDepth = 1;  // the next free frame
  std::vector<WhileFrame> whileStack;
  int32_t whileDepth = 1;
};

}  // namespace zel
