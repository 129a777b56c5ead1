// The modification panel: number formatting, wrapping, justification and the
// selection, asserted on its recordings.
#include <gtest/gtest.h>

#include "paint_fixture.h"
#include "platform/sys/format_settings.h"
#include "rptframe/layout/modi_panel.h"
#include "rptframe/layout/modi_text.h"

namespace {

using namespace painttest;
using zp::DrawOpKind;

// Builds page records in code, paints them into recordings and asserts the recorded texts, fonts,
// rectangles and pens. cellOf makes a cell, pageOf wraps cells in a page and paintOf runs
// paintPage on it; number formatting, wrapping and the splitting for justified text are also
// called directly. Where text widths matter, the expected values are measured on a canvas with the
// same font rather than written as fixed pixels.
RMCellRec cellOf(std::string text, uint32_t options, zp::Rect r = {10, 10, 200, 30}) {
  RMCellRec c;
  c.Left = r.left;
  c.Top = r.top;
  c.Right = r.right;
  c.Bottom = r.bottom;
  c.FontName = "宋体";
  c.FontSize = 9;
  c.Charset = zp::gb2312Charset;
  c.Text = std::move(text);
  c.Options = options;
  return c;
}

zp::PageRecording paintOf(const TRModiDataRec& page) {
  return record(800, 600, [&](zp::Canvas& c) { paintPage(c, page); });
}

TRModiDataRec pageOf(std::vector<RMCellRec> cells) {
  TRModiDataRec page;
  // The count has to be taken before the move on the next line, after which the parameter can no
  // longer be relied on to hold the cells.
  page.CellCount = int32_t(cells.size());
  page.Cells = std::move(cells);
  return page;
}

TEST(ModiPanel, NumbersAreFormattedByTheirOptionBits) {
  // The expected strings contain "," and ".", so separators changed elsewhere in the process must
  // not carry over into this test.
  zp::resetFormatSettings();
  struct Case {
    const char* text;
    uint32_t options;
    const char* shown;
    bool red;
  };
  // The decimals code is not simply a digit count: code 0 shows two decimals and code 2 shows
  // none, while 1 and 4 show one and four. With opNegativeRed the sign is dropped and the red flag
  // replaces it, so -1234.567 becomes 1234.57 in red. A blanked zero is one space, not an empty
  // string, and text that is not a plain number, such as "12 " with its trailing space, comes back
  // unchanged.
  const Case cases[] = {
      {"1234.5", opThousands, "1,234.50", false},
      {"1234.5", 0, "1234.50", false},
      {"-1234.567", opNegativeRed, "1234.57", true},
      {"-1234.567", 0, "-1234.57", false},
      {"0", opZeroBlank, " ", false},
      {"0.00", opZeroBlank | opThousands, " ", false},
      {"0", 0, "0.00", false},
      {"-0.5", opThousands, "-0.50", false},
      {"1234567.891", opThousands | withDecimalsCodes(0, 2), "1,234,568", false},  // rounded to 0 first
      {"2.5e3", withDecimalsCodes(0, 1), "2500.0", false},
      {"12.3456", withDecimalsCodes(0, 4), "12.3456", false},
      {"12.3456", withDecimalsCodes(0, 7), "12.345600", false},  // codes above 6 give 6
      {"abc", opThousands, "abc", false},
      {"12 ", 0, "12 ", false},
      {"1.2.3", 0, "1.2.3", false},
  };
  for (const Case& c : cases) {
    FormattedValue v = formatCellNumber(c.text, c.options);
    EXPECT_EQ(v.text, c.shown) << c.text;
    EXPECT_EQ(v.red, c.red) << c.text;
  }
}

TEST(ModiPanel, CellsDrawTheirFormattedTextInTheirFont) {
  RMCellRec number = cellOf("-1234.567", opNegativeRed);
  // Blue makes the later check meaningful: red must replace a colour the cell really has.
  number.FontColor = zp::clBlue;
  RMCellRec kept = cellOf("12", opThousands, {10, 40, 200, 60});
  kept.ValueKind = 1;  // not a number: drawn unchanged
  RMCellRec empty = cellOf("", 0);
  zp::PageRecording r = paintOf(pageOf({number, kept, empty}));
  // Three cells go in but two texts come out, since a cell with empty text records no text
  // operation.
  EXPECT_EQ(textsOf(r), (std::vector<std::string>{"1234.57", "12"}));
  const zp::DrawOp* red = textOp(r, "1234.57");
  EXPECT_EQ(r.font(*red).color(), rpt::kRed);
  EXPECT_EQ(r.font(*red).charset(), zp::gb2312Charset);
  EXPECT_EQ(r.font(*red).size(), 9);
  EXPECT_EQ(red->rect, (zp::Rect{10, 10, 200, 30}));
  EXPECT_EQ(red->flags, unsigned(zp::dtSingleLine | zp::dtVCenter));
  EXPECT_EQ(r.font(*textOp(r, "12")).color(), 0u);  // its own colour, black
}

class Wrapping : public ::testing::Test {
 protected:
  // Must stay declared before canvas, which is built on it: members are initialised in declaration
  // order.
  zp::PageRecording scratch{100, 100};
  zp::Canvas canvas{scratch};
  std::vector<std::string> lines;
  void SetUp() override { canvas.font() = songTi(); }
};

TEST_F(Wrapping, ChineseBreaksBetweenAnyTwoCharacters) {
  int w = canvas.textWidth("国");
  // There is room for four of the nine characters, so they split into 4, 4 and 1. The line that
  // ends the paragraph gets a \r\n even though the text has none; lines broken by wrapping do not.
  int height = wrapText(canvas, "会计科目余额明细表", w * 4 + 1, lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "会计科目");
  EXPECT_EQ(lines[1], "余额明细");
  EXPECT_EQ(lines[2], "表\r\n");
  EXPECT_EQ(height, 3 * canvas.textHeight("A"));
}

TEST_F(Wrapping, EnglishBreaksAfterASpaceAndALongWordIsCut) {
  // Measured without the trailing space, so the first line is allowed to run over the width by
  // that space.
  int width = canvas.textWidth("pay the");
  wrapText(canvas, "pay the total amount", width, lines);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "pay the ");  // the space stays with the line it ends
  EXPECT_EQ(lines.back().substr(lines.back().size() - 2), "\r\n");
  std::string joined;
  for (const std::string& line : lines) joined += line;
  // Joining the lines gives back the text plus the closing line break, so wrapping neither drops
  // nor repeats a character.
  EXPECT_EQ(joined, "pay the total amount\r\n");

