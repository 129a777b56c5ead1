// The format panel's page and overlays, asserted on its recordings.
#include <gtest/gtest.h>

#include "paint_fixture.h"
#include "platform/gui/keys.h"
#include "rptframe/layout/fmt_panel.h"
#include "rptframe/layout/paint_helpers.h"
#include "rptframe/layout/palette.h"

namespace {

using namespace painttest;
using zp::DrawOpKind;

// Paints the report format and its editing overlays, mostly into a recording of drawing
// operations, and checks their rectangles, pens, fonts and texts. paintFormat draws the format
// itself; paintEditOverlay adds the marks of the current EditType. One test uses a real bitmap
// instead, because it compares pixels before and after an overlay is drawn twice. Helpers that
// return operations give pointers into the recording, so the recording has to outlive them. The
// last test drives the panel control and the palette entries.
zp::PageRecording paintOf(const TFEditDataRec& f) {
  return record(f.PageWidth, f.PageHeight, [&](zp::Canvas& c) { paintFormat(c, f, songTi()); });
}

std::vector<const zp::DrawOp*> linesWithPen(const zp::PageRecording& r, zp::Color color, zp::PenStyle style) {
  std::vector<const zp::DrawOp*> out;
  for (const zp::DrawOp* op : opsOf(r, DrawOpKind::Line))
    if (op->pen.color == color && op->pen.style == style) out.push_back(op);
  return out;
}

TEST(FormatPanel, GridLinesStopAt21And29CentimetresOnA4) {
  TFEditDataRec f;
  f.PageWidth = 794;
  f.PageHeight = 1123;
  f.ShowGrid = true;
  // The card layout has no table, so no table lines mix with the grid.
  f.LayoutKind = lkCard;
  const zp::PageRecording page = paintOf(f);  // the lines point into it
  auto grid = linesWithPen(page, rpt::kSilver, zp::PenStyle::Dot);
  int vertical = 0, horizontal = 0, lastX = 0, lastY = 0;
  for (const zp::DrawOp* op : grid) {
    if (op->from().x == op->to().x) {
      ++vertical;
      lastX = op->from().x;
      EXPECT_EQ(op->from().y, 0);
      EXPECT_EQ(op->to().y, 1123);
    } else {
      ++horizontal;
      lastY = op->from().y;
      EXPECT_EQ(op->to().x, 794);
    }
  }
  // At 96 pixels per inch 21 cm is 21 / 2.54 * 96 = 793.7, rounded to 794, the page's right edge;
  // 29 cm gives 1096. A line at 30 cm would be at 1134, below the end of the 1123 page.
  EXPECT_EQ(vertical, 21);
  EXPECT_EQ(horizontal, 29);
  EXPECT_EQ(lastX, 794);   // 21 cm
  EXPECT_EQ(lastY, 1096);  // 29 cm
  f.ShowGrid = false;
  EXPECT_TRUE(linesWithPen(paintOf(f), rpt::kSilver, zp::PenStyle::Dot).empty());
}

TEST(FormatPanel, AJoinedSpanDrawsItsTextAndBordersAlongTheWholeSpan) {
  // Frame column 0, three body columns; frame row 0, three body rows, frame row 4.
  TFEditDataRec f = tableFormat({20, 100, 100, 100}, {10, 30, 30, 30, 10});
  // The body begins at x 60, y 110. Columns of 100 and rows of 30 give the edges used below: x
  // 160, 260, 360 and y 140, 170, 200.
  RCellRec& wide = cellAt(f, 1, 1);  // row 1, columns 1-2
  wide.Text = "合并单元格";
  wide.Options = 1u << kHAlignShift;  // centred, one line centred vertically
  // The join mark goes on the covered cell, not on the first one, which keeps the text and its own
  // options.
  cellAt(f, 1, 2).Options = opJoinedLeft;
  cellAt(f, 2, 3).Text = "竖";  // rows 2-3, column 3
  cellAt(f, 3, 3).Options = opJoinedUp;
  cellAt(f, 3, 2).BottomStyle = pcClear;
  zp::PageRecording r = paintOf(f);

  const zp::DrawOp* text = textOp(r, "合并单元格");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->rect, (zp::Rect{60, 110, 260, 140}));
  EXPECT_EQ(text->flags, unsigned(zp::dtCenter | zp::dtSingleLine | zp::dtVCenter));
  EXPECT_EQ(r.font(*text).color(), rpt::kGrey);  // no own colour
  const zp::DrawOp* tall = textOp(r, "竖");
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(tall->rect, (zp::Rect{260, 140, 360, 200}));
  EXPECT_EQ(textsOf(r).size(), 2u);

