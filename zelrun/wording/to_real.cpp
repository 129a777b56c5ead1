#include <charconv>
#include <string>
#include <system_error>

#include "platform/sys/format_settings.h"
#include "zelrun/wording/wording_internal.h"
#include "zelrun/wording/yzel.h"

namespace zel {

namespace {

// Exponents are read with saturation: anything past this is out of range
// for a double in either direction anyway.
constexpr long kExponentSaturation = 100000;

// A decimal number taken apart while it is checked, rewritten in the form
// std::from_chars reads ('.' point, no '+'), with the decimal magnitude of
// its first significant digit so an out-of-range result can be told as
// overflow or underflow.
struct ScannedNumber {
  std::string normalized;
  bool negative = false;
  long leadingMagnitude = 0;  // position of the first nonzero digit: 1 for units, 0 for tenths
  bool anyNonZero = false;
};

class NumberScanner {
 public:
  NumberScanner(std::string_view text, char point) : text_(text), point_(point) {}

  bool scan(ScannedNumber& number) {
    while (at(' ')) ++i_;
    if (at('+') || at('-')) {
      number.negative = text_[i_] == '-';
      if (number.negative) number.normalized += '-';
      ++i_;
    }
    if (!digits(number, true)) return false;
    if (at(point_)) {
      ++i_;
      number.normalized += '.';
      if (!digits(number, false)) return false;
    }
    long exponent = 0;
    if (at('e') || at('E')) {
      number.normalized += 'e';
      ++i_;
      if (!this->exponent(number, exponent)) return false;
    }
    number.leadingMagnitude += exponent;
    return i_ == text_.size();
  }

 private:
  bool at(char c) const { return i_ < text_.size() && text_[i_] == c; }

  // One or more digits; tracks where the first significant digit stands.
  bool digits(ScannedNumber& number, bool integerPart) {
    size_t start = i_;
    for (; i_ < text_.size() && IsDecimalDigit(text_[i_]); ++i_) {
      char c = text_[i_];
      number.normalized += c;
      if (integerPart) {
        if (number.anyNonZero || c != '0') ++number.leadingMagnitude;
      } else if (!number.anyNonZero) {
        --number.leadingMagnitude;
        if (c != '0') ++number.leadingMagnitude;
      }
      if (c != '0') number.anyNonZero = true;
    }
    return i_ > start;
  }

  bool exponent(ScannedNumber& number, long& value) {
    bool negative = false;
    if (at('+') || at('-')) {
      negative = text_[i_] == '-';
      if (negative) number.normalized += '-';
      ++i_;
    }
    size_t start = i_;
    for (; i_ < text_.size() && IsDecimalDigit(text_[i_]); ++i_) {
      number.normalized += text_[i_];
      if (value < kExponentSaturation) value = value * 10 + (text_[i_] - '0');
    }
    if (negative) value = -value;
    return i_ > start;
  }

  std::string_view text_;
  char point_;
  size_t i_ = 0;
};

}  // namespace

bool ToReal(std::string_view text, double& value) {
  ScannedNumber number;
  if (!NumberScanner(text, zp::formatSettings().decimalSeparator).scan(number)) return false;
  const char* first = number.normalized.data();
  const char* last = first + number.normalized.size();
  double parsed = 0;
  auto [end, error] = std::from_chars(first, last, parsed);
  if (end != last) return false;
  if (error == std::errc::result_out_of_range) {
    if (number.leadingMagnitude > 0) return false;  // overflow
    parsed = number.negative ? -0.0 : 0.0;          // underflow
  } else if (error != std::errc()) {
    return false;
  }
  value = parsed;
  return true;
}

}  // namespace zel
