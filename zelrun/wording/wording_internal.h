// Internals of unit Yzel shared by its sources and reachable by its tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"
#include "platform/sys/gbk.h"

namespace zel {

// ---------------------------------------------------------------------------
// Short texts built without allocation

// A text of at most zp::kShortStringMax bytes in a fixed buffer. Appending past
// the limit keeps the whole GBK characters that fit and drops the rest, so a
// result is never longer than a short string and never ends in half a
// character.
class ZEL_EXPORT ShortText {
 public:
  // Inline with a plain copy loop: the pieces of a wording are a few bytes
  // each, and a call to memcpy per piece costs more than the copy.
  void append(std::string_view piece) {
    if (cut_) return;
    if (piece.size() > zp::kShortStringMax - length_) {
      appendCut(piece);
      return;
    }
    for (char c : piece) text_[length_++] = c;
  }
  // Appends word after a single blank unless the text is still empty.
  void appendWord(std::string_view word) {
    if (length_ > 0) append(" ");
    append(word);
  }
  std::string_view view() const { return {text_, length_}; }
  std::string str() const { return std::string(view()); }
  bool empty() const { return length_ == 0; }

 private:
  void appendCut(std::string_view piece);

  char text_[zp::kShortStringMax];
  size_t length_ = 0;
  bool cut_ = false;  // once something was dropped, nothing more is appended
};

// text cut to a short string at a whole character.
ZEL_EXPORT std::string CutToShortString(std::string_view text);

// ---------------------------------------------------------------------------
// Fixed text

// Clamp of the decimals of the fixed text.
constexpr int kMinDecimals = 0;
constexpr int kMaxDecimals = 6;

// Room for the fixed text of any finite double: sign, 309 integer digits,
// point, kMaxDecimals + 1 decimals (one more during rounding), and spare.
constexpr size_t kFixedTextCapacity = 336;

// Writes the fixed text of the finite x with decimals (0..kMaxDecimals)
// digits after a '.' point into out (kFixedTextCapacity bytes), rounded half
// away from zero on the exact decimal value; returns its length. A result
// that rounds to zero carries no sign.
ZEL_EXPORT size_t WriteFixed(double x, int decimals, char* out);

// ---------------------------------------------------------------------------
// Amounts for the wording

// The digits the wording works on: |x| rounded to two decimals, padded on
// the left with '0' to twelve integer digits, the point and two decimals.
constexpr size_t kAmountIntegerDigits = 12;
constexpr size_t kAmountTextLength = kAmountIntegerDigits + 3;

struct ZEL_EXPORT AmountDigits {
  bool overflow = false;  // not finite, or rounded magnitude > 999999999999.99
  bool negative = false;  // rounded value below zero
  bool zero = false;      // rounded value is zero
  char text[kAmountTextLength] = {};
  std::string_view integerDigits() const { return {text, kAmountIntegerDigits}; }
  char tenths() const { return text[kAmountIntegerDigits + 1]; }
  char hundredths() const { return text[kAmountIntegerDigits + 2]; }
};

ZEL_EXPORT AmountDigits SplitAmount(double x);

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// True when every character of digits is '0' (also for an empty text).
inline bool AllZeroDigits(std::string_view digits) {
  for (char c : digits) {
    if (c != '0') return false;
  }
  return true;
}

// The overflow text of every wording.
inline constexpr std::string_view kOverflowText = "溢出";

// ---------------------------------------------------------------------------
// Chinese wording

// The capital numeral of the digit character '0'..'9' (two bytes); empty for
// any other character.
ZEL_EXPORT std::string_view ChineseDigit(char digit);

// Appends the wording of one group of four digit characters (thousands,
// hundreds, tens, units of a 万 group): 1010 壹仟零壹拾, 0010 壹拾, 0000 零.
ZEL_EXPORT void ChineseGroup4(std::string_view dddd, ShortText& out);

// Appends the wording of twelve integer digits with 亿 and 万 and the 零 that
// stand for skipped digits; nothing when all are zero.
ZEL_EXPORT void ChineseInteger(std::string_view twelveDigits, ShortText& out);

// ---------------------------------------------------------------------------
// English wording

// EnglishDigit(0..9) ZERO..NINE; EnglishTens(1..9) TEN..NINETY; empty out of range.
ZEL_EXPORT std::string_view EnglishDigit(int digit);
ZEL_EXPORT std::string_view EnglishTens(int digit);

// Appends the words of three digit characters (000 to 999) as blank-joined
// words: 105 ONE HUNDRED AND FIVE, 025 TWENTY FIVE, 000 ZERO.
ZEL_EXPORT void EnglishGroup3(std::string_view abc, ShortText& out);

// ---------------------------------------------------------------------------
// FormatStr

struct ZEL_EXPORT FormatMarker {
  size_t position = 0;  // byte offset of the '%' in the template
  size_t length = 0;    // bytes of the marker, '%' included
  size_t piece = 0;     // 1-based number of the piece it stands for
};

// Sorts markers by position, ascending.
ZEL_EXPORT void SortMarkers(std::vector<FormatMarker>& markers);

}  // namespace zel
