// Unit conversion, the double-byte test and the small rules of the report codes.
#include <gtest/gtest.h>

#include "rptframe/layout/report_records.h"
#include "rptframe/layout/units.h"

namespace {

using namespace rpt;

// Each conversion goes through whole pixels and rounds on the way, so a round trip need not return
// its start: 100 tenths of a millimetre at 96 dpi are 37.8, so 38 pixels, and 38 pixels give
// 100.5, so 101. Equal units return the value untouched, even at a zero or negative dpi.
TEST(ConvertUnits, ConvertsThroughPixels) {
  struct Case {
    int32_t value, dpi;
    TUnits from, to;
    int32_t expected;
  };
  const Case cases[] = {
      {100, 96, mmLoMetric, mmPixel, 38},    // one centimetre
      {38, 96, mmPixel, mmLoMetric, 101},
      {1, 96, mmLoEnglish, mmPixel, 10},     // tenths of an inch
      {100, 96, mmHiEnglish, mmPixel, 96},   // hundredths of an inch
      {1440, 96, mmTWIPS, mmPixel, 96},
      {2540, 96, mmHiMetric, mmPixel, 96},
      {96, 96, mmPixel, mmTWIPS, 1440},
      {254, 300, mmLoMetric, mmHiEnglish, 100},  // through 300 pixels
      {-100, 96, mmLoMetric, mmPixel, -38},
      {12345, 0, mmPixel, mmPixel, 12345},   // pixels to pixels: dpi unused
      {7, -3, mmPixel, mmPixel, 7},
      {100, 0, mmPixel, mmLoMetric, -1},     // zero divisor
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertUnits(c.value, c.dpi, c.from, c.to), c.expected)
        << c.value << " " << unitName(c.from) << " -> " << unitName(c.to) << " at " << c.dpi;
  }
}

// The sign is settled before rounding, so 2.5 becomes 3 and -2.5 becomes -3 whichever operand
// carries the minus. A zero divisor and a result beyond 32 bits both give -1, which is also a
// possible ordinary result.
TEST(MulDiv, RoundsHalvesAwayFromZeroAndKeeps64Bits) {
  EXPECT_EQ(MulDiv(5, 1, 2), 3);
  EXPECT_EQ(MulDiv(-5, 1, 2), -3);
  EXPECT_EQ(MulDiv(5, -1, 2), -3);
  EXPECT_EQ(MulDiv(-5, -1, -2), -3);
  EXPECT_EQ(MulDiv(7, 1, 3), 2);
  // 2^30 * 8 is 2^33, and dividing by 16 brings it back to 2^29, so only the intermediate product
  // needs 64 bits.
  EXPECT_EQ(MulDiv(1 << 30, 8, 16), 1 << 29);  // the product overflows 32 bits
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(1 << 30, 8, 1), -1);  // the result does not fit
}

// Positions count from 1, and those outside the text answer false.
TEST(PosCharIsDBCS, FindsLeadBytesOnly) {
  const std::string text = "中A";  // two GBK bytes, then a letter
  // Holds only while the literal is compiled as GBK; in UTF-8 the character alone takes three
  // bytes and the positions below would shift.
  ASSERT_EQ(text.size(), 3u);
  EXPECT_TRUE(PosCharIsDBCS(1, text));
  EXPECT_FALSE(PosCharIsDBCS(2, text));
  EXPECT_FALSE(PosCharIsDBCS(3, text));
  EXPECT_FALSE(PosCharIsDBCS(0, text));
  EXPECT_FALSE(PosCharIsDBCS(4, text));
  EXPECT_FALSE(PosCharIsDBCS(1, ""));
  // A trail byte that is also a lead-byte value is still a trail byte.
  const std::string twoChars = "\x81\x81\x81\x81";
  // All four bytes are equal, so only counting pairs from the start tells position 3, a lead byte,
  // from position 4, its trail byte.
  EXPECT_TRUE(PosCharIsDBCS(3, twoChars));
  EXPECT_FALSE(PosCharIsDBCS(4, twoChars));
}

