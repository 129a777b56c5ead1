// The lexer's fast path: a token the scan from the cursor found before in
// this run (word_cache.h), answered inline. The LR driver calls it directly
// so that a loop pass pays no call for most of its tokens; TYacc::yylex is
// the same function for everyone else. Whatever the fast path cannot answer
// goes to TYacc::lexFromCursor.
#pragma once

#include <cstdint>
#include <string_view>

#include "zelrun/host/yacc.h"
#include "zelrun/parser/parse_tables.h"
#include "zelrun/parser/words.h"

namespace zel {

// The token of an upper-cased word whose last character is at the cursor,
// from its reserved entry (or nullptr) and its word cache entry (or nullptr).
int32_t wordToken(TYacc& y, std::string_view word, const WordEntry* reserved, WordCache::Word* cached);

inline bool keywordConditionHolds(WordCondition condition, int32_t mode) {
  switch (condition) {
    case WordCondition::Always: return true;
    case WordCondition::ModeNot2: return mode != kModeReport;
    case WordCondition::Mode3: return mode == kModeVoucher;
    case WordCondition::ModeAbove1: return mode > 1;
    case WordCondition::ModeAbove0: return mode > 0;
  }
  return false;
}

// What reading a keyword sets besides its token.
enum class KeywordEffect : uint8_t { None, IfStart, WhileStart, Boolean, Null, Integer };
constexpr KeywordEffect keywordEffect(int32_t token) {
  switch (token) {
    case tables::tkIF: return KeywordEffect::IfStart;
    case tables::tkWHILE: return KeywordEffect::WhileStart;
    case tables::tkBOOLEAN: return KeywordEffect::Boolean;
    case tables::tkNULL: return KeywordEffect::Null;
    case tables::tkCODE_NAME:
    case tables::tkVOUCHER_TYPE_NAME:
    case tables::tkDEBIT_CREDIT: return KeywordEffect::Integer;
    default: return KeywordEffect::None;
  }
}

// A word of the keyword class whose last character is at the cursor: its
// token and value, or -1 when its mode condition fails.
inline int32_t keywordToken(TYacc& y, const WordEntry& e, int32_t wordLength) {
  RunState& run = y.run();
  if (!keywordConditionHolds(e.condition, y.Mode)) return -1;
  switch (keywordEffect(e.token)) {
    case KeywordEffect::IfStart: run.IfStart = run.Cursor - 2; break;
    case KeywordEffect::WhileStart: run.WhileStart = run.Cursor - wordLength; break;
    case KeywordEffect::Boolean: run.LexValue.boolean = e.value != 0; break;
    case KeywordEffect::Null: run.LexValue.isNull = true; break;
    case KeywordEffect::Integer: run.LexValue.integer = e.value; break;
    case KeywordEffect::None: break;
  }
  return e.token;
}

// A keyword that sets nothing besides its token and is one in every mode:
// its token is all there is to reading it.
inline bool keywordIsJustItsToken(const WordEntry& e) {
  return e.wordClass == WordClass::Keyword && e.condition == WordCondition::Always &&
         keywordEffect(e.token) == KeywordEffect::None;
}

inline int32_t variableToken(int32_t kind) {
  switch (kind) {
    case kKindNumber: return tables::tkNUM_VAR;
    case kKindString: return tables::tkSTR_VAR;
    case kKindBoolean: return tables::tkBOOL_VAR;
    case kKindDate: return tables::tkDATE_VAR;
    default: return tables::tkNEW_VAR;
  }
}

// A word known to the word cache. The common cases are answered inline: a
// keyword, and a variable the word named before while no field or array
// could come first.
[[gnu::always_inline]] inline int32_t cachedWordToken(TYacc& y, uint32_t id) {
  RunState& run = y.run();
  WordCache::Word& w = run.LexCache.word(id);
  if (w.reserved != nullptr) {
    if (w.reserved->wordClass == WordClass::Keyword) {
      if (const int32_t token = keywordToken(y, *w.reserved, static_cast<int32_t>(w.length)); token >= 0) {
        return token;
      }
    }
  } else if (w.varGeneration == run.Vars.generation() && w.varIndex >= 0 && w.varIndex < run.Vars.count() &&
             run.Fields.empty() && !run.Vars.hasArrays()) {
    const int32_t token = variableToken(run.Vars[w.varIndex].kind);
    if (token != tables::tkNEW_VAR) {
      run.LexValue.integer = w.varIndex;
      return token;
    }
  }
  return wordToken(y, run.LexCache.text(w), w.reserved, &w);
}

// A quoted text from its opening quote at start to its closing one at end:
// its value, and the cursor after it.
inline void readLiteral(RunState& run, int32_t start, int32_t end) {
  run.LexValue.str.assign(run.Text, static_cast<size_t>(start), static_cast<size_t>(end - start - 1));
  run.Cursor = end;
}

// The token of a record the scan from the cursor found before in this run,
// or kNotRecorded when the record's kind needs the full lexer.
constexpr int32_t kNotRecorded = -1000;
[[gnu::always_inline]] inline int32_t recordedToken(TYacc& y, const WordCache::Token& known) {
  RunState& run = y.run();
  const WordCache::Kind kind = known.kind;
  if (kind == WordCache::Kind::Word) {
    run.Cursor = known.end;
    return cachedWordToken(y, static_cast<uint32_t>(known.value));
  }
  if (kind == WordCache::Kind::Char) {
    run.Cursor = known.end;
    return known.value;
  }
  if (kind == WordCache::Kind::LineFeed) {
    run.Cursor = known.end;
    ++run.Line;
    return known.value;
  }
  if (kind == WordCache::Kind::Number) {
    run.Cursor = known.end;
    run.LexValue.real = known.number;
    return tables::tkNUMBER;
  }
  if (kind == WordCache::Kind::Literal) {
    readLiteral(run, known.start, known.end);
    return tables::tkSTRING;
  }
  return kNotRecorded;
}

// The next token. Inside the run's loops most tokens were scanned before in
// this run and are answered from their records.
inline int32_t lexNextToken(TYacc& y) {
  RunState& run = y.run();
  ++run.Cursor;
  if (const WordCache::Token* known = run.LexCache.find(run.Cursor)) {
    if (const int32_t token = recordedToken(y, *known); token != kNotRecorded) return token;
  }
  return y.lexFromCursor();
}

}  // namespace zel