  auto has = [&](zp::Point from, zp::Point to) {
    for (const zp::DrawOp* op : opsOf(r, DrawOpKind::Line))
      if (op->from() == from && op->to() == to) return true;
    return false;
  };
  // Borders start one pixel before the cell edge, so the line below columns 1 and 2 runs from 59
  // to 260 in one stroke.
  EXPECT_TRUE(has({59, 140}, {260, 140}));   // bottom border along the span
  EXPECT_FALSE(has({160, 109}, {160, 140}));  // no right border inside it
  EXPECT_TRUE(has({360, 139}, {360, 200}));  // right border along the tall span
  EXPECT_FALSE(has({259, 170}, {360, 170}));  // no bottom border inside it
  // A cell with no bottom border has none, even in the last body row.
  EXPECT_FALSE(has({159, 200}, {260, 200}));
  EXPECT_TRUE(has({59, 200}, {160, 200}));

  f.LayoutKind = lkCard;  // no table at all
  EXPECT_TRUE(opsOf(paintOf(f), DrawOpKind::Line).empty());
}

TEST(FormatPanel, ElementsPicturesAndPlaceholders) {
  TFEditDataRec f = tableFormat({}, {});
  f.HeaderHeight = 90;
  f.FooterHeight = 60;
  RFieldRec text{100, 20, 300, 50, "黑体", zp::rgb(0, 0, 128), 14, zp::fsBold, "公司名称", 1u << kHAlignShift, 0};
  RFieldRec field{100, 60, 300, 80, "宋体", zp::clRed, 9, 0, "DATE()", 0, 0};
  f.Texts = {text};
  f.Fields = {field};
  f.TextCount = f.FieldCount = 1;
  f.Pics = {{400, 20, 500, 80, "", 0}};
  f.PicCount = 1;
  zp::PageRecording r = paintOf(f);

  auto dashed = linesWithPen(r, rpt::kSilver, zp::PenStyle::DashDotDot);
  ASSERT_EQ(dashed.size(), 2u);
  EXPECT_EQ(dashed[0]->from(), (zp::Point{0, 90}));
  // The footer limit lies at page height minus footer height: 1123 - 60 = 1063.
  EXPECT_EQ(dashed[1]->from(), (zp::Point{0, 1063}));
  EXPECT_EQ(dashed[0]->pen.mode, zp::PenMode::NotXor);

  const zp::DrawOp* name = textOp(r, "公司名称");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(r.font(*name).color(), zp::rgb(0, 0, 128));
  EXPECT_EQ(r.font(*name).name(), "黑体");
  EXPECT_EQ(r.font(*name).size(), 14);
  const zp::DrawOp* expr = textOp(r, "DATE()");
  ASSERT_NE(expr, nullptr);
  EXPECT_EQ(r.font(*expr).color(), rpt::kGrey);  // fields are grey in the editor

  // No holder: a numbered placeholder, hatched, its number in red bold.
  const zp::DrawOp* label = textOp(r, "图1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->rect, (zp::Rect{400, 20, 500, 80}));
  EXPECT_EQ(r.font(*label).height(), -20);
  EXPECT_EQ(r.font(*label).color(), rpt::kRed);
  bool hatched = false;
  for (const zp::DrawOp* op : opsOf(r, DrawOpKind::Rectangle))
    hatched |= op->rect == zp::Rect{400, 20, 500, 80} && op->brush.style == zp::BrushStyle::Vertical &&
               op->pen.width == 2;
  EXPECT_TRUE(hatched);
}

TEST(FormatPanel, PicturesKeepTheirAspectAtTheLeftOrCentred) {
  TFEditDataRec f = tableFormat({}, {});
  zp::ByteArray stream{1, 2, 3};
  f.PicStream1 = &stream;
  PictureHolder holder;
  zp::Picture picture;
  // A 2:1 picture. In a box of 200 by 50 the height is the limit, so it becomes 100 by 50: x 100
  // to 200 at the left, or 150 to 250 when centred, with (200 - 100) / 2 = 50 on either side.
  // Stretching ignores the ratio and fills 40 by 100.
  picture.setBitmap(zp::Bitmap(40, 20, zp::clBlue));
  holder.assign(picture);
  f.Pics = {{100, 100, 300, 150, "", 0}, {100, 200, 300, 250, "", poCenter}, {100, 300, 140, 400, "", poStretch},
            {0, 0, 10, 10, "", poHidden}};
  f.PicCount = 4;
  f.PicImages = {&holder, &holder, &holder, &holder};
  zp::PageRecording r = paintOf(f);
  auto pictures = opsOf(r, DrawOpKind::Picture);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0]->rect, (zp::Rect{100, 100, 200, 150}));  // full height at the left
  EXPECT_EQ(pictures[1]->rect, (zp::Rect{150, 200, 250, 250}));  // centred
  EXPECT_EQ(pictures[2]->rect, (zp::Rect{100, 300, 140, 400}));  // stretched
  EXPECT_TRUE(textsOf(r).empty());

  f.PicPlaceholders = true;
  zp::PageRecording placeholders = paintOf(f);
  EXPECT_TRUE(opsOf(placeholders, DrawOpKind::Picture).empty());
  // Placeholders replace the images, and the hidden fourth picture gets one too, so there are four
  // labels against three pictures above.
  EXPECT_EQ(textsOf(placeholders), (std::vector<std::string>{"图1", "图2", "图3", "图4"}));
}

