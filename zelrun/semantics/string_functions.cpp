// Built-in functions with a string result, and the wording words.
#include <algorithm>

#include "platform/sys/datetime.h"
#include "platform/sys/format_settings.h"
#include "platform/sys/real_text.h"
#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/semantics/numeric.h"
#include "zelrun/wording/yzel.h"

namespace zel {

namespace {

// The one-byte text of a character code, empty outside 1 to 255.
std::string charText(bool isNull, double code) {
  // A null code counts as 0, so CHR of null yields the empty text and not a null result.
  const int64_t c = isNull ? 0 : truncToInt64(code);
  return c >= 1 && c <= 255 ? std::string(1, static_cast<char>(c)) : std::string();
}

// str_expr -> TOSTR '(' num_expr ')'
void toStrNumber(TYacc&, const YYSType* v, YYSType& out) {
  // v is indexed by the symbol's place in the rule, counted from 1: v[1] is TOSTR, v[2] the
  // parenthesis, v[3] the argument. A second argument follows the comma, at v[5].
  if (v[3].isNull) return setNull(out);
  setString(out, zp::realToText(v[3].real));
}
// str_expr -> TOSTR '(' num_expr ',' num_expr ')'
void toStrFixed(TYacc&, const YYSType* v, YYSType& out) {
  if (anyNull(v[3], v[5])) return setNull(out);
  setString(out, RealToStr1(v[3].real, truncToInt32(v[5].real)));
}
// str_expr -> CTOSTR '(' num_expr ',' num_expr ')'
void cToStr(TYacc&, const YYSType* v, YYSType& out) {
  if (anyNull(v[3], v[5])) return setNull(out);
  setString(out, RealToStr2(v[3].real, truncToInt32(v[5].real)));
}
// str_expr -> TOSTR '(' bool_expr ')'
void toStrBoolean(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  setString(out, v[3].boolean ? "TRUE" : "FALSE");
}
// str_expr -> TOSTR '(' date_expr ')': switches the whole process to dates
// written yyyy-mm-dd, for every later date conversion.
void toStrDate(TYacc&, const YYSType* v, YYSType& out) {
  // Returning here also leaves the process-wide date settings untouched when the date is null.
  if (v[3].isNull) return setNull(out);
  zp::FormatSettings& settings = zp::formatSettings();
  settings.dateSeparator = '-';
  // The slashes stand for dateSeparator, so both settings are needed to get dashes, and both must
  // be set before the conversion below.
  settings.shortDateFormat = "yyyy/mm/dd";
  setString(out, zp::dateTimeToText(v[3].dateTime));
}
// str_expr -> DUPESTR '(' str_expr ',' num_expr ')'
void dupeStr(TYacc& y, const YYSType* v, YYSType& out) {
  if (anyNull(v[3], v[5])) return setNull(out);
  const int64_t n = truncToInt64(v[5].real);
  std::string text;
  // A count of zero or less, or an empty text, falls through to an empty result. The empty test
  // also keeps the division below from dividing by zero.
  if (n > 0 && !v[3].str.empty()) {
    // Refused before anything is allocated.
    const uint64_t most = y.run().MemoryLimit != 0 ? y.run().MemoryLimit : text.max_size();
    // Dividing the limit avoids a product that could overflow. With a limit of 10 and the text
    // "abc", 10 / 3 is 3: a count of 3 passes with 9 bytes, a count of 4 stops the run and out is
    // not set.
    if (static_cast<uint64_t>(n) > most / v[3].str.size()) return stopRun(y, kErrMemoryLimit);
    // The product fits, since the test above bounds it by the limit.
    text.reserve(v[3].str.size() * static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) text += v[3].str;
  }
  setString(out, std::move(text));
}
// The flag is fixed at compile time, so UPPERSTR and LOWERSTR share one body and each runs only
// its own branch.
template <bool upper>
void changeCase(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  std::string text = v[3].str;
  for (char& c : text) {
    // Upper and lower case letters lie 32 apart in ASCII: 'a' is 97 and 'A' is 65.
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  setString(out, std::move(text));
}
// The two flags choose which ends are trimmed: TRIM sets both, LTRIM only left, RTRIM only right.
template <bool left, bool right>
void trimFunction(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  setString(out, std::string(trimmedText(v[3].str, left, right)));
}
// str_expr -> FORMAT '(' str_expr ',' expr_list ')'
void formatFunction(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  // The list arrives as one joined text plus its item lengths: "abcde" with lengths "2,3" stands
  // for the items "ab" and "cde". Only a null format text makes the result null here; the items
  // are not tested.
  setString(out, FormatStr(v[3].str, v[5].str, v[5].lengths));
}
// str_expr -> LEFTSTR '(' str_expr ',' num_expr ')'
void leftStr(TYacc&, const YYSType* v, YYSType& out) {
  if (anyNull(v[3], v[5])) return setNull(out);
  const int64_t n = truncToInt64(v[5].real);
  // The sign is tested before the cast, because a negative count would turn into a huge size_t and
  // return the whole text. A count beyond the end is cut by substr.
  setString(out, n <= 0 ? std::string() : v[3].str.substr(0, static_cast<size_t>(n)));
}
// str_expr -> RIGHTSTR '(' str_expr ',' num_expr ')'
void rightStr(TYacc&, const YYSType* v, YYSType& out) {
  if (anyNull(v[3], v[5])) return setNull(out);
  const int64_t n = truncToInt64(v[5].real);
  const std::string& s = v[3].str;
  if (n <= 0) return setString(out, std::string());
  // Capping at the text size keeps the subtraction below from wrapping. For "abcde" and 2, take is
  // 2 and the copy starts at offset 3, giving "de".
  const size_t take = std::min(s.size(), static_cast<size_t>(n));
  setString(out, s.substr(s.size() - take));
}
// str_expr -> MIDSTR '(' str_expr ',' num_expr ',' num_expr ')': m bytes from
// position n (a position before the first counts as the first).
void midStr(TYacc&, const YYSType* v, YYSType& out) {
  if (anyNull(v[3], v[5], v[7])) return setNull(out);
  const std::string& s = v[3].str;
  // Raising the position does not shorten the count: position -2 with count 3 on "abcdef" gives
  // "abc".
  const int64_t from = std::max<int64_t>(truncToInt64(v[5].real), 1);
  const int64_t count = truncToInt64(v[7].real);
  // substr throws when its offset lies past the end, so such positions are answered here; an empty
  // text also ends here, as from is at least 1. For "abcdef", position 3 and count 2, the offset
  // is 2 and the result "cd".
  if (count <= 0 || from > static_cast<int64_t>(s.size())) return setString(out, std::string());
  setString(out, s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count)));
}
// str_expr -> CHR '(' num_expr ')'
void chrFunction(TYacc&, const YYSType* v, YYSType& out) { setString(out, charText(v[3].isNull, v[3].real)); }
// str_expr -> '#' NUMBER: a character-code literal.
void charLiteral(TYacc&, const YYSType* v, YYSType& out) { setString(out, charText(false, v[2].real)); }

// str_expr -> 英文日期 '(' date_expr ')'
void englishDate(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  // The form has no spaces, as in JAN.5,2024. A date outside the years 1 to 9999 gives an empty
  // text, not null.
  setString(out, DateToEnglish(v[3].dateTime));
}
// The wording function is a template argument, so the RMB and USD rules share this null check and
// still fit the plain handler signature of the table.
template <std::string (*wording)(double)>
void amountWording(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  setString(out, wording(v[3].real));
}
// str_expr -> 中文数值 '(' num_expr ')'
void chineseNumber(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  // The fraction is dropped, not rounded: 12.9 is worded as 12, 壹拾贰.
  setString(out, IntToChinese(truncToInt64(v[3].real)));
}
// The style selects the wording of nonzero cents. For 3.05 the forms are 05/100, POINT ZERO FIVE
// and CENTS FIVE ONLY. Whole amounts end in ONLY. under each style, and zero is just ZERO.
template <int32_t style>
void englishWording(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  setString(out, BaseCurrencyToEnglish(v[3].real, style));
}

// Each handler reads v at positions fixed by its rule, and all share one signature, so the
// compiler cannot notice a handler paired with the wrong rule. Check the positions when adding a
// row.
constexpr RuleAction kStringFunctions[] = {
    {Rule::str__TOSTR_LP_num_RP, toStrNumber},
    {Rule::str__TOSTR_LP_num_COMMA_num_RP, toStrFixed},
    {Rule::str__CTOSTR_LP_num_COMMA_num_RP, cToStr},
    {Rule::str__TOSTR_LP_bool_RP, toStrBoolean},
    {Rule::str__TOSTR_LP_date_RP, toStrDate},
    {Rule::str__DUPESTR_LP_str_COMMA_num_RP, dupeStr},
    {Rule::str__LOWERSTR_LP_str_RP, changeCase<false>},
    {Rule::str__UPPERSTR_LP_str_RP, changeCase<true>},
    {Rule::str__TRIM_LP_str_RP, trimFunction<true, true>},
    {Rule::str__FORMAT_LP_str_COMMA_list_RP, formatFunction},
    {Rule::str__LTRIM_LP_str_RP, trimFunction<true, false>},
    {Rule::str__RTRIM_LP_str_RP, trimFunction<false, true>},
    {Rule::str__LEFTSTR_LP_str_COMMA_num_RP, leftStr},
    {Rule::str__RIGHTSTR_LP_str_COMMA_num_RP, rightStr},
    {Rule::str__MIDSTR_LP_str_COMMA_num_COMMA_num_RP, midStr},
    {Rule::str__CHR_LP_num_RP, chrFunction},
    {Rule::str__HASH_NUMBER, charLiteral},
    {Rule::str__ENGLISH_DATE_LP_date_RP, englishDate},
    {Rule::str__CHINESE_RMB_AMOUNT_LP_num_RP, amountWording<RmbCurrencyToChinese>},
    {Rule::str__CHINESE_USD_AMOUNT_LP_num_RP, amountWording<UsdCurrencyToChinese>},
    {Rule::str__CHINESE_NUMBER_LP_num_RP, chineseNumber},
    {Rule::str__ENGLISH_NUMBER2_LP_num_RP, englishWording<0>},
    {Rule::str__ENGLISH_NUMBER_LP_num_RP, englishWording<1>},
    {Rule::str__ENGLISH_AMOUNT_LP_num_RP, englishWording<2>},
};

}  // namespace

// The span points into a constant array with static lifetime, so it stays valid for the whole run.
std::span<const RuleAction> stringFunctionActions() { return kStringFunctions; }

}  // namespace zel
