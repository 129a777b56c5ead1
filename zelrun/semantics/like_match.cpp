#include "zelrun/semantics/like_match.h"

#include <cstdint>
#include <vector>

namespace zel {

std::string replaceChar(std::string_view text, char c, std::string_view replacement) {
  return replaceChar(text, std::string_view(&c, 1), replacement);
}

std::string replaceChar(std::string_view text, std::string_view sub, std::string_view replacement) {
  if (text.empty() || sub.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find(sub); at != std::string_view::npos; at = text.find(sub, from)) {
    out.append(text.substr(from, at - from)).append(replacement);
    from = at + sub.size();
  }
  out.append(text.substr(from));
  return out;
}

namespace {

class Matcher {
 public:
  Matcher(std::string_view text, std::string_view pattern, bool ignoreCase)
      : text_(text), pattern_(pattern), ignoreCase_(ignoreCase),
        memo_((text.size() + 2) * (pattern.size() + 2), kUnknown) {}

  // Text from byte i against pattern from byte j, both 1-based. Answers are
  // remembered, so patterns with many stars stay polynomial.
  bool match(int64_t i, int64_t j) {
    int8_t& known = memo_[static_cast<size_t>(i) * (pattern_.size() + 2) + static_cast<size_t>(j)];
    if (known == kUnknown) known = compute(i, j) ? 1 : 0;
    return known == 1;
  }

 private:
  static constexpr int8_t kUnknown = -1;

  bool compute(int64_t i, int64_t j) {
    const int64_t tl = static_cast<int64_t>(text_.size()) - i;
    const int64_t pl = static_cast<int64_t>(pattern_.size()) - j;
    for (int64_t k = 0; k <= pl; ++k) {
      const char c = pattern_[static_cast<size_t>(j + k - 1)];
      if (k > tl) {
        if (c == '*') continue;
        return false;
      }
      if (c == '?') continue;
      if (c == '*') {
        if (k == pl) return true;
        for (int64_t x = i + k; x <= i + tl; ++x) {
          if (match(x, j + k + 1)) return true;
        }
        return false;
      }
      if (fold(c) != fold(text_[static_cast<size_t>(i + k - 1)])) return false;
    }
    return tl == pl || (tl + 1 == pl && pattern_.back() == '*');
  }

  char fold(char c) const { return ignoreCase_ && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

  std::string_view text_, pattern_;
  bool ignoreCase_;
  std::vector<int8_t> memo_;
};

}  // namespace

bool likeMatch(std::string_view text, std::string_view pattern, bool ignoreCase) {
  std::string p = replaceChar(replaceChar(pattern, '%', "*"), '_', "?");
  if (p.empty()) return text.empty();
  return Matcher(text, p, ignoreCase).match(1, 1);
}

}  // namespace zel
