/*
 * Cuts GBK text into pieces and shifts a long memo text by one blank where its first piece would
 * split a character. The splitters shorten a view from the front and copy only the pieces. The two
 * list cutters share cutItem and differ in what they skip before an item and in whether they keep
 * empty ones.
 */
#include "rptframe/definitions/split_utils.h"

#include <algorithm>

#include "platform/sys/gbk.h"
#include "rptframe/definitions/definition_text.h"

namespace rpt {

namespace {

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

std::string withoutLineBreaks(std::string_view text) {
  std::string out(text);
  // Can go byte by byte because the second byte of a GBK character is 0x40 or higher, never CR or
  // LF.
  std::erase_if(out, isLineBreak);
  return out;
}

// Cuts the next item off rest: up to the separator, which loses its first
// character; all of rest when there is no separator.
std::string_view cutItem(std::string_view& rest, std::string_view separator) {
  size_t at = findText(rest, separator);
  if (at == std::string_view::npos) {
    std::string_view item = rest;
    rest = {};
    return item;
  }
  std::string_view item = rest.substr(0, at);
  rest.remove_prefix(at + 1);
  return item;
}

void skipLeading(std::string_view& rest, bool (*skipped)(char, std::string_view), std::string_view separator) {
  size_t n = 0;
  while (n < rest.size() && skipped(rest[n], separator)) ++n;
  rest.remove_prefix(n);
}

bool isLineBreakOnly(char c, std::string_view) { return isLineBreak(c); }

bool isGap(char c, std::string_view separator) {
  return c == ' ' || isLineBreak(c) || (separator.size() == 1 && c == separator.front());
}

}  // namespace

StrArray SplitStringEx(std::string_view text, std::string_view separator, bool dropEmptyLast, int32_t minLength) {
  StrArray pieces;
  // The comparison is signed, so a negative minLength lets any non-empty text pass.
  if (text.empty() || static_cast<int64_t>(text.size()) < minLength) return pieces;
  std::string_view rest = text;
  for (size_t at = findText(rest, separator); at != std::string_view::npos; at = findText(rest, separator)) {
    pieces.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + separator.size());
  }
  // Drops one empty piece at most: "a,," gives a and one empty piece.
  if (!(dropEmptyLast && rest.empty())) pieces.emplace_back(rest);
  return pieces;
}

StrArray splitString(std::string_view text, std::string_view separator, int32_t minLength) {
  return SplitStringEx(text, separator, true, minLength);
}

void ParseString(std::string_view text, zp::StringList& list, std::string_view separator) {
  std::string_view rest = text;
  while (!rest.empty()) {
    skipLeading(rest, isLineBreakOnly, separator);
    if (rest.empty()) break;
    list.add(withoutLineBreaks(cutItem(rest, separator)));
  }
}

void ParseString2(std::string_view text, zp::StringList& list, std::string_view separator) {
  std::string_view rest = text;
  while (!rest.empty()) {
    skipLeading(rest, isGap, separator);
    if (rest.empty()) break;
    std::string item = withoutLineBreaks(trimText(cutItem(rest, separator)));
    // A tab alone between separators is not skipped as a gap; trimming empties it and this test
    // drops it.
    if (!item.empty()) list.add(std::move(item));
  }
}

void convMemoText(std::string& text) {
  if (text.size() < kMemoPieceBytes) return;
  constexpr size_t kBoundary = kMemoPieceBytes - 1;  // the byte counted 8080 from 1
  size_t i = 0;
  while (i < kBoundary) i += zp::isGbkLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  // A character starting at index 8079 would have its second byte in the next piece; the blank
  // moves its start to 8080. If 8079 holds a second byte, the walk ends at 8080 and nothing
  // changes.
  if (i == kBoundary && zp::isGbkLeadByte(static_cast<unsigned char>(text[i]))) text.insert(0, 1, ' ');
}

}  // namespace rpt

