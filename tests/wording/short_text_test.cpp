/*
 * Checks that short strings stop at 255 bytes without splitting a two-byte character, and that
 * appended words get their blanks.
 */
#include <gtest/gtest.h>

#include <string>

#include "zelrun/wording/wording_internal.h"

namespace {

TEST(ShortText, CutsAtTheLimitOnAWholeCharacter) {
  EXPECT_EQ(zel::CutToShortString(std::string(300, 'a')), std::string(255, 'a'));
  std::string chinese;
  for (int i = 0; i < 128; ++i) chinese += "壹";  // 256 bytes
  // Byte 255 is the first half of the 128th character, so only 127 whole ones remain: 254 bytes.
  std::string cut = zel::CutToShortString(chinese);
  EXPECT_EQ(cut.size(), 254u);
  EXPECT_EQ(cut, chinese.substr(0, 254));
  // The single-byte prefix shifts the pairs, and 1 + 254 fills the limit exactly.
  EXPECT_EQ(zel::CutToShortString("a" + chinese), "a" + chinese.substr(0, 254));
  EXPECT_EQ(zel::CutToShortString(std::string(255, 'b')), std::string(255, 'b'));
}

TEST(ShortText, DropsEverythingAfterACut) {
  zel::ShortText text;
  text.append(std::string(254, 'a'));
  text.append("壹");  // would need 256 bytes
  text.append("b");   // would fit, but the text already lost a part
  EXPECT_EQ(text.view(), std::string(254, 'a'));
}

TEST(ShortText, WordsAreJoinedBySingleBlanks) {
  zel::ShortText text;
  text.appendWord("ONE");
  text.appendWord("HUNDRED");
  text.append("/100");
  EXPECT_EQ(text.view(), "ONE HUNDRED/100");
}

}  // namespace
