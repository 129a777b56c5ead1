// The LIKESTR matcher: the same answers as the plain recursive algorithm,
// without its call depth or its exponential time.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "zelrun/semantics/like_match.h"

namespace {

// The algorithm as written: match(i, j), 1-based, a star trying every rest.
bool reference(const std::string& t, const std::string& p, int64_t i, int64_t j) {
  // Both values are offsets of the last character from the current start, one less than the
  // characters left; an exhausted text gives -1.
  const int64_t tl = static_cast<int64_t>(t.size()) - i, pl = static_cast<int64_t>(p.size()) - j;
  for (int64_t k = 0; k <= pl; ++k) {
    const char c = p[static_cast<size_t>(j + k - 1)];
    // The text has run out, so only stars may remain in the pattern.
    if (k > tl) {
      if (c == '*') continue;
      return false;
    }
    if (c == '?') continue;
    if (c == '*') {
      if (k == pl) return true;
      // The star first takes nothing, then one more character each time, leaving at least one for
      // the rest of the pattern.
      for (int64_t x = i + k; x <= i + tl; ++x) {
        if (reference(t, p, x, j + k + 1)) return true;
      }
      return false;
    }
    if (c != t[static_cast<size_t>(i + k - 1)]) return false;
  }
  // For "ab" and "ab*", tl is 1 and pl is 2, so the star matches nothing; a second star makes pl 3
  // and fails.
  return tl == pl || (tl + 1 == pl && p.back() == '*');
}

TEST(LikeMatch, AgreesWithTheRecursiveAlgorithm) {
  // The fixed seed repeats the same cases on every run.
  std::mt19937 random(7);
  // % and _ are left out because the reference treats them as plain characters.
  const char patternBytes[] = "ab*?";
  for (int n = 0; n < 20000; ++n) {
    std::string text, pattern;
    for (int k = random() % 7; k > 0; --k) text += "ab"[random() % 2];
    for (int k = 1 + random() % 6; k > 0; --k) pattern += patternBytes[random() % 4];
    ASSERT_EQ(zel::likeMatch(text, pattern, false), reference(text, pattern, 1, 1))
        << "text '" << text << "' pattern '" << pattern << "'";
  }
}

TEST(LikeMatch, ManyStarsNeitherRecurseDeeplyNorExplode) {
  std::string stars;
  for (int i = 0; i < 100000; ++i) stars += "*a";  // far deeper than a call stack allows
  EXPECT_FALSE(zel::likeMatch(std::string(3, 'a'), stars, false));
  EXPECT_TRUE(zel::likeMatch(std::string(100, 'a') + "b", std::string(40, '*') + "ab", false));
  EXPECT_FALSE(zel::likeMatch(std::string(300, 'a'), std::string(30, '%') + "b", false));
}

TEST(LikeMatch, PercentAndUnderscoreAreWildcards) {
  EXPECT_TRUE(zel::likeMatch("abc", "a%c", false));
  EXPECT_TRUE(zel::likeMatch("abc", "a_c", false));
  // A backslash does not escape the wildcard; it must itself appear in the text.
  EXPECT_FALSE(zel::likeMatch("a%c", "a\\%c", false));
  EXPECT_TRUE(zel::likeMatch("ABC", "a*", true));
  EXPECT_FALSE(zel::likeMatch("ABC", "a*", false));
}

}  // namespace
