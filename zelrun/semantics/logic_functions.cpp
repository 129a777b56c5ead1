// Built-in functions with a boolean or a date-time result.
#include <algorithm>

#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"
#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/semantics/like_match.h"
#include "zelrun/semantics/numeric.h"

namespace zel {

namespace {

// The null marks aren't looked at here, so callers test them first. Parts are truncated toward
// zero before the check: month 12.9 counts as 12, and NaN becomes 0.
bool validDateParts(const YYSType& y, const YYSType& m, const YYSType& d) {
  return zp::isValidDate(truncToInt32(y.real), truncToInt32(m.real), truncToInt32(d.real));
}

// bool_expr -> ISDATE '(' num_expr ',' num_expr ',' num_expr ')'
void isDateParts(TYacc&, const YYSType* v, YYSType& out) {
  // The null test must stand first: setNull only sets the mark, so a null operand may still hold
  // an old number.
  setBoolean(out, !anyNull(v[3], v[5], v[7]) && validDateParts(v[3], v[5], v[7]));
}
// bool_expr -> ISDATE '(' str_expr ')': a null text is tried as empty.
void isDateText(TYacc&, const YYSType* v, YYSType& out) {
  // Only receives the parsed date; the answer is whether parsing succeeded.
  double date = 0;
  setBoolean(out, zp::textToDate(v[3].isNull ? std::string() : v[3].str, date));
}
// bool_expr -> SAMETXT '(' str_expr ',' str_expr ')'
void sameText(TYacc&, const YYSType* v, YYSType& out) {
  // A null on either side gives FALSE, even when both are null. The '=' operator on strings gives
  // NULL there instead.
  if (anyNull(v[3], v[5])) return setBoolean(out, false);
  const std::string &a = v[3].str, &b = v[5].str;
  // Only the letters a to z are folded; bytes outside ASCII must be identical to match.
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  // The sizes are compared first because std::equal reads as many bytes from b as a has, and would
  // run past the end of a shorter b.
  setBoolean(out, a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                     [&](char x, char y) { return fold(x) == fold(y); }));
}
// bool_expr -> ISNULL '(' X ')'
void isNullFunction(TYacc&, const YYSType* v, YYSType& out) { setBoolean(out, v[3].isNull); }
// bool_expr -> ISNULL '(' NEW_VAR ')'
void isNullNewVar(TYacc&, const YYSType*, YYSType& out) { setBoolean(out, true); }
// bool_expr -> LIKESTR '(' str_expr ',' str_expr ')'
void likeStr(TYacc&, const YYSType* v, YYSType& out) {
  // As in SAMETXT, a null operand gives FALSE and not NULL, so the result can be used in a
  // condition without a null test.
  if (anyNull(v[3], v[5])) return setBoolean(out, false);
  setBoolean(out, likeMatch(v[3].str, v[5].str, false));
}
// bool_expr -> LIKESTR '(' str_expr ',' str_expr ',' bool_expr ')'
void likeStrCase(TYacc&, const YYSType* v, YYSType& out) {
  if (anyNull(v[3], v[5])) return setBoolean(out, false);
  // A null third argument counts as FALSE, which keeps the match case-sensitive. With TRUE, "Abc"
  // matches "a%".
  setBoolean(out, likeMatch(v[3].str, v[5].str, !v[7].isNull && v[7].boolean));
}

// date_expr -> TODATE '(' num_expr ',' num_expr ',' num_expr ')'
void toDateParts(TYacc& y, const YYSType* v, YYSType& out) {
  // A null part gives NULL quietly; only parts that are present but form no date stop the run.
  if (anyNull(v[3], v[5], v[7])) return setNull(out);
  double date = 0;
  // Fractions are dropped as in ISDATE, so both functions see the same three integers for the same
  // arguments.
  if (!zp::encodeDate(truncToInt32(v[3].real), truncToInt32(v[5].real), truncToInt32(v[7].real), date)) {
    return stopRun(y, kErrDateArguments);
  }
  setDate(out, date);
}
// date_expr -> TODATE '(' str_expr ')'
void toDateText(TYacc& y, const YYSType* v, YYSType& out) {
  // Null text gives NULL here, whereas ISDATE tries it as empty text.
  if (v[3].isNull) return setNull(out);
  double date = 0;
  if (!zp::textToDate(v[3].str, date)) return stopRun(y, kErrStringToDate);
  setDate(out, date);
}
void todayFunction(TYacc&, const YYSType*, YYSType& out) { setDate(out, zp::today()); }
void nowFunction(TYacc&, const YYSType*, YYSType& out) { setDate(out, zp::now()); }

// The four typed ISNULL rules share one action because it reads only the null mark, which is in
// the same place for each kind of value.
constexpr RuleAction kLogicFunctions[] = {
    {Rule::bool__ISDATE_LP_num_COMMA_num_COMMA_num_RP, isDateParts},
    {Rule::bool__ISDATE_LP_str_RP, isDateText},
    {Rule::bool__SAMETXT_LP_str_COMMA_str_RP, sameText},
    {Rule::bool__ISNULL_LP_num_RP, isNullFunction},
    {Rule::bool__ISNULL_LP_str_RP, isNullFunction},
    {Rule::bool__ISNULL_LP_bool_RP, isNullFunction},
    {Rule::bool__ISNULL_LP_date_RP, isNullFunction},
    {Rule::bool__ISNULL_LP_NEW_VAR_RP, isNullNewVar},
    {Rule::bool__LIKESTR_LP_str_COMMA_str_RP, likeStr},
    {Rule::bool__LIKESTR_LP_str_COMMA_str_COMMA_bool_RP, likeStrCase},
    {Rule::date__TODATE_LP_num_COMMA_num_COMMA_num_RP, toDateParts},
    {Rule::date__TODATE_LP_str_RP, toDateText},
    {Rule::date__TODAY, todayFunction},
    {Rule::date__NOW, nowFunction},
};

}  // namespace

// The span points at a constant table with static storage, so it stays valid for the whole
// program.
std::span<const RuleAction> logicFunctionActions() { return kLogicFunctions; }

}  // namespace zel
