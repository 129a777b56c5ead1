#include <charconv>
#include <cmath>
#include <cstring>

#include "zelrun/wording/wording_internal.h"

namespace zel {

namespace {

// Adds one unit in the last place of the digits in text[first, length),
// skipping the point; a carry out of the first digit inserts a leading '1'.
size_t incrementDigits(char* text, size_t first, size_t length) {
  for (size_t i = length; i-- > first;) {
    if (!IsDecimalDigit(text[i])) continue;
    if (text[i] != '9') {
      ++text[i];
      return length;
    }
    text[i] = '0';
  }
  std::memmove(text + first + 1, text + first, length - first);
  text[first] = '1';
  return length + 1;
}

// text is an exact decimal with decimals + 1 fraction digits; drops the last
// digit, rounding half away from zero (the sign is written apart, so
// rounding the magnitude up is away from zero for either sign).
size_t dropLastDigitRoundingAway(char* text, size_t length, int decimals) {
  char dropped = text[length - 1];
  size_t kept = length - (decimals == 0 ? 2 : 1);  // with no decimals the point goes too
  if (dropped < '5') return kept;
  size_t first = text[0] == '-' ? 1 : 0;
  return incrementDigits(text, first, kept);
}

size_t dropSignOfZero(char* text, size_t length) {
  if (length == 0 || text[0] != '-') return length;
  for (size_t i = 1; i < length; ++i) {
    if (IsDecimalDigit(text[i]) && text[i] != '0') return length;
  }
  std::memmove(text, text + 1, length - 1);
  return length - 1;
}

}  // namespace

// The binary value x is m * 2^e. Its decimal expansion ends exactly on a 5
// one place past the last kept decimal only when x * 2^(decimals + 1) is an
// integer (10^d = 2^d * 5^d and 5^d is odd). Otherwise there is no tie and
// the correctly rounded text of to_chars is the half-away-from-zero text; in
// the tie case the expansion has at most decimals + 1 fraction digits, so
// to_chars writes it exactly and we round it ourselves.
size_t WriteFixed(double x, int decimals, char* out) {
  char* const end = out + kFixedTextCapacity;
  double scaled = std::ldexp(x, decimals + 1);
  size_t length = 0;
  if (scaled == std::trunc(scaled)) {
    auto written = std::to_chars(out, end, x, std::chars_format::fixed, decimals + 1);
    length = dropLastDigitRoundingAway(out, static_cast<size_t>(written.ptr - out), decimals);
  } else {
    auto written = std::to_chars(out, end, x, std::chars_format::fixed, decimals);
    length = static_cast<size_t>(written.ptr - out);
  }
  return dropSignOfZero(out, length);
}

}  // namespace zel
