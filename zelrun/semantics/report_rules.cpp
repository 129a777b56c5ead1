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
  // A found figure is read from the run's Result.real, so an operation must have been given that
  // field as its destination. A code not listed here gives null, not an error.
  switch (code) {
    case kFigureFound: return setNumber(out, y.run().Result.real);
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
  // The result is null before the operation runs, so it is already defined if an error code stops
  // the run.
  setNull(out);
  const YYSType& list = v[3];
  // The list arrives packed: the item count in integer, the joined texts in str, and the length
  // and kind of each item as comma-separated lists.
  int32_t code = y.GetReportData(cumulative, period, list.integer, list.str, list.lengths, list.kinds,
                                 y.run().Result.real);
  figureResult(y, code, out);
}

// 累计数 and 上年同期 need a report period of a quarter or finer.
bool needsPeriod(TYacc& y) {
  // When this returns false the run has already been stopped, so the caller only has to return.
  if (y.Report.RptKind >= 2) return true;
  stopRun(y, kErrReportTooFew);
  return false;
}

// num_expr -> 累计数 '(' str_expr ')'
void cumulativeFigure(TYacc& y, const YYSType* v, YYSType& out) {
  setNull(out);
  // The period is checked first, so a report that is too coarse is an error even when the argument
  // is null.
  if (!needsPeriod(y) || v[3].isNull) return;
  figureResult(y, y.GetCurRptTotalData(v[3].str.substr(0, kShortStringMax), y.run().Result.real), out);
}

// num_expr -> 上年同期 '(' str_expr [',' num_expr] ')'
template <bool withYears>
void lastYearFigure(TYacc& y, const YYSType* v, YYSType& out) {
  setNull(out);
  // The short form of the rule has no fifth symbol; testing withYears first keeps v[5] from being
  // read there.
  if (!needsPeriod(y) || v[3].isNull || (withYears && v[5].isNull)) return;
  // Without a number of years, the figure is that of one year back.
  const double years = withYears ? v[5].real : 1;
  figureResult(y, y.GetReportLastYearData(v[3].str.substr(0, kShortStringMax), years, y.run().Result.real), out);
}

// num_expr -> 出口成交人民币 ... 进口成交外币 ['(' str_expr ')']
template <int32_t direction, const char* column>
void dealTotal(TYacc& y, const YYSType*, YYSType& out) {
  // Direction 0 is export and 1 is import. The empty last argument is the place where
  // foreignDealTotal passes its currency text.
  figureResult(y, y.GetContractData(0, direction, column, "", y.run().Result.real), out);
}
template <int32_t direction>
void foreignDealTotal(TYacc& y, const YYSType* v, YYSType& out) {
  // A null currency gives null without asking the operation.
  if (v[3].isNull) return setNull(out);
  figureResult(y, y.GetContractData(0, direction, "gsum", v[3].str.substr(0, kShortStringMax), y.run().Result.real), out);
}
// A string literal cannot be a template argument, so the column names that dealTotal takes need
// named arrays with static storage.
constexpr char kRmbSum[] = "rgsum";
constexpr char kUsdSum[] = "ugsum";

// str_expr -> CODE_NAME '(' str_expr ')'
void codeName(TYacc& y, const YYSType* v, YYSType& out) {
  // A null code is looked up as an empty key, so the result is whatever name the lookup gives for
  // it, not null. The word itself carries the table and variant in v[1].integer.
  const std::string key = v[3].isNull ? std::string() : v[3].str.substr(0, kShortStringMax);
  setString(out, y.lookUpCodeName(v[1].integer, key));
}
// str_expr -> VOUCHER_TYPE_NAME '(' num_expr ')'
void voucherTypeName(TYacc& y, const YYSType* v, YYSType& out) {
  // The key is a whole number in text form: 3.7 becomes "3", and null becomes "0". Plain
  // std::to_string on the double would add decimals.
  const std::string key = std::to_string(v[3].isNull ? 0 : truncToInt64(v[3].real));
  // Table 40 has no row in the code tables, so its name and columns are given here instead of
  // going through lookUpCodeName.
  setString(out, y.GetTblCodeName(40, "f_vtype", "vtype", "vname", key, false));
}

// X -> 取文本字段 | 取数值字段 '(' s ',' s ',' s ',' s ')'
template <int32_t kind>
void fieldLookup(TYacc& y, const YYSType* v, YYSType& out) {
  // The lookup writes straight into the result: kind 0 is the numeric word, which uses real, and
  // kind 1 the text word, which uses str. The null flag comes from the lookup too.
  y.GetFieldVal(v[3].str, v[5].str, v[7].str, v[9].str, out.isNull, out.str, out.real, kind);
}

