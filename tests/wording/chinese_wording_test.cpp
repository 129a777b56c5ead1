/*
 * Checks the Chinese wording of digits, four-digit groups, RMB and dollar amounts, and integers,
 * mainly through tables of inputs and expected words. The code counts on two bytes for each
 * Chinese character in its literals, so it cuts and steps through strings by two. The last test
 * needs no table: it words random amounts and has chineseToCents turn the words back into a
 * number, which must equal the starting value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "tests/wording/wording_test_util.h"
#include "zelrun/wording/wording_internal.h"
#include "zelrun/wording/yzel.h"

namespace {

using wording_test::utf8;

struct AmountCase {
  double amount;
  const char* words;
};

TEST(ChineseWording, DigitsAreTheFinancialCapitals) {
  const std::string capitals = "零壹贰叁肆伍陆柒捌玖";
  // Digit d sits at byte (d - '0') * 2, so '3' is compared with bytes 6 and 7, which hold 叁.
  for (char d = '0'; d <= '9'; ++d) EXPECT_EQ(zel::ChineseDigit(d), capitals.substr((d - '0') * 2, 2));
  EXPECT_TRUE(zel::ChineseDigit('a').empty());
}

// A run of zeros between two worded digits gives a single 零, while leading and trailing zeros stay
// silent: 1001 is 壹仟零壹, 0010 is just 壹拾. A group of zeros alone is 零.
TEST(ChineseWording, Group4WritesOneZeroForSkippedPlaces) {
  struct Case {
    const char* digits;
    const char* words;
  } cases[] = {
      {"0000", "零"},       {"1010", "壹仟零壹拾"}, {"1001", "壹仟零壹"},     {"0101", "壹佰零壹"},
      {"0010", "壹拾"},     {"0001", "壹"},         {"1000", "壹仟"},         {"0100", "壹佰"},
      {"1100", "壹仟壹佰"}, {"0011", "壹拾壹"},     {"1011", "壹仟零壹拾壹"}, {"0110", "壹佰壹拾"},
      {"9999", "玖仟玖佰玖拾玖"},
  };
  for (const Case& c : cases) {
    zel::ShortText out;
    zel::ChineseGroup4(c.digits, out);
    EXPECT_EQ(utf8(out.view()), utf8(c.words)) << c.digits;
  }
}

// The range limit applies to the amount rounded to cents: 999999999999.99 is worded, but
// 999999999999.996 becomes 10^12 and gives 溢出. A negative amount that rounds to zero loses its
// sign.
TEST(ChineseWording, RmbAmounts) {
  const AmountCase cases[] = {
      {0, "零元"},
      {0.5, "伍角整"},
      {0.05, "零伍分"},
      {0.55, "伍角伍分"},
      {0.1, "壹角整"},
      {1.05, "壹元零伍分"},
      {10, "壹拾元整"},
      {10000.01, "壹万元零壹分"},
      {10005, "壹万零伍元整"},
      {100000, "壹拾万元整"},
      {1e8, "壹亿元整"},
      {1e8 + 5, "壹亿零伍元整"},
      {1e8 + 1e3, "壹亿零壹仟元整"},
      {1e8 + 1e4, "壹亿零壹万元整"},
      {1e8 + 1e5, "壹亿零壹拾万元整"},
      {1e9 + 5e4, "壹拾亿零伍万元整"},
      {100100000001, "壹仟零壹亿零壹元整"},
      {123456789, "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元整"},
      {-1234.5, "负壹仟贰佰叁拾肆元伍角整"},
      {2.675, "贰元陆角柒分"},  // stored below the tie: 2.67
      {-0.001, "零元"},
      {999999999999.99, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
      {999999999999.996, "溢出"},  // rounds up to 10^12
      {1e12, "溢出"},
      {-1e12, "溢出"},
      {std::numeric_limits<double>::quiet_NaN(), "溢出"},
      {std::numeric_limits<double>::infinity(), "溢出"},
  };
  for (const AmountCase& c : cases) EXPECT_EQ(utf8(zel::RmbCurrencyToChinese(c.amount)), utf8(c.words)) << c.amount;
}

// Unlike RMB, the dollar part is worded even when it is zero, and the cents are one number: 0.1 is
// 壹拾美分. The sign stays in front of a zero dollar part, as -0.25 shows.
TEST(ChineseWording, UsdAmounts) {
  const AmountCase cases[] = {
      {1, "壹美元"},
      {0, "零美元"},
      {0.25, "零美元贰拾伍美分"},
      {0.1, "零美元壹拾美分"},
      {0.05, "零美元伍美分"},
      {12.3, "壹拾贰美元叁拾美分"},
      {-5.25, "负伍美元贰拾伍美分"},
      {-0.25, "负零美元贰拾伍美分"},
      {100.007, "壹佰美元壹美分"},
      {999999999999.99, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖美元玖拾玖美分"},
      {1e12, "溢出"},
  };
  for (const AmountCase& c : cases) EXPECT_EQ(utf8(zel::UsdCurrencyToChinese(c.amount)), utf8(c.words)) << c.amount;
}

// Twelve digits are the limit. The smallest int64_t has a row because its negation does not fit
// the type.
TEST(ChineseWording, Integers) {
  struct Case {
    int64_t n;
    const char* words;
  } cases[] = {
      {0, "零"},       {15, "壹拾伍"}, {-15, "负壹拾伍"}, {10, "壹拾"}, {100000001, "壹亿零壹"},
      {999999999999, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖"},
      {1000000000000, "溢出"},        {std::numeric_limits<int64_t>::min(), "溢出"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8(zel::IntToChinese(c.n)), utf8(c.words)) << c.n;
}

// Reads a Chinese wording back into cents: digits set the pending value,
// 拾佰仟 scale it into the section, 亿万元 close the section, 角分 are cents.
int64_t chineseToCents(const std::string& words) {
  const std::string capitals = "零壹贰叁肆伍陆柒捌玖";
  struct Unit {
    const char* text;
    int64_t scale;
    bool closesSection;
  } units[] = {{"拾", 10, false},        {"佰", 100, false},   {"仟", 1000, false}, {"万", 10000, true},
               {"亿", 100000000, true}, {"元", 1, true},      {"角", 10, false},   {"分", 1, false}};
  // In 壹亿零壹万元整, 亿 adds 1 * 100000000 to total, 万 adds 1 * 10000, 元 adds an empty section and 整
  // matches no unit, so total ends at 100010000.
  int64_t total = 0, section = 0, pending = 0, cents = 0;
  bool inCents = false, negative = false;
  for (size_t i = 0; i + 1 < words.size(); i += 2) {
    std::string ch = words.substr(i, 2);
    size_t digit = capitals.find(ch);
    // A match at an odd offset joins halves of two neighbouring capitals and is not a digit.
    if (digit != std::string::npos && digit % 2 == 0) {
      pending = static_cast<int64_t>(digit / 2);
      continue;
    }
    if (ch == "负") negative = true;
    for (const Unit& u : units) {
      if (ch != u.text) continue;
      if (ch == "角" || ch == "分") inCents = true;
      // 伍角伍分 gives 5 * 10 + 5 = 55 cents, kept apart from total.
      if (inCents) {
        cents += pending * u.scale;
      } else if (u.closesSection) {
        total += (section + pending) * u.scale;
        section = 0;
      } else {
        section += pending * u.scale;
      }
      pending = 0;
    }
  }
  int64_t value = (total + section + pending) * 100 + cents;
  return negative ? -value : value;
}

TEST(ChineseWording, RandomAmountsReadBackAsTheirValue) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> digitCount(1, 14);
  // Fourteen digits of cents reach at most 999999999999.99, the largest amount that is still
  // worded.
  for (int i = 0; i < 20000; ++i) {
    std::uniform_int_distribution<int64_t> cents(-99999999999999, 99999999999999);
    int64_t value = cents(random);
    // The remainder keeps the sign of the value, so short negative amounts are covered too.
    value %= static_cast<int64_t>(std::pow(10.0, digitCount(random)));  // short amounts as often as long ones
    std::string words = zel::RmbCurrencyToChinese(static_cast<double>(value) / 100);
    ASSERT_EQ(chineseToCents(words), value) << utf8(words);
  }
}

}  // namespace
