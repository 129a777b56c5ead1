/*
 * Checks how doubles are turned into fixed-decimal, grouped and amount text, and how text is read
 * back into a double. Hand-picked tables cover the rounding edges, while random values are
 * compared with a reference that rounds the decimal expansion as text. The fixed text, once
 * checked this way, becomes the yardstick for the amount digits. The format settings are shared by
 * the process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "tests/wording/wording_test_util.h"
#include "zelrun/wording/wording_internal.h"
#include "zelrun/wording/yzel.h"

namespace {

using wording_test::DefaultFormatSettings;

class NumberFormat : public ::testing::Test {
 protected:
  // As a fixture member it is built before the test body and destroyed after it, so changed
  // separators do not reach the next test even when an assertion ends the body early.
  DefaultFormatSettings settings_;
};

struct FixedCase {
  double x;
  int n;
  const char* text;
};

// Half away from zero on the exact decimal value: exact ties (0.125,
// 1/128) round away, values stored just below a tie (2.675, 1.005) round down
// and just above (999.9995) round up.
TEST_F(NumberFormat, FixedTextRoundsTheExactDecimalValueHalfAwayFromZero) {
  // The rows also pin the limits of n: 9 gives six decimals and -1 gives none. The sign is dropped
  // once the rounded text is zero, so -0.001 with two decimals is 0.00.
  const FixedCase cases[] = {
      {3.14159, 2, "3.14"},      {3.14159, 9, "3.141590"},   {3.14159, -1, "3"},
      {2.675, 2, "2.67"},        {-2.675, 2, "-2.67"},       {1.005, 2, "1.00"},
      {9.995, 2, "9.99"},        {999.9995, 3, "1000.000"},  {1.0000005, 6, "1.000001"},
      {9.9999995, 6, "9.999999"}, {5e-7, 6, "0.000000"},     {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},      {0.0078125, 6, "0.007813"}, {0.015625, 5, "0.01563"},
      {2.5, 0, "3"},             {-2.5, 0, "-3"},            {0.5, 0, "1"},
      {9.5, 0, "10"},            {-99.5, 0, "-100"},         {99.95, 1, "100.0"},
      {-0.001, 2, "0.00"},       {-0.0, 2, "0.00"},          {-0.4, 0, "0"},
      {1e20, 0, "100000000000000000000"},                    {12, 3, "12.000"},
  };
  for (const FixedCase& c : cases) EXPECT_EQ(zel::RealToStr1(c.x, c.n), c.text) << c.x << " " << c.n;
  EXPECT_EQ(zel::RealToStr1(std::numeric_limits<double>::quiet_NaN(), 2), "NAN");
  EXPECT_EQ(zel::RealToStr1(-std::numeric_limits<double>::infinity(), 2), "-INF");
  // The largest double has 309 digits before the point; the point and six decimals add 7.
  EXPECT_EQ(zel::RealToStr1(std::numeric_limits<double>::max(), 6).size(), 309u + 7u);
}

// Reference: printf with 80 decimals writes the exact expansion of any double
// of magnitude above 2^-28; the rounding is then done on that text.
std::string referenceFixed(double x, int n) {
  // Even the largest double needs only 309 digits, a point, 80 decimals and the terminator, which
  // is 391 bytes.
  char exact[512];
  std::snprintf(exact, sizeof exact, "%.80f", std::fabs(x));
  std::string text(exact);
  size_t point = text.find('.');
  // The point is left out so that a carry can run from the decimals into the whole part. For
  // 999.9995 and n = 3 the digits are 999999.
  std::string digits = text.substr(0, point) + text.substr(point + 1, n);
  // The first dropped digit decides alone: a 5 is at or above the half whatever follows it, and a
  // 4 is below. Working on the magnitude makes this round away from zero.
  if (text[point + 1 + n] >= '5') {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    // Reaching the front means all digits were nines and are now zeros, so the number grows by one
    // digit: 999999 becomes 1000000, which is then split as 1000.000.
    if (i == 0) digits.insert(0, "1");
    else ++digits[i - 1];
  }
  std::string out = n > 0 ? digits.substr(0, digits.size() - n) + "." + digits.substr(digits.size() - n) : digits;
  // The sign is settled after rounding, since -0.004 with two decimals must read 0.00 without a
  // minus.
  bool zero = out.find_first_not_of("0.") == std::string::npos;
  return (x < 0 && !zero ? "-" : "") + out;
}

TEST_F(NumberFormat, FixedTextAgreesWithTheExactExpansionOnRandomValuesAndTies) {
  std::mt19937_64 random(20240531);
  std::uniform_real_distribution<double> magnitude(-1e9, 1e9);
  std::uniform_int_distribution<int> decimals(0, zel::kMaxDecimals);
  std::uniform_int_distribution<long> ticks(-1000000000, 1000000000);
  for (int i = 0; i < 8000; ++i) {
    int n = decimals(random);
    // For the third value x * 10^n equals ticks * 5^n / 2, so an odd tick is an exact tie and an
    // even one needs no rounding. One tick at n = 2 is 0.125.
    double values[] = {magnitude(random), magnitude(random) / 1e6,
                       std::ldexp(static_cast<double>(ticks(random)), -(n + 1))};  // exact ties and near them
    for (double x : values) ASSERT_EQ(zel::RealToStr1(x, n), referenceFixed(x, n)) << x << " " << n;
  }
}

// Pads the two-decimal text of the magnitude with leading zeros to the width of the amount text.
// The text must not be longer than that width, because the unsigned subtraction would wrap.
std::string paddedFixed(double x) {
  char fixed[zel::kFixedTextCapacity];
  std::string text(fixed, zel::WriteFixed(std::fabs(x), 2, fixed));
  return std::string(zel::kAmountTextLength - text.size(), '0') + text;
}

// The wording takes its cents from the rounded product x * 100 unless that
// lies near a tie; the cases here sit on, just beside and near ties.
TEST_F(NumberFormat, AmountDigitsAgreeWithTheFixedText) {
  std::mt19937_64 random(99);
  std::uniform_int_distribution<int64_t> whole(0, 999999999999);
  std::uniform_int_distribution<int> digits(0, 12);
  for (int i = 0; i < 400; ++i) {
    // The random power of ten mixes short and long amounts; with 0 digits the remainder by 1 gives
    // a base of 0.
    double base = static_cast<double>(whole(random) % static_cast<int64_t>(std::pow(10.0, digits(random))));
    for (int k = 0; k < 100; ++k) {
      double nearTie = base + (k + 0.5) / 100;  // n.xx5 as written in a script
      // The neighbouring doubles fall on either side of the written tie. The eighths are stored
      // exactly, so .125, .375, .625 and .875 are true ties.
      double values[] = {nearTie, std::nextafter(nearTie, 0.0), std::nextafter(nearTie, 1e13),
                         base + (k % 8) / 8.0, -nearTie};
      for (double x : values) {
        zel::AmountDigits amount = zel::SplitAmount(x);
        ASSERT_FALSE(amount.overflow) << x;
        ASSERT_EQ(std::string(amount.text, zel::kAmountTextLength), paddedFixed(x)) << x;
      }
    }
  }
  // Rounding to cents gives 1000000000000.00, one whole digit too many, while 999999999999.99
  // still fits.
  EXPECT_TRUE(zel::SplitAmount(999999999999.996).overflow);
  EXPECT_FALSE(zel::SplitAmount(999999999999.99).overflow);
  EXPECT_TRUE(zel::SplitAmount(-0.004).zero);
  EXPECT_FALSE(zel::SplitAmount(-0.004).negative);
}

TEST_F(NumberFormat, PrecisionReadsTheFixedTextBack) {
  const FixedCase cases[] = {{2.5, 0, "3"}, {-2.5, 0, "-3"}, {2.675, 2, "2.67"}, {0.125, 2, "0.13"},
                             {1234.56789, 9, "1234.567890"}, {7.77, -3, "8"}};
  // Exact equality is meant: the result must be the very double that the rounded text reads as.
  for (const FixedCase& c : cases) EXPECT_EQ(zel::Precision(c.x, c.n), std::stod(c.text)) << c.x;
  // Comparing with 0.0 would also accept -0.0, so the sign bit is looked at directly.
  EXPECT_FALSE(std::signbit(zel::Precision(-0.001, 2)));
  EXPECT_TRUE(std::isnan(zel::Precision(std::numeric_limits<double>::quiet_NaN(), 2)));
}

TEST_F(NumberFormat, RealToStr2GroupsThousands) {
  // With no decimals this function cuts where RealToStr1 rounds: 2.7 gives 2. A value as close to
  // the next whole number as 2.99999 still becomes 3.
  const FixedCase cases[] = {
      {1234567.891, 2, "1,234,567.89"}, {-1234.5, 2, "-1,234.50"}, {999.999, 2, "1,000.00"},
      {-0.5, 2, "-0.50"},               {100, 1, "100.0"},         {1000, 9, "1,000.000000"},
      {2.7, 0, "2"},                    {-2.7, 0, "-2"},           {2.99999, 0, "3"},
      {1234567, 0, "1,234,567"},        {-999, 0, "-999"},         {-0.4, 0, "0"},
      {123, -2, "123"},                 {1e15, 0, "1,000,000,000,000,000"},
  };
  for (const FixedCase& c : cases) EXPECT_EQ(zel::RealToStr2(c.x, c.n), c.text) << c.x << " " << c.n;
}

TEST_F(NumberFormat, TextsFollowTheLocaleSeparators) {
  zp::formatSettings().decimalSeparator = ',';
  zp::formatSettings().thousandSeparator = '.';
  EXPECT_EQ(zel::RealToStr1(3.5, 1), "3,5");
  EXPECT_EQ(zel::RealToStr2(1234567.5, 2), "1.234.567,50");
  double value = 0;
  // Reading follows the same setting as writing, so the point is refused while the comma is the
  // decimal separator.
  EXPECT_TRUE(zel::ToReal("3,25", value));
  EXPECT_EQ(value, 3.25);
  EXPECT_FALSE(zel::ToReal("3.25", value));
}

TEST_F(NumberFormat, ToRealAcceptsWholeDecimalNumbersOnly) {
  // Leading blanks are accepted, and an exponent too small for a double gives 0. Its counterpart
  // 1e400 is among the refused texts.
  struct Good {
    const char* text;
    double value;
  } good[] = {{"1.5E3", 1500}, {"  -12", -12}, {"+7", 7}, {"0.25", 0.25}, {"1e-2", 0.01},
              {"1E+2", 100},   {"007", 7},     {"1e-400", 0}, {"123456789012345678901234567890", 1.2345678901234568e29}};
  for (const Good& g : good) {
    double value = -1;
    EXPECT_TRUE(zel::ToReal(g.text, value)) << g.text;
    EXPECT_EQ(value, g.value) << g.text;
  }
  const char* bad[] = {"12abc", "", "  ", "-", "1.", ".5", "1e", "1e+", "12 ", "1,5", "1e400",
                       "-1e99999999999999999999", "inf", "nan", "0x10", "1.5.2", "--1", "\t1"};
  for (const char* text : bad) {
    // A refused text must leave the caller's variable untouched, which the preset 42 shows.
    double value = 42;
    EXPECT_FALSE(zel::ToReal(text, value)) << text;
    EXPECT_EQ(value, 42) << text;
  }
}

}  // namespace
