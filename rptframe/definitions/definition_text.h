// Text tools shared by the definition parsers: short texts, searching that
// respects double-byte characters, fields between markers, integer values.
//
// Definitions are GBK. A search only matches where a character starts, so a
// pattern never matches the second byte of a double-byte character followed
// by the bytes after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/export.h"
#include "platform/sys/gbk.h"
#include "platform/sys/string_list.h"

namespace rpt {

// Cuts text to a short text of at most zp::kShortStringMax bytes, as the
// record fields filled for the host hold. The cut never leaves half a
// double-byte character behind, so a cut text may hold 254 bytes.
ZEL_EXPORT void cutShort(std::string& text);
ZEL_EXPORT std::string shortText(std::string_view text);

// Position of the first occurrence of pattern at or after `from` (a
// character boundary) that starts on a character boundary; npos when there
// is none or the pattern is empty.
ZEL_EXPORT size_t findText(std::string_view text, std::string_view pattern, size_t from = 0);
inline bool containsText(std::string_view text, std::string_view pattern) {
  return findText(text, pattern) != std::string_view::npos;
}

// Without leading and trailing blanks and control characters.
ZEL_EXPORT std::string_view trimText(std::string_view text);

// Loads a definition text into the list, one entry per line (lines end at
// CR, LF or CR LF). The text ends at its first NUL byte.
ZEL_EXPORT void loadLines(zp::StringList& list, std::string_view text);

// A definition line read as fields between markers such as ",totals=". A
// marker that is missing counts as found just before the first character of
// the line: the line is never rejected, and the fields around a missing
// marker receive pieces of the line cut at the wrong places.
class ZEL_EXPORT MarkedLine {
 public:
  explicit MarkedLine(std::string_view line) : line_(line) {}

  bool has(std::string_view marker) const { return containsText(line_, marker); }
  // The text before the first occurrence of marker.
  std::string_view before(std::string_view marker) const;
  // The text from the end of marker `from` up to the start of marker `to`.
  std::string_view between(std::string_view from, std::string_view to) const;
  // At most count bytes from the end of marker on (to the end of the line by default).
  std::string_view after(std::string_view marker, size_t count = std::string_view::npos) const;

 private:
  // Where marker starts, -1 when it is missing.
  std::ptrdiff_t start(std::string_view marker) const;
  std::string_view piece(std::ptrdiff_t from, std::ptrdiff_t count) const;

  std::string_view line_;
};

// The text as a decimal integer: leading blanks, an optional sign, digits and
// nothing else. Anything else, or a value out of range, throws ConvertError
// naming key and text.
ZEL_EXPORT int32_t toInteger(std::string_view text, std::string_view key);
ZEL_EXPORT int64_t toInt64(std::string_view text, std::string_view key);

// The text as a floating-point number with '.' as the decimal point and an
// optional exponent; nullopt when it is not one.
ZEL_EXPORT std::optional<double> toFloat(std::string_view text);

}  // namespace rpt
