#include <charconv>
#include <cmath>

#include "platform/sys/datetime.h"
#include "zelrun/wording/wording_internal.h"
#include "zelrun/wording/yzel.h"

namespace zel {

namespace {

constexpr size_t kGroupDigits = 3;
constexpr size_t kIntegerGroups = kAmountIntegerDigits / kGroupDigits;

constexpr std::string_view kDigitWords[] = {"ZERO", "ONE", "TWO",   "THREE", "FOUR",
                                            "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
// Indexed by the tens digit less one.
constexpr std::string_view kTensWords[] = {"TEN",   "TWENTY",  "THIRTY", "FORTY", "FIFTY",
                                           "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
// Indexed by the units digit of 10 to 19.
constexpr std::string_view kTeenWords[] = {"TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                           "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
// The scale of each group of three integer digits, highest first.
constexpr std::string_view kScaleWords[kIntegerGroups] = {"BILLION", "MILLION", "THOUSAND", ""};

constexpr std::string_view kHundred = "HUNDRED";
constexpr std::string_view kAnd = "AND";
constexpr std::string_view kOnly = "ONLY.";
constexpr std::string_view kFractionOfHundred = "/100";
constexpr std::string_view kPoint = "POINT";
constexpr std::string_view kCents = "CENTS";

// Month abbreviations with their points, four characters each.
constexpr std::string_view kMonthAbbreviations = "JAN.FEB.MAR.APR.MAY.JUN.JUL.AUG.SEP.OCT.NOV.DEC.";
constexpr size_t kMonthAbbreviationLength = 4;
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
// Beyond this many days from the epoch no date-time is inside the years
// above; checked first so the day count always fits an integer.
constexpr double kDayRange = 1e7;
constexpr size_t kNumberTextCapacity = 16;

int digitValue(char c) { return c - '0'; }

std::string_view integerGroup(const AmountDigits& amount, size_t group) {
  return amount.integerDigits().substr(group * kGroupDigits, kGroupDigits);
}

// Each nonzero group with its scale, joined to what follows by AND: the
// higher groups when a lower group follows, the units when cents follow.
void appendEnglishInteger(const AmountDigits& amount, bool hasCents, ShortText& out) {
  for (size_t group = 0; group < kIntegerGroups; ++group) {
    if (AllZeroDigits(integerGroup(amount, group))) continue;
    EnglishGroup3(integerGroup(amount, group), out);
    if (!kScaleWords[group].empty()) out.appendWord(kScaleWords[group]);
    bool last = group + 1 == kIntegerGroups;
    bool followed = last ? hasCents
                         : !AllZeroDigits(amount.integerDigits().substr((group + 1) * kGroupDigits));
    if (followed) out.appendWord(kAnd);
  }
}

void appendEnglishCents(const AmountDigits& amount, int32_t mode, ShortText& out) {
  const char cents[] = {amount.tenths(), amount.hundredths()};
  if (cents[0] == '0' && cents[1] == '0') {
    out.appendWord(kOnly);
    return;
  }
  switch (mode) {
    case kCentsAsFraction:
      out.appendWord({cents, sizeof cents});
      out.append(kFractionOfHundred);
      break;
    case kCentsAsPoint:
      out.appendWord(kPoint);
      out.appendWord(EnglishDigit(digitValue(cents[0])));
      out.appendWord(EnglishDigit(digitValue(cents[1])));
      break;
    case kCentsAsClause: {
      const char group[kGroupDigits] = {'0', cents[0], cents[1]};
      out.appendWord(kCents);
      EnglishGroup3({group, kGroupDigits}, out);
      out.appendWord(kOnly);
      break;
    }
    default:
      break;
  }
}

void appendNumber(int number, ShortText& out) {
  char text[kNumberTextCapacity];
  auto written = std::to_chars(text, text + sizeof text, number);
  out.append({text, static_cast<size_t>(written.ptr - text)});
}

}  // namespace

std::string_view EnglishDigit(int digit) {
  if (digit < 0 || digit > 9) return {};
  return kDigitWords[digit];
}

std::string_view EnglishTens(int digit) {
  if (digit < 1 || digit > 9) return {};
  return kTensWords[digit - 1];
}

void EnglishGroup3(std::string_view abc, ShortText& out) {
  const int a = digitValue(abc[0]), b = digitValue(abc[1]), c = digitValue(abc[2]);
  if (a == 0 && b == 0 && c == 0) {
    out.appendWord(EnglishDigit(0));
    return;
  }
  if (a != 0) {
    out.appendWord(EnglishDigit(a));
    out.appendWord(kHundred);
    if (b == 0 && c == 0) return;
    out.appendWord(kAnd);
  }
  if (b == 1) {
    out.appendWord(kTeenWords[c]);
    return;
  }
  if (b != 0) out.appendWord(EnglishTens(b));
  if (c != 0) out.appendWord(EnglishDigit(c));
}

// The point mode words the tenths digit also when it is zero: leaving it out
// would make 3.05 read as 3.5.
std::string BaseCurrencyToEnglish(double amount, int32_t mode) {
  AmountDigits digits = SplitAmount(amount);
  if (digits.overflow) return std::string(kOverflowText);
  ShortText out;
  if (digits.zero) {
    out.append(EnglishDigit(0));
    return out.str();
  }
  bool hasCents = digits.tenths() != '0' || digits.hundredths() != '0';
  appendEnglishInteger(digits, hasCents, out);
  appendEnglishCents(digits, mode, out);
  return out.str();
}

std::string DateToEnglish(double dateTime) {
  if (!(std::fabs(dateTime) < kDayRange)) return {};
  zp::DateParts date = zp::decodeDate(dateTime);
  if (date.year < kFirstYear || date.year > kLastYear) return {};
  ShortText out;
  out.append(kMonthAbbreviations.substr(static_cast<size_t>(date.month - 1) * kMonthAbbreviationLength,
                                        kMonthAbbreviationLength));
  appendNumber(date.day, out);
  out.append(",");
  appendNumber(date.year, out);
  return out.str();
}

}  // namespace zel
