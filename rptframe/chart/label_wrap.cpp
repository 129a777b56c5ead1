// Category labels broken into lines for the chart's bottom axis.
#include <algorithm>

#include "platform/sys/gbk.h"
#include "rptframe/chart/chart_image.h"

namespace rpt {

namespace {

constexpr size_t kShortStringLength = 255;
constexpr char kLineBreak = '\r';

std::string trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && uint8_t(text[first]) <= ' ') ++first;
  while (last > first && uint8_t(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

// Whether byte i of text begins a double-byte character.
bool startsDoubleByte(const std::string& text, size_t i) {
  for (size_t k = 0; k < text.size();) {
    size_t width = zp::isGbkLeadByte(uint8_t(text[k])) && k + 1 < text.size() ? 2 : 1;
    if (k == i) return width == 2;
    if (k > i) return false;
    k += width;
  }
  return false;
}

// The first line of a cut into `parts` lines: ceil(length / parts) bytes,
// one fewer when the next byte would split a character. A cut that would
// leave the first line empty (a lone double-byte character) keeps the
// character whole instead.
size_t firstLineBytes(const std::string& text, size_t parts) {
  size_t take = (text.size() + parts - 1) / parts;
  if (take > 0 && startsDoubleByte(text, take - 1)) --take;
  if (take == 0 && !text.empty()) take = startsDoubleByte(text, 0) ? 2 : 1;
  return std::min(take, text.size());
}

std::string oneCharacterPerLine(const std::string& text, int& lines) {
  std::string out;
  lines = 0;
  for (size_t k = 0; k < text.size();) {
    size_t width = zp::isGbkLeadByte(uint8_t(text[k])) && k + 1 < text.size() ? 2 : 1;
    if (lines > 0) out += kLineBreak;
    out.append(text, k, width);
    ++lines;
    k += width;
  }
  return out;
}

std::string twoLines(const std::string& text, int& lines) {
  size_t take = firstLineBytes(text, 2);
  lines = take < text.size() ? 2 : 1;
  if (take == text.size()) return text;
  return text.substr(0, take) + kLineBreak + text.substr(take);
}

std::string threeLines(const std::string& text, int& lines) {
  size_t take = firstLineBytes(text, 3);
  if (take == text.size()) {
    lines = 1;
    return text;
  }
  int restLines = 0;
  std::string rest = twoLines(text.substr(take), restLines);
  lines = 1 + restLines;
  return text.substr(0, take) + kLineBreak + rest;
}

// At most 255 bytes, without half a character at the end.
std::string shortString(std::string text) {
  if (text.size() <= kShortStringLength) return text;
  size_t keep = kShortStringLength;
  if (startsDoubleByte(text, keep - 1)) --keep;
  text.resize(keep);
  return text;
}

}  // namespace

std::string WrapChartLabel(const std::string& label, int mode, int& lineCount) {
  std::string text = trimmed(label);
  lineCount = 0;
  if (text.empty()) return text;
  switch (mode) {
    case 1: return shortString(oneCharacterPerLine(text, lineCount));
    case 2: return shortString(twoLines(text, lineCount));
    case 3: return shortString(threeLines(text, lineCount));
    default: lineCount = 1; return text;
  }
}

}  // namespace rpt
