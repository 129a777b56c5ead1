#include "platform/data/display_text_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Texts of every length up to 24 and many more of one shape, well past the
// number the cache keeps (4096): each is made once while there is room, and
// every answer is the text made for exactly that stored text.
TEST(DisplayTextCache, AnswersEachStoredTextWithItsOwnText) {
  zp::DisplayTextCache cache;
  std::map<std::string, int> made;
  auto textFor = [&](const std::string& stored) {
    return cache.textOf(stored, [&] {
      ++made[stored];
      return "<" + stored + ">";
    });
  };
  std::vector<std::string> stored;
  for (size_t n = 0; n <= 24; ++n) stored.push_back(std::string(n, 'd'));
  for (int day = 0; day < 6000; ++day) stored.push_back("2024-" + std::to_string(day));
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& s : stored) ASSERT_EQ(textFor(s), "<" + s + ">") << s;
  }
  EXPECT_EQ(made[""], 1);
  EXPECT_EQ(made["2024-0"], 1);
  EXPECT_EQ(made["2024-4000"], 1);
  EXPECT_EQ(made["2024-5999"], 2);  // beyond the room: made each time
}

TEST(DisplayTextCache, AFailureToMakeATextKeepsNothing) {
  zp::DisplayTextCache cache;
  EXPECT_THROW(cache.textOf("bad", []() -> std::string { throw std::runtime_error("not a date"); }),
               std::runtime_error);
  EXPECT_EQ(cache.textOf("bad", [] { return std::string("made"); }), "made");
  EXPECT_EQ(cache.textOf("bad", [] { return std::string("again"); }), "made");
}

}  // namespace