// Every state's overlay, painted a second time, gives the format back.
TEST(FormatPanel, EachOverlayDrawnTwiceRestoresThePixels) {
  TFEditDataRec f = tableFormat({20, 100, 100, 100}, {10, 30, 30, 30, 10});
  cellAt(f, 1, 2).Options = opJoinedLeft;
  f.Texts = {{300, 20, 400, 50, "宋体", 0, 9, 0, "T", 0, 0}};
  f.Fields = f.Texts;
  f.Rects = {{420, 20, 480, 60, pcSolid, 1, 0, 0}};
  f.Lines = {{500, 20, 560, 60, pcSolid, 1, 0, 0}};
  f.Maps = {{580, 20, 640, 60, "", 0}};
  f.Pics = {{660, 20, 720, 60, "", 0}};
  f.TextCount = f.FieldCount = f.RectCount = f.LineCount = f.MapCount = f.PicCount = 1;
  // The states draw from different fields, so drag positions, selections, band, line and mouse
  // values are all set before the loop; a state left without its values could draw nothing and
  // fail the visibility check.
  f.RulerDragX = 150;
  f.RulerDragY = 140;
  f.SelCol = 1;
  f.SelRow = 1;
  f.MarkCol = 2;
  f.MarkRow = 2;
  f.BandRect = {100, 300, 200, 350};
  f.LineStartX = 100;
  f.LineStartY = 400;
  f.LineEndX = 300;
  f.LineEndY = 420;
  f.MouseX = 350;
  f.MouseY = 500;
  f.GrabX = 5;
  f.GrabY = 6;

  for (int state = 0; state < kEditTypeCount; ++state) {
    f.EditType = TEditType(state);
    zp::Bitmap page(f.PageWidth, f.PageHeight, zp::clWhite);
    zp::Canvas canvas(page);
    canvas.font() = songTi();
    // The format is painted with no edit state, so that the copy taken next holds the page without
    // an overlay.
    f.EditType = etNone;
    paintFormat(canvas, f, songTi());
    zp::Bitmap plain = page;
    f.EditType = TEditType(state);
    paintEditOverlay(canvas, f);
    bool visible = !(page == plain);
    // These two states draw nothing; all the others must change at least one pixel.
    bool shows = state != etNone && state != etRptSel;
    EXPECT_EQ(visible, shows) << editTypeName(state);
    bool masks = state == etSelLine || state == etDefLine;
    if (masks) continue;  // end points drawn in mask mode stay
    // Drawing in NotXor mode cancels itself when repeated, provided f has not changed between the
    // two calls.
    paintEditOverlay(canvas, f);
    EXPECT_TRUE(page == plain) << editTypeName(state);
  }
}

