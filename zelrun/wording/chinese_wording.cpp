#include "zelrun/wording/wording_internal.h"
#include "zelrun/wording/yzel.h"

namespace zel {

namespace {

// Every character of the Chinese wording is two bytes in GBK.
constexpr size_t kCharBytes = 2;
constexpr size_t kGroupDigits = 4;

constexpr std::string_view kCapitalDigits = "零壹贰叁肆伍陆柒捌玖";
constexpr std::string_view kZero = "零";
constexpr std::string_view kThousand = "仟";
constexpr std::string_view kHundred = "佰";
constexpr std::string_view kTen = "拾";
constexpr std::string_view kYi = "亿";     // 10^8
constexpr std::string_view kWan = "万";    // 10^4
constexpr std::string_view kYuan = "元";
constexpr std::string_view kJiao = "角";   // tenths
constexpr std::string_view kFen = "分";    // hundredths
constexpr std::string_view kWhole = "整";  // no fraction follows
constexpr std::string_view kNegative = "负";
constexpr std::string_view kDollar = "美元";
constexpr std::string_view kCent = "美分";

void appendDigitAndUnit(char digit, std::string_view unit, ShortText& out) {
  out.append(ChineseDigit(digit));
  out.append(unit);
}

// 整 closes every amount whose hundredths are 0; a 分 after an empty 角
// place is preceded by 零.
void appendCents(const AmountDigits& amount, ShortText& out) {
  char tenths = amount.tenths(), hundredths = amount.hundredths();
  if (tenths != '0') appendDigitAndUnit(tenths, kJiao, out);
  if (hundredths == '0') {
    out.append(kWhole);
    return;
  }
  if (tenths == '0') out.append(kZero);
  appendDigitAndUnit(hundredths, kFen, out);
}

// IntToChinese of a magnitude of twelve digits: 零 for zero.
void appendMagnitude(std::string_view twelveDigits, ShortText& out) {
  if (AllZeroDigits(twelveDigits)) {
    out.append(kZero);
    return;
  }
  ChineseInteger(twelveDigits, out);
}

// The cents of a USD amount as IntToChinese words them (壹拾, 伍, 贰拾伍).
void appendUsdCents(const AmountDigits& amount, ShortText& out) {
  char cents[kGroupDigits] = {'0', '0', amount.tenths(), amount.hundredths()};
  ChineseGroup4({cents, kGroupDigits}, out);
}

}  // namespace

std::string_view ChineseDigit(char digit) {
  if (digit < '0' || digit > '9') return {};
  return kCapitalDigits.substr(static_cast<size_t>(digit - '0') * kCharBytes, kCharBytes);
}

// dddd: thousands a, hundreds b, tens c, units d. written: a digit was
// written before; zeroWritten: the 零 for a skipped place is already there.
void ChineseGroup4(std::string_view dddd, ShortText& out) {
  const char a = dddd[0], b = dddd[1], c = dddd[2], d = dddd[3];
  if (AllZeroDigits(dddd)) {
    out.append(kZero);
    return;
  }
  bool written = false, zeroWritten = false;
  if (a != '0') {
    appendDigitAndUnit(a, kThousand, out);
    if (AllZeroDigits(dddd.substr(1))) return;
    written = true;
  }
  if (b != '0') {
    appendDigitAndUnit(b, kHundred, out);
    if (AllZeroDigits(dddd.substr(2))) return;
    written = true;
  } else if (written) {
    out.append(kZero);
    zeroWritten = true;
  }
  if (c != '0') {
    appendDigitAndUnit(c, kTen, out);
    if (d == '0') return;
  } else if (written && !zeroWritten) {
    out.append(kZero);
  }
  out.append(ChineseDigit(d));
}

// Groups of 亿, 万 and units. higherWritten: a higher group was written;
// zeroBeforeUnits: a 零 already stands for an empty 万 group.
void ChineseInteger(std::string_view twelveDigits, ShortText& out) {
  std::string_view yiGroup = twelveDigits.substr(0, kGroupDigits);
  std::string_view wanGroup = twelveDigits.substr(kGroupDigits, kGroupDigits);
  std::string_view unitGroup = twelveDigits.substr(2 * kGroupDigits, kGroupDigits);
  bool higherWritten = false, zeroBeforeUnits = false;
  if (!AllZeroDigits(yiGroup)) {
    ChineseGroup4(yiGroup, out);
    out.append(kYi);
    higherWritten = true;
  }
  if (!AllZeroDigits(wanGroup)) {
    if (wanGroup[0] == '0' && higherWritten) out.append(kZero);
    ChineseGroup4(wanGroup, out);
    out.append(kWan);
    higherWritten = true;
  } else if (higherWritten && !AllZeroDigits(unitGroup)) {
    out.append(kZero);
    zeroBeforeUnits = true;
  }
  if (!AllZeroDigits(unitGroup)) {
    if (unitGroup[0] == '0' && !zeroBeforeUnits && higherWritten) out.append(kZero);
    ChineseGroup4(unitGroup, out);
  }
}

std::string RmbCurrencyToChinese(double amount) {
  AmountDigits digits = SplitAmount(amount);
  if (digits.overflow) return std::string(kOverflowText);
  ShortText out;
  if (digits.zero) {
    out.append(kZero);
    out.append(kYuan);
    return out.str();
  }
  if (digits.negative) out.append(kNegative);
  if (!AllZeroDigits(digits.integerDigits())) {
    ChineseInteger(digits.integerDigits(), out);
    out.append(kYuan);
  }
  appendCents(digits, out);
  return out.str();
}

std::string IntToChinese(int64_t n) {
  AmountDigits digits = SplitAmount(static_cast<double>(n));
  if (digits.overflow) return std::string(kOverflowText);
  ShortText out;
  if (digits.negative) out.append(kNegative);
  appendMagnitude(digits.integerDigits(), out);
  return out.str();
}

// Dollars are the amount truncated toward zero and cents the two rounded
// decimals, both read from the same digits, so they always add up to the
// rounded amount.
std::string UsdCurrencyToChinese(double amount) {
  AmountDigits digits = SplitAmount(amount);
  if (digits.overflow) return std::string(kOverflowText);
  ShortText out;
  if (digits.negative) out.append(kNegative);
  appendMagnitude(digits.integerDigits(), out);
  out.append(kDollar);
  if (digits.tenths() != '0' || digits.hundredths() != '0') {
    appendUsdCents(digits, out);
    out.append(kCent);
  }
  return out.str();
}

}  // namespace zel
