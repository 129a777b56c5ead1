// The reserved words of the lexer: keywords with their short forms, the
// Chinese function words, the code-table words, the trade-total words, the
// page and report-context words and the ledger column words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sys/export.h"

namespace zel {

enum class WordClass : uint8_t {
  Keyword,     // always a keyword, or under a mode condition
  TradeTotal,  // only when RptKind is not 0
  Context,     // only in mode 2, under the word's own condition
  Ledger,      // unless the variable 凭证输出 switches them off
};

// When a keyword is one.
enum class WordCondition : uint8_t {
  Always,
  ModeNot2,     // the dialog words
  Mode3,        // the voucher words
  ModeAbove1,   // 累计数
  ModeAbove0,   // 上年同期
};

// Which report-context member a context word reads.
enum class ContextWord : uint8_t {
  PageNo, PageCount, SubPageNo, SubPageCount, Year, Month, Day, Quarter, TenDay,
  TableNo, UnitCode, UnitName, DeptCode, MeasureUnit, MakeDate, Maker, Auditor, Chief,
  PeriodBegin, PeriodEnd,
};

struct ZEL_EXPORT WordEntry {
  WordClass wordClass;
  int32_t token;
  int32_t value = 0;                 // code-table number, boolean, debit/credit code
  WordCondition condition = WordCondition::Always;
  ContextWord context = ContextWord::PageNo;
  const char* column = nullptr;      // ledger column name
};

// The entry of an upper-cased word, or nullptr. The table is built once and
// read by every interpreter and thread.
ZEL_EXPORT const WordEntry* findWord(std::string_view upperWord);
// The same, with the word's wordHash already known.
ZEL_EXPORT const WordEntry* findWord(std::string_view upperWord, uint64_t hash);

// Every row of the word table in order, for tools that list or suggest
// words (a word may stand in two rows; findWord answers with the first).
template <class Visit>
void forEachWord(Visit&& visit);
ZEL_EXPORT size_t wordCount();
ZEL_EXPORT std::string_view wordAt(size_t index, const WordEntry** entry = nullptr);

template <class Visit>
void forEachWord(Visit&& visit) {
  for (size_t i = 0; i < wordCount(); ++i) {
    const WordEntry* entry = nullptr;
    std::string_view word = wordAt(i, &entry);
    visit(word, *entry);
  }
}

// The variable that switches the ledger column words off.
inline constexpr std::string_view kVoucherOutputVar = "凭证输出";

}  // namespace zel
