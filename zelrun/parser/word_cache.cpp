#include "zelrun/parser/word_cache.h"

namespace zel {

void WordCache::startRun(std::string_view text, bool sameText, int32_t first, int32_t last) {
  const bool tooManyWords = words_.size() > kMaxWords || arena_.size() > kMaxWordBytes;
  if (tooManyWords) {
    words_.clear();
    arena_.clear();
    std::fill(buckets_.begin(), buckets_.end(), 0u);
  }
  const bool again = allowed_ && !tooManyWords && sameText;
  if (again && wholeText_) return;  // the records of this text are all there

  tokens_.clear();
  tokenCount_ = 0;
  ++recordSet_;
  wholeText_ = again;
  if (!again) {
    if (text.size() <= kMaxKeptText) lastText_.assign(text);
    else lastText_.clear();
  }
  if (again) {
    first = 1;
    last = static_cast<int32_t>(text.size());
  }
  const int64_t span = static_cast<int64_t>(last) - first + 1;
  windowFirst_ = first;
  windowLength_ = allowed_ && span > 0 && span <= kMaxLoopText ? static_cast<uint32_t>(span) : 0;
  // Slots are validated by their token's position, so stale ones from an
  // earlier run never need clearing.
  if (slots_.size() < windowLength_) slots_.resize(windowLength_);
}

}  // namespace zel
