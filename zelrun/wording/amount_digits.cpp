#include <cmath>
#include <cstring>

#include "zelrun/wording/wording_internal.h"

namespace zel {

namespace {

// Past this magnitude an amount overflows whatever its decimals; checking it
// first keeps huge values from being written out digit by digit.
constexpr double kSurelyOverflowing = 1e13;

}  // namespace

// The rounded amount is taken from the fixed text with two decimals: the
// text read back is Precision(x, 2), and it compares above 999999999999.99
// exactly when its integer part has more than twelve digits.
AmountDigits SplitAmount(double x) {
  AmountDigits amount;
  if (!(std::fabs(x) < kSurelyOverflowing)) {
    amount.overflow = true;
    return amount;
  }
  char fixed[kFixedTextCapacity];
  size_t length = WriteFixed(std::fabs(x), 2, fixed);
  if (length > kAmountTextLength) {
    amount.overflow = true;
    return amount;
  }
  size_t padding = kAmountTextLength - length;
  std::memset(amount.text, '0', padding);
  std::memcpy(amount.text + padding, fixed, length);
  amount.zero = std::string_view(amount.text, kAmountTextLength).find_first_not_of("0.") ==
                std::string_view::npos;
  amount.negative = x < 0 && !amount.zero;
  return amount;
}

}  // namespace zel
