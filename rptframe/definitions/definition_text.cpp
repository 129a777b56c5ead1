/*
 * Gives the definition parsers their text handling: cutting to short texts, searching by
 * character, splitting into lines, cutting fields out between markers and converting numbers. The
 * cutting and searching functions walk the text by GBK character length, so they need to start on
 * a character boundary. MarkedLine builds its fields from findText and returns views into the
 * line, which must outlive them. Integer conversion throws on bad input, whereas toFloat returns
 * nullopt.
 */
#include "rptframe/definitions/definition_text.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "platform/sys/gbk.h"
#include "rptframe/definitions/definition_error.h"

namespace rpt {

namespace {

constexpr char kNul = '\0';

// Bytes taken by the character that starts at i.
size_t charLength(std::string_view text, size_t i) {
  return zp::gbkCharLength(text, i);
}

// The cast matters: where char is signed, GBK bytes above 0x7F would be negative and trimmed as
// control characters.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks and a leading '+' off; nullopt when no digit follows the sign.
std::optional<std::string_view> integerDigits(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  text.remove_prefix(i);
  // std::from_chars accepts a minus sign but no plus sign, so the plus has to go first.
  if (text.front() == '+') text.remove_prefix(1);
  size_t digit = !text.empty() && text.front() == '-' ? 1 : 0;
  if (digit >= text.size() || !isDigit(text[digit])) return std::nullopt;
  return text;
}

template <typename Int>
Int parseInteger(std::string_view text, std::string_view key) {
  std::optional<std::string_view> digits = integerDigits(text);
  Int value = 0;
  if (digits) {
    const char* end = digits->data() + digits->size();
    auto [stop, error] = std::from_chars(digits->data(), end, value);
    // Requiring stop to reach the end rejects trailing characters, so "12 " or "3a" throws. An
    // out-of-range value throws too, through error.
    if (error == std::errc() && stop == end) return value;
  }
  throw ConvertError(key, text);
}

}  // namespace

void cutShort(std::string& text) {
  if (text.size() <= zp::kShortStringMax) return;
  size_t kept = 0;
  while (kept < zp::kShortStringMax) {
    size_t next = kept + charLength(text, kept);
    // With 254 bytes kept and a double-byte character next, next becomes 256 and the loop ends,
    // leaving 254 bytes.
    if (next > zp::kShortStringMax) break;
    kept = next;
  }
  text.resize(kept);
}

std::string shortText(std::string_view text) {
  // One byte beyond the limit is copied so that cutShort sees an overlong text and scans it.
  // Cutting at the limit here could leave half a character unnoticed.
  std::string cut(text.substr(0, zp::kShortStringMax + 1));
  cutShort(cut);
  return cut;
}

size_t findText(std::string_view text, std::string_view pattern, size_t from) {
  if (pattern.empty()) return std::string_view::npos;
  // Adding on the left avoids the unsigned underflow that a subtraction would give for a pattern
  // longer than the text.
  for (size_t i = from; i + pattern.size() <= text.size(); i += charLength(text, i)) {
    if (text[i] == pattern.front() && text.compare(i, pattern.size(), pattern) == 0) return i;
  }
  return std::string_view::npos;
}

std::string_view trimText(std::string_view text) {
  while (!text.empty() && isBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

void loadLines(zp::StringList& list, std::string_view text) {
  // Without a NUL, find returns npos and substr takes the whole text.
  list.setText(text.substr(0, text.find(kNul)));
}

std::ptrdiff_t MarkedLine::start(std::string_view marker) const {
  size_t at = findText(line_, marker);
  return at == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}

std::string_view MarkedLine::piece(std::ptrdiff_t from, std::ptrdiff_t count) const {
  if (from < 0) from = 0;
  auto size = static_cast<std::ptrdiff_t>(line_.size());
  // A count of zero or less arises when the end marker is missing or stands before the field; the
  // field is then empty.
  if (count <= 0 || from >= size) return {};
  return line_.substr(static_cast<size_t>(from), static_cast<size_t>(count));
}

std::string_view MarkedLine::before(std::string_view marker) const { return piece(0, start(marker)); }

// For "A,totals=S,wcodes=01" the first marker starts at 1 and is 8 long, so the field starts at 9;
// the second starts at 10, which leaves one byte, "S".
std::string_view MarkedLine::between(std::string_view from, std::string_view to) const {
  std::ptrdiff_t first = start(from) + static_cast<std::ptrdiff_t>(from.size());
  return piece(first, start(to) - first);
}

std::string_view MarkedLine::after(std::string_view marker, size_t count) const {
  std::ptrdiff_t first = start(marker) + static_cast<std::ptrdiff_t>(marker.size());
  // Larger than any line; substr shortens it to what remains.
  constexpr auto kWhole = std::numeric_limits<std::ptrdiff_t>::max();
  return piece(first, count == std::string_view::npos ? kWhole : static_cast<std::ptrdiff_t>(count));
}

int32_t toInteger(std::string_view text, std::string_view key) { return parseInteger<int32_t>(text, key); }

int64_t toInt64(std::string_view text, std::string_view key) { return parseInteger<int64_t>(text, key); }

std::optional<double> toFloat(std::string_view text) {
  size_t lead = !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
  // Keeps out "inf" and "nan", which std::from_chars would accept. Leading blanks are not skipped,
  // so " 1.5" gives nullopt.
  if (lead >= text.size() || !(isDigit(text[lead]) || text[lead] == '.')) return std::nullopt;
  std::string_view number = text.front() == '+' ? text.substr(1) : text;
  double value = 0;
  const char* end = number.data() + number.size();
  auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::general);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace rpt
