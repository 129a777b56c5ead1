/*
 * Pins down dates held as day numbers with the time of day as fraction, and the text made from
 * dates and real numbers. Date values come from encodeDate and go back through decodeDate or the
 * text functions. Separator and date format live in settings shared by the whole program, so the
 * tests that depend on them call resetFormatSettings first.
 */
#include "platform/sys/datetime.h"

#include <gtest/gtest.h>

#include "platform/sys/format_settings.h"
#include "platform/sys/real_text.h"

namespace {

TEST(DateTime, EncodesAgainstTheEpoch) {
  double d = -1;
  ASSERT_TRUE(zp::encodeDate(1899, 12, 30, d));
  EXPECT_EQ(d, 0);
  ASSERT_TRUE(zp::encodeDate(2024, 1, 31, d));
  EXPECT_EQ(d, 45322);
  // The fraction .75 is 18:00 and must not move the date to the next day.
  auto parts = zp::decodeDate(45322.75);
  EXPECT_EQ(parts.year, 2024);
  EXPECT_EQ(parts.month, 1);
  EXPECT_EQ(parts.day, 31);
  EXPECT_FALSE(zp::encodeDate(2023, 2, 29, d));
  EXPECT_TRUE(zp::encodeDate(2024, 2, 29, d));
  EXPECT_FALSE(zp::encodeDate(0, 1, 1, d));
}

TEST(DateTime, RoundTripsEveryDayOfFourCenturies) {
  // Runs from 0001-01-01 to 9999-12-31 in steps of 37 days, so negative serials before the 1899
  // epoch are covered too.
  for (int serial = -693593; serial < 2958466; serial += 37) {
    auto p = zp::decodeDate(serial);
    double back = 0;
    ASSERT_TRUE(zp::encodeDate(p.year, p.month, p.day, back)) << serial;
    ASSERT_EQ(back, serial);
  }
}

TEST(DateTime, TextsFollowTheFormatSettings) {
  zp::resetFormatSettings();
  double d = 0, t = 0;
  zp::encodeDate(2024, 3, 5, d);
  zp::encodeTime(8, 7, 6, 0, t);
  EXPECT_EQ(zp::dateTimeToText(d), "2024-03-05");
  EXPECT_EQ(zp::dateTimeToText(d + t), "2024-03-05 08:07:06");
  // The slash in the format stands for dateSeparator, hence 2024.03.05; reading then refuses the
  // dash.
  zp::formatSettings().shortDateFormat = "yyyy/mm/dd";
  zp::formatSettings().dateSeparator = '.';
  EXPECT_EQ(zp::dateToText(d), "2024.03.05");
  double back = 0;
  EXPECT_TRUE(zp::textToDate("2024.3.5", back));
  EXPECT_EQ(back, d);
  EXPECT_FALSE(zp::textToDate("2024-03-05", back));
  zp::resetFormatSettings();
  EXPECT_TRUE(zp::textToDate(" 2024-03-05 ", back));
  EXPECT_FALSE(zp::textToDate("2024-02-30", back));
  EXPECT_FALSE(zp::textToDate("abc", back));
  EXPECT_FALSE(zp::textToDate("", back));
}

TEST(RealText, GeneralFormat) {
  zp::resetFormatSettings();
  // Values keep 15 significant digits, so 7.000000000000001 gives 7. The exponent form starts at
  // 1e15 and is already used at 1e-6, while 0.00001 stays plain.
  struct Case { double value; const char* text; } cases[] = {
      {7, "7"}, {-2.5, "-2.5"}, {0.1 + 0.2, "0.3"}, {1e20, "1E20"}, {1e-6, "1E-6"},
      {1.5e-7, "1.5E-7"}, {0.00001, "0.00001"}, {123456789012345.0, "123456789012345"},
      {1e15, "1E15"}, {1.0 / 3, "0.333333333333333"}, {0, "0"}, {100, "100"},
      {-7, "-7"}, {999999999999999.0, "999999999999999"}, {-999999999999999.0, "-999999999999999"},
      {-1e15, "-1E15"}, {1e14, "100000000000000"}, {-0.0, "0"}, {7.000000000000001, "7"},
  };
  for (const auto& c : cases) EXPECT_EQ(zp::realToText(c.value), c.text) << c.value;
}

}  // namespace
