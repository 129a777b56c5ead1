/*
 * Checks how desktop face names map to installed font families and how Canvas measures, aligns,
 * wraps, clips and decorates text. Glyph shapes vary, so most drawing tests compare the box or
 * amount of ink with a tolerance instead of fixed pixels. A TextBench supplies a blank bitmap with
 * a canvas set up on it, and its draw() returns the box of all ink so far. The expected families
 * have to be installed for the font tests to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "gui_test_util.h"
#include "platform/gui/canvas.h"
#include "platform/gui/font_config.h"
#include "platform/gui/screen.h"

namespace {

using namespace zp;

constexpr Color bg = clWhite;
// The negative height asks for an em of 12 pixels, so a Chinese character advances by about 12;
// the width limits below build on that.
const Font songTi("宋体", -12);

// Use a new bench for each drawing whose ink is measured: draw() looks at the whole bitmap, so
// earlier text would widen the box.
struct TextBench {
  Bitmap bitmap{200, 80, bg};
  // Must stay declared after bitmap, because members are initialised in this order and the canvas
  // is built on the bitmap.
  Canvas canvas{bitmap};
  TextBench() {
    canvas.font() = songTi;
    canvas.font().setColor(clBlack);
    // A clear brush paints nothing behind the text, so the glyphs are the only ink.
    canvas.brush().style = BrushStyle::Clear;
  }
  // The rectangle is taken by value because drawText can write to it, as it does with dtCalcRect.
  Rect draw(std::string_view text, Rect r, unsigned flags) {
    canvas.drawText(text, r, flags);
    return guitest::inkBox(bitmap, bg);
  }
};

// Touching edges count as inside.
bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(Fonts, DesktopFacesResolveToTheInstalledFonts) {
  ASSERT_TRUE(loadFontConfiguration());
  EXPECT_EQ(resolveFontFamily("宋体"), "WenQuanYi Micro Hei");
  EXPECT_EQ(resolveFontFamily("黑体"), "WenQuanYi Micro Hei");
  EXPECT_EQ(resolveFontFamily("楷体_GB2312"), "WenQuanYi Micro Hei");
  EXPECT_EQ(resolveFontFamily("MS Sans Serif"), "DejaVu Sans");
  EXPECT_EQ(resolveFontFamily("Times New Roman"), "DejaVu Serif");
  EXPECT_EQ(resolveFontFamily("Courier New"), "DejaVu Sans Mono");
  const std::set<std::string> installed = {"WenQuanYi Micro Hei", "DejaVu Sans", "DejaVu Serif",
                                           "DejaVu Sans Mono"};
  // Checks the whole mapping table, so a face added with a target outside these four families
  // fails here.
  for (const std::string& face : mappedFaceNames())
    EXPECT_TRUE(installed.count(resolveFontFamily(face))) << face << " -> " << resolveFontFamily(face);
}

TEST(Fonts, TheScreenListsInstalledAndMappedFaces) {
  const auto& fonts = screen().fonts();
  EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end()));
  // The first two names are mapped faces and the last two are installed families; the list has to
  // offer both.
  for (const char* face : {"宋体", "MS Sans Serif", "DejaVu Sans", "WenQuanYi Micro Hei"})
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), face), fonts.end()) << face;
  // Both flags stay false if the family is not listed at all, so a missing font fails as well as a
  // wrong attribute.
  bool sawChinese = false, sawMono = false;
  for (const FontFamilyInfo& f : fontFamilies()) {
    if (f.name == "WenQuanYi Micro Hei") sawChinese = f.charset == gb2312Charset && f.trueType;
    if (f.name == "DejaVu Sans Mono") sawMono = f.fixedPitch;
  }
  EXPECT_TRUE(sawChinese);
  EXPECT_TRUE(sawMono);
}

TEST(Fonts, SizesInPointsAndPixels) {
  Font f;
  EXPECT_EQ(f.name(), "MS Sans Serif");
  EXPECT_EQ(f.size(), 8);
  f.setSize(9);
  // At 96 dots per inch 9 points are 9 * 96 / 72 = 12 pixels, negative because a point size
  // describes the em.
  EXPECT_EQ(f.height(), -12);
  Bitmap b(1, 1);
  Canvas c(b);
  c.font() = Font("宋体", 20);  // a positive height asks for the cell height
  EXPECT_NEAR(c.fontMetrics().height, 20, 1);
  c.font() = Font("宋体", -20);  // a negative one for the em
  // The cell adds room above and below the em, so it comes out taller than the 20 pixels asked
  // for.
  EXPECT_GT(c.fontMetrics().height, 20);
}

TEST(CanvasText, ChineseTextIsMeasuredAndDrawnInsideItsRectangle) {
  TextBench t;
  Size extent = t.canvas.textExtent("中文报表");
  // Four characters of about 12 pixels make 48; one pixel either way per character allows for the
  // font's own advances.
  EXPECT_GE(extent.cx, 4 * 11);
  EXPECT_LE(extent.cx, 4 * 13);
  EXPECT_GE(extent.cy, 12);
  Rect r{20, 10, 120, 40};
  Rect ink = t.draw("中文报表", r, dtSingleLine | dtVCenter);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(inside(ink, r)) << ink.left << "," << ink.top << "," << ink.right << "," << ink.bottom;
  EXPECT_GE(ink.width(), 40) << "four characters of ink";
}

TEST(CanvasText, AlignmentFlagsPlaceTheInk) {
  // Tolerances allow the glyphs' own side bearings and the space above capitals.
  const Rect r{10, 10, 190, 70};
  TextBench topLeft;
  Rect ink = topLeft.draw("报表ABC", r, dtSingleLine | dtLeft | dtTop);
  EXPECT_NEAR(ink.left, r.left, 2);
  EXPECT_NEAR(ink.top, r.top, 4);
  TextBench bottomRight;
  ink = bottomRight.draw("报表ABC", r, dtSingleLine | dtRight | dtBottom);
  EXPECT_NEAR(ink.right, r.right, 2);
  EXPECT_NEAR(ink.bottom, r.bottom, 4);
  TextBench centred;
  ink = centred.draw("报表ABC", r, dtSingleLine | dtCenter | dtVCenter);
  // Centres are compared rather than edges, so the test does not depend on how wide the text comes
  // out.
  EXPECT_NEAR((ink.left + ink.right) / 2, (r.left + r.right) / 2, 2);
  EXPECT_NEAR((ink.top + ink.bottom) / 2, (r.top + r.bottom) / 2, 3);
}

TEST(CanvasText, WordBreakWrapsAtTheRectangleWidth) {
  TextBench t;
  const char* sentence = "含不适合线程执行的语句，可能导致错误，是否继续？";
  // The sentence has 24 full-width characters, about 288 pixels. A width of 100 holds eight of
  // them, so at least three lines are needed.
  Rect measured{0, 0, 100, 0};
  int lineHeight = t.canvas.fontMetrics().height;
  // With dtCalcRect the measured size is written back into the rectangle. The width passed in is
  // the limit for wrapping, and the height of 0 is replaced.
  t.canvas.drawText(sentence, measured, dtWordBreak | dtCalcRect);
  EXPECT_GE(measured.height(), 3 * lineHeight - 3);
  EXPECT_LE(measured.width(), 100);
  Rect r{10, 5, 110, 75};
  Rect ink = t.draw(sentence, r, dtWordBreak);
  EXPECT_TRUE(inside(ink, r));
  EXPECT_GT(ink.height(), 2 * lineHeight);

  Rect lines{0, 0, 0, 0};
  // A CR LF pair is one break. Counted as two it would give four lines instead of three.
  t.canvas.drawText("第一行\r\n第二行\n第三行", lines, dtCalcRect);
  EXPECT_NEAR(lines.height(), 3 * lineHeight, 3);
  Rect single{0, 0, 0, 0};
  t.canvas.drawText("第一行\r\n第二行", single, dtCalcRect | dtSingleLine);
  EXPECT_LT(single.height(), 2 * lineHeight);
}

TEST(CanvasText, TextIsClippedToItsRectangleUnlessNoClip) {
  const char* wide = "独立线程的ZEL用户程序开始执行！";
  const Rect r{30, 20, 90, 40};
  TextBench clipped;
  Rect ink = clipped.draw(wide, r, dtSingleLine | dtCenter | dtVCenter);
  EXPECT_TRUE(inside(ink, r));
  // Ink at the very left edge shows that the line was centred first and then cut, not moved to
  // fit.
  EXPECT_EQ(ink.left, r.left) << "the centred line overflows on both sides and is cut";
  TextBench open;
  Rect spill = open.draw(wide, r, dtSingleLine | dtCenter | dtVCenter | dtNoClip);
  EXPECT_LT(spill.left, r.left);
  EXPECT_GT(spill.right, r.right);
}

TEST(CanvasText, PrefixMarksUnderlineTheirCharacter) {
  TextBench t;
  Rect withPrefix{0, 0, 0, 0}, without{0, 0, 0, 0};
  // By default the mark is left out of the measured width; dtNoPrefix treats it as an ordinary
  // character.
  t.canvas.drawText("确定 (&O)", withPrefix, dtCalcRect | dtSingleLine);
  t.canvas.drawText("确定 (&O)", without, dtCalcRect | dtSingleLine | dtNoPrefix);
  EXPECT_LT(withPrefix.width(), without.width()) << "the mark itself is not shown";
  TextBench a, b;
  Rect underlined = a.draw("(&O)", {10, 10, 100, 40}, dtSingleLine);
  Rect plain = b.draw("(O)", {10, 10, 100, 40}, dtSingleLine);
  // The visible characters are the same in both, so the extra ink can only be the underline.
  EXPECT_GT(guitest::countInk(a.bitmap, bg), guitest::countInk(b.bitmap, bg));
  EXPECT_EQ(underlined.left, plain.left);
}

TEST(CanvasText, ASingleLineShowsItsLineBreaksAsNothing) {
  struct Case {
    const char* broken;
    const char* plain;
    unsigned flags;
  };
  const Case cases[] = {
      {"ab\r\ncd", "abcd", dtSingleLine | dtCenter | dtVCenter},
      {"合\n计", "合计", dtSingleLine | dtRight | dtBottom | dtNoPrefix},
      {"\r\n(&O)", "(&O)", dtSingleLine},  // the accelerator stays underlined
  };
  // The flags include centred and right-aligned text, where a break that still took up width would
  // shift the whole line and change the pixels.
  for (const Case& c : cases) {
    TextBench a, b;
    a.draw(c.broken, {10, 10, 190, 70}, c.flags);
    b.draw(c.plain, {10, 10, 190, 70}, c.flags);
    EXPECT_TRUE(guitest::samePixels(a.bitmap, b.bitmap)) << c.plain;
  }
}

TEST(CanvasText, OpaqueBrushFillsBehindTheText) {
  TextBench t;
  t.canvas.brush() = {clYellow, BrushStyle::Solid};
  t.canvas.textOut(10, 10, "中文");
  Size extent = t.canvas.textExtent("中文");
  EXPECT_EQ(t.bitmap.pixel(10, 10), clYellow);
  // The filled area is exactly the text extent: its last column and row are yellow, and the column
  // after it is untouched.
  EXPECT_EQ(t.bitmap.pixel(10 + extent.cx - 1, 10 + extent.cy - 1), clYellow);
  EXPECT_EQ(t.bitmap.pixel(10 + extent.cx, 10), bg);
  // textOut moves the pen by the text width and leaves its row alone, so more text can follow on
  // the same line.
  EXPECT_EQ(t.canvas.penPos(), (Point{10 + extent.cx, 10}));
}

TEST(CanvasText, TabsMoveToTheStops) {
  TextBench t;
  const int stops[] = {60, 120};
  t.canvas.tabbedTextOut(0, 0, "a\tb\tc", stops);
  // Ink in three groups: at 0, at 60 and at 120.
  Bitmap& b = t.bitmap;
  // Searches columns x0 up to but not including x1, in the top 20 rows.
  auto columnHasInk = [&](int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < 20; ++y)
        if (b.pixel(x, y) != bg) return true;
    return false;
  };
  EXPECT_TRUE(columnHasInk(0, 10));
  // The gaps must be empty as well, since ink there would mean a letter that missed its stop.
  EXPECT_FALSE(columnHasInk(12, 59));
  EXPECT_TRUE(columnHasInk(60, 70));
  EXPECT_FALSE(columnHasInk(72, 119));
  EXPECT_TRUE(columnHasInk(120, 130));
}

TEST(CanvasText, StylesChangeTheInk) {
  // A new bench per call keeps the ink of one style out of the next count.
  auto inkOf = [](uint8_t styles) {
    TextBench t;
    t.canvas.font().setStyles(styles);
    t.draw("Report 报表", {5, 5, 195, 40}, dtSingleLine);
    return guitest::countInk(t.bitmap, bg);
  };
  int regular = inkOf(0);
  EXPECT_GT(inkOf(fsBold), regular);
  EXPECT_GT(inkOf(fsUnderline), regular);
  EXPECT_GT(inkOf(fsStrikeOut), regular);
}

TEST(CanvasText, PrefixWidthsMeasureEveryPrefixOfOneLine) {
  Bitmap bitmap(10, 10);
  Canvas canvas(bitmap);
  canvas.font() = songTi;
  // Positions count bytes, and a Chinese character takes two in GBK. Index 1 falls inside the
  // first character and still has width 0, while index 2 has its full width. Index 10 follows two
  // characters, a space and five letters: 4 + 1 + 5.
  const std::string text = "金额 Total 合计";
  std::vector<int> widths = canvas.textPrefixWidths(text);
  // There is one entry before the first byte and one after each byte, so even an empty text yields
  // a single 0.
  ASSERT_EQ(widths.size(), text.size() + 1);
  EXPECT_EQ(widths[0], 0);
  for (size_t i = 1; i < widths.size(); ++i) EXPECT_GE(widths[i], widths[i - 1]) << i;
  EXPECT_EQ(widths[1], 0);  // inside the first character
  EXPECT_EQ(widths[2], canvas.textWidth("金"));
  // One pixel of tolerance covers rounding between the running widths and a measurement of the
  // text as a whole.
  EXPECT_NEAR(widths.back(), canvas.textWidth(text), 1);
  EXPECT_NEAR(widths[10], canvas.textWidth("金额 Total"), 1);
  EXPECT_EQ(canvas.textPrefixWidths("").size(), 1u);
}

}  // namespace
