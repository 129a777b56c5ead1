// What the lexer learned about the word or number at each position of the working
// text in the current run: where it ends, its upper-cased form, its reserved
// word entry and the variable it named. Loops lex the same positions again on
// every pass; the cache makes the second and later readings cheap. Nothing
// here may change the tokens: a reserved entry depends only on the word, and
// a variable index is kept only while the variable table's lookups stay as
// they were (its generation).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"

namespace zel {

struct WordEntry;

class ZEL_EXPORT WordCache {
 public:
  struct ZEL_EXPORT Entry {
    uint32_t run = 0;          // the run that filled it; stale otherwise
    int32_t end = 0;           // position of the word's last character
    uint32_t wordOffset = 0;   // the upper-cased word in the arena
    uint32_t wordLength = 0;
    const WordEntry* reserved = nullptr;
    int32_t varIndex = -1;     // the used variable the word named
    uint32_t varGeneration = 0;
    double number = 0;         // for a number: its value
  };

  // Where a scan that starts at a position finds its token after the blanks,
  // and, for an operator or a line end, the whole token.
  struct ZEL_EXPORT Scan {
    uint32_t run = 0;
    int32_t tokenStart = 0;
    int32_t token = 0;        // 0: a word, number or literal, lexed from tokenStart
    int32_t tokenEnd = 0;
    bool lineFeed = false;    // the token is a line feed: the line count grows
  };

  // Texts longer than this are lexed without a cache, to bound its memory.
  static constexpr size_t kMaxText = 256 * 1024;

  // A run over a working text of textLength bytes whose script (what the
  // run reads more than once) ends at scriptEnd; positions after it are
  // lexed without the cache, so the cache is sized to the script.
  void startRun(size_t textLength, size_t scriptEnd) {
    if (++run_ == 0) {  // the stamp wrapped: forget every entry
      entries_.assign(entries_.size(), Entry{});
      scans_.assign(scans_.size(), Scan{});
      run_ = 1;
    }
    enabled_ = allowed_ && textLength <= kMaxText;
    if (enabled_ && entries_.size() < scriptEnd + 1) {
      entries_.resize(scriptEnd + 1);
      scans_.resize(scriptEnd + 1);
    }
    cachedEnd_ = enabled_ ? static_cast<uint32_t>(entries_.size()) : 0;
    arena_.clear();
  }

  // Off, every run lexes from scratch (for checking that the cache changes
  // no token).
  void allow(bool allowed) { allowed_ = allowed; }

  // The entry for a word starting at pos, or nullptr when there is no cache.
  Entry* at(int32_t pos) { return static_cast<uint32_t>(pos) < cachedEnd_ ? &entries_[static_cast<size_t>(pos)] : nullptr; }
  bool fresh(const Entry& e) const { return e.run == run_; }
  Scan* scanAt(int32_t pos) { return static_cast<uint32_t>(pos) < cachedEnd_ ? &scans_[static_cast<size_t>(pos)] : nullptr; }
  bool fresh(const Scan& s) const { return s.run == run_; }
  void fillScan(Scan& s, int32_t tokenStart) { s = Scan{run_, tokenStart, 0, 0, false}; }

  void fill(Entry& e, int32_t end, std::string_view word, const WordEntry* reserved) {
    e.run = run_;
    e.end = end;
    e.wordOffset = static_cast<uint32_t>(arena_.size());
    e.wordLength = static_cast<uint32_t>(word.size());
    e.reserved = reserved;
    e.varIndex = -1;
    arena_.append(word);
  }
  void fillNumber(Entry& e, int32_t end, double value) {
    e.run = run_;
    e.end = end;
    e.number = value;
  }
  std::string_view word(const Entry& e) const { return std::string_view(arena_).substr(e.wordOffset, e.wordLength); }

 private:
  std::vector<Entry> entries_;
  std::vector<Scan> scans_;
  std::string arena_;
  uint32_t run_ = 0;
  uint32_t cachedEnd_ = 0;  // positions below it are cached; 0 while the cache is off
  bool allowed_ = true;
  bool enabled_ = false;
};

}  // namespace zel
