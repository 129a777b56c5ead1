// Built-in functions with a numeric result.
#include <cmath>
#include <random>

#include "platform/sys/datetime.h"
#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/semantics/numeric.h"
#include "zelrun/wording/yzel.h"

namespace zel {

namespace {

// num_expr -> INT '(' num_expr ')'
void intFunction(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  // Truncation goes toward zero: 2.7 gives 2 and -2.7 gives -2. Values beyond the 64-bit range
  // saturate, and NaN gives 0.
  setNumber(out, static_cast<double>(truncToInt64(v[3].real)));
}

// num_expr -> PRECISION '(' num_expr ',' num_expr ')'
void precisionFunction(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  // A null second argument leaves the number as it is; only a null first argument makes the result
  // NULL.
  if (v[5].isNull) return setNumber(out, v[3].real);
  setNumber(out, Precision(v[3].real, truncToInt32(v[5].real)));
}

// The part is fixed at compile time, giving one plain function per table entry; any value other
// than 0 or 1 selects the day.
template <int part>  // 0 year, 1 month, 2 day
void datePartFunction(TYacc&, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  zp::DateParts d = zp::decodeDate(v[3].dateTime);
  setNumber(out, part == 0 ? d.year : part == 1 ? d.month : d.day);
}

// num_expr -> VAL '(' str_expr ')'
void valFunction(TYacc& y, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  double value = 0;
  // Text that cannot be converted stops the run; only null text gives NULL.
  if (!ToReal(v[3].str, value)) return stopRun(y, kErrStringToNumber);
  setNumber(out, value);
}

// num_expr -> LENGTH '(' str_expr ')': bytes; NULL has length 0.
void lengthFunction(TYacc&, const YYSType* v, YYSType& out) {
  setNumber(out, v[3].isNull ? 0 : static_cast<double>(v[3].str.size()));
}

// num_expr -> ORD '(' str_expr ')'
void ordFunction(TYacc&, const YYSType* v, YYSType& out) {
  // Empty text has no first byte to read, so it gives NULL just as null text does.
  if (v[3].isNull || v[3].str.empty()) return setNull(out);
  // Without the unsigned cast, bytes above 127 could come out negative where char is signed: 0xE9
  // must give 233, not -23.
  setNumber(out, static_cast<unsigned char>(v[3].str[0]));
}

// num_expr -> RANDOM '(' num_expr ')': 0 <= r < n; 0 for n below 1.
void randomFunction(TYacc& y, const YYSType* v, YYSType& out) {
  const int32_t n = v[3].isNull ? 0 : truncToInt32(v[3].real);
  // This test must precede the distribution, whose lower bound may not exceed its upper one. A
  // null argument arrives here as 0.
  if (n < 1) return setNumber(out, 0);
  // Both bounds are inclusive, so n = 6 picks from 0 to 5.
  std::uniform_int_distribution<int32_t> pick(0, n - 1);
  setNumber(out, pick(y.run().random()));
}

// num_expr -> POS '(' str_expr ',' str_expr ')': where s first stands in t.
void posFunction(TYacc&, const YYSType* v, YYSType& out) {
  // Null gives -1, which keeps it apart from 0 for text that was not found.
  if (v[3].isNull || v[5].isNull) return setNumber(out, -1);
  const std::string &s = v[3].str, &t = v[5].str;
  // std::string::find reports an empty s at offset 0, which would become position 1; the test
  // makes it count as not found.
  size_t at = s.empty() ? std::string::npos : t.find(s);
  // Positions are 1-based: "b" in "abc" is at offset 1 and gives 2.
  setNumber(out, at == std::string::npos ? 0 : static_cast<double>(at + 1));
}

// num_expr -> GETNVAR '(' str_expr ')': a numeric variable by its name.
void getNVar(TYacc& y, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  // The lookup must come first, since it fills the run's shared scratch value that the type test
  // and asReal then read. A failed lookup or a variable that is not numeric falls through to NULL.
  if (y.ZelGetVariable(v[3].str, y.run().ScratchVariant) && y.run().ScratchVariant.isScriptNumeric()) {
    return setNumber(out, y.run().ScratchVariant.asReal());
  }
  setNull(out);
}

constexpr RuleAction kNumericFunctions[] = {
    {Rule::num__INT_LP_num_RP, intFunction},
    {Rule::num__PRECISION_LP_num_COMMA_num_RP, precisionFunction},
    {Rule::num__YEAROF_LP_date_RP, datePartFunction<0>},
    {Rule::num__MONTHOF_LP_date_RP, datePartFunction<1>},
    {Rule::num__DAYOF_LP_date_RP, datePartFunction<2>},
    {Rule::num__VAL_LP_str_RP, valFunction},
    {Rule::num__LENGTH_LP_str_RP, lengthFunction},
    {Rule::num__ORD_LP_str_RP, ordFunction},
    {Rule::num__RANDOM_LP_num_RP, randomFunction},
    {Rule::num__POS_LP_str_COMMA_str_RP, posFunction},
    {Rule::num__GETNVAR_LP_str_RP, getNVar},
};

}  // namespace

std::span<const RuleAction> numericFunctionActions() { return kNumericFunctions; }

}  // namespace zel
