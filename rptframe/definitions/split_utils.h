// Split and list utilities shared by the definition parsers and the host:
// two splitters that return a string array, two cutters that append to a
// string list, and the guard that keeps a long memo text on a character
// boundary. None keeps state between calls or reports an error.
//
// Texts are GBK; positions and lengths are in bytes. Separators are found
// only where a character starts, never inside a double-byte character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"
#include "platform/sys/string_list.h"

namespace rpt {

// The dynamic arrays handed to the host (zero-based).
using StrArray = std::vector<std::string>;      // result of splitString and SplitStringEx
using TStringArray = std::vector<std::string>;
using TIntegerArray = std::vector<int32_t>;
using TBooleanArray = std::vector<bool>;

// The pieces of text between the separators, in order; two adjacent
// separators give an empty piece between them, and an empty separator gives
// the text itself. The array is empty when the text is empty or shorter than
// minLength bytes. With dropEmptyLast, a text ending in the separator gives no
// empty last piece: "a,b," gives a, b (and a, b, "" without the switch).
ZEL_EXPORT StrArray SplitStringEx(std::string_view text, std::string_view separator, bool dropEmptyLast, int32_t minLength);
// SplitStringEx with dropEmptyLast on.
ZEL_EXPORT StrArray splitString(std::string_view text, std::string_view separator, int32_t minLength);

// Appends the items of text, cut at the separator, to list (its lines stay).
// CR and LF are dropped from the items and from the front of each rest; an
// empty item is kept, so ",x" gives "" and x, while "x," gives x alone. The
// separator is meant to be one character: when it is found, only its first
// character is removed and the others begin the next item.
ZEL_EXPORT void ParseString(std::string_view text, zp::StringList& list, std::string_view separator);

// As ParseString, but the separator (when it is one character), blanks, CR
// and LF are skipped before each item, items are trimmed of blanks and
// control characters, and empty items are not appended: "2100,,2970" gives
// the two items 2100 and 2970.
ZEL_EXPORT void ParseString2(std::string_view text, zp::StringList& list, std::string_view separator);

// Memo texts are stored in pieces of this many bytes.
constexpr size_t kMemoPieceBytes = 8080;

// When text holds at least kMemoPieceBytes bytes and byte kMemoPieceBytes
// (counted from 1) is the first byte of a double-byte character, prefixes
// text with one blank, so that the first piece ends on a whole character.
// Later piece boundaries are not examined.
ZEL_EXPORT void convMemoText(std::string& text);

}  // namespace rpt
