/*
 * Works out a field's new text from one typed byte, keeping only the first half of a two-byte
 * character between calls. An empty result means the field stays as it is.
 */
#include "platform/gui/line_typing.h"

#include "platform/gui/keys.h"
#include "platform/sys/gbk.h"

namespace zp {
namespace {

constexpr unsigned char firstPrintable = 0x20;

// With a limit of 5 and 4 bytes present, a two-byte character would make 6 and is refused whole.
std::optional<std::string> appended(std::string_view text, bool allSelected, std::string_view characters,
                                    int maxLength) {
  std::string base = allSelected ? std::string() : std::string(text);
  if (maxLength > 0 && base.size() + characters.size() > size_t(maxLength)) return std::nullopt;
  base.append(characters);
  return base;
}

// Where the last character of the text starts.
size_t lastCharacterStart(std::string_view text) {
  // Walks from the front because a GBK second byte can look like a letter or a lead byte when read
  // backwards.
  size_t i = 0, last = 0;
  while (i < text.size()) {
    last = i;
    i += gbkCharLength(text, i);
  }
  return last;
}

}  // namespace

std::optional<std::string> LineTyping::type(unsigned char c, std::string_view text, bool allSelected,
                                            int maxLength) {
  // Tested first, since a second byte may itself be in the ASCII or lead byte range.
  if (pendingLead_) {
    char pair[] = {pendingLead_, char(c)};
    pendingLead_ = 0;
    return appended(text, allSelected, {pair, 2}, maxLength);
  }
  if (c == vkBack) {
    if (allSelected) return std::string();
    if (text.empty()) return std::nullopt;
    return std::string(text.substr(0, lastCharacterStart(text)));
  }
  if (isGbkLeadByte(c)) {
    pendingLead_ = char(c);
    return std::nullopt;
  }
  if (c < firstPrintable) return std::nullopt;
  char one = char(c);
  return appended(text, allSelected, {&one, 1}, maxLength);
}

}  // namespace zp
