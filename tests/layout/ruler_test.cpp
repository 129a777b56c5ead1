// The rulers' scale and labels, asserted on their recordings.
#include <gtest/gtest.h>

#include "paint_fixture.h"
#include "rptframe/layout/top_ruler.h"

namespace {

using namespace painttest;
using zp::DrawOpKind;

constexpr zp::Color face = zp::clBtnFace;

zp::PageRecording topRuler(const TFEditDataRec& f, int w = 820, int h = 26) {
  return record(w, h, [&](zp::Canvas& c) { paintTopRuler(c, f, w, h, face); });
}
zp::PageRecording leftRuler(const TFEditDataRec& f, int w = 40, int h = 1200) {
  return record(w, h, [&](zp::Canvas& c) { paintLeftRuler(c, f, w, h, face); });
}

TEST(Ruler, LetterLabels) {
  EXPECT_EQ(letterLabel(0), "A");
  EXPECT_EQ(letterLabel(25), "Z");
  EXPECT_EQ(letterLabel(26), "AA");
  EXPECT_EQ(letterLabel(27), "AB");
  EXPECT_EQ(letterLabel(52), "BA");
}

TEST(Ruler, TheScaleNumbersAndTicksFollowTheScroll) {
  TFEditDataRec f = tableFormat({}, {});
  f.ShowGrid = true;
  f.LayoutKind = lkCard;
  f.RulerOriginX = 10;
  zp::PageRecording top = topRuler(f);
  std::vector<std::string> numbers = textsOf(top);
  ASSERT_EQ(numbers.size(), 22u);  // 0 ... 21 cm on an A4 width
  EXPECT_EQ(numbers.front(), "0");
  EXPECT_EQ(top.font(*textOp(top, "0")).color(), zp::clInfoBk);
  auto ticks = opsOf(top, DrawOpKind::Line);
  ASSERT_EQ(ticks.size(), 211u);  // 0 ... 210 mm
  EXPECT_EQ(ticks[0]->from(), (zp::Point{10, 21}));  // a centimetre: 5 pixels
  EXPECT_EQ(ticks[1]->from().y, 24);                 // an odd millimetre: 2
  EXPECT_EQ(ticks[2]->from().y, 23);                 // an even one: 3
  EXPECT_EQ(ticks[5]->from().y, 22);                 // the half: 4

  zp::PageRecording left = leftRuler(f);
  std::vector<std::string> leftNumbers = textsOf(left);
  EXPECT_EQ(leftNumbers.front(), "1");  // no 0 on the left ruler
  EXPECT_EQ(std::count(leftNumbers.begin(), leftNumbers.end(), "页眉"), 0);

  f.ScrollX = 200;  // numbers and ticks left of the view are not drawn
  zp::PageRecording scrolled = topRuler(f);
  EXPECT_EQ(textsOf(scrolled).front(), "6");  // 6 cm = 227 px, the first at or past 200
  EXPECT_EQ(opsOf(scrolled, DrawOpKind::Line).front()->from().x, 10);  // 53 mm lies at page x 200

  f.ShowGrid = false;
  EXPECT_TRUE(topRuler(f).empty());
}

TEST(Ruler, ColumnLettersCentredOrClippedAtANarrowColumn) {
  TFEditDataRec f = tableFormat({20, 100, 8, 100}, {10, 30, 10});
  zp::PageRecording r = topRuler(f);
  EXPECT_EQ(textsOf(r), (std::vector<std::string>{"A", "B", "C"}));  // column 0 has none
  const zp::DrawOp* a = textOp(r, "A");
  EXPECT_EQ(r.font(*a).color(), rpt::kMaroon);
  EXPECT_TRUE(r.font(*a).hasStyle(zp::fsBold));
  EXPECT_EQ(a->brush.style, zp::BrushStyle::Solid);  // on the ruler's face
  int width = a->rect.width();
  EXPECT_EQ(a->line.at.x, (60 + 160 - width) / 2);
  const zp::DrawOp* b = textOp(r, "B");  // the 8-pixel column: clipped at its left edge
  EXPECT_EQ(b->line.at.x, 160);
  ASSERT_TRUE(b->line.clip);
  EXPECT_EQ(b->line.clip->left, 160);
  EXPECT_EQ(b->line.clip->right, 168);
  // A white and a dark line at every column end.
  int separators = 0;
  for (const zp::DrawOp* op : opsOf(r, DrawOpKind::Line)) separators += op->from().x == 59 || op->from().x == 61;
  EXPECT_EQ(separators, 2);

  f.ScrollX = 170;  // column B (160-168) is scrolled away: no lines, no label
  zp::PageRecording scrolled = topRuler(f);
  EXPECT_EQ(textsOf(scrolled), (std::vector<std::string>{"C"}));
  for (const zp::DrawOp* op : opsOf(scrolled, DrawOpKind::Line)) EXPECT_GT(op->from().x, 168 - 170 + 1);
}

TEST(Ruler, BandsAreNamedOnceOverTheirRows) {
  TFEditDataRec f = tableFormat({20, 100}, {10, 30, 30, 30, 30, 10});
  f.Rows[0].BandFlags = kBandTitle;
  for (int r = 1; r <= 3; ++r) f.Rows[size_t(r)].BandFlags = kBandFirstBody;
  f.Rows[4].BandFlags = kBandFirstBody << 1;
  f.Rows[5].BandFlags = kBandFoot;
  f.HeaderHeight = 90;
  f.FooterHeight = 60;
  zp::PageRecording r = leftRuler(f);
  std::vector<std::string> labels = textsOf(r);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Ⅰ"), 1);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Ⅱ"), 1);
  const zp::DrawOp* one = textOp(r, "Ⅰ");
  int h = one->rect.height();
  EXPECT_EQ(one->line.at.y, (110 + 200 - h) / 2);  // centred over rows 1-3
  const zp::DrawOp* header = textOp(r, "页眉");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->line.at.y, (90 - h) / 2);
  const zp::DrawOp* footer = textOp(r, "页脚");
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->line.at.y, 1123 - (60 + h) / 2);

  // Kinds 1 and 3: no bands, but the header and footer.
  for (int32_t kind : {lkCard, lkGridCard}) {
    f.LayoutKind = kind;
    EXPECT_EQ(textsOf(leftRuler(f)), (std::vector<std::string>{"页眉", "页脚"}));
    EXPECT_TRUE(textsOf(topRuler(f)).empty());
  }
  // Kind 2 letters the body rows.
  f.LayoutKind = lkLetteredTable;
  std::vector<std::string> letters = textsOf(leftRuler(f));
  EXPECT_EQ(letters, (std::vector<std::string>{"A", "B", "C", "D", "页眉", "页脚"}));
}

