#include "platform/print/paper_table.h"

#include <gtest/gtest.h>

namespace zp {
namespace {

TEST(PaperTable, ExactSizesGiveTheFirstCodeInCodeOrder) {
  struct Case {
    int width, length, code;
  };
  for (const Case& c : {Case{2159, 2794, 1},  // Letter, before Letter Small, Note and the transverse one
                        Case{2100, 2970, 9},  // A4, before A4 Small and A4 Transverse
                        Case{1480, 2100, 11}, Case{4200, 5940, 66}, Case{2970, 4200, 8},
                        Case{2500, 3530, 33},  // Envelope B4, before B4 (ISO)
                        Case{2970, 2100, 256},  // landscape sizes are not in the table
                        Case{2101, 2970, 256}, Case{0, 0, 256}}) {
    EXPECT_EQ(standardPaperCode(c.width, c.length), c.code) << c.width << " x " << c.length;
  }
}

TEST(PaperTable, HoldsCodes1To47And50To68) {
  int expected = 1;
  for (const StandardPaper& paper : standardPapers()) {
    if (expected == 48) expected = 50;
    EXPECT_EQ(paper.code, expected++);
  }
  EXPECT_EQ(expected, 69);
  EXPECT_EQ(standardPaper(48), nullptr);
  EXPECT_EQ(standardPaper(9)->name, "A4");
}

}  // namespace
}  // namespace zp
