// DisplayTextCache: the display texts of one column's date-time values by
// the text they are stored as. Rows of a report repeat their dates, and
// formatting a date costs far more than finding it again. The texts follow
// the format settings in force when they were made, so a cache lives no
// longer than one read of a result.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT DisplayTextCache {
 public:
  // The text for stored, made by makeText the first time.
  template <typename MakeText>
  const std::string& textOf(std::string_view stored, MakeText&& makeText) {
    auto found = texts_.find(stored);
    if (found != texts_.end()) return found->second;
    if (texts_.size() >= kCachedTexts) {
      spare_ = makeText();
      return spare_;
    }
    return texts_.emplace(std::string(stored), makeText()).first->second;
  }

 private:
  struct ZEL_EXPORT TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  // Enough for every day of ten years; beyond it texts are made each time.
  static constexpr size_t kCachedTexts = 4096;

  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> texts_;
  std::string spare_;
};

}  // namespace zp
