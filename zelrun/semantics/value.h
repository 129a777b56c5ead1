// YYSType: the value record of every token and grammar symbol, and the
// value-kind codes shared by the run result, the variable table and
// expression lists.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sys/export.h"
#include "platform/sys/gbk.h"

namespace zel {

// Value kind codes. kKindNull appears only as an assignment code (the target
// becomes null and keeps its kind) and in expression-list kind lists.
enum ValueKind : int32_t {
  kKindNone = -1,
  kKindNumber = 0,
  kKindString = 1,
  kKindBoolean = 2,
  kKindDate = 3,
  kKindNull = 4,
};

// A short string holds at most kShortStringMax bytes; longer texts are cut.
using zp::kShortStringMax;

// Members in the order of the record. Only the members a rule names are
// defined for its result; a set null mark leaves the value members undefined.
struct ZEL_EXPORT YYSType {
  YYSType() = default;
  YYSType(const YYSType&) = default;
  YYSType(YYSType&&) noexcept = default;
  // Most records carry no text: assignments skip strings that are empty on
  // both sides, which matters because every shift and reduction moves one.
  YYSType& operator=(const YYSType& other) {
    assignScalars(other);
    if (!(str.empty() && other.str.empty())) str = other.str;
    if (!(lengths.empty() && other.lengths.empty())) lengths = other.lengths;
    if (!(kinds.empty() && other.kinds.empty())) kinds = other.kinds;
    return *this;
  }
  [[gnu::always_inline]] YYSType& operator=(YYSType&& other) noexcept {
    assignScalars(other);
    // One test for the common case, all six empty.
    if ((str.size() | other.str.size() | lengths.size() | other.lengths.size() | kinds.size() |
         other.kinds.size()) == 0) {
      return *this;
    }
    if (!(str.empty() && other.str.empty())) str = std::move(other.str);
    if (!(lengths.empty() && other.lengths.empty())) lengths = std::move(other.lengths);
    if (!(kinds.empty() && other.kinds.empty())) kinds = std::move(other.kinds);
    return *this;
  }

  int32_t integer = 0;     // index, code or count, by symbol
  double real = 0;         // numbers
  std::string str;         // strings, variable names, joined list texts
  bool boolean = false;
  double dateTime = 0;     // days since 1899-12-30
  std::string lengths;     // expression lists: item text lengths, "1,2,4"
  std::string kinds;       // expression lists: item kind codes, "0,1,2"
  bool isNull = false;

 private:
  void assignScalars(const YYSType& other) {
    integer = other.integer;
    real = other.real;
    boolean = other.boolean;
    dateTime = other.dateTime;
    isNull = other.isNull;
  }
};

// Appends to a short string, cutting at kShortStringMax bytes.
ZEL_EXPORT void appendShort(std::string& target, std::string_view text);

}  // namespace zel