// --- balance references ------------------------------------------------------

// balance_ref -> '&' [num_expr | str_expr]: the account text in str.
void bareBalance(TYacc&, const YYSType*, YYSType& out) { out.str.clear(); }
// The account number goes through an integer so that 1001 becomes "1001" and not "1001.000000"; a
// null number gives the same empty account as a bare '&'.
void numericAccount(TYacc&, const YYSType* v, YYSType& out) {
  out.str = v[2].isNull ? std::string() : std::to_string(truncToInt64(v[2].real));
}
void textAccount(TYacc&, const YYSType* v, YYSType& out) { out.str = v[2].isNull ? std::string() : v[2].str; }

void balanceValue(TYacc& y, const std::string& account, const YYSType* args, YYSType& out) {
  // Forms without parentheses share one default record that is never changed, so all four balance
  // forms make the same call.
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
  // The sub-code is appended to the account text with no separator: account "1001" with "02" asks
  // for "100102". A null sub-code leaves the account as it is.
  balanceValue(y, v[1].str + (v[3].isNull ? std::string() : v[3].str), nullptr, out);
}
// num_expr -> balance_ref '[' str_expr ']' '(' balance_args ')'
void balanceSubCodeArgs(TYacc& y, const YYSType* v, YYSType& out) {
  // The arguments are the sixth symbol here, after the reference, '[', the sub-code, ']' and '('.
  balanceValue(y, v[1].str + (v[3].isNull ? std::string() : v[3].str), &v[6], out);
}