  wrapText(canvas, "abcdefghijklmnopqrstuvwxyz", canvas.textWidth("abcdefgh"), lines);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "abcdefgh");
  // The last line is left out of the width check because it also carries the \r\n.
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_LE(canvas.textWidth(lines[i]), canvas.textWidth("abcdefgh"));
}

TEST_F(Wrapping, ParagraphsAndEmptyText) {
  EXPECT_EQ(wrapText(canvas, "", 100, lines), 0);
  EXPECT_TRUE(lines.empty());
  wrapText(canvas, "甲\r\n\r\n乙", 500, lines);
  // The empty paragraph in the middle becomes an empty line without \r\n, unlike the paragraphs
  // around it.
  EXPECT_EQ(lines, (std::vector<std::string>{"甲\r\n", "", "乙\r\n"}));
  // The width never drops below one wide character.
  wrapText(canvas, "国国", 1, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"国", "国\r\n"}));
}

TEST(ModiPanel, JustifyPieces) {
  auto pieces = justifyPieces("ab  cd合计x");
  std::vector<std::string> got(pieces.begin(), pieces.end());
  // Letters stay together as one piece and so do neighbouring spaces, while each Chinese character
  // is a piece of its own.
  EXPECT_EQ(got, (std::vector<std::string>{"ab", "  ", "cd", "合", "计", "x"}));
  std::string longRun(300, 'a');
  auto cut = justifyPieces(longRun);
  // A run is cut at 255 bytes, so 300 letters need a second piece.
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].size(), 255u);
}

TEST(ModiPanel, AJustifiedLineSpreadsItsSlackOverTheGaps) {
  zp::PageRecording measure(10, 10);
  zp::Canvas m(measure);
  m.font() = songTi();
  // Matches the charset cellOf gives the cell, so that the widths measured here are those the
  // painter works with.
  m.font().setCharset(zp::gb2312Charset);
  int box = m.textWidth("pay the") + 1;  // "pay the " fits, "total" goes on
  RMCellRec cell = cellOf("pay the total", opJustified, {20, 50, 20 + box, 90});
  zp::PageRecording r = paintOf(pageOf({cell}));
  std::vector<std::string> texts = textsOf(r);
  ASSERT_EQ(texts, (std::vector<std::string>{"pay", " ", "the", "total"}));
  auto ops = opsOf(r, DrawOpKind::Text);
  std::vector<int> widths = m.textPrefixWidths("pay the");
  // Three pieces leave two gaps. Each gap gets half the slack, and a pixel left over goes to the
  // first gap: a slack of 5 would give gap 2 and wider 1, so the gaps would be 3 and 2. widths[i]
  // is the width of the first i characters, hence 3 for "pay" and 4 for "pay ".
  int slack = (box + 1) - widths.back(), gap = slack / 2, wider = slack - 2 * gap;
  EXPECT_EQ(ops[0]->line.at.x, 20);
  EXPECT_EQ(ops[1]->line.at.x, 20 + widths[3] + gap + std::min(1, wider));
  EXPECT_EQ(ops[2]->line.at.x, 20 + widths[4] + 2 * gap + std::min(2, wider));
  // The last line ends its paragraph: drawn as it is, on the next row.
  int lineHeight = m.textHeight("A");
  EXPECT_EQ(ops[3]->rect, (zp::Rect{20, 50 + lineHeight, 20 + box, 50 + 2 * lineHeight}));
  EXPECT_EQ(ops[3]->line.at.x, 20);
}

