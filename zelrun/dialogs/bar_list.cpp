/*
 * Finds the bars by stepping whole GBK characters, then cuts the list at those positions.
 */
#include "zelrun/dialogs/bar_list.h"

#include "platform/sys/gbk.h"

namespace zel {

std::vector<size_t> barPositions(std::string_view text) {
  std::vector<size_t> positions;
  for (size_t i = 0; i < text.size(); i += zp::gbkCharLength(text, i)) {
    if (text[i] == kBarSeparator) positions.push_back(i);
  }
  return positions;
}

std::vector<std::string> splitBarList(std::string_view list) {
  // Only one bar goes: "||a" still yields an empty piece and "a".
  if (!list.empty() && list.front() == kBarSeparator) list.remove_prefix(1);
  std::vector<std::string> pieces;
  if (list.empty()) return pieces;
  size_t start = 0;
  for (size_t bar : barPositions(list)) {
    pieces.emplace_back(list.substr(start, bar - start));
    start = bar + 1;
  }
  // After "a|" start equals the size, so no empty last piece is added.
  if (start < list.size()) pieces.emplace_back(list.substr(start));
  return pieces;
}

}  // namespace zel
