// "|" lists: the labels, defaults, check-box captions and button captions
// the boxes take as one text. One leading "|" is dropped and a missing
// trailing "|" is implied, so "a||b" has three pieces (the middle one empty),
// "a|" has one and an empty text has none.
//
// The separator is found only at character boundaries: the second byte of a
// GBK character may have the value of "|", and such a character stays whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"

namespace zel {

constexpr char kBarSeparator = '|';

ZEL_EXPORT std::vector<std::string> splitBarList(std::string_view list);

// Positions of the separators of text that stand at character boundaries.
ZEL_EXPORT std::vector<size_t> barPositions(std::string_view text);

}  // namespace zel
