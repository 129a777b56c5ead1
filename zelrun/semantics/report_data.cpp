// The report-data operations of the interpreter. The data behind them
// (report figures, deal totals, code tables, balances, exchange rates) is not
// part of this system: they check their arguments and answer as having no
// figure, an empty name, a zero balance or a zero rate.
#include "zelrun/semantics/report_data.h"

#include "platform/sys/clock.h"
#include "zelrun/host/yacc.h"
#include "zelrun/wording/yzel.h"

namespace zel {

namespace {

// An argument list gives its items' kinds as comma-separated digits, such as "1,1,1,0";
// GetReportData compares each digit with these two codes.
constexpr int32_t kKindCodeString = 1;
constexpr int32_t kKindCodeNumber = 0;

// Items a report-figure list may carry for each period (year, quarter,
// month, ten-day, day): the item name, up to two qualifiers and the period.
constexpr int32_t kMaxItems[] = {4, 5, 5, 6, 6};

// Splits a kinds list at its commas: "1,,0" gives 1, -1, 0. The -1 marks an empty item and matches
// neither kind code. Characters other than digits and commas are skipped.
std::vector<int32_t> kindCodes(std::string_view kinds) {
  std::vector<int32_t> codes;
  int32_t value = 0;
  bool any = false;
  for (char c : kinds) {
    if (c == ',') {
      codes.push_back(any ? value : -1);
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    }
  }
  // The last item has no comma after it, so it is stored here; an empty list or a trailing comma
  // adds nothing.
  if (any) codes.push_back(value);
  return codes;
}

// A null last column marks a table that has only the Chinese name. The numbers have gaps, so rows
// are found by searching, not by index.
const CodeTable kCodeTables[] = {
    {3, "hgcode", "hgcode", "hgname", nullptr},
    {4, "jgcode", "jgcode", "jgname", nullptr},
    {5, "scode", "scode", "sname", nullptr},
    {6, "wcode", "wcode", "wname", nullptr},
    {8, "acode", "acode", "aname", nullptr},
    {9, "bcode", "bcode", "bname", nullptr},
    {10, "ccode", "ccode", "cname", nullptr},
    {12, "gcode", "gcode", "gname", nullptr},
    {17, "rcode", "rcode", "rname", nullptr},
    {20, "b_country", "countrycode", "countrycname", "countryename"},
    {21, "b_area", "areacode", "areacname", "areaename"},
    {22, "b_seaport", "seaportcode", "seaportcname", "seaportename"},
    {23, "b_tradearea", "tradeareacode", "tradeareacname", "tradeareaename"},
    {25, "b_money", "fcode", "fcname", "fename"},
    {193, "fa_tcode", "tcode", "tname", nullptr},
};

}  // namespace

// The row returned is static and stays valid for the whole run; a number without a row gives null,
// which the caller must test.
const CodeTable* findCodeTable(int32_t table) {
  for (const auto& t : kCodeTables) {
    if (t.table == table) return &t;
  }
  return nullptr;
}

int32_t TYacc::GetReportData(uint8_t, uint8_t period, int32_t count, std::string_view,
                             std::string_view, std::string_view kinds, double&) {
  // Periods run from 0 (year) to 4 (day); a larger one takes the limit of the day.
  const int32_t most = kMaxItems[period < 5 ? period : 4];
  if (count < 2) return kFigureTooFew;
  // With RptKind 0 the list must be complete: a quarter figure then needs exactly 5 items. With
  // other kinds, 2 to 5 items will do.
  if (Report.RptKind == 0 && count < most) return kFigureTooFew;
  if (count > most) return kFigureTooMany;
  const std::vector<int32_t> codes = kindCodes(kinds);
  // The first three items must be text and the rest numbers, so "1,1,1,0" passes and "1,0" fails
  // at its second item. Only items that have a kind code are checked.
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(codes.size()); ++i) {
    const int32_t wanted = i < 3 ? kKindCodeString : kKindCodeNumber;
    if (codes[static_cast<size_t>(i)] != wanted) return kFigureBadKinds;
  }
  return kFigureFound;  // the figure is left as it was: no data source here
}

