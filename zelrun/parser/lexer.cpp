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
#include "zelrun/parser/lex_fast.h"
#include "zelrun/parser/parse_tables.h"
#include "zelrun/parser/scan.h"
#include "zelrun/parser/words.h"
#include "zelrun/semantics/field_access.h"

namespace zel {

using namespace tables;
using scan::at;

namespace {

int32_t arrayToken(int32_t kind) {
  switch (kind) {
    case kKindString: return tkSTR_ARRAY;
    case kKindBoolean: return tkBOOL_ARRAY;
    case kKindDate: return tkDATE_ARRAY;
    default: return tkNUM_ARRAY;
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
      return keywordToken(y, e, wordLength);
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

// Steps 4a to 4c: registered fields, arrays, variables. cached is the
// word's entry in the word cache, or nullptr.
static int32_t nameToken(TYacc& y, std::string_view word, WordCache::Word* cached) {
  RunState& run = y.run();
  if (!run.Fields.empty()) {
    if (int32_t field = lexRegisteredField(y, word); field >= 0) return field;
  }
  if (run.Vars.hasArrays()) {
    if (int32_t a = run.Vars.findArray(word); a >= 0) {
      const ArrayRec& rec = run.Vars.array(a);
      run.LexValue.integer = rec.firstEntry;
      run.LexValue.real = rec.size;
      return arrayToken(rec.kind);
    }
  }
  int32_t index = -1;
  if (cached != nullptr && cached->varGeneration == run.Vars.generation() && cached->varIndex >= 0 &&
      cached->varIndex < run.Vars.count()) {
    index = cached->varIndex;
  } else {
    index = y.LookUpVar(word);
    if (cached != nullptr) {
      cached->varIndex = index;
      cached->varGeneration = run.Vars.generation();
    }
  }
  if (index < 0) {
    run.ErrorNumber = kErrVarTableFull;
    return tkEND_OF_INPUT;
  }
  run.LexValue.integer = index;
  const int32_t token = variableToken(run.Vars[index].kind);
  // Only a name with no value yet is read by its name (an array declaration);
  // a typed variable's actions read the variable table.
  if (token == tkNEW_VAR) run.LexValue.str.assign(word);
  return token;
}

// Out of line: the lexer's fast path calls it only for the rare cases.
[[gnu::noinline]] int32_t wordToken(TYacc& y, std::string_view word, const WordEntry* reserved, WordCache::Word* cached) {
  if (reserved != nullptr) {
    int32_t token = reservedToken(y, *reserved, static_cast<int32_t>(word.size()));
    if (token >= 0) return token;
  }
  return nameToken(y, word, cached);
}

// The word that starts at the cursor; record is the scan's token record or
// nullptr.
static int32_t scanWordToken(TYacc& y, WordCache::Token* record) {
  RunState& run = y.run();
  char buffer[scan::kWordMax];
  uint64_t hash = 0;
  const int32_t end = scan::scanWord(run.Text, run.Cursor, buffer, hash);
  const std::string_view word(buffer, static_cast<size_t>(end - run.Cursor + 1));
  run.Cursor = end;
  if (!run.LexCache.allowed()) return wordToken(y, word, findWord(word, hash), nullptr);
  const uint32_t id = run.LexCache.intern(word, hash, [hash](std::string_view w) { return findWord(w, hash); });
  if (record != nullptr) {
    record->kind = WordCache::Kind::Word;
    record->end = end;
    record->value = static_cast<int32_t>(id);
  }
  return cachedWordToken(y, id);
}

int32_t TYacc::GetDsField(int32_t& length, zp::Variant& value) {
  (void)value;
  length = 0;
  return 0;  // dataset-number field references are not part of this system
}

// A one- or two-character token, remembered for the scan that found it.
static int32_t charToken(WordCache::Token* record, int32_t token, int32_t end, bool lineFeed) {
  if (record != nullptr) {
    record->kind = lineFeed ? WordCache::Kind::LineFeed : WordCache::Kind::Char;
    record->value = token;
    record->end = end;
  }
  return token;
}

// A token the scan from the cursor found before in this run, or -1 for a
// remark (the scan goes on after it).
inline int32_t TYacc::yylexRecorded(const WordCache::Token& t) {
  if (t.kind == WordCache::Kind::Remark) {
    Cursor = t.end;
    Line += t.value;
    return -1;
  }
  return recordedToken(*this, t);
}

int32_t TYacc::yylex() { return lexNextToken(*this); }

int32_t TYacc::lexFromCursor() {
  for (;; ++Cursor) {
    if (Cursor > TextLength) return tkEND_OF_INPUT;  // an empty text too: the cursor is past 0
    if (const WordCache::Token* known = LexCache.find(Cursor)) {
      if (int32_t token = yylexRecorded(*known); token >= 0) return token;
      continue;
    }
    const int32_t scanStart = Cursor;
    Cursor = scan::skipBlanks(Text, Cursor);
    if (Cursor > TextLength) return tkEND_OF_INPUT;
    WordCache::Token* record = LexCache.record(scanStart, Cursor);
    const unsigned char c = at(Text, Cursor);
    const scan::Start start = scan::startOf(c);
    if (start == scan::Start::Word) return scanWordToken(*this, record);
    if (start == scan::Start::Quote) {
      if (int32_t close = scan::literalEnd(Text, Cursor)) {
        if (record != nullptr) {
          record->kind = WordCache::Kind::Literal;
          record->end = close;
        }
        readLiteral(run(), Cursor, close);
        return tkSTRING;
      }
    } else if (start == scan::Start::Number) {
      int32_t end = scan::numberEnd(Text, Cursor);
      if (end >= Cursor) {
        LexValue.real = scan::numberValue(Text, Cursor, end);
        if (record != nullptr) {
          record->kind = WordCache::Kind::Number;
          record->end = end;
          record->number = LexValue.real;
        }
        Cursor = end;
        return tkNUMBER;
      }
    }
    if (Cursor < TextLength) {
      const unsigned char next = at(Text, Cursor + 1);
      if (int32_t op = twoCharOperator(c, next)) {
        ++Cursor;
        return charToken(record, op, Cursor, false);
      }
      if (scan::isRemarkOpener(c, next)) {
        if (int32_t r = GetRemark(Cursor)) {
          const RemarkRec& remark = ControlTables::entry(Control.remarks, r);
          Line += remark.RemLines;
          Cursor = remark.RemEnd;
          if (record != nullptr) {
            record->kind = WordCache::Kind::Remark;
            record->end = remark.RemEnd;
            record->value = remark.RemLines;
          }
          continue;
        }
      }
    }
    if (c == '\n') {
      ++Line;
      return charToken(record, '\n', Cursor, true);
    }
    return charToken(record, c == ';' ? '\n' : c, Cursor, false);
  }
}

}  // namespace zel
