/*
 * Converts lengths between units with integer arithmetic, going through pixels, and looks up unit
 * names and numbers. ConvertUnits takes its factors from unitsPerInch and leaves the rounding to
 * MulDiv.
 */
#include "rptframe/layout/units.h"

#include <array>
#include <charconv>
#include <limits>

#include "platform/sys/gbk.h"

namespace rpt {

namespace {

// ORDER UNITS
constexpr std::array<std::string_view, kUnitCount> kUnitNames = {"mmPixel",     "mmLoMetric",  "mmHiMetric",
                                                                 "mmLoEnglish", "mmHiEnglish", "mmTWIPS"};
// Units per inch of the units after pixels.
constexpr std::array<int32_t, kUnitCount> kPerInch = {0, 254, 2540, 10, 100, 1440};

}  // namespace

// Division truncates towards zero, so the remainder decides whether to step one further out: 100 *
// 96 / 254 is 37, remainder 202, and becomes 38. The -1 for failure can also be a genuine result,
// so callers cannot tell them apart.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t divisor) {
  if (divisor == 0) return -1;
  int64_t product = int64_t(value) * numerator;
  int64_t quotient = product / divisor;
  int64_t remainder = product % divisor;
  // |remainder| * 2 >= |divisor|: the exact result lies at or past the half.
  if (remainder != 0 && 2 * (remainder < 0 ? -remainder : remainder) >= (divisor < 0 ? -int64_t(divisor) : divisor)) {
    quotient += ((product < 0) != (divisor < 0)) ? -1 : 1;
  }
  if (quotient > std::numeric_limits<int32_t>::max() || quotient < std::numeric_limits<int32_t>::min()) return -1;
  return int32_t(quotient);
}

// The table's 0 for pixels is never used as a factor, since pixels return dpi here.
int32_t unitsPerInch(TUnits unit, int32_t dpi) {
  return unit == mmPixel || unit >= kUnitCount ? dpi : kPerInch[unit];
}

// Rounds at each step: at 96 dpi, 100 mmLoMetric become 38 pixels and then 1005 mmHiMetric, not
// 1000.
int32_t ConvertUnits(int32_t Value, int32_t DPI, TUnits from, TUnits to) {
  if (from != mmPixel && from < kUnitCount) Value = MulDiv(Value, DPI, unitsPerInch(from, DPI));
  if (to != mmPixel && to < kUnitCount) return MulDiv(Value, unitsPerInch(to, DPI), DPI);
  return Value;
}

// Scans from the start because a second byte can have a lead byte's value; only its place in the
// sequence tells them apart.
bool PosCharIsDBCS(int32_t Pos, std::string_view S) {
  if (Pos < 1 || size_t(Pos) > S.size()) return false;
  bool lead = false;
  for (int32_t i = 0; i < Pos; ++i) lead = !lead && zp::isGbkLeadByte(static_cast<unsigned char>(S[size_t(i)]));
  return lead;
}

int unitOf(std::string_view name) {
  for (size_t i = 0; i < kUnitNames.size(); ++i) {
    if (kUnitNames[i] == name) return int(i);
  }
  int number = -1;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The number must fill the whole text, so "5" is accepted and "5x" is not.
  if (name.empty() || error != std::errc() || end != name.data() + name.size()) return -1;
  return number >= 0 && number < kUnitCount ? number : -1;
}

std::string_view unitName(TUnits unit) { return unit < kUnitCount ? kUnitNames[unit] : std::string_view(); }

}  // namespace rpt