TEST(FormatPanel, OverlayOperationsFollowTheState) {
  TFEditDataRec f = tableFormat({20, 100, 100, 100}, {10, 30, 30, 30, 10});
  cellAt(f, 1, 2).Options = opJoinedLeft;
  f.Texts = {{300, 20, 400, 50, "宋体", 0, 9, 0, "T", 0, 0}};
  f.TextCount = 1;
  f.BandRect = {10, 300, 60, 340};
  // Records the overlay alone, without the format beneath, so the counts below hold only overlay
  // operations. It sets EditType on the shared f, which keeps that state afterwards.
  auto overlay = [&](TEditType state) {
    f.EditType = state;
    return record(794, 1123, [&](zp::Canvas& c) { paintEditOverlay(c, f); });
  };

  f.SelRow = 1;
  f.SelCol = 1;
  zp::PageRecording tint = overlay(etCellSel);
  auto lines = opsOf(tint, DrawOpKind::Line);
  ASSERT_EQ(lines.size(), 30u);  // one per pixel row of row 1
  EXPECT_EQ(lines.front()->from(), (zp::Point{60, 110}));
  EXPECT_EQ(lines.front()->to(), (zp::Point{260, 110}));  // across the joined span
  EXPECT_EQ(lines.back()->from().y, 139);
  EXPECT_EQ(lines.front()->pen.color, rpt::kNavy);
  EXPECT_EQ(lines.front()->pen.mode, zp::PenMode::NotXor);

  zp::PageRecording drawing = overlay(etDefText);
  auto rects = opsOf(drawing, DrawOpKind::Rectangle);
  ASSERT_EQ(rects.size(), 6u);  // four handles, the dashed outline, the band
  // Handles are 4 by 4 and centred on the corners; the text's top left is (300, 20), which gives
  // 298 to 302 and 18 to 22.
  EXPECT_EQ(rects[0]->rect, (zp::Rect{298, 18, 302, 22}));
  EXPECT_EQ(rects[4]->pen.style, zp::PenStyle::Dash);
  EXPECT_EQ(rects[4]->pen.color, rpt::kRed);
  EXPECT_EQ(rects[5]->rect, f.BandRect);
  for (const zp::DrawOp* op : rects) EXPECT_EQ(op->brush.style, zp::BrushStyle::Clear);

  f.MouseX = 100;
  f.MouseY = 200;
  f.GrabX = 10;
  f.GrabY = 5;
  auto moved = opsOf(overlay(etDraText), DrawOpKind::Rectangle);
  ASSERT_EQ(moved.size(), 1u);
  // The top left is the mouse minus the grab offset, (100 - 10, 200 - 5) = (90, 195); the size,
  // 100 by 30, is kept from the text.
  EXPECT_EQ(moved[0]->rect, (zp::Rect{90, 195, 190, 225}));

  // Without a table the column, row and cell states have nothing to mark, and etDrawLine draws
  // nothing either; etTopDef does not depend on the table.
  f.LayoutKind = lkCard;
  for (TEditType state : {etColDef, etRowDef, etColSel, etRowSel, etCellSel, etDrawLine})
    EXPECT_TRUE(overlay(state).empty()) << editTypeName(state);
  EXPECT_FALSE(overlay(etTopDef).empty());
}

TEST(FormatPanel, KeysGoToTheHostFirstAndTheClassIsOnThePalette) {
  TRFmtPanel panel(nullptr);
  EXPECT_EQ(panel.EditData, nullptr);
  zp::KeyCode seen = 0;
  // The key comes by reference: the handler uses it up by setting it to 0, and the caller sees
  // that 0 after keyDown.
  panel.OnKeyEvent = [&](zp::Control&, zp::KeyCode& key, zp::ShiftState) {
    seen = key;
    key = 0;
  };
  zp::KeyCode key = zp::vkDelete;
  panel.keyDown(key, 0);
  EXPECT_EQ(seen, zp::vkDelete);
  EXPECT_EQ(key, 0);

  // With no format only the background is painted.
  panel.setBounds(0, 0, 50, 40);
  panel.setBevelOuter(zp::PanelBevel::None);
  zp::PageRecording r = record(50, 40, [&](zp::Canvas& c) { panel.paintTo(c, {0, 0}); });
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r.ops()[0].kind, DrawOpKind::FillRect);

  for (const char* name : {"TRFmtPanel", "TTopRuler", "TRmodiPanel"}) {
    const PaletteEntry* entry = FindPaletteEntry(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->page, "Samples");
    EXPECT_STREQ(entry->create(nullptr)->className(), name);
  }
}

}  // namespace
