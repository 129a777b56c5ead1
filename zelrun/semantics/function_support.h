// Small helpers shared by the built-in function actions.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/export.h"
#include "zelrun/semantics/value.h"

namespace zel {

inline void setNumber(YYSType& out, double value) {
  out.real = value;
  out.isNull = false;
}
inline void setString(YYSType& out, std::string value) {
  out.str = std::move(value);
  out.isNull = false;
}
inline void setBoolean(YYSType& out, bool value) {
  out.boolean = value;
  out.isNull = false;
}
inline void setDate(YYSType& out, double value) {
  out.dateTime = value;
  out.isNull = false;
}
inline void setNull(YYSType& out) { out.isNull = true; }

// The text without its leading and/or trailing bytes of code 32 or less
// (blanks and control characters), as TRIM and the name arguments cut it.
inline std::string_view trimmedText(std::string_view s, bool left = true, bool right = true) {
  while (left && !s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (right && !s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}

// True when any of the given value records is null.
template <typename... V>
bool anyNull(const V&... values) {
  return (values.isNull || ...);
}

// The text of an item of an argument list: numbers in the general format,
// TRUE/FALSE, date-times as short date (and long time unless midnight).
ZEL_EXPORT std::string itemText(int32_t kind, const YYSType& value);

}  // namespace zel
