// The standard paper codes of the classic desktop's printer settings, with
// their sizes in tenths of a millimetre: what a report asks a printer for,
// and what a paper-code lookup falls back on when no printer lists papers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/sys/export.h"

namespace zp {

// The code of a size that matches no listed paper: the printer is given the
// width and length themselves.
constexpr int kCustomPaperCode = 256;

struct ZEL_EXPORT StandardPaper {
  int code;
  std::string_view name;
  int width;   // tenths of a millimetre
  int length;  // tenths of a millimetre
};

// Codes 1 to 47 and 50 to 68 in code order (48 and 49 are reserved).
ZEL_EXPORT std::span<const StandardPaper> standardPapers();
// The first paper of the table, in code order, whose size is exactly
// width x length; kCustomPaperCode when none is.
ZEL_EXPORT int standardPaperCode(int width, int length);
// The paper of a code, or nullptr when the table has none.
ZEL_EXPORT const StandardPaper* standardPaper(int code);

}  // namespace zp
