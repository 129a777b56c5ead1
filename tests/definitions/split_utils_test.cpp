/*
 * Checks the functions that cut texts at a separator, and the one that adjusts long memo texts.
 * One family returns a new vector and can keep or drop an empty last piece; the other appends to a
 * list given by the caller, with or without trimming. Double-byte characters matter to both the
 * vector cutter and the memo function, as a cut or a boundary may fall between their two bytes.
 */
#include "rptframe/definitions/split_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string text;
  std::string separator;
  bool dropEmptyLast;
  // Compared with the length of the whole text, not of its pieces: "a,b" passes a minimum of 3
  // although its pieces have one byte each, and "abc" with a minimum of 5 gives nothing.
  int minLength;
  Strings expected;
};

// Dropping removes one empty piece at the end, not a run of them: ",," has three empty pieces and
// keeps two.
TEST(SplitStringEx, CutsAtEverySeparator) {
  const SplitCase cases[] = {
      {"empty pieces between adjacent separators", "a,,b", ",", true, 0, {"a", "", "b"}},
      {"trailing separator dropped", "a,b,", ",", true, 0, {"a", "b"}},
      {"trailing separator kept", "a,b,", ",", false, 0, {"a", "b", ""}},
      {"no separator", "abc", ",", true, 0, {"abc"}},
      {"two-character separator", "a::b", "::", true, 0, {"a", "b"}},
      {"shorter than the minimum", "abc", ",", true, 5, {}},
      {"exactly the minimum", "a,b", ",", true, 3, {"a", "b"}},
      {"empty text", "", ",", false, 0, {}},
      {"empty separator", "a,b", "", true, 0, {"a,b"}},
      {"only separators", ",,", ",", true, 0, {"", ""}},
      {"leading separator", ",a", ",", true, 0, {"", "a"}},
      // 0x81 0x7C is one double-byte character whose second byte is '|'.
      {"separator inside a double-byte character", "\x81|a|b", "|", true, 0, {"\x81|a", "b"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(rpt::SplitStringEx(c.text, c.separator, c.dropEmptyLast, c.minLength), c.expected) << c.name;
  }
}

TEST(SplitStringEx, SplitStringDropsTheEmptyLastPiece) {
  EXPECT_EQ(rpt::splitString("x;y;", ";", 0), (Strings{"x", "y"}));
}

struct ParseCase {
  const char* name;
  std::string text;
  std::string separator;
  Strings plain;    // ParseString
  Strings trimmed;  // ParseString2
};

// CR and LF are removed from the text before or while it is cut, so "a" and "b" on two lines join
// to "ab". A longer separator is searched for as a whole, but one character of it is skipped,
// which leaves ":b" from "a::b". The trimming variant also leaves out items that are empty after
// trimming.
TEST(ParseString, AppendsItemsOfBothCutters) {
  const ParseCase cases[] = {
      {"leading separator", ",x", ",", {"", "x"}, {"x"}},
      {"trailing separator", "x,", ",", {"x"}, {"x"}},
      {"blanks around items", " a , , b ", ",", {" a ", " ", " b "}, {"a", "b"}},
      {"run of separators", "2100,,2970", ",", {"2100", "", "2970"}, {"2100", "2970"}},
      {"line breaks", "\r\na\r\nb,c\nd", ",", {"ab", "cd"}, {"ab", "cd"}},
      {"longer separator", "a::b", "::", {"a", ":b"}, {"a", ":b"}},
      {"empty separator", "a,b", "", {"a,b"}, {"a,b"}},
      {"only line breaks", "\r\n\r\n", ",", {}, {}},
      {"tab inside a trimmed item", "\ta\t,b", ",", {"\ta\t", "b"}, {"a", "b"}},
  };
  for (const ParseCase& c : cases) {
    zp::StringList plain;
    rpt::ParseString(c.text, plain, c.separator);
    EXPECT_EQ(plain.lines(), c.plain) << "ParseString: " << c.name;
    zp::StringList trimmed;
    rpt::ParseString2(c.text, trimmed, c.separator);
    EXPECT_EQ(trimmed.lines(), c.trimmed) << "ParseString2: " << c.name;
  }
}

TEST(ParseString, KeepsTheLinesAlreadyInTheList) {
  zp::StringList list{"old"};
  rpt::ParseString("a,b", list, ",");
  rpt::ParseString2("c", list, ",");
  EXPECT_EQ(list.lines(), (Strings{"old", "a", "b", "c"}));
}

// A text of `size` bytes: single-byte 'a' up to `leadAt` (counted from 0),
// then double-byte characters.
std::string memoText(size_t size, size_t leadAt) {
  std::string text(leadAt, 'a');
  while (text.size() < size) text += "中";
  // Two-byte steps can overshoot by one, so this cuts back to the exact size and may leave half a
  // character at the end.
  text.resize(size);
  return text;
}

// A blank is put in front when byte 8080 is the first half of a character, which shifts that
// character wholly behind the boundary. With characters from the first byte, each starts on an odd
// byte and 8080 is a second half; starting from the second byte turns this round and calls for the
// blank.
TEST(ConvMemoText, KeepsTheFirstPieceOnACharacterBoundary) {
  constexpr size_t kBoundary = rpt::kMemoPieceBytes - 1;  // byte 8080 counted from 1
  struct Case {
    const char* name;
    std::string text;
    bool prefixed;
  } cases[] = {
      {"byte 8080 starts a character", memoText(9000, kBoundary), true},
      {"byte 8080 ends a character", memoText(9000, kBoundary - 1), false},
      {"single-byte text", std::string(9000, 'a'), false},
      {"shorter than a piece", memoText(kBoundary, 1), false},
      {"characters from the first byte, 8080 an odd end", memoText(9000, 0), false},
      {"characters from the second byte", memoText(9000, 1), true},
  };
  for (Case& c : cases) {
    // The function changes its argument, so the case keeps the original for the comparison.
    std::string text = c.text;
    rpt::convMemoText(text);
    EXPECT_EQ(text, c.prefixed ? " " + c.text : c.text) << c.name;
  }
}

}  // namespace
