// yylex: turns the working text into typed tokens for the LR driver.
//
// The lexer keeps no look-ahead of its own: the control-flow actions move the
// cursor, and every call starts at the cursor as they left it. A word is
// resolved against the reserved words, the report context, the ledger
// column words, the registered fields, the arrays and the variables, in that
// order, so the parser sees a numeric and a string variable as different
// tokens. Fields are read the moment they are met.
#include <string_view>

#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/parser/parse_tables.h"
#include "zelrun/parser/scan.h"
#include "zelrun/parser/words.h"
#include "zelrun/semantics/field_access.h"

namespace zel {

using namespace tables;
using scan::at;

namespace {

bool conditionHolds(WordCondition condition, int32_t mode) {
  switch (condition) {
    case WordCondition::Always: return true;
    case WordCondition::ModeNot2: return mode != kModeReport;
    case WordCondition::Mode3: return mode == kModeVoucher;
    case WordCondition::ModeAbove1: return mode > 1;
    case WordCondition::ModeAbove0: return mode > 0;
  }
  return false;
}

int32_t arrayToken(int32_t kind) {
  switch (kind) {
    case kKindString: return tkSTR_ARRAY;
    case kKindBoolean: return tkBOOL_ARRAY;
    case kKindDate: return tkDATE_ARRAY;
    default: return tkNUM_ARRAY;
  }
}

int32_t variableToken(int32_t kind) {
  switch (kind) {
    case kKindNumber: return tkNUM_VAR;
    case kKindString: return tkSTR_VAR;
    case kKindBoolean: return tkBOOL_VAR;
    case kKindDate: return tkDATE_VAR;
    default: return tkNEW_VAR;
  }
}

// The token for a two-character operator at text[pos], or 0.
int32_t twoCharOperator(unsigned char c, unsigned char next) {
  switch (c) {
    case '>': return next == '=' ? tkGE : next == '<' ? tkNE : next == '>' ? tkSHR : 0;
    case '<': return next == '=' ? tkLE : next == '>' ? tkNE : next == '<' ? tkSHL : 0;
    case '=': return next == '=' ? tkEQ : 0;
    case '!': return next == '=' ? tkNE : 0;
    case '&': return next == '&' ? tkBITAND : 0;
    case '|': return next == '|' ? tkBITOR : 0;
    default: return 0;
  }
}

}  // namespace

// The ledger column words are on while no variable 凭证输出 exists and while
// it holds FALSE; TRUE or null turns them off. A number compares with FALSE
// as 0; a string or a date-time is not FALSE.
static bool ledgerWordsOn(const TYacc& y) {
  int32_t i = y.run().Vars.findAny(kVoucherOutputVar);
  if (i < 0) return true;
  const VarRec& v = y.run().Vars[i];
  if (v.isNull || v.kind == kKindNone) return false;
  if (v.kind == kKindBoolean) return !v.boolean;
  if (v.kind == kKindNumber) return v.real == 0;
  return false;
}

// A report-context word in mode 2: the token, 0 after error 10, or -1 when
// the word's condition fails and it goes on to the later steps.
static int32_t contextToken(TYacc& y, ContextWord word) {
  const ReportContext& r = y.Report;
  YYSType& v = y.run().LexValue;
  auto number = [&](double value) {
    v.real = value;
    return static_cast<int32_t>(tkNUMBER);
  };
  auto text = [&](const std::string& value) {
    v.str.assign(value, 0, kShortStringMax);
    return static_cast<int32_t>(tkSTRING);
  };
  auto date = [&](double value) {
    v.dateTime = value;
    return static_cast<int32_t>(tkDATE);
  };
  auto count = [&](int32_t value) {
    if (value < 0) return -1;
    if (value == 0) {
      y.run().ErrorNumber = kErrPageCount;
      return 0;
    }
    return number(value);
  };
  const int kind = r.RptKind;
  switch (word) {
    case ContextWord::PageNo: return number(r.PageNo);
    case ContextWord::PageCount: return count(r.PageCount);
    case ContextWord::SubPageNo: return number(r.SubPageNo);
    case ContextWord::SubPageCount: return count(r.SubPageCount);
    case ContextWord::Year: return number(r.RptYear);
    case ContextWord::Month: return kind == 0 || kind >= 3 ? number(r.RptMonth) : -1;
    case ContextWord::Day: return kind == 0 || kind == 5 ? number(r.RptDay) : -1;
    case ContextWord::Quarter: return kind == 2 ? number(r.RptMonth) : -1;
    case ContextWord::TenDay: return kind == 4 ? number(r.RptDay) : -1;
    default: break;
  }
  if (kind == 0) return -1;
  switch (word) {
    case ContextWord::TableNo: return text(r.TableNo.empty() ? r.TableNo : r.TableNo.substr(1));
    case ContextWord::UnitCode: return text(r.UnitCode);
    case ContextWord::UnitName: return text(r.UnitName);
    case ContextWord::DeptCode: return text(r.DeptCode);
    case ContextWord::MeasureUnit: return text(r.MeasureUnit);
    case ContextWord::MakeDate: return date(r.MakeDate);
    case ContextWord::Maker: return text(r.Maker);
    case ContextWord::Auditor: return text(r.Auditor);
    case ContextWord::Chief: return text(r.Chief);
    case ContextWord::PeriodBegin: return date(r.PeriodBegin);
    case ContextWord::PeriodEnd: return date(r.PeriodEnd);
    default: return -1;
  }
}

// A reserved word whose condition holds: its token and value; -1 otherwise.
static int32_t reservedToken(TYacc& y, const WordEntry& e, int32_t wordLength) {
  switch (e.wordClass) {
    case WordClass::Keyword:
      if (!conditionHolds(e.condition, y.Mode)) return -1;
      if (e.token == tkIF) y.run().IfStart = y.run().Cursor - 2;
      if (e.token == tkWHILE) y.run().WhileStart = y.run().Cursor - wordLength;
      if (e.token == tkBOOLEAN) y.run().LexValue.boolean = e.value != 0;
      if (e.token == tkNULL) y.run().LexValue.isNull = true;
      if (e.token == tkCODE_NAME || e.token == tkVOUCHER_TYPE_NAME || e.token == tkDEBIT_CREDIT) {
        y.run().LexValue.integer = e.value;
      }
      return e.token;
    case WordClass::TradeTotal:
      return y.Report.RptKind != 0 ? e.token : -1;
    case WordClass::Context:
      return y.Mode == kModeReport ? contextToken(y, e.context) : -1;
    case WordClass::Ledger:
      if (!ledgerWordsOn(y)) return -1;
      y.run().LexValue.str = e.column;
      return tkSTRING;
  }
  return -1;
}

// Steps 4a to 4c: registered fields, arrays, variables.
static int32_t nameToken(TYacc& y, std::string_view word, WordCache::Entry* cached) {
  if (!y.run().Fields.empty()) {
    if (int32_t field = lexRegisteredField(y, word); field >= 0) return field;
  }
  if (y.run().Vars.arrayCount() > 0) {
    if (int32_t a = y.run().Vars.findArray(word); a >= 0) {
      const ArrayRec& rec = y.run().Vars.array(a);
      y.run().LexValue.integer = rec.firstEntry;
      y.run().LexValue.real = rec.size;
      return arrayToken(rec.kind);
    }
  }
  int32_t index = -1;
  if (cached != nullptr && cached->varGeneration == y.run().Vars.generation() && cached->varIndex >= 0 &&
      cached->varIndex < y.run().Vars.count()) {
    index = cached->varIndex;
  } else {
    index = y.LookUpVar(word);
    if (cached != nullptr) {
      cached->varIndex = index;
      cached->varGeneration = y.run().Vars.generation();
    }
  }
  if (index < 0) {
    y.run().ErrorNumber = kErrVarTableFull;
    return tkEND_OF_INPUT;
  }
  y.run().LexValue.integer = index;
  const int32_t token = variableToken(y.run().Vars[index].kind);
  // Only a name with no value yet is read by its name (an array declaration);
  // a typed variable's actions read the variable table.
  if (token == tkNEW_VAR) y.run().LexValue.str.assign(word);
  return token;
}

static int32_t wordToken(TYacc& y) {
  const int32_t start = y.run().Cursor;
  WordCache::Entry* cached = y.run().LexCache.at(start);
  char buffer[scan::kWordMax];
  std::string_view word;
  const WordEntry* reserved = nullptr;
  if (cached != nullptr && y.run().LexCache.fresh(*cached)) {
    y.run().Cursor = cached->end;
    word = y.run().LexCache.word(*cached);
    reserved = cached->reserved;
  } else {
    const int32_t end = scan::wordEnd(y.run().Text, start);
    const int32_t length = end - start + 1;
    for (int32_t i = 0; i < length; ++i) buffer[i] = static_cast<char>(scan::upper(at(y.run().Text, start + i)));
    word = std::string_view(buffer, static_cast<size_t>(length));
    reserved = findWord(word);
    if (cached != nullptr) y.run().LexCache.fill(*cached, end, word, reserved);
    y.run().Cursor = end;
  }
  if (reserved != nullptr) {
    int32_t token = reservedToken(y, *reserved, static_cast<int32_t>(word.size()));
    if (token >= 0) return token;
  }
  return nameToken(y, word, cached);
}

int32_t TYacc::GetDsField(int32_t& length, zp::Variant& value) {
  (void)value;
  length = 0;
  return 0;  // dataset-number field references are not part of this system
}

// A one- or two-character token, remembered for the scan that found it.
static int32_t charToken(WordCache::Scan* scan, int32_t token, int32_t end, bool lineFeed) {
  if (scan != nullptr) {
    scan->token = token;
    scan->tokenEnd = end;
    scan->lineFeed = lineFeed;
  }
  return token;
}

int32_t TYacc::yylex() {
  for (;;) {
    ++Cursor;
    if (TextLength == 0 || Cursor > TextLength) return tkEND_OF_INPUT;
    WordCache::Scan* scan = LexCache.scanAt(Cursor);
    if (scan != nullptr && LexCache.fresh(*scan)) {
      Cursor = scan->tokenStart;
      if (scan->token != 0) {
        Cursor = scan->tokenEnd;
        if (scan->lineFeed) ++Line;
        return scan->token;
      }
    } else {
      Cursor = scan::skipBlanks(Text, Cursor);
      if (Cursor > TextLength) return tkEND_OF_INPUT;
      if (scan != nullptr) LexCache.fillScan(*scan, Cursor);
    }
    const unsigned char c = at(Text, Cursor);
    const scan::Start start = scan::startOf(c);
    if (start == scan::Start::Word) return wordToken(*this);
    if (start == scan::Start::Quote) {
      if (int32_t close = scan::literalEnd(Text, Cursor)) {
        LexValue.str.assign(Text, static_cast<size_t>(Cursor), static_cast<size_t>(close - Cursor - 1));
        Cursor = close;
        return tkSTRING;
      }
    } else if (start == scan::Start::Number) {
      WordCache::Entry* cached = LexCache.at(Cursor);
      if (cached != nullptr && LexCache.fresh(*cached)) {
        LexValue.real = cached->number;
        Cursor = cached->end;
        return tkNUMBER;
      }
      int32_t end = scan::numberEnd(Text, Cursor);
      if (end >= Cursor) {
        LexValue.real = scan::numberValue(Text, Cursor, end);
        if (cached != nullptr) LexCache.fillNumber(*cached, end, LexValue.real);
        Cursor = end;
        return tkNUMBER;
      }
    }
    if (Cursor < TextLength) {
      const unsigned char next = at(Text, Cursor + 1);
      if (int32_t op = twoCharOperator(c, next)) {
        ++Cursor;
        return charToken(scan, op, Cursor, false);
      }
      if (scan::isRemarkOpener(c, next)) {
        if (int32_t r = GetRemark(Cursor)) {
          Line += ControlTables::entry(Control.remarks, r).RemLines;
          Cursor = ControlTables::entry(Control.remarks, r).RemEnd;
          continue;
        }
      }
    }
    if (c == '\n') {
      ++Line;
      return charToken(scan, '\n', Cursor, true);
    }
    return charToken(scan, c == ';' ? '\n' : c, Cursor, false);
  }
}

}  // namespace zel
