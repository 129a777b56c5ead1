/*
 * Prepares cell texts for drawing: turns numeric strings into their display form, splits long text
 * into lines and cuts lines into pieces for justification. Wrapping measures each paragraph once
 * as prefix widths, then ParagraphWrapper walks its characters, remembering the last places where
 * the line may break. Wrapping and cutting both step by GBK character, so neither separates the
 * two bytes of one character.
 */
#include "rptframe/layout/modi_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/sys/gbk.h"
#include "platform/sys/string_list.h"
#include "rptframe/layout/report_types.h"
#include "zelrun/wording/yzel.h"

namespace rpt {
namespace {

constexpr size_t kMaxPiece = 255;

// Optional sign, digits with an optional point and fraction, optional
// exponent: the whole text, nothing around it.
bool isDecimalNumber(std::string_view t) {
  size_t i = 0, n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass while "." fails.
  size_t digits = 0;
  while (i < n && std::isdigit(uint8_t(t[i]))) ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && std::isdigit(uint8_t(t[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < n && std::isdigit(uint8_t(t[i]))) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

size_t charLength(std::string_view text, size_t i) {
  // A lead byte at the very end counts as one byte, so a step never runs past the text.
  return zp::isGbkLeadByte(uint8_t(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// The byte-by-byte wrap of one non-empty paragraph.
class ParagraphWrapper {
 public:
  ParagraphWrapper(std::string_view p, const std::vector<int>& widths, int width, std::vector<std::string>& lines)
      : p_(p), widths_(widths), width_(width), lines_(lines) {}

  void run() {
    size_t end = 0;
    for (size_t i = 0; i < p_.size(); i = end) {
      size_t len = charLength(p_, i);
      end = i + len;
      // The break points noted so far lie before this character, so the test must come before
      // note(); breakLine also moves start_, from which note's line length is taken.
      if (tooWide(start_, end)) breakLine(i, end);
      note(i, len, end - start_);
    }
    lines_.push_back(std::string(p_.substr(start_)) + "\r\n");
  }

 private:
  // Wider than the box, trailing spaces not counted: they hang past the edge.
  bool tooWide(size_t from, size_t to) const {
    while (to > from && p_[to - 1] == ' ') --to;
    return widths_[to] - widths_[from] > width_;
  }

  void emit(size_t to) {
    lines_.push_back(std::string(p_.substr(start_, to - start_)));
    start_ = to;
  }

  // The line p[start, end) no longer fits; the character at i is its last.
  void breakLine(size_t i, size_t end) {
    // With 10 pixels per character and width 40, "ab cd" gets too wide at d; wordBreak_ is 3, so
    // "ab " is emitted and "cd" starts the next line.
    size_t cut = std::max(wordBreak_, charBreak_);
    if (cut > 0) {
      emit(start_ + cut);
      // What is left may still be one run too long to break.
      if (tooWide(start_, end) && i > start_) emit(i);
    } else if (i > start_) {
      emit(i);
    }
    // Both are lengths from the old start_ and mean nothing for the new line.
    wordBreak_ = charBreak_ = 0;
    nonSpace_ = false;
  }

  void note(size_t i, size_t len, size_t lineLength) {
    if (len == 2) {
      charBreak_ = lineLength;
      nonSpace_ = true;
    } else if (p_[i] == ' ') {
      // Leading spaces give no break point; further spaces after a word move it on, so they stay
      // on the upper line.
      if (nonSpace_) wordBreak_ = lineLength;
    } else {
      nonSpace_ = true;
    }
  }

  std::string_view p_;
  const std::vector<int>& widths_;
  int width_;
  std::vector<std::string>& lines_;
  size_t start_ = 0;
  size_t wordBreak_ = 0;  // line length after a space that follows a non-space; 0: none
  size_t charBreak_ = 0;  // line length after a double-byte character; 0: none
  bool nonSpace_ = false;
};

std::string fixedText(double value, int decimals) { return zel::RealToStr1(value, decimals); }

}  // namespace

FormattedValue formatCellNumber(const std::string& text, uint32_t options) {
  double value = 0;
  if (!isDecimalNumber(text) || !zel::ToReal(text, value)) return {text, false};
  // Tests the value before rounding, so a small non-zero number is not blanked.
  if ((options & opZeroBlank) && value == 0) return {" ", false};
  value = zel::Precision(value, roundingDecimals(options));
  int decimals = displayDecimals(options);
  FormattedValue out;
  // Tests the rounded value, so a negative number that rounds to zero is not marked red.
  if ((options & opNegativeRed) && value < 0) {
    out.red = true;
    value = std::fabs(value);
  }
  out.text = (options & opThousands) ? zel::RealToStr2(value, decimals) : fixedText(value, decimals);
  return out;
}

int wrapText(zp::Canvas& canvas, std::string_view text, int width, std::vector<std::string>& lines) {
  lines.clear();
  if (text.empty()) return 0;
  // Keeps the box at least as wide as one W or one 国, however narrow the cell.
  int box = std::max({width, canvas.textWidth("W"), canvas.textWidth("国")});
  int lineHeight = canvas.textHeight("A");
  zp::StringList paragraphs;
  paragraphs.setText(text);
  for (std::string_view paragraph : paragraphs) {
    if (paragraph.empty()) {
      lines.emplace_back();
      continue;
    }
    std::vector<int> widths = canvas.textPrefixWidths(paragraph);
    ParagraphWrapper(paragraph, widths, box, lines).run();
  }
  return lineHeight * int(lines.size());
}

std::vector<std::string_view> justifyPieces(std::string_view line) {
  std::vector<std::string_view> pieces;
  size_t i = 0;
  while (i < line.size()) {
    size_t len = charLength(line, i), end = i + len;
    if (len == 1) {
      bool space = line[i] == ' ';
      while (end < line.size() && charLength(line, end) == 1 && (line[end] == ' ') == space) ++end;
    }
    // A run of 600 bytes becomes 255, 255 and 90. Only single-byte runs get this long, so no
    // character is split.
    for (size_t from = i; from < end; from += kMaxPiece) pieces.push_back(line.substr(from, std::min(kMaxPiece, end - from)));
    i = end;
  }
  return pieces;
}

}  // namespace rpt
