/*
 * Turns a double into text by letting std::to_chars round it to 15 significant digits, then laying
 * those digits out again by their decimal exponent. Not-a-number, infinities, zero and smaller
 * integers leave early, so the layout code sees only what remains.
 */
#include "platform/sys/real_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/sys/format_settings.h"

namespace zp {

namespace {

constexpr int kSignificantDigits = 15;

void stripTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string realToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // This also catches -0.0, which comes out without a sign.
  if (value == 0.0) return "0";
  // An integer below 10^15 in magnitude has at most 15 digits, all exact, so
  // the general form below comes out as its plain digits: write them at once.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value)).ptr;
    return std::string(digits, end);
  }
  // Scientific with 14 decimals rounds to 15 significant digits: d.dddddddddddddde±XX
  char buffer[40];
  // The exponent is read after rounding: 999999999999999.9 becomes 1.00000000000000e+15 here and
  // so ends as 1E15.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                           kSignificantDigits - 1).ptr;
  std::string text(buffer, end);
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  // Joins the digit before the point to those after it: 1.23450000000000e+03 gives 12345 once
  // stripped, with exponent 3, and ends as 1234.5.
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  stripTrailingZeros(digits);

  const char point = formatSettings().decimalSeparator;
  std::string out = negative ? "-" : "";
  if (exponent >= kSignificantDigits || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) {
      out += point;
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
  }
  if (exponent < 0) {
    out += '0';
    out += point;
    // For 1.234e-05 this adds 4 zeros, giving 0.00001234.
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  size_t integerDigits = static_cast<size_t>(exponent) + 1;
  // Reached when a fraction was rounded away, as in 2.0000000000000004; zeros stripped from the
  // integer part are put back.
  if (digits.size() <= integerDigits) {
    out += digits;
    out.append(integerDigits - digits.size(), '0');
  } else {
    out += digits.substr(0, integerDigits);
    out += point;
    out += digits.substr(integerDigits);
  }
  return out;
}

}  // namespace zp
