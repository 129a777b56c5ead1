// Result codes of the report-figure operations of the interpreter.
#pragma once

#include <cstdint>

#include "platform/sys/export.h"

namespace zel {

enum FigureCode : int32_t {
  kFigureFound = 0,        // the figure is in the destination
  kFigureNone = 1,         // no figure: the function is null
  kFigureNoRemote = 2,     // error 106
  kFigureQueryFailed = 3,  // error 107
  kFigureTooFew = 4,       // error 134
  kFigureTooMany = 5,      // error 135
  kFigureBadKinds = 6,     // error 136
};

// The table behind a code-name word, chosen by its code c: table c / 10,
// variant (c % 10) & 3.
struct ZEL_EXPORT CodeTable {
  int32_t table;
  const char* name;
  const char* keyColumn;
  const char* nameColumn;         // the Chinese name column
  const char* englishNameColumn;  // for variants 2 and 3, where the table has one
};

ZEL_EXPORT const CodeTable* findCodeTable(int32_t table);

}  // namespace zel
