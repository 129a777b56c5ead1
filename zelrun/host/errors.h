// The error numbers of a run and their messages.
#pragma once

#include <cstdint>

#include "platform/sys/export.h"

namespace zel {

// ORDER ERRORS: every number here has its text in kErrorTexts (errors.cpp).
enum ErrorNumber : int32_t {
  kErrNone = 0,
  kErrSyntax = 1,
  kErrDivisionByZero = 2,
  kErrVarTableFull = 3,
  kErrArraySize = 4,
  kErrArrayDefinedTwice = 5,
  kErrArrayVarTableFull = 6,
  kErrDateArguments = 7,
  kErrStringToDate = 8,
  kErrStringToNumber = 9,
  kErrPageCount = 10,
  kErrDataSetRange = 100,
  kErrFieldUnreadable = 101,
  kErrFieldReadOnly = 102,
  kErrFieldRead = 103,
  kErrFieldWrite = 104,
  kErrFieldCalculated = 105,
  kErrPicture = 133,
  kErrReportTooFew = 134,
  kErrReportTooMany = 135,
  kErrReportKinds = 136,
  kErrMissingEndIf = 150,
  kErrMissingEndWhile = 151,
  kErrMissingBoth = 152,
  kErrIfNesting = 153,
  kErrIfTable = 154,
  kErrElseWithoutIf = 155,
  kErrSecondElse = 156,
  kErrEndIfWithoutIf = 157,
  kErrWhileNesting = 158,
  kErrWhileTable = 159,
  kErrEndWhileWithoutWhile = 160,
  kErrOpenRemark = 161,
  kErrRemarkTable = 162,
  kErrThreadStatement = 163,
  kErrStackOverflow = 200,
  kErrStepLimit = 201,
  kErrMemoryLimit = 202,
};

// The message text of an error number, without the line prefix;
// "未知错误！" for a number that has none, "" for 0.
ZEL_EXPORT const char* errorText(int32_t number);

}  // namespace zel
