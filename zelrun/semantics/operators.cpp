// The leaves (literals, variables, fields, NULL) and the operators of the
// four expression kinds, with their null rules.
#include <cmath>
#include <cstdint>

#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/semantics/leaves.h"
#include "zelrun/semantics/numeric.h"

namespace zel {

namespace {

// Numbers compare equal within this tolerance.
constexpr double kCompareEpsilon = 0.000001;

// --- leaves ---------------------------------------------------------------

// X -> X_FIELD: the value and null mark the lexer read from the field.
template <auto member>
void fieldLeaf(TYacc&, const YYSType* v, YYSType& out) {
  out.*member = v[1].*member;
  out.isNull = v[1].isNull;
}
// num_expr -> NULL ; num_expr -> NEW_VAR ; num_expr -> END_MAKE_VOUCHER (a
// voucher keyword with syntax only: as a value it has none)
void numNull(TYacc&, const YYSType*, YYSType& out) { setNull(out); }

constexpr auto kReal = &YYSType::real;
constexpr auto kStr = &YYSType::str;
constexpr auto kBool = &YYSType::boolean;
constexpr auto kDate = &YYSType::dateTime;

// --- parentheses -------------------------------------------------------------

// X -> '(' X ')'
void parenthesised(TYacc&, const YYSType* v, YYSType& out) {
  out.real = v[2].real;
  out.str = v[2].str;
  out.boolean = v[2].boolean;
  out.dateTime = v[2].dateTime;
  out.isNull = v[2].isNull;
}

// --- numbers ------------------------------------------------------------------

// num_expr -> num_expr '+' num_expr: a null operand yields to the other.
void numAdd(TYacc&, const YYSType* v, YYSType& out) {
  const YYSType &a = v[1], &b = v[3];
  if (a.isNull && b.isNull) return setNull(out);
  setNumber(out, a.isNull ? b.real : b.isNull ? a.real : a.real + b.real);
}
// num_expr -> num_expr '-' num_expr: NULL - b is -b, a - NULL is a.
void numSubtract(TYacc&, const YYSType* v, YYSType& out) {
  const YYSType &a = v[1], &b = v[3];
  if (a.isNull && b.isNull) return setNull(out);
  setNumber(out, a.isNull ? -b.real : b.isNull ? a.real : a.real - b.real);
}
// num_expr -> num_expr '*' num_expr
void numMultiply(TYacc&, const YYSType* v, YYSType& out) {
  if (v[1].isNull || v[3].isNull) return setNull(out);
  setNumber(out, v[1].real * v[3].real);
}
// num_expr -> num_expr '/' num_expr: dividing by exactly zero stops the run.
void numDivide(TYacc& y, const YYSType* v, YYSType& out) {
  if (v[1].isNull || v[3].isNull) return setNull(out);
  if (v[3].real == 0.0) return stopRun(y, kErrDivisionByZero);
  setNumber(out, v[1].real / v[3].real);
}
// num_expr -> '-' num_expr
void numNegate(TYacc&, const YYSType* v, YYSType& out) {
  if (v[2].isNull) return setNull(out);
  setNumber(out, -v[2].real);
}
// num_expr -> '+' num_expr
void numPlus(TYacc&, const YYSType* v, YYSType& out) {
  if (v[2].isNull) return setNull(out);
  setNumber(out, v[2].real);
}
// num_expr -> date_expr '-' date_expr: whole days between the two dates.
void dateDifference(TYacc&, const YYSType* v, YYSType& out) {
  if (v[1].isNull || v[3].isNull) return setNull(out);
  setNumber(out, std::trunc(v[1].dateTime) - std::trunc(v[3].dateTime));
}

// The bit operators work on the operands truncated to 64-bit integers.
template <typename Op>
void bitOperator(const YYSType* v, YYSType& out, Op op) {
  if (v[1].isNull || v[3].isNull) return setNull(out);
  const auto a = static_cast<uint64_t>(truncToInt64(v[1].real));
  const auto b = static_cast<uint64_t>(truncToInt64(v[3].real));
  setNumber(out, static_cast<double>(static_cast<int64_t>(op(a, b))));
}
// Shift counts outside 0 to 63 shift everything out.
constexpr uint64_t kShiftBits = 64;
// num_expr -> num_expr SHR num_expr (logical: zeros enter at the top)
void numShiftRight(TYacc&, const YYSType* v, YYSType& out) {
  bitOperator(v, out, [](uint64_t a, uint64_t b) { return b < kShiftBits ? a >> b : 0; });
}
// num_expr -> num_expr SHL num_expr
void numShiftLeft(TYacc&, const YYSType* v, YYSType& out) {
  bitOperator(v, out, [](uint64_t a, uint64_t b) { return b < kShiftBits ? a << b : 0; });
}
// num_expr -> num_expr BITAND num_expr
void numBitAnd(TYacc&, const YYSType* v, YYSType& out) {
  bitOperator(v, out, [](uint64_t a, uint64_t b) { return a & b; });
}
// num_expr -> num_expr BITOR num_expr
void numBitOr(TYacc&, const YYSType* v, YYSType& out) {
  bitOperator(v, out, [](uint64_t a, uint64_t b) { return a | b; });
}

// --- strings -----------------------------------------------------------------

// str_expr -> str_expr '+' str_expr: a null operand yields to the other.
void strConcat(TYacc&, const YYSType* v, YYSType& out) {
  const YYSType &a = v[1], &b = v[3];
  if (a.isNull && b.isNull) return setNull(out);
  if (a.isNull) return setString(out, b.str);
  if (b.isNull) return setString(out, a.str);
  out.str.reserve(a.str.size() + b.str.size());
  out.str.assign(a.str).append(b.str);
  out.isNull = false;
}

// --- booleans ----------------------------------------------------------------

// bool_expr -> NOT bool_expr
void boolNot(TYacc&, const YYSType* v, YYSType& out) {
  if (v[2].isNull) return setNull(out);
  setBoolean(out, !v[2].boolean);
}
// bool_expr -> bool_expr AND bool_expr (both operands were evaluated)
void boolAnd(TYacc&, const YYSType* v, YYSType& out) {
  if (v[1].isNull || v[3].isNull) return setNull(out);
  setBoolean(out, v[1].boolean && v[3].boolean);
}
// bool_expr -> bool_expr OR bool_expr
void boolOr(TYacc&, const YYSType* v, YYSType& out) {
  if (v[1].isNull || v[3].isNull) return setNull(out);
  setBoolean(out, v[1].boolean || v[3].boolean);
}

enum class Compare { Greater, Less, GreaterEqual, LessEqual, NotEqual, Equal };

// Numbers: d = a - b against the tolerance.
bool compareNumbers(Compare op, double a, double b) {
  const double d = a - b;
  switch (op) {
    case Compare::Greater: return d >= kCompareEpsilon;
    case Compare::Less: return d <= -kCompareEpsilon;
    case Compare::GreaterEqual: return d > -kCompareEpsilon;
    case Compare::LessEqual: return d < kCompareEpsilon;
    case Compare::NotEqual: return std::fabs(d) >= kCompareEpsilon;
    case Compare::Equal: return std::fabs(d) < kCompareEpsilon;
  }
  return false;
}

// Booleans (FALSE 0, TRUE 1) and date-times compare exactly.
bool compareExact(Compare op, double a, double b) {
  switch (op) {
    case Compare::Greater: return a > b;
    case Compare::Less: return a < b;
    case Compare::GreaterEqual: return a >= b;
    case Compare::LessEqual: return a <= b;
    case Compare::NotEqual: return a != b;
    case Compare::Equal: return a == b;
  }
  return false;
}

template <Compare op>
void numCompare(TYacc&, const YYSType* v, YYSType& out) {
  if (v[1].isNull || v[3].isNull) return setNull(out);
  setBoolean(out, compareNumbers(op, v[1].real, v[3].real));
}
template <Compare op>
void boolCompare(TYacc&, const YYSType* v, YYSType& out) {
  if (v[1].isNull || v[3].isNull) return setNull(out);
  setBoolean(out, compareExact(op, v[1].boolean ? 1 : 0, v[3].boolean ? 1 : 0));
}
template <Compare op>
void dateCompare(TYacc&, const YYSType* v, YYSType& out) {
  if (v[1].isNull || v[3].isNull) return setNull(out);
  setBoolean(out, compareExact(op, v[1].dateTime, v[3].dateTime));
}
// Strings: exact byte equality only.
template <bool equal>
void strCompare(TYacc&, const YYSType* v, YYSType& out) {
  if (v[1].isNull || v[3].isNull) return setNull(out);
  setBoolean(out, (v[1].str == v[3].str) == equal);
}

// --- date-times ----------------------------------------------------------------

// date_expr -> date_expr '+' num_expr: whole days; the time of day stays.
void dateAdd(TYacc&, const YYSType* v, YYSType& out) {
  if (v[1].isNull) return setNull(out);
  setDate(out, v[3].isNull ? v[1].dateTime : v[1].dateTime + std::trunc(v[3].real));
}
// date_expr -> date_expr '-' num_expr
void dateSubtract(TYacc&, const YYSType* v, YYSType& out) {
  if (v[1].isNull) return setNull(out);
  setDate(out, v[3].isNull ? v[1].dateTime : v[1].dateTime - std::trunc(v[3].real));
}

// --- conditional --------------------------------------------------------------

// X -> bool_expr '?' X ':' X. Both branches were evaluated; a null or FALSE
// condition chooses the second.
void conditional(TYacc&, const YYSType* v, YYSType& out) {
  const YYSType& chosen = !v[1].isNull && v[1].boolean ? v[3] : v[5];
  out.real = chosen.real;
  out.str = chosen.str;
  out.boolean = chosen.boolean;
  out.dateTime = chosen.dateTime;
  out.isNull = chosen.isNull;
}

constexpr RuleAction kOperatorActions[] = {
    {Rule::num__LP_num_RP, parenthesised},
    {Rule::num__num_PLUS_num, numAdd},
    {Rule::num__num_MINUS_num, numSubtract},
    {Rule::num__num_TIMES_num, numMultiply},
    {Rule::num__num_DIVIDE_num, numDivide},
    {Rule::num__MINUS_num, numNegate},
    {Rule::num__PLUS_num, numPlus},
    {Rule::num__date_MINUS_date, dateDifference},
    {Rule::num__num_SHR_num, numShiftRight},
    {Rule::num__num_SHL_num, numShiftLeft},
    {Rule::num__num_BITAND_num, numBitAnd},
    {Rule::num__num_BITOR_num, numBitOr},
    {Rule::num__num_elem, leaves::literal<kReal>},
    {Rule::num__NUMBER, leaves::literal<kReal>},
    {Rule::num__NUM_VAR, leaves::variable<&VarRec::real, kReal>},
    {Rule::num__NUM_FIELD, fieldLeaf<kReal>},
    {Rule::num__NUM_DSFIELD, fieldLeaf<kReal>},
    {Rule::num__END_MAKE_VOUCHER, numNull},
    {Rule::num__bool_QUERY_num_COLON_num, conditional},
    {Rule::num__NULL, numNull},
    {Rule::num__NEW_VAR, numNull},
    {Rule::str__LP_str_RP, parenthesised},
    {Rule::str__str_PLUS_str, strConcat},
    {Rule::str__STRING, leaves::literal<kStr>},
    {Rule::str__STR_VAR, leaves::variable<&VarRec::str, kStr>},
    {Rule::str__STR_FIELD, fieldLeaf<kStr>},
    {Rule::str__STR_DSFIELD, fieldLeaf<kStr>},
    {Rule::str__str_elem, leaves::literal<kStr>},
    {Rule::str__bool_QUERY_str_COLON_str, conditional},
    {Rule::bool__LP_bool_RP, parenthesised},
    {Rule::bool__NOT_bool, boolNot},
    {Rule::bool__bool_AND_bool, boolAnd},
    {Rule::bool__bool_OR_bool, boolOr},
    {Rule::bool__num_GT_num, numCompare<Compare::Greater>},
    {Rule::bool__num_LT_num, numCompare<Compare::Less>},
    {Rule::bool__num_GE_num, numCompare<Compare::GreaterEqual>},
    {Rule::bool__num_LE_num, numCompare<Compare::LessEqual>},
    {Rule::bool__num_NE_num, numCompare<Compare::NotEqual>},
    {Rule::bool__num_EQ_num, numCompare<Compare::Equal>},
    {Rule::bool__str_NE_str, strCompare<false>},
    {Rule::bool__str_EQ_str, strCompare<true>},
    {Rule::bool__bool_GT_bool, boolCompare<Compare::Greater>},
    {Rule::bool__bool_LT_bool, boolCompare<Compare::Less>},
    {Rule::bool__bool_GE_bool, boolCompare<Compare::GreaterEqual>},
    {Rule::bool__bool_LE_bool, boolCompare<Compare::LessEqual>},
    {Rule::bool__bool_NE_bool, boolCompare<Compare::NotEqual>},
    {Rule::bool__bool_EQ_bool, boolCompare<Compare::Equal>},
    {Rule::bool__date_GT_date, dateCompare<Compare::Greater>},
    {Rule::bool__date_LT_date, dateCompare<Compare::Less>},
    {Rule::bool__date_GE_date, dateCompare<Compare::GreaterEqual>},
    {Rule::bool__date_LE_date, dateCompare<Compare::LessEqual>},
    {Rule::bool__date_NE_date, dateCompare<Compare::NotEqual>},
    {Rule::bool__date_EQ_date, dateCompare<Compare::Equal>},
    {Rule::bool__BOOLEAN, leaves::literal<kBool>},
    {Rule::bool__BOOL_VAR, leaves::variable<&VarRec::boolean, kBool>},
    {Rule::bool__BOOL_FIELD, fieldLeaf<kBool>},
    {Rule::bool__BOOL_DSFIELD, fieldLeaf<kBool>},
    {Rule::bool__bool_elem, leaves::literal<kBool>},
    {Rule::bool__bool_QUERY_bool_COLON_bool, conditional},
    {Rule::date__LP_date_RP, parenthesised},
    {Rule::date__date_PLUS_num, dateAdd},
    {Rule::date__date_MINUS_num, dateSubtract},
    {Rule::date__DATE, leaves::literal<kDate>},
    {Rule::date__DATE_VAR, leaves::variable<&VarRec::dateTime, kDate>},
    {Rule::date__DATE_FIELD, fieldLeaf<kDate>},
    {Rule::date__DATE_DSFIELD, fieldLeaf<kDate>},
    {Rule::date__date_elem, leaves::literal<kDate>},
    {Rule::date__bool_QUERY_date_COLON_date, conditional},
};

}  // namespace

std::span<const RuleAction> operatorActions() { return kOperatorActions; }

}  // namespace zel
