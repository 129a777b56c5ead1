#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/sys/format_settings.h"
#include "zelrun/wording/wording_internal.h"
#include "zelrun/wording/yzel.h"

namespace zel {

namespace {

// CTOSTR with no decimals rounds to this many decimals before it truncates,
// so a value a hair below a whole number (2.99999999) counts as that number.
constexpr int kTruncationDecimals = 4;
constexpr size_t kDigitsPerGroup = 3;

int clampDecimals(int32_t n) { return std::clamp<int32_t>(n, kMinDecimals, kMaxDecimals); }

std::string nonFiniteText(double x) {
  if (std::isnan(x)) return "NAN";
  return x > 0 ? "INF" : "-INF";
}

// The integer text (optional '-', digits) with the locale's thousands
// separator between groups of three digits.
std::string withThousands(std::string_view integerText) {
  const char separator = zp::formatSettings().thousandSeparator;
  size_t first = !integerText.empty() && integerText[0] == '-' ? 1 : 0;
  std::string out(integerText.substr(0, first));
  size_t digits = integerText.size() - first;
  out.reserve(integerText.size() + digits / kDigitsPerGroup);
  for (size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % kDigitsPerGroup == 0 && separator != '\0') out += separator;
    out += integerText[first + i];
  }
  return out;
}

// The decimals of the fixed text with the locale's point in place of '.'.
std::string localPoint(std::string_view fixed) {
  std::string out(fixed);
  std::replace(out.begin(), out.end(), '.', zp::formatSettings().decimalSeparator);
  return out;
}

std::string_view fixedText(double x, int decimals, char* buffer) {
  return {buffer, WriteFixed(x, decimals, buffer)};
}

}  // namespace

std::string RealToStr1(double x, int32_t n) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  char buffer[kFixedTextCapacity];
  return localPoint(fixedText(x, clampDecimals(n), buffer));
}

double Precision(double x, int32_t n) {
  if (!std::isfinite(x)) return x;
  char buffer[kFixedTextCapacity];
  std::string_view fixed = fixedText(x, clampDecimals(n), buffer);
  double rounded = x;
  std::from_chars(fixed.data(), fixed.data() + fixed.size(), rounded);
  return rounded;
}

std::string RealToStr2(double x, int32_t n) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  char buffer[kFixedTextCapacity];
  int decimals = clampDecimals(n);
  if (decimals == 0) {
    double whole = std::trunc(Precision(x, kTruncationDecimals));
    return withThousands(fixedText(whole, 0, buffer));
  }
  std::string_view fixed = fixedText(x, decimals, buffer);
  size_t integerLength = fixed.size() - static_cast<size_t>(decimals) - 1;
  return withThousands(fixed.substr(0, integerLength)) + localPoint(fixed.substr(integerLength));
}

}  // namespace zel