// The options code leads the argument list as an item of kind 0.
void argumentsWithOptions(int32_t options, const YYSType* list, YYSType& out) {
  // The options item is always written, even as "0", so the reader can rely on the first item
  // being the options. Options 5 with the one text "abc" give count 2, str "5abc", lengths "1,3"
  // and kinds "0,1".
  const std::string code = std::to_string(options);
  out.integer = 1 + (list != nullptr ? list->integer : 0);
  out.str = code + (list != nullptr ? list->str : std::string());
  // The lengths are emptied before appending, since the result record may hold text from earlier
  // use; assign does the same for the kinds.
  out.lengths.clear();
  appendShort(out.lengths, std::to_string(code.size()));
  out.kinds.assign(1, static_cast<char>('0' + kKindNumber));
  if (list != nullptr) {
    // The list's own lengths and kinds follow after a comma, in the same order as the texts, so
    // that the three stay in step.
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

// Each option has its own bit next to 借 (1) and 贷 (2), so a sum can be taken apart again: 贷 with
// "!" and a minus sign is 2 + 4 + 16 = 22. A new option needs an unused power of two.
constexpr int32_t kOptionExclaim = 4, kOptionPlus = 8, kOptionMinus = 16;
// debit_credit -> DEBIT_CREDIT ['!']: 借 1, 贷 2, "!" adds 4.
void debitCredit(TYacc&, const YYSType* v, YYSType& out) { out.integer = v[1].integer; }
void debitCreditExclaim(TYacc&, const YYSType* v, YYSType& out) { out.integer = v[1].integer + kOptionExclaim; }
void signPlus(TYacc&, const YYSType*, YYSType& out) { out.integer = kOptionPlus; }
void signMinus(TYacc&, const YYSType*, YYSType& out) { out.integer = kOptionMinus; }
void optionsOf(TYacc&, const YYSType* v, YYSType& out) { out.integer = v[1].integer; }
// Adding is enough because the debit or credit part uses only the bits 1, 2 and 4, and the sign
// only 8 or 16.
void optionsBoth(TYacc&, const YYSType* v, YYSType& out) { out.integer = v[1].integer + v[2].integer; }

// --- exchange rates ----------------------------------------------------------

// num_expr -> 取对人民币汇率 | 取对美元汇率 '(' str_expr [',' date_expr] ')':
// null for a null code and for a rate of exactly 0.
template <int32_t rateKind, bool withDate>
void exchangeRate(TYacc& y, const YYSType* v, YYSType& out) {
  // Only a null code ends here; a null date is not an error and falls through to today's rate
  // below.
  if (v[3].isNull) return setNull(out);
  const std::string& code = v[3].str;
  double rate = 0;
  // As with the years above, withDate is tested first because the short rule has no v[5].
  if (withDate && !v[5].isNull) {
    rate = rateKind == 0 ? y.getRexrateByFcode(code, v[5].dateTime) : y.getUexrateByFcode(code, v[5].dateTime);
  } else {
    rate = rateKind == 0 ? y.getCurRexrateByFcode(code) : y.getCurUexrateByFcode(code);
  }
  if (rate == 0) return setNull(out);
  setNumber(out, rate);
}

// Ties each grammar rule to its action. The second number of reportFigure is the period that picks
// the item limit in GetReportData, and the first is 1 for the cumulative words, which have no year
// form. The symbol positions used in an action must match the rule it is listed with.
constexpr RuleAction kReportActions[] = {
    {Rule::num__RMB_RATE_LP_str_RP, exchangeRate<0, false>},
    {Rule::num__RMB_RATE_LP_str_COMMA_date_RP, exchangeRate<0, true>},
    {Rule::num__USD_RATE_LP_str_RP, exchangeRate<1, false>},
    {Rule::num__USD_RATE_LP_str_COMMA_date_RP, exchangeRate<1, true>},
    {Rule::num__YEAR_REPORT_LP_list_RP, reportFigure<0, 0>},
    {Rule::num__QUARTER_REPORT_LP_list_RP, reportFigure<0, 1>},
    {Rule::num__MONTH_REPORT_LP_list_RP, reportFigure<0, 2>},
    {Rule::num__TENDAY_REPORT_LP_list_RP, reportFigure<0, 3>},
    {Rule::num__DAY_REPORT_LP_list_RP, reportFigure<0, 4>},
    {Rule::num__QUARTER_REPORT_TOTAL_LP_list_RP, reportFigure<1, 1>},
    {Rule::num__MONTH_REPORT_TOTAL_LP_list_RP, reportFigure<1, 2>},
    {Rule::num__TENDAY_REPORT_TOTAL_LP_list_RP, reportFigure<1, 3>},
    {Rule::num__DAY_REPORT_TOTAL_LP_list_RP, reportFigure<1, 4>},
    {Rule::num__CUMULATIVE_LP_str_RP, cumulativeFigure},
    {Rule::num__LAST_YEAR_SAME_LP_str_RP, lastYearFigure<false>},
    {Rule::num__LAST_YEAR_SAME_LP_str_COMMA_num_RP, lastYearFigure<true>},
    {Rule::num__EXPORT_DEAL_RMB, dealTotal<0, kRmbSum>},
    {Rule::num__EXPORT_DEAL_USD, dealTotal<0, kUsdSum>},
    {Rule::num__EXPORT_DEAL_FCY_LP_str_RP, foreignDealTotal<0>},
    {Rule::num__IMPORT_DEAL_RMB, dealTotal<1, kRmbSum>},
    {Rule::num__IMPORT_DEAL_USD, dealTotal<1, kUsdSum>},
    {Rule::num__IMPORT_DEAL_FCY_LP_str_RP, foreignDealTotal<1>},
    {Rule::num__GET_NUM_FIELD_LP_str_COMMA_str_COMMA_str_COMMA_str_RP, fieldLookup<0>},
    {Rule::num__balance_ref, balance},
    {Rule::num__balance_ref_LP_balance_args_RP, balanceWithArgs},
    {Rule::num__balance_ref_LB_str_RB, balanceSubCode},
    {Rule::num__balance_ref_LB_str_RB_LP_balance_args_RP, balanceSubCodeArgs},
    {Rule::str__CODE_NAME_LP_str_RP, codeName},
    {Rule::str__VOUCHER_TYPE_NAME_LP_num_RP, voucherTypeName},
    {Rule::str__GET_TEXT_FIELD_LP_str_COMMA_str_COMMA_str_COMMA_str_RP, fieldLookup<1>},
    {Rule::balance_ref__AMP, bareBalance},
    {Rule::balance_ref__AMP_num, numericAccount},
    {Rule::balance_ref__AMP_str, textAccount},
    {Rule::balance_args__list, argsList},
    {Rule::balance_args__balance_opts, argsOptions},
    {Rule::balance_args__balance_opts_COMMA_list, argsOptionsList},
    {Rule::debit_credit__DEBIT_CREDIT, debitCredit},
    {Rule::debit_credit__DEBIT_CREDIT_BANG, debitCreditExclaim},
    {Rule::sign__PLUS, signPlus},
    {Rule::sign__MINUS, signMinus},
    {Rule::balance_opts__debit_credit, optionsOf},
    {Rule::balance_opts__sign, optionsOf},
    {Rule::balance_opts__debit_credit_sign, optionsBoth},
};

}  // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const RuleAction> reportActions() { return kReportActions; }

}  // namespace zel
