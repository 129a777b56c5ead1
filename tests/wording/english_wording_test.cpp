/*
 * Checks the English wording of digits, tens, three-digit groups, currency amounts and dates
 * against tables of expected text. Amounts are worded in one of three modes that differ in how the
 * cents are written. A further test words random amounts in the clause mode and has englishToCents
 * add the words up again, so a wrong or lost word shows as a different number. The longest wording
 * is also held against the short string limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "platform/sys/datetime.h"
#include "tests/wording/wording_test_util.h"
#include "zelrun/wording/wording_internal.h"
#include "zelrun/wording/yzel.h"

namespace {

using wording_test::utf8;

// EnglishTens takes the tens digit, not the value: 4 is FORTY. A number without a word of its own
// gives an empty result.
TEST(EnglishWording, DigitAndTensWords) {
  EXPECT_EQ(zel::EnglishDigit(0), "ZERO");
  EXPECT_EQ(zel::EnglishDigit(9), "NINE");
  EXPECT_EQ(zel::EnglishTens(1), "TEN");
  EXPECT_EQ(zel::EnglishTens(4), "FORTY");
  EXPECT_EQ(zel::EnglishTens(9), "NINETY");
  EXPECT_TRUE(zel::EnglishDigit(10).empty());
  EXPECT_TRUE(zel::EnglishTens(0).empty());
}

// AND follows the hundreds only when something comes after them: 100 is ONE HUNDRED, 105 is ONE
// HUNDRED AND FIVE. Leading zeros are silent, and 10 to 19 take a single word.
TEST(EnglishWording, Group3) {
  struct Case {
    const char* digits;
    const char* words;
  } cases[] = {
      {"105", "ONE HUNDRED AND FIVE"}, {"110", "ONE HUNDRED AND TEN"},   {"120", "ONE HUNDRED AND TWENTY"},
      {"025", "TWENTY FIVE"},          {"005", "FIVE"},                  {"000", "ZERO"},
      {"100", "ONE HUNDRED"},          {"019", "NINETEEN"},              {"010", "TEN"},
      {"115", "ONE HUNDRED AND FIFTEEN"}, {"999", "NINE HUNDRED AND NINETY NINE"}, {"040", "FORTY"},
  };
  for (const auto& c : cases) {
    zel::ShortText out;
    zel::EnglishGroup3(c.digits, out);
    EXPECT_EQ(out.view(), c.words) << c.digits;
  }
}

// Mode 0 writes cents as a fraction of 100, mode 1 digit by digit after POINT, mode 2 as a number
// after CENTS. Whole amounts other than zero end in ONLY. in each mode, and the sign is dropped:
// -12 reads as TWELVE.
TEST(EnglishWording, Amounts) {
  struct Case {
    double amount;
    int mode;
    const char* words;
  } cases[] = {
      {1234.5, 0, "ONE THOUSAND AND TWO HUNDRED AND THIRTY FOUR AND 50/100"},
      {1000.05, 0, "ONE THOUSAND 05/100"},
      {12, 0, "TWELVE ONLY."},
      {0.5, 0, "50/100"},
      {1234.5, 1, "ONE THOUSAND AND TWO HUNDRED AND THIRTY FOUR AND POINT FIVE ZERO"},
      {3.05, 1, "THREE AND POINT ZERO FIVE"},  // the tenths zero is worded: 3.05, not 3.5
      {0.5, 1, "POINT FIVE ZERO"},
      {1005.5, 2, "ONE THOUSAND AND FIVE AND CENTS FIFTY ONLY."},
      {7.01, 2, "SEVEN AND CENTS ONE ONLY."},
      {2.675, 2, "TWO AND CENTS SIXTY SEVEN ONLY."},
      {2000000, 0, "TWO MILLION ONLY."},
      {2000001, 2, "TWO MILLION AND ONE ONLY."},
      {1e9, 1, "ONE BILLION ONLY."},
      {1001001001, 0, "ONE BILLION AND ONE MILLION AND ONE THOUSAND AND ONE ONLY."},
      {0, 0, "ZERO"},
      {0, 1, "ZERO"},
      {0, 2, "ZERO"},
      {-12, 2, "TWELVE ONLY."},
      {12, 7, "TWELVE ONLY."},
      {12.5, 7, "TWELVE AND"},  // no cents wording outside modes 0 to 2
      {1e12, 0, "溢出"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "溢出"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8(zel::BaseCurrencyToEnglish(c.amount, c.mode)), utf8(c.words)) << c.amount << " " << c.mode;
  }
}

// SEVENTY is the longest of the tens and no digit word is longer than SEVEN, so sevens in each
// place give the longest text, 194 characters. A change that lengthens a scale word or a joining
// word has to stay within kShortStringMax.
TEST(EnglishWording, LongestWordingsFitAShortString) {
  std::string longest = zel::BaseCurrencyToEnglish(777777777777.77, zel::kCentsAsClause);
  EXPECT_EQ(longest,
            "SEVEN HUNDRED AND SEVENTY SEVEN BILLION AND SEVEN HUNDRED AND SEVENTY SEVEN MILLION AND "
            "SEVEN HUNDRED AND SEVENTY SEVEN THOUSAND AND SEVEN HUNDRED AND SEVENTY SEVEN AND "
            "CENTS SEVENTY SEVEN ONLY.");
  EXPECT_LE(longest.size(), zp::kShortStringMax);
}

// Reads mode-2 words back into cents.
int64_t englishToCents(const std::string& words) {
  // Built on the first call and reused, since the random test calls this function thousands of
  // times.
  static const std::map<std::string, int64_t> values = [] {
    std::map<std::string, int64_t> m;
    const char* small[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE",
                           "TEN", "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN",
                           "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
    const char* tens[] = {"TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
    for (int i = 0; i < 20; ++i) m[small[i]] = i;
    // The tens start at TWENTY, so index 0 stands for 20 and index 7 for 90.
    for (int i = 0; i < 8; ++i) m[tens[i]] = (i + 2) * 10;
    return m;
  }();
  static const std::map<std::string, int64_t> scales = {
      {"THOUSAND", 1000}, {"MILLION", 1000000}, {"BILLION", 1000000000}};
  // ONE THOUSAND AND FIVE AND CENTS FIFTY ONLY. moves 1 * 1000 into total, leaves 5 in group and
  // 50 in cents, and returns 1005 * 100 + 50 = 100550. AND and ONLY. are in neither map and are
  // passed over.
  int64_t total = 0, group = 0, cents = 0;
  bool inCents = false;
  std::istringstream in(words);
  for (std::string word; in >> word;) {
    if (word == "CENTS") {
      inCents = true;
    } else if (word == "HUNDRED") {
      // HUNDRED scales only what the group holds so far: SEVEN HUNDRED AND SEVENTY SEVEN goes 7,
      // 700, 770, 777.
      group *= 100;
    } else if (scales.count(word)) {
      total += group * scales.at(word);
      group = 0;
    } else if (values.count(word)) {
      (inCents ? cents : group) += values.at(word);
    }
  }
  return (total + group) * 100 + cents;
}

TEST(EnglishWording, RandomAmountsReadBackAsTheirValue) {
  std::mt19937_64 random(11);
  // The range starts at zero because the English wording carries no sign to read back.
  std::uniform_int_distribution<int64_t> cents(0, 99999999999999);
  // The digit count caps the size of each value, so amounts of a few cents turn up as well as
  // those in the billions.
  std::uniform_int_distribution<int> digitCount(1, 14);
  for (int i = 0; i < 8000; ++i) {
    int64_t value = cents(random) % static_cast<int64_t>(std::pow(10.0, digitCount(random)));
    if (value == 0) continue;
    std::string words = zel::BaseCurrencyToEnglish(static_cast<double>(value) / 100, zel::kCentsAsClause);
    ASSERT_EQ(englishToCents(words), value) << words;
  }
}

TEST(EnglishWording, Dates) {
  struct Case {
    int year, month, day;
    const char* text;
  } cases[] = {{2004, 1, 5, "JAN.5,2004"}, {1999, 12, 31, "DEC.31,1999"}, {1, 1, 1, "JAN.1,1"},
               {9999, 12, 31, "DEC.31,9999"}, {1899, 12, 30, "DEC.30,1899"}, {2024, 5, 9, "MAY.9,2024"}};
  for (const auto& c : cases) {
    double date = 0;
    // A failed encoding ends the test here, before the zero left in date could be worded as a day.
    ASSERT_TRUE(zp::encodeDate(c.year, c.month, c.day, date));
    EXPECT_EQ(zel::DateToEnglish(date), c.text);
    // Before the epoch the time of day counts away from zero: -1.75 is 1899-12-29 18:00.
    double evening = date < 0 ? date - 0.75 : date + 0.75;
    EXPECT_EQ(zel::DateToEnglish(evening), c.text) << "the time of day is not worded";
  }
  // Years 1 to 9999 can be worded. One day beyond either end gives an empty string, and so do NaN
  // and 1e300, which no integer day number could hold.
  double first = 0, last = 0;
  zp::encodeDate(1, 1, 1, first);
  zp::encodeDate(9999, 12, 31, last);
  EXPECT_EQ(zel::DateToEnglish(first - 1), "");
  EXPECT_EQ(zel::DateToEnglish(last + 1), "");
  EXPECT_EQ(zel::DateToEnglish(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(zel::DateToEnglish(1e300), "");
}

}  // namespace
