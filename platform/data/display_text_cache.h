// DisplayTextCache: the display texts of one column's date-time values by
// the text they are stored as. Rows of a report repeat their dates, and
// formatting a date costs far more than finding it again. The texts follow
// the format settings in force when they were made, so a cache lives no
// longer than one read of a result.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT DisplayTextCache {
 public:
  // The text for stored, made by makeText the first time; valid until the
  // next call.
  template <typename MakeText>
  const std::string& textOf(std::string_view stored, MakeText&& makeText) {
    if (entries_.size() >= kCachedTexts) {
      if (const std::string* known = find(stored)) return *known;
      spare_ = makeText();
      return spare_;
    }
    if (slots_.size() < 2 * (entries_.size() + 1)) grow();
    uint32_t& slot = slotFor(stored);
    if (slot != kFree) return entries_[slot].text;
    std::string text = makeText();
    entries_.push_back({std::string(stored), std::move(text)});
    slot = static_cast<uint32_t>(entries_.size() - 1);
    return entries_.back().text;
  }

 private:
  // A table of slots, at most half of them taken, each free or the index of
  // an entry; a text is looked for from the slot of its hash onwards.
  struct Entry {
    std::string stored;
    std::string text;
  };
  static constexpr uint32_t kFree = UINT32_MAX;
  static constexpr size_t kFirstSlots = 64;
  // Enough for every day of ten years; beyond it texts are made each time.
  static constexpr size_t kCachedTexts = 4096;

  // Stored date-time texts are short: eight bytes at a time (the last eight
  // overlapping those before), each word mixed in by a full 64 x 64-bit
  // product whose halves are folded together, so that every bit of the
  // word reaches every bit of the hash.
  static size_t hashOf(std::string_view text) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    auto mix = [](uint64_t hash, uint64_t word) {
      const unsigned __int128 product = static_cast<unsigned __int128>(hash ^ word) * kMultiplier;
      return static_cast<uint64_t>(product >> 64) ^ static_cast<uint64_t>(product);
    };
    uint64_t hash = mix(0, text.size());
    if (text.size() < sizeof(uint64_t)) {
      uint64_t word = 0;
      std::memcpy(&word, text.data(), text.size());
      return mix(hash, word);
    }
    for (size_t i = 0; i + sizeof(uint64_t) < text.size(); i += sizeof(uint64_t)) hash = mix(hash, wordAt(text, i));
    return mix(hash, wordAt(text, text.size() - sizeof(uint64_t)));
  }
  static uint64_t wordAt(std::string_view text, size_t at) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
  }

  uint32_t& slotFor(std::string_view stored) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hashOf(stored) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == kFree || entries_[slots_[i]].stored == stored) return slots_[i];
    }
  }
  const std::string* find(std::string_view stored) {
    uint32_t slot = slotFor(stored);
    return slot == kFree ? nullptr : &entries_[slot].text;
  }
  void grow() {
    slots_.assign(slots_.empty() ? kFirstSlots : 2 * slots_.size(), kFree);
    for (size_t e = 0; e < entries_.size(); ++e) slotFor(entries_[e].stored) = static_cast<uint32_t>(e);
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;  // a power of two of them
  std::string spare_;
};

}  // namespace zp
