// The leaves (literals, variables, fields, NULL) and the operators of the
// four expression kinds, with their null rules.
#include <cmath>
#include <cstdint>

#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/semantics/numeric.h"

namespace zel {

namespace {

// Numbers compare equal within this tolerance.
constexpr double kCompareEpsilon = 0.000001;

// --- leaves ---------------------------------------------------------------

// X -> literal token, or array element: the value, never null.
template <auto member>
void literalLeaf(TYacc&, const YYSType* v, YYSType& out) {
  out.*member = v[1].*member;
  out.isNull = false;
}
// X -> X_FIELD: the value and null mark the lexer read from the field.
template <auto member>
void fieldLeaf(TYacc&, const YYSType* v, YYSType& out) {
  out.*member = v[1].*member;
  out.isNull = v[1].isNull;
}
// X -> X_VAR: the variable as it is in the table when the rule is reduced.
template <auto varMember, auto member>
void variableLeaf(TYacc& y, const YYSType* v, YYSType& out) {
  const VarRec& e = y.Vars[v[1].integer];
  out.*member = e.*varMember;
  out.isNull = e.isNull;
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

const RuleAction kOperatorActions[] = {
    {87, parenthesised},   {88, numAdd},         {89, numSubtract},     {90, numMultiply},
    {91, numDivide},       {92, numNegate},      {93, numPlus},         {94, dateDifference},
    {97, numShiftRight},   {98, numShiftLeft},   {99, numBitAnd},       {100, numBitOr},
    {119, literalLeaf<kReal>}, {120, literalLeaf<kReal>}, {121, variableLeaf<&VarRec::real, kReal>},
    {122, fieldLeaf<kReal>},
    {123, fieldLeaf<kReal>}, {132, numNull},   {137, conditional},   {162, numNull},        {163, numNull},
    {164, parenthesised},  {165, strConcat},     {189, literalLeaf<kStr>},
    {190, variableLeaf<&VarRec::str, kStr>},
    {191, fieldLeaf<kStr>}, {192, fieldLeaf<kStr>}, {193, literalLeaf<kStr>}, {201, conditional},
    {205, parenthesised},  {206, boolNot},       {207, boolAnd},        {208, boolOr},
    {209, numCompare<Compare::Greater>},         {210, numCompare<Compare::Less>},
    {211, numCompare<Compare::GreaterEqual>},    {212, numCompare<Compare::LessEqual>},
    {213, numCompare<Compare::NotEqual>},        {214, numCompare<Compare::Equal>},
    {215, strCompare<false>},                    {216, strCompare<true>},
    {217, boolCompare<Compare::Greater>},        {218, boolCompare<Compare::Less>},
    {219, boolCompare<Compare::GreaterEqual>},   {220, boolCompare<Compare::LessEqual>},
    {221, boolCompare<Compare::NotEqual>},       {222, boolCompare<Compare::Equal>},
    {223, dateCompare<Compare::Greater>},        {224, dateCompare<Compare::Less>},
    {225, dateCompare<Compare::GreaterEqual>},   {226, dateCompare<Compare::LessEqual>},
    {227, dateCompare<Compare::NotEqual>},       {228, dateCompare<Compare::Equal>},
    {233, literalLeaf<kBool>}, {234, variableLeaf<&VarRec::boolean, kBool>},
    {235, fieldLeaf<kBool>}, {236, fieldLeaf<kBool>},
    {237, literalLeaf<kBool>}, {252, conditional},   {255, parenthesised},  {256, dateAdd},
    {257, dateSubtract},   {262, literalLeaf<kDate>}, {263, variableLeaf<&VarRec::dateTime, kDate>},
    {264, fieldLeaf<kDate>},
    {265, fieldLeaf<kDate>}, {266, literalLeaf<kDate>}, {267, conditional},
};

}  // namespace

std::span<const RuleAction> operatorActions() { return kOperatorActions; }

}  // namespace zel