TEST(Ruler, ALabelTallerThanItsBandIsClipped) {
  TFEditDataRec f = tableFormat({20, 100}, {10, 8, 10});
  f.HeaderHeight = 6;
  f.Rows[1].BandFlags = kBandHeadings;
  zp::PageRecording r = leftRuler(f);
  const zp::DrawOp* header = textOp(r, "页眉");
  ASSERT_NE(header, nullptr);
  ASSERT_TRUE(header->line.clip);
  EXPECT_EQ(header->line.clip->top, 0);
  EXPECT_EQ(header->line.clip->bottom, 6);
}

TEST(Ruler, OnlyTheBackgroundForOtherAlignments) {
  TFEditDataRec f = tableFormat({20, 100}, {10, 30, 10});
  f.ShowGrid = true;
  TTopRuler ruler(nullptr);
  ruler.setBounds(0, 0, 300, 30);
  ruler.setBevelOuter(zp::PanelBevel::None);
  ruler.EditData = &f;
  auto paint = [&] { return record(300, 30, [&](zp::Canvas& c) { ruler.paintTo(c, {0, 0}); }); };
  ruler.setAlign(zp::Align::Bottom);
  EXPECT_EQ(paint().size(), 1u);
  ruler.setAlign(zp::Align::Top);
  EXPECT_GT(paint().size(), 10u);
}

}  // namespace
