#include <cmath>
#include <cstdint>
#include <cstring>

#include "zelrun/wording/wording_internal.h"

namespace zel {

namespace {

// Past this magnitude an amount overflows whatever its decimals; checking it
// first keeps huge values from being written out digit by digit.
constexpr double kSurelyOverflowing = 1e13;
constexpr int64_t kMaxCents = 99999999999999;  // 999999999999.99
constexpr double kCentsPerUnit = 100;
constexpr double kHalf = 0.5;
// Bound on the relative error of the product x * 100 (half an ulp is 2^-53;
// twice that leaves room).
constexpr double kProductError = 0x1p-52;

// The exact |x| * 100 rounded half away from zero, when the rounded product
// decides it: the product is within kProductError of the exact value, so
// unless its fraction lies that close to one half, both round alike.
bool roundedCents(double magnitude, int64_t& cents) {
  double product = magnitude * kCentsPerUnit;
  double whole = std::floor(product);
  double fraction = product - whole;  // exact below 2^52
  if (std::fabs(fraction - kHalf) <= product * kProductError) return false;
  cents = static_cast<int64_t>(whole) + (fraction > kHalf ? 1 : 0);
  return true;
}

// Near a tie: the exact decimal expansion decides.
int64_t centsFromFixedText(double magnitude) {
  char fixed[kFixedTextCapacity];
  size_t length = WriteFixed(magnitude, 2, fixed);
  int64_t cents = 0;
  for (size_t i = 0; i < length; ++i) {
    if (IsDecimalDigit(fixed[i])) cents = cents * 10 + (fixed[i] - '0');
  }
  return cents;
}

void writeCents(int64_t cents, char* text) {
  for (size_t i = kAmountTextLength; i-- > 0;) {
    if (i == kAmountIntegerDigits) {
      text[i] = '.';
      continue;
    }
    text[i] = static_cast<char>('0' + cents % 10);
    cents /= 10;
  }
}

}  // namespace

// The rounded amount is the fixed text with two decimals, here as whole
// cents: read back it is Precision(x, 2), and it compares above
// 999999999999.99 exactly when the cents exceed 99999999999999.
AmountDigits SplitAmount(double x) {
  AmountDigits amount;
  double magnitude = std::fabs(x);
  if (!(magnitude < kSurelyOverflowing)) {
    amount.overflow = true;
    return amount;
  }
  int64_t cents = 0;
  if (!roundedCents(magnitude, cents)) cents = centsFromFixedText(magnitude);
  if (cents > kMaxCents) {
    amount.overflow = true;
    return amount;
  }
  writeCents(cents, amount.text);
  amount.zero = cents == 0;
  amount.negative = x < 0 && !amount.zero;
  return amount;
}

}  // namespace zel
