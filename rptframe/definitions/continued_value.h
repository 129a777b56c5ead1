// The continued value: the one convention by which a definition line carries
// a value that may span several lines.
//
// A key line such as
//     RecordSelect:fRows=003,Formula=A > 1
// holds, anywhere in it, "fRows=" and three characters giving the number of
// lines n the value occupies, the key line included (1 without "fRows="; the
// three characters are a decimal integer, leading blanks or zeros allowed,
// fewer when the line ends sooner). The value is everything after the first
// "Formula="; without "Formula=" the target keeps what it held. The next
// n - 1 lines are appended to the target, each preceded by CR LF, whatever
// they begin with: they are never examined for keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/export.h"
#include "platform/sys/string_list.h"

namespace rpt {

// What a target holds: a string of any length, or a short text of at most
// zp::kShortStringMax bytes.
enum class TextCapacity { Unbounded, Short };

// Reads the continued value whose key line is lines[index] into target and
// moves index to the last line consumed. A short target is cut after the
// assignment and after every append. key names the line in error messages.
// Throws ConvertError when the count is not a number, ListIndexError when
// the count runs past the last line; the lines appended before stay appended.
ZEL_EXPORT void readContinuedValue(const zp::StringList& lines, int& index, std::string_view key, std::string& target,
                        TextCapacity capacity = TextCapacity::Unbounded);

// Moves index past the continuation lines announced by `marker` (a marker
// ending in "fRows=") in text, taken from the key line lines[index]; nothing
// happens when text lacks the marker. Throws as readContinuedValue.
ZEL_EXPORT void skipContinuedValue(const zp::StringList& lines, int& index, std::string_view text, std::string_view marker,
                        std::string_view key);

}  // namespace rpt
