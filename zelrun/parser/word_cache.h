// What the lexer remembers during one run, so that reading the same text
// again costs less:
//
// - the distinct words, each upper-cased once, with its reserved word entry
//   and the variable it named last. A reserved entry depends only on the
//   word; a variable index is kept only while the variable table's lookups
//   stay as they were (its generation). Both hold beyond one run, so the
//   words are kept from run to run (a host runs many formulas on one
//   interpreter) until there are too many.
// - inside the run's loops (from the first WHILE to the line of the last
//   ENDWHILE: the only text a run reads more than once, since every other
//   jump goes forward), the token each scan found: where it starts and ends
//   and what it is. A record depends on nothing but the text (a word's
//   record names the word, which is looked up again each time), so when a
//   run's text is the one the run before had (a formula run again), that run
//   records every token of it and the runs after it keep those records for
//   as long as their text stays the same.
//
// Memory follows what the script has: one entry per distinct word, and for
// the loops (or a repeated text up to kMaxKeptText) one slot per byte and one
// record per token read. Nothing here may change a token; the cache can be
// switched off (allow) to check that.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"

namespace zel {

struct WordEntry;

class ZEL_EXPORT WordCache {
 public:
  struct ZEL_EXPORT Word {
    uint32_t offset = 0;  // the upper-cased word in the arena
    uint32_t length = 0;
    uint64_t hash = 0;
    const WordEntry* reserved = nullptr;
    int32_t varIndex = -1;  // the used variable the word named
    uint32_t varGeneration = 0;
  };

  // What a scan found after the blanks.
  enum class Kind : uint8_t {
    Char,      // a one- or two-character token (value: the token)
    LineFeed,  // the line feed: the line count grows
    Word,      // value: the word's id
    Number,    // number: its value
    Literal,   // a quoted text from start + 1 to end - 1
    Remark,    // value: the lines it spans; the scan goes on after it
  };

  struct ZEL_EXPORT Token {
    int32_t pos = 0;    // where the scan started
    int32_t start = 0;  // the token's first character
    int32_t end = 0;    // its last character
    Kind kind = Kind::Char;
    union {
      int32_t value = 0;
      double number;    // for a number
    };
  };
  static_assert(sizeof(Token) == 24);

  // Loops longer than this are lexed without token records (their slots
  // would take four bytes a byte); their words are still remembered.
  static constexpr int32_t kMaxLoopText = 4 << 20;
  // More distinct words than this, or more bytes of them, and the next run
  // starts with none.
  static constexpr size_t kMaxWords = 4096;
  static constexpr size_t kMaxWordBytes = 64 * 1024;

  // A text up to this long, run again, is recorded whole and kept.
  static constexpr size_t kMaxKeptText = 64 * 1024;

  // The text of the last run, when it was short enough to keep.
  bool isLastText(std::string_view text) const { return text.size() <= kMaxKeptText && text == lastText_; }
  // A run over text, whose loops span positions first to last (last < first:
  // none); sameText is isLastText(text), which the caller has found.
  void startRun(std::string_view text, bool sameText, int32_t first, int32_t last);

  // Off, every run lexes from scratch (for checking that the cache changes
  // no token).
  void allow(bool allowed) { allowed_ = allowed; }
  bool allowed() const { return allowed_; }

  // The token a scan from pos found earlier in this run, or nullptr.
  const Token* find(int32_t pos) const {
    const uint32_t i = static_cast<uint32_t>(pos - windowFirst_);
    if (i >= windowLength_) return nullptr;
    const uint32_t t = slots_[i];
    return t < tokenCount_ && tokens_[t].pos == pos ? &tokens_[t] : nullptr;
  }
  // The number of the present set of records, which changes whenever the
  // records are dropped (never within a run); sets are numbered from 1.
  // Within a set a record never changes.
  uint32_t recordSet() const { return recordSet_; }

  // A record for the scan from pos, whose token starts at start, to be
  // completed by the lexer; nullptr outside the loops. Valid until the next
  // call.
  Token* record(int32_t pos, int32_t start) {
    const uint32_t i = static_cast<uint32_t>(pos - windowFirst_);
    if (i >= windowLength_) return nullptr;
    slots_[i] = static_cast<uint32_t>(tokens_.size());
    Token& t = tokens_.emplace_back();
    tokenCount_ = static_cast<uint32_t>(tokens_.size());
    t.pos = pos;
    t.start = start;
    return &t;
  }

  // The id of an upper-cased word with this hash (wordHash); a new word gets
  // its reserved entry from findReserved.
  template <class FindReserved>
  uint32_t intern(std::string_view word, uint64_t hash, FindReserved&& findReserved) {
    if (words_.size() * 2 >= buckets_.size()) grow();
    const size_t mask = buckets_.size() - 1;
    for (size_t b = hash & mask;; b = (b + 1) & mask) {
      const uint32_t slot = buckets_[b];
      if (slot == 0) {
        buckets_[b] = static_cast<uint32_t>(words_.size()) + 1;
        Word& w = words_.emplace_back();
        w.offset = static_cast<uint32_t>(arena_.size());
        w.length = static_cast<uint32_t>(word.size());
        w.hash = hash;
        w.reserved = findReserved(word);
        arena_.append(word);
        return idOf(buckets_[b]);
      }
      const Word& w = words_[idOf(slot)];
      if (w.hash == hash && w.length == word.size() && std::memcmp(arena_.data() + w.offset, word.data(), word.size()) == 0) {
        return idOf(slot);
      }
    }
  }
  Word& word(uint32_t id) { return words_[id]; }
  std::string_view text(const Word& w) const { return std::string_view(arena_.data() + w.offset, w.length); }

 private:
  static uint32_t idOf(uint32_t slot) { return slot - 1; }

  void grow() {
    buckets_.assign(buckets_.empty() ? 64 : buckets_.size() * 2, 0u);
    const size_t mask = buckets_.size() - 1;
    for (uint32_t id = 0; id < words_.size(); ++id) {
      size_t b = words_[id].hash & mask;
      while (buckets_[b] != 0) b = (b + 1) & mask;
      buckets_[b] = id + 1;
    }
  }

  std::vector<Token> tokens_;
  uint32_t tokenCount_ = 0;      // tokens_.size(), kept for find
  uint32_t recordSet_ = 0;       // changes whenever the records are dropped
  std::string lastText_;         // the text of the run before, when it was short enough
  bool wholeText_ = false;       // the records cover all of lastText_
  std::vector<uint32_t> slots_;  // per loop position: its token's index
  int32_t windowFirst_ = 0;
  uint32_t windowLength_ = 0;    // 0 while the cache is off or no loop runs
  std::vector<Word> words_;
  std::vector<uint32_t> buckets_;  // open addressing: word id + 1, 0 empty
  std::string arena_;
  bool allowed_ = true;
};

}  // namespace zel