int32_t TYacc::GetCurRptTotalData(std::string_view item, double& figure) {
  zp::Variant value;
  // The figure starts at 0 and stays 0 for a missing or null variable and for types not handled
  // below.
  figure = 0;
  if (ZelGetVariable(item, value) && !value.isEmptyOrNull()) {
    if (value.isNumeric() || value.type() == zp::VarType::Date || value.type() == zp::VarType::Boolean) {
      figure = value.asReal();
    } else if (value.isText() && !ToReal(value.asString(), figure)) {
      // Text that does not convert counts as 0, whatever the failed conversion left behind.
      figure = 0;
    }
  }
  // The variable's value is left in the figure, but this code makes the function's result null.
  return kFigureNone;
}

int32_t TYacc::GetReportLastYearData(std::string_view, double, double&) { return kFigureNone; }

int32_t TYacc::GetContractData(int32_t, int32_t, std::string_view, std::string_view, double&) {
  return kFigureNone;
}

std::string TYacc::GetTblCodeName(int32_t, std::string_view, std::string_view, std::string_view,
                                  std::string_view, bool) {
  return std::string();
}

std::string TYacc::lookUpCodeName(int32_t code, std::string_view key) {
  const CodeTable* t = findCodeTable(code / 10);
  if (t == nullptr) return std::string();
  // Code 203 means table 20, variant 3: the English name with fullName set. The mask folds final
  // digits 4 to 7 onto 0 to 3, and 8 and 9 onto 0 and 1.
  const int32_t variant = (code % 10) & 3;
  const bool english = t->englishNameColumn != nullptr && variant >= 2;
  // In a table without an English column, variants 2 and 3 fall back to the Chinese name, and only
  // variant 1 sets fullName.
  const bool fullName = t->englishNameColumn != nullptr ? variant == 1 || variant == 3 : variant == 1;
  return GetTblCodeName(t->table, t->name, t->keyColumn, english ? t->englishNameColumn : t->nameColumn,
                        key, fullName);
}

void TYacc::GetFieldVal(std::string_view, std::string_view, std::string_view, std::string_view,
                        bool& isNull, std::string& text, double& real, int32_t) {
  // Every output is set, so the caller can pass the fields of its result directly and keeps no old
  // value.
  isNull = true;
  text.clear();
  real = 0;
}

double TYacc::GetBalanceData(std::string_view, std::string_view, std::string_view, std::string_view,
                             int32_t) {
  return 0;
}

double TYacc::getErateByFcodeDate(std::string_view, double& rate1, double& rate2, double, int32_t) {
  // The zero is also the caller's sign for "no rate": exchangeRate turns it into null.
  rate1 = rate2 = 0;
  return 0;
}

double TYacc::getErateByFcode(std::string_view currency, double& rate1, double& rate2, int32_t rateKind) {
  return getErateByFcodeDate(currency, rate1, rate2, zp::today(), rateKind);
}

// Rate kind 0 is the rate against the renminbi and 1, below, the one against the US dollar; the
// two partial rates are dropped.
double TYacc::getRexrateByFcode(std::string_view currency, double date) {
  double r1 = 0, r2 = 0;
  return getErateByFcodeDate(currency, r1, r2, date, 0);
}

double TYacc::getUexrateByFcode(std::string_view currency, double date) {
  double r1 = 0, r2 = 0;
  return getErateByFcodeDate(currency, r1, r2, date, 1);
}

double TYacc::getCurRexrateByFcode(std::string_view currency) { return getRexrateByFcode(currency, zp::today()); }
double TYacc::getCurUexrateByFcode(std::string_view currency) { return getUexrateByFcode(currency, zp::today()); }

}  // namespace zel
