// Report figures, cumulative and last-year figures, deal totals, code names,
// field lookups, balance references and exchange rates. Each action checks
// its arguments and turns its operation's result code into a value or an
// error; the operations themselves (report_data.cpp) reach no data source.
#include <cmath>

#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/semantics/actions.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/semantics/numeric.h"
#include "zelrun/semantics/report_data.h"

namespace zel {

namespace {

// The result codes of the figure operations and the errors they stand for.
void figureResult(TYacc& y, int32_t code, YYSType& out) {
  switch (code) {
    case kFigureFound: return setNumber(out, y.Result.real);
    case kFigureNone: return setNull(out);
    case kFigureNoRemote: return stopRun(y, 106);
    case kFigureQueryFailed: return stopRun(y, 107);
    case kFigureTooFew: return stopRun(y, kErrReportTooFew);
    case kFigureTooMany: return stopRun(y, kErrReportTooMany);
    case kFigureBadKinds: return stopRun(y, kErrReportKinds);
    default: return setNull(out);
  }
}

// num_expr -> 年报数 ... 日报累计数 '(' expr_list ')'
template <uint8_t cumulative, uint8_t period>
void reportFigure(TYacc& y, const YYSType* v, YYSType& out) {
  setNull(out);
  const YYSType& list = v[3];
  int32_t code = y.GetReportData(cumulative, period, list.integer, list.str, list.lengths, list.kinds,
                                 y.Result.real);
  figureResult(y, code, out);
}

// 累计数 and 上年同期 need a report period of a quarter or finer.
bool needsPeriod(TYacc& y) {
  if (y.Report.RptKind >= 2) return true;
  stopRun(y, kErrReportTooFew);
  return false;
}

// num_expr -> 累计数 '(' str_expr ')'
void cumulativeFigure(TYacc& y, const YYSType* v, YYSType& out) {
  setNull(out);
  if (!needsPeriod(y) || v[3].isNull) return;
  figureResult(y, y.GetCurRptTotalData(v[3].str.substr(0, kShortStringMax), y.Result.real), out);
}

// num_expr -> 上年同期 '(' str_expr [',' num_expr] ')'
template <bool withYears>
void lastYearFigure(TYacc& y, const YYSType* v, YYSType& out) {
  setNull(out);
  if (!needsPeriod(y) || v[3].isNull || (withYears && v[5].isNull)) return;
  const double years = withYears ? v[5].real : 1;
  figureResult(y, y.GetReportLastYearData(v[3].str.substr(0, kShortStringMax), years, y.Result.real), out);
}

// num_expr -> 出口成交人民币 ... 进口成交外币 ['(' str_expr ')']
template <int32_t direction, const char* column>
void dealTotal(TYacc& y, const YYSType*, YYSType& out) {
  figureResult(y, y.GetContractData(0, direction, column, "", y.Result.real), out);
}
template <int32_t direction>
void foreignDealTotal(TYacc& y, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  figureResult(y, y.GetContractData(0, direction, "gsum", v[3].str.substr(0, kShortStringMax), y.Result.real), out);
}
constexpr char kRmbSum[] = "rgsum";
constexpr char kUsdSum[] = "ugsum";

// str_expr -> CODE_NAME '(' str_expr ')'
void codeName(TYacc& y, const YYSType* v, YYSType& out) {
  const std::string key = v[3].isNull ? std::string() : v[3].str.substr(0, kShortStringMax);
  setString(out, y.lookUpCodeName(v[1].integer, key));
}
// str_expr -> VOUCHER_TYPE_NAME '(' num_expr ')'
void voucherTypeName(TYacc& y, const YYSType* v, YYSType& out) {
  const std::string key = std::to_string(v[3].isNull ? 0 : truncToInt64(v[3].real));
  setString(out, y.GetTblCodeName(40, "f_vtype", "vtype", "vname", key, false));
}

// X -> 取文本字段 | 取数值字段 '(' s ',' s ',' s ',' s ')'
template <int32_t kind>
void fieldLookup(TYacc& y, const YYSType* v, YYSType& out) {
  y.GetFieldVal(v[3].str, v[5].str, v[7].str, v[9].str, out.isNull, out.str, out.real, kind);
}

// --- balance references ------------------------------------------------------

// balance_ref -> '&' [num_expr | str_expr]: the account text in str.
void bareBalance(TYacc&, const YYSType*, YYSType& out) { out.str.clear(); }
void numericAccount(TYacc&, const YYSType* v, YYSType& out) {
  out.str = v[2].isNull ? std::string() : std::to_string(truncToInt64(v[2].real));
}
void textAccount(TYacc&, const YYSType* v, YYSType& out) { out.str = v[2].isNull ? std::string() : v[2].str; }

void balanceValue(TYacc& y, const std::string& account, const YYSType* args, YYSType& out) {
  static const YYSType kNoArguments;
  const YYSType& a = args != nullptr ? *args : kNoArguments;
  setNumber(out, y.GetBalanceData(account, a.str, a.lengths, a.kinds, a.integer));
}
// num_expr -> balance_ref
void balance(TYacc& y, const YYSType* v, YYSType& out) { balanceValue(y, v[1].str, nullptr, out); }
// num_expr -> balance_ref '(' balance_args ')'
void balanceWithArgs(TYacc& y, const YYSType* v, YYSType& out) { balanceValue(y, v[1].str, &v[3], out); }
// num_expr -> balance_ref '[' str_expr ']'
void balanceSubCode(TYacc& y, const YYSType* v, YYSType& out) {
  balanceValue(y, v[1].str + (v[3].isNull ? std::string() : v[3].str), nullptr, out);
}
// num_expr -> balance_ref '[' str_expr ']' '(' balance_args ')'
void balanceSubCodeArgs(TYacc& y, const YYSType* v, YYSType& out) {
  balanceValue(y, v[1].str + (v[3].isNull ? std::string() : v[3].str), &v[6], out);
}

// The options code leads the argument list as an item of kind 0.
void argumentsWithOptions(int32_t options, const YYSType* list, YYSType& out) {
  const std::string code = std::to_string(options);
  out.integer = 1 + (list != nullptr ? list->integer : 0);
  out.str = code + (list != nullptr ? list->str : std::string());
  out.lengths.clear();
  appendShort(out.lengths, std::to_string(code.size()));
  out.kinds.assign(1, static_cast<char>('0' + kKindNumber));
  if (list != nullptr) {
    appendShort(out.lengths, "," + list->lengths);
    appendShort(out.kinds, "," + list->kinds);
  }
  out.isNull = false;
}
// balance_args -> expr_list
void argsList(TYacc&, const YYSType* v, YYSType& out) { argumentsWithOptions(0, &v[1], out); }
// balance_args -> balance_opts
void argsOptions(TYacc&, const YYSType* v, YYSType& out) { argumentsWithOptions(v[1].integer, nullptr, out); }
// balance_args -> balance_opts ',' expr_list
void argsOptionsList(TYacc&, const YYSType* v, YYSType& out) { argumentsWithOptions(v[1].integer, &v[3], out); }

constexpr int32_t kOptionExclaim = 4, kOptionPlus = 8, kOptionMinus = 16;
// debit_credit -> DEBIT_CREDIT ['!']: 借 1, 贷 2, "!" adds 4.
void debitCredit(TYacc&, const YYSType* v, YYSType& out) { out.integer = v[1].integer; }
void debitCreditExclaim(TYacc&, const YYSType* v, YYSType& out) { out.integer = v[1].integer + kOptionExclaim; }
void signPlus(TYacc&, const YYSType*, YYSType& out) { out.integer = kOptionPlus; }
void signMinus(TYacc&, const YYSType*, YYSType& out) { out.integer = kOptionMinus; }
void optionsOf(TYacc&, const YYSType* v, YYSType& out) { out.integer = v[1].integer; }
void optionsBoth(TYacc&, const YYSType* v, YYSType& out) { out.integer = v[1].integer + v[2].integer; }

// --- exchange rates ----------------------------------------------------------

// num_expr -> 取对人民币汇率 | 取对美元汇率 '(' str_expr [',' date_expr] ')':
// null for a null code and for a rate of exactly 0.
template <int32_t rateKind, bool withDate>
void exchangeRate(TYacc& y, const YYSType* v, YYSType& out) {
  if (v[3].isNull) return setNull(out);
  const std::string& code = v[3].str;
  double rate = 0;
  if (withDate && !v[5].isNull) {
    rate = rateKind == 0 ? y.getRexrateByFcode(code, v[5].dateTime) : y.getUexrateByFcode(code, v[5].dateTime);
  } else {
    rate = rateKind == 0 ? y.getCurRexrateByFcode(code) : y.getCurUexrateByFcode(code);
  }
  if (rate == 0) return setNull(out);
  setNumber(out, rate);
}

const RuleAction kReportActions[] = {
    {133, exchangeRate<0, false>},    {134, exchangeRate<0, true>},
    {135, exchangeRate<1, false>},    {136, exchangeRate<1, true>},
    {138, reportFigure<0, 0>},        {139, reportFigure<0, 1>},   {140, reportFigure<0, 2>},
    {141, reportFigure<0, 3>},        {142, reportFigure<0, 4>},   {143, reportFigure<1, 1>},
    {144, reportFigure<1, 2>},        {145, reportFigure<1, 3>},   {146, reportFigure<1, 4>},
    {147, cumulativeFigure},          {148, lastYearFigure<false>}, {149, lastYearFigure<true>},
    {150, dealTotal<0, kRmbSum>},     {151, dealTotal<0, kUsdSum>}, {152, foreignDealTotal<0>},
    {153, dealTotal<1, kRmbSum>},     {154, dealTotal<1, kUsdSum>}, {155, foreignDealTotal<1>},
    {157, fieldLookup<0>},            {158, balance},              {159, balanceWithArgs},
    {160, balanceSubCode},            {161, balanceSubCodeArgs},   {202, codeName},
    {203, voucherTypeName},           {204, fieldLookup<1>},
    {281, bareBalance},               {282, numericAccount},       {283, textAccount},
    {284, argsList},                  {285, argsOptions},          {286, argsOptionsList},
    {287, debitCredit},               {288, debitCreditExclaim},   {289, signPlus},
    {290, signMinus},                 {291, optionsOf},            {292, optionsOf},
    {293, optionsBoth},
};

}  // namespace

std::span<const RuleAction> reportActions() { return kReportActions; }

}  // namespace zel
