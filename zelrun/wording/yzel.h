// Unit Yzel: number formatting, the wording of amounts in Chinese capital
// numerals and in English words, English dates and temporary picture files.
//
// Every text is GBK. The wording results are short strings: at most
// zp::kShortStringMax (255) bytes, cut at a whole character should a text ever
// grow past it. All functions are stateless and safe to call from any
// thread, except that the number texts read the process format settings
// (zp::formatSettings()) at the moment of the call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/export.h"

namespace zel {

// ---------------------------------------------------------------------------
// Number formatting
//
// "Fixed text" below means: x in fixed notation with exactly n digits after
// the decimal point, rounded half away from zero on the exact decimal value
// of the double (2.675 is stored as 2.67499999999999982..., so it gives 2.67;
// 0.125 is exact, so it gives 0.13), no thousands separators, a leading minus
// sign for negative values, the locale's decimal separator. n is clamped to
// 0..6 first. A value that rounds to zero is written without a sign ("0.00",
// never "-0.00"). Infinities and NaN give "INF", "-INF" and "NAN".

// Converts the whole text as a decimal number: optional leading blanks,
// optional sign, digits, optionally the decimal separator and digits,
// optionally an exponent (E or e, optional sign, digits). Independent of
// the C locale. Returns false, leaving value unchanged, when the text is not
// entirely such a number or its magnitude is beyond the range of a double;
// a number too small for a double reads as zero.
ZEL_EXPORT bool ToReal(std::string_view text, double& value);

// The fixed text of x with n decimals (TOSTR with two arguments).
ZEL_EXPORT std::string RealToStr1(double x, int32_t n);

// The amount with thousands separators (CTOSTR). n = 0: x rounded to four
// decimals, truncated toward zero, written with separators (2.7 gives 2).
// n > 0: the integer part of the fixed text with separators, then its point
// and n decimals; the sign stays also when the integer part is 0 (-0.50).
ZEL_EXPORT std::string RealToStr2(double x, int32_t n);

// x rounded to n decimals: the fixed text read back as a number.
ZEL_EXPORT double Precision(double x, int32_t n);

// Positional substitution of %1, %2 ... in templ (FORMAT). values holds the
// texts of the values one after another; lengths is their byte lengths as
// decimal numbers separated by commas ("5,4"). Piece k is the next length-k
// bytes of values (shorter when values runs out; a length that is not a
// non-negative decimal number gives an empty piece).
//
// A marker is "%" followed by the decimal number of a piece, written without
// leading zeros. Where the digits after a "%" could name several pieces the
// longest number that names a piece wins, so with twelve values "%12" is
// piece 12 and "%1" does not match the start of it; with nine values "%10"
// is piece 1 followed by "0". At most kMaxFormatMarkers markers are
// replaced: those of piece 1 first, left to right, then those of piece 2,
// and so on. Markers not replaced (a number with no piece, or past the
// limit) stay as they are; inserted pieces are never searched for markers.
ZEL_EXPORT std::string FormatStr(std::string_view templ, std::string_view values, std::string_view lengths);
constexpr int kMaxFormatMarkers = 50;

// Creates a new, uniquely named, empty file, readable and writable only by
// its owner, in $TMPDIR (or /tmp when TMPDIR is unset or empty), named
// "jpg" + a unique part + ".tmp", and returns its full path. The file is
// created atomically, so no other process can have made or claimed it. The
// caller owns the file. Returns an empty string when the folder is unusable.
ZEL_EXPORT std::string GetTemporaryFileName();

// The same file, still open for writing: what the libraries write into a
// temporary file goes through this descriptor, never by reopening the name
// (in a shared folder another user may have replaced the name meanwhile).
struct ZEL_EXPORT TemporaryFile {
  std::string path;  // empty when no file could be made
  int fd = -1;       // the caller closes it
};
ZEL_EXPORT TemporaryFile CreateTemporaryFile();

// ---------------------------------------------------------------------------
// Chinese wording (financial capital numerals 零壹贰叁肆伍陆柒捌玖, 拾佰仟万亿)
//
// Amounts are first rounded to two decimals like Precision(x, 2). A rounded
// magnitude above 999999999999.99, or a value that is not finite, gives the
// overflow text "溢出".

// The RMB amount with 元, 角, 分 and 整: 0 gives 零元, 10005 gives 壹万零伍元整,
// 0.05 gives 零伍分, -1234.5 gives 负壹仟贰佰叁拾肆元伍角整.
ZEL_EXPORT std::string RmbCurrencyToChinese(double amount);

// The integer without currency unit: 0 gives 零, 10 gives 壹拾, -15 gives
// 负壹拾伍; magnitudes beyond 999999999999 give "溢出".
ZEL_EXPORT std::string IntToChinese(int64_t n);

// The USD amount with 美元 and 美分: 0.25 gives 零美元贰拾伍美分, -5.25 gives
// 负伍美元贰拾伍美分.
ZEL_EXPORT std::string UsdCurrencyToChinese(double amount);

// ---------------------------------------------------------------------------
// English wording (upper-case ASCII words joined by single blanks)

// How BaseCurrencyToEnglish writes the cents.
enum EnglishCentsMode : int32_t {
  kCentsAsFraction = 0,  // ... AND 50/100
  kCentsAsPoint = 1,     // ... AND POINT FIVE ZERO
  kCentsAsClause = 2,    // ... AND CENTS FIFTY ONLY.
};

// The amount in English words, rounded to two decimals, sign not worded.
// 0 gives ZERO; whole amounts end in "ONLY." in every mode; an overflow (as
// for the Chinese wording) gives "溢出". In mode 1 both cent digits are
// worded, the tenths also when it is zero (3.05 gives THREE AND POINT ZERO
// FIVE), so the words always read as the amount. Another mode writes no
// cents.
ZEL_EXPORT std::string BaseCurrencyToEnglish(double amount, int32_t mode);

// The date as month abbreviation with its point, day, comma and year, with
// no blanks: 5 January 2004 gives JAN.5,2004. A date-time outside the years
// 1 to 9999 (or not finite) gives an empty text.
ZEL_EXPORT std::string DateToEnglish(double dateTime);

}  // namespace zel
