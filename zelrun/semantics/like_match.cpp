#include "zelrun/semantics/like_match.h"

#include <cstdint>
#include <unordered_set>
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

// match(i, j): does the text from byte i match the pattern from byte j (both
// 1-based)? One call scans up to the first star; the star then tries the rest
// of the pattern from each text position in turn. The tries are kept on an
// explicit stack, not the call stack (a pattern may hold any number of stars),
// and failed (i, j) pairs are remembered, so many stars stay polynomial.
class Matcher {
 public:
  Matcher(std::string_view text, std::string_view pattern, bool ignoreCase)
      : text_(text), pattern_(pattern), ignoreCase_(ignoreCase) {}

  bool match(int64_t i, int64_t j) {
    struct Try {
      int64_t i, j;      // the call being answered
      int64_t x, xLast;  // the next and the last text position to try after its star
      int64_t rest;      // the pattern position after its star
    };
    std::vector<Try> tries;
    bool answer = false;
    bool answered = scan(i, j, answer, tries);
    while (!answered || !tries.empty()) {
      if (answered) {
        Try& t = tries.back();
        if (answer) {
          tries.pop_back();  // a try succeeded: so did every call below it
          continue;
        }
        ++t.x;
      }
      Try& t = tries.back();
      if (t.x > t.xLast) {
        failed_.insert(key(t.i, t.j));
        tries.pop_back();
        answer = false;
        answered = true;
        continue;
      }
      const int64_t x = t.x, rest = t.rest;
      answered = scan(x, rest, answer, tries);
    }
    return answer;
  }

 private:
  uint64_t key(int64_t i, int64_t j) const {
    return static_cast<uint64_t>(i) * (pattern_.size() + 2) + static_cast<uint64_t>(j);
  }

  // Scans match(i, j) up to its first star. True with the answer when the
  // call is decided; false when it pushed the tries of its star.
  template <typename Tries>
  bool scan(int64_t i, int64_t j, bool& answer, Tries& tries) {
    if (failed_.count(key(i, j)) != 0) {
      answer = false;
      return true;
    }
    const int64_t tl = static_cast<int64_t>(text_.size()) - i;
    const int64_t pl = static_cast<int64_t>(pattern_.size()) - j;
    for (int64_t k = 0; k <= pl; ++k) {
      const char c = pattern_[static_cast<size_t>(j + k - 1)];
      if (k > tl) {
        if (c == '*') continue;
        answer = false;
        return true;
      }
      if (c == '?') continue;
      if (c == '*') {
        if (k == pl) {
          answer = true;
          return true;
        }
        tries.push_back({i, j, i + k, i + tl, j + k + 1});
        return false;
      }
      if (fold(c) != fold(text_[static_cast<size_t>(i + k - 1)])) {
        answer = false;
        return true;
      }
    }
    answer = tl == pl || (tl + 1 == pl && pattern_.back() == '*');
    return true;
  }

  char fold(char c) const { return ignoreCase_ && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

  std::string_view text_, pattern_;
  bool ignoreCase_;
  std::unordered_set<uint64_t> failed_;
};

}  // namespace

bool likeMatch(std::string_view text, std::string_view pattern, bool ignoreCase) {
  std::string p = replaceChar(replaceChar(pattern, '%', "*"), '_', "?");
  if (p.empty()) return text.empty();
  return Matcher(text, p, ignoreCase).match(1, 1);
}

}  // namespace zel
