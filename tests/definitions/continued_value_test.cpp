/*
 * Checks the reader of values that run over several lines of a definition. A key line may announce
 * its line count after `fRows=` and start its value after `Formula=`; the reader joins the
 * following lines to it and moves the caller's index to the last line used, so the caller's loop
 * can go on from there. The skipping variant moves the index in the same way without building a
 * value.
 */
#include "rptframe/definitions/continued_value.h"

#include <gtest/gtest.h>

#include <string>

#include "rptframe/definitions/definition_error.h"

namespace {

struct Read {
  std::string value;
  int lastLine;
};

// `start` is a copy that serves as both the old value and the target, so a case can show whether
// the old text survives.
Read readAt(const zp::StringList& lines, int index, std::string start = "old",
            rpt::TextCapacity capacity = rpt::TextCapacity::Unbounded) {
  rpt::readContinuedValue(lines, index, "K:", start, capacity);
  return {start, index};
}

// The count includes the key line itself, so 002 takes one more line, and 000 or 001 takes none.
// The value runs to the end of its line, which is why a count written behind it stays in the text.
TEST(ContinuedValue, JoinsItsLinesWithCrLf) {
  struct Case {
    const char* name;
    zp::StringList lines;
    std::string value;
    int lastLine;
  } cases[] = {
      {"no count", {"K:Formula=a", "b"}, "a", 0},
      {"count with zeros", {"K:fRows=002,Formula=a", "b", "c"}, "a\r\nb", 1},
      {"count with blanks", {"K:fRows=  3,Formula=a", "b", "c"}, "a\r\nb\r\nc", 2},
      {"count at the end of the line", {"K:Formula=a,fRows=2", "b"}, "a,fRows=2\r\nb", 1},
      {"continuations that look like keys", {"K:fRows=003,Formula=x", "K:Formula=y", "fRows=009"},
       "x\r\nK:Formula=y\r\nfRows=009", 2},
      {"no Formula keeps the old value", {"K:fRows=002", "more"}, "old\r\nmore", 1},
      {"no Formula, no count", {"K:"}, "old", 0},
      {"value after the first Formula", {"K:Formula=a Formula=b"}, "a Formula=b", 0},
      {"count of one", {"K:fRows=001,Formula=a", "b"}, "a", 0},
      {"count of zero", {"K:fRows=000,Formula=a", "b"}, "a", 0},
  };
  for (const Case& c : cases) {
    Read read = readAt(c.lines, 0);
    EXPECT_EQ(read.value, c.value) << c.name;
    EXPECT_EQ(read.lastLine, c.lastLine) << c.name;
  }
}

TEST(ContinuedValue, ShortTargetIsCutAfterEveryAppend) {
  std::string longLine(300, 'x');
  zp::StringList lines{"K:fRows=003,Formula=" + longLine, "y", "z"};
  Read read = readAt(lines, 0, "", rpt::TextCapacity::Short);
  EXPECT_EQ(read.value, std::string(255, 'x'));
  EXPECT_EQ(read.lastLine, 2);

  // 250 letters and the CR LF make 252 bytes, leaving room for "abc".
  zp::StringList shortLines{"K:fRows=002,Formula=" + std::string(250, 'x'), "abcdef"};
  EXPECT_EQ(readAt(shortLines, 0, "", rpt::TextCapacity::Short).value, std::string(250, 'x') + "\r\nabc");
}

// The characters take two bytes each, so 127 of them fill 254 bytes and the 255th would be half of
// the next.
TEST(ContinuedValue, ShortTargetNeverKeepsHalfACharacter) {
  std::string chinese;
  for (int i = 0; i < 200; ++i) chinese += "中";
  zp::StringList lines{"K:Formula=" + chinese};
  EXPECT_EQ(readAt(lines, 0, "", rpt::TextCapacity::Short).value, chinese.substr(0, 254));
}

// The target is still "kept", so the count is converted before the value is assigned. Blanks may
// lead the number but not follow it.
TEST(ContinuedValue, MalformedCountIsAConvertError) {
  for (const char* line : {"K:fRows=x02,Formula=a", "K:fRows=2 ,Formula=a", "K:Formula=a,fRows="}) {
    zp::StringList lines{line, "b", "c"};
    std::string target = "kept";
    int index = 0;
    try {
      rpt::readContinuedValue(lines, index, "K:", target);
      ADD_FAILURE() << line;
    } catch (const rpt::ConvertError& error) {
      EXPECT_EQ(error.key(), "K:") << line;
      EXPECT_NE(std::string(error.what()).find("K:"), std::string::npos) << error.what();
      EXPECT_EQ(target, "kept") << line;
    }
  }
}

TEST(ContinuedValue, CountPastTheLastLineIsAListIndexErrorAfterTheLinesThereAre) {
  zp::StringList lines{"A", "K:fRows=004,Formula=a", "b"};
  std::string target;
  int index = 1;
  try {
    rpt::readContinuedValue(lines, index, "K:", target);
    ADD_FAILURE() << "no error";
  } catch (const rpt::ListIndexError& error) {
    EXPECT_EQ(error.text(), "004");
    EXPECT_EQ(error.index(), 3);
    EXPECT_EQ(error.count(), 3);
    EXPECT_NE(std::string(error.what()).find("\"004\""), std::string::npos) << error.what();
  }
  EXPECT_EQ(target, "a\r\nb");
}

TEST(ContinuedValue, SkipMovesPastTheAnnouncedLines) {
  zp::StringList lines{"x,fRows=003", "a", "b", "c"};
  int index = 0;
  rpt::skipContinuedValue(lines, index, lines[0], ",fRows=", "K:");
  EXPECT_EQ(index, 2);
  index = 0;
  rpt::skipContinuedValue(lines, index, "no marker", ",fRows=", "K:");
  EXPECT_EQ(index, 0);
  index = 2;
  EXPECT_THROW(rpt::skipContinuedValue(lines, index, lines[0], ",fRows=", "K:"), rpt::ListIndexError);
}

}  // namespace