// Names match case-sensitively, and whatever is neither a known name nor a valid number gives -1.
TEST(UnitNames, ByNameOrNumber) {
  EXPECT_EQ(unitOf("mmTWIPS"), mmTWIPS);
  EXPECT_EQ(unitOf("2"), mmHiMetric);
  EXPECT_EQ(unitOf("6"), -1);
  EXPECT_EQ(unitOf("mmtwips"), -1);
  EXPECT_EQ(unitOf(""), -1);
}

TEST(OptionBits, DecimalsCodesAndTextFlags) {
  // Code 0, the value in untouched options, means two decimals, not none; codes 6 and 7 both mean
  // six.
  const int expected[8] = {2, 1, 0, 3, 4, 5, 6, 6};
  for (uint32_t code = 0; code < 8; ++code) EXPECT_EQ(decimalsOfCode(code), expected[code]) << code;
  uint32_t options = withDecimalsCodes(0xFFFFFFFF, 2);
  EXPECT_EQ(displayDecimals(options), 0);
  EXPECT_EQ(roundingDecimals(options), 0);
  // Filling the two three-bit fields at bits 13 and 16 again yields all ones only if nothing
  // outside them was cleared.
  EXPECT_EQ(options | (7u << 13) | (7u << 16), 0xFFFFFFFF);  // no other bit touched

  EXPECT_EQ(textFlagsOf(3u << 2) & (zp::dtCenter | zp::dtRight), 0u);  // 3: left
  EXPECT_EQ(textFlagsOf(1u << 2) & zp::dtCenter, unsigned(zp::dtCenter));
  EXPECT_EQ(textFlagsOf(2u << 2) & zp::dtRight, unsigned(zp::dtRight));
  EXPECT_EQ(textFlagsOf(0), unsigned(zp::dtSingleLine | zp::dtVCenter));
  EXPECT_EQ(textFlagsOf(2u << 4), unsigned(zp::dtSingleLine | zp::dtBottom));
  // Vertical value 3 switches to wrapped text, so the single-line and centring flags must both be
  // gone.
  EXPECT_EQ(textFlagsOf(3u << 4), unsigned(zp::dtWordBreak));

  EXPECT_EQ(brightnessOffsetOf(255u << 1), 255);
  EXPECT_EQ(brightnessOffsetOf((255u << 1) | poDarker), -255);
  EXPECT_EQ(brightnessOffsetOf(poDarker), 0);
}

TEST(ReportCodes, NamesAndBandLabels) {
  EXPECT_EQ(editTypeName(etDefText), "etDefText");
  EXPECT_EQ(editTypeOf("etDraPic"), etDraPic);
  EXPECT_EQ(editTypeOf("etNothing"), -1);
  EXPECT_EQ(editTypeName(27), "");
  EXPECT_EQ(bandLabel(kBandTitle), "标题");
  // Shifting the first body band by n selects numeral n + 1, so a shift of 10 gives eleven.
  EXPECT_EQ(bandLabel(kBandFirstBody << 10), "Ⅺ");
  EXPECT_EQ(bandLabel(kBandFoot), "表尾");
  EXPECT_EQ(bandLabel(3), "");
  EXPECT_EQ(bandValueOf(0x7FFF0000 | kBandFoot), kBandFoot);
}

// A negative counter yields an empty range instead of turning into a huge unsigned size, and one
// that is too large cannot read past the array.
TEST(Counted, StopsAtTheShorterOfCounterAndArray) {
  std::vector<RShapeRec> lines(3);
  EXPECT_EQ(counted(lines, 2).size(), 2u);
  EXPECT_EQ(counted(lines, 10).size(), 3u);
  EXPECT_EQ(counted(lines, -1).size(), 0u);
}

}  // namespace
