/*
 * Cuts text at a separator or at line ends and joins lines again; setText() restores what text()
 * wrote as long as no line itself holds a CR or LF.
 */
#include "platform/sys/string_list.h"

namespace zp {

std::vector<std::string> splitPieces(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The rest is added even when empty: "a,b," gives "a", "b" and "", and an empty text gives one
  // empty piece.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

void StringList::setText(std::string_view text) {
  lines_.clear();
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\n' && c != '\r') continue;
    lines_.emplace_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines_.emplace_back(text.substr(start));
}

std::string StringList::text() const {
  std::string out;
  for (const auto& line : lines_) {
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace zp