TEST(ModiPanel, PicturesLinesRectanglesAndTheSelection) {
  TRModiDataRec page = pageOf({cellOf("甲", 0, {100, 100, 150, 120})});
  PictureHolder holder;
  zp::Picture picture;
  // The frame is 60 by 40. Scaling 30 by 10 to the full width gives 60 by 20, and the 20 rows left
  // over are halved, so the picture starts at 10 + 10 = 20.
  picture.setBitmap(zp::Bitmap(30, 10, zp::clRed));
  holder.assign(picture);
  page.Pics = {{10, 10, 70, 50, "", poCenter}};
  // The page holds a bare pointer, so the holder has to outlive the painting.
  page.PicImages = {&holder};
  page.PicCount = 1;
  page.Lines = {{0, 200, 300, 200, pcDash, 2.5, zp::clGreen, 0}};  // 2.5 rounds to 2
  page.Rects = {{5, 5, 95, 95, pcSolid, 1, zp::clBlack, 0}, {0, 0, 9, 9, pcClear, 1, 0, 0}};
  page.LineCount = 1;
  page.RectCount = 2;
  page.ModiType = emCellSel;
  // The selection is a block of horizontal lines, one per pixel row, starting one pixel outside
  // the cell. For the cell (100, 100, 150, 120) that means y from 99 to 119, 21 lines, each from x
  // 99 to 151.
  page.SelCell = 0;
  zp::PageRecording r = paintOf(page);
  ASSERT_EQ(opsOf(r, DrawOpKind::Picture).size(), 1u);
  EXPECT_EQ(opsOf(r, DrawOpKind::Picture)[0]->rect, (zp::Rect{10, 20, 70, 40}));  // full width, centred
  auto lines = opsOf(r, DrawOpKind::Line);
  ASSERT_EQ(lines.size(), 1u + 21u);  // the page's line, then rows 99 ... 119
  EXPECT_EQ(lines[0]->pen.width, 2);
  EXPECT_EQ(lines[0]->pen.style, zp::PenStyle::Dash);
  EXPECT_EQ(lines[1]->from(), (zp::Point{99, 99}));
  EXPECT_EQ(lines[1]->to(), (zp::Point{151, 99}));
  EXPECT_EQ(lines.back()->from().y, 119);
  EXPECT_EQ(lines[1]->pen.mode, zp::PenMode::NotXor);
  EXPECT_EQ(lines[1]->pen.color, rpt::kNavy);
  ASSERT_EQ(opsOf(r, DrawOpKind::Rectangle).size(), 1u);  // the style-5 rectangle draws nothing
  EXPECT_EQ(opsOf(r, DrawOpKind::Rectangle)[0]->brush.style, zp::BrushStyle::Clear);

  // The selection drawn twice gives the page back.
  zp::Bitmap once(300, 300, zp::clWhite), plain(300, 300, zp::clWhite);
  page.ModiType = emNone;
  {
    zp::Canvas c(plain);
    paintPage(c, page);
  }
  page.ModiType = emCellSel;
  {
    zp::Canvas c(once);
    paintPage(c, page);
    EXPECT_FALSE(once == plain);
    // Drawing with a NotXor pen twice restores the pixels beneath. Colour, width and rows must
    // match the painter's exactly, or traces of the selection would remain.
    c.pen() = {rpt::kNavy, 1, zp::PenStyle::Solid, zp::PenMode::NotXor};
    for (int y = 99; y <= 119; ++y) {
      c.moveTo(99, y);
      c.lineTo(151, y);
    }
  }
  EXPECT_TRUE(once == plain);
}

TEST(ModiPanel, AnEmptyPageShowsOnlyTheBackground) {
  TRmodiPanel panel(nullptr);
  panel.setBounds(0, 0, 60, 40);
  // With the bevel off, the single operation counted below is the background.
  panel.setBevelOuter(zp::PanelBevel::None);
  auto paint = [&] { return record(60, 40, [&](zp::Canvas& c) { panel.paintTo(c, {0, 0}); }); };
  // No page has been assigned yet; the second check repeats the count with a page that has no
  // elements.
  EXPECT_EQ(paint().size(), 1u);
  TRModiDataRec page;
  panel.ModiData = &page;
  EXPECT_EQ(paint().size(), 1u);
}

}  // namespace
