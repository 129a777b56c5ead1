// Placement of elements in the format editor and the move values of a format.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "rptframe/layout/placement.h"

namespace {

using namespace rpt;

constexpr int32_t kHeader = 50;
constexpr int32_t kFooterLine = 560;
constexpr int32_t kTableBottom = 310;

RColumnRec span(int32_t start, int32_t end) {
  RColumnRec c;
  c.StartPos = start, c.EndPos = end;
  return c;
}

RShapeRec shape(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  RShapeRec s;
  s.Left = left, s.Top = top, s.Right = right, s.Bottom = bottom;
  return s;
}

RMapRec mapAt(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t options) {
  RMapRec m;
  m.Left = left, m.Top = top, m.Right = right, m.Bottom = bottom, m.Options = options;
  return m;
}

// A 400 x 600 page with its header line at y 50 and its footer line at y 560,
// and a table (used by kinds 0 and 2) from x 20 to 380 and y 80 to 310.
TFEditDataRec formatOfKind(int32_t kind) {
  TFEditDataRec f;
  f.PageWidth = 400;
  f.PageHeight = 600;
  f.HeaderHeight = kHeader;
  f.FooterHeight = f.PageHeight - kFooterLine;
  f.LayoutKind = kind;
  f.Cols = {span(0, 20), span(20, 200), span(200, 380)};
  f.ColCount = 3;
  f.Rows = {span(70, 80), span(80, 200), span(200, 300), span(300, kTableBottom)};
  f.RowCount = 4;
  f.EditType = etDraRect;
  return f;
}

RFieldRec fieldAt(int32_t top, int32_t bottom, uint32_t options = 0) {
  RFieldRec e;
  e.Left = 10, e.Top = top, e.Right = 100, e.Bottom = bottom, e.Options = options;
  return e;
}

struct PlacementCase {
  zp::Rect rect;
  bool accepted[4];  // by layout kind 0 ... 3
  const char* what;
};

TEST(PosIsValid, PageHeaderAndFooterBoundariesByLayoutKind) {
  const PlacementCase cases[] = {
      {{0, 100, 10, 120}, {true, true, true, true}, "left edge at 0"},
      {{-1, 100, 10, 120}, {false, false, false, false}, "one pixel left of the page"},
      {{300, 100, 399, 120}, {true, true, true, true}, "right edge on the last column"},
      {{300, 100, 400, 120}, {false, false, false, false}, "right edge past the page"},
      {{10, 0, 20, 10}, {true, true, true, true}, "top at 0"},
      {{10, -1, 20, 10}, {false, false, false, false}, "top above the page"},
      {{10, 30, 20, 50}, {true, true, true, true}, "bottom on the header line"},
      {{10, 30, 20, 51}, {false, false, true, true}, "one pixel below the header line"},
      {{10, 50, 20, 70}, {false, false, true, true}, "top on the header line"},
      {{10, 51, 20, 70}, {true, true, true, true}, "top just below the header line"},
      {{10, 290, 20, kTableBottom - 1}, {true, true, true, true}, "above the table's bottom"},
      {{10, 290, 20, kTableBottom}, {false, true, true, true}, "reaching the table's bottom"},
      {{10, 540, 20, kFooterLine}, {false, true, true, true}, "bottom on the footer line"},
      {{10, 540, 20, kFooterLine + 1}, {false, false, true, true}, "crossing the footer line"},
      {{10, kFooterLine, 20, 580}, {false, false, true, true}, "top on the footer line"},
      {{10, kFooterLine + 1, 20, 580}, {true, true, true, true}, "below the footer line"},
      {{20, 120, 10, 100}, {true, true, true, true}, "corners given the other way round"},
  };
  for (int32_t kind = 0; kind < 4; ++kind) {
    for (const PlacementCase& c : cases) {
      TFEditDataRec f = formatOfKind(kind);
      EXPECT_EQ(posIsValid(c.rect, f), c.accepted[kind]) << "kind " << kind << ": " << c.what;
    }
  }
}

TEST(PosIsValid, TableWithoutFooterKeepsElementsAboveItsBottom) {
  TFEditDataRec f = formatOfKind(lkTable);
  f.FooterHeight = 0;
  EXPECT_TRUE(posIsValid({10, 290, 20, kTableBottom - 1}, f));
  EXPECT_FALSE(posIsValid({10, 290, 20, kTableBottom}, f));
  EXPECT_FALSE(posIsValid({10, 590, 20, 599}, f));
}

TEST(PosIsValid, NewElementsNeedFourPixelsLinesNone) {
  TFEditDataRec f = formatOfKind(lkLetteredTable);
  f.EditType = etDefText;
  EXPECT_TRUE(posIsValid({10, 100, 14, 104}, f));
  EXPECT_FALSE(posIsValid({10, 100, 14, 103}, f));
  EXPECT_FALSE(posIsValid({10, 100, 13, 104}, f));
  f.EditType = etDraText;  // a dragged element keeps its size
  EXPECT_TRUE(posIsValid({10, 100, 11, 101}, f));
  f.EditType = etDefLine;
  EXPECT_TRUE(posIsValid({10, 100, 10, 100}, f));
}

TEST(PosIsValid, ValidRectKeepsALinesDirectionAndTheLastAcceptedRectangle) {
  TFEditDataRec f = formatOfKind(lkLetteredTable);
  f.EditType = etDefLine;
  ASSERT_TRUE(posIsValid({30, 120, 10, 100}, f));
  EXPECT_EQ(f.ValidRect, (zp::Rect{30, 120, 10, 100}));
  f.EditType = etDraRect;
  ASSERT_TRUE(posIsValid({30, 120, 10, 100}, f));
  EXPECT_EQ(f.ValidRect, (zp::Rect{10, 100, 30, 120}));
  EXPECT_FALSE(posIsValid({-5, 0, 10, 10}, f));
  EXPECT_EQ(f.ValidRect, (zp::Rect{10, 100, 30, 120}));
}

// A card layout: a repeating text at 100-120, a plain text at 200-220, a plain
// field at 300-320, a rectangle at 400-420, a line from y 450 up to 440, a
// hidden picture at 130-150, a shown picture at 470-480, a shown map at 500-510.
TFEditDataRec cardFormat() {
  TFEditDataRec f = formatOfKind(lkCard);
  f.Texts = {fieldAt(100, 120, opRepeating), fieldAt(200, 220)};
  f.TextCount = 2;
  f.Fields = {fieldAt(300, 320)};
  f.FieldCount = 1;
  f.Rects = {shape(10, 400, 100, 420)};
  f.RectCount = 1;
  f.Lines = {shape(10, 450, 100, 440)};
  f.LineCount = 1;
  f.Pics = {mapAt(10, 130, 100, 150, poHidden), mapAt(10, 470, 100, 480, 0)};
  f.PicCount = 2;
  f.Maps = {mapAt(10, 500, 100, 510, 0)};
  f.MapCount = 1;
  return f;
}

TEST(UnitMuchLine, ARepeatingElementSharesNoPixelRow) {
  const TFEditDataRec f = cardFormat();
  struct Case {
    int32_t top, bottom, ownKind, ownIndex;
    bool free;
  };
  const Case cases[] = {
      {100, 120, kOwnText, 0, true},    // its own place
      {121, 199, kOwnText, 0, true},    // the hidden picture does not count
      {121, 200, kOwnText, 0, false},   // the plain text's first row
      {100, 120, kOwnField, 0, false},  // as a field, the repeating text is another element
      {321, 399, kOwnText, 0, true},
      {300, 320, kOwnField, 0, true},   // the field itself
      {420, 425, kOwnText, 0, false},   // the rectangle's last row
      {430, 440, kOwnText, 0, false},   // the line, whichever way it is drawn
      {451, 469, kOwnText, 0, true},
      {451, 470, kOwnText, 0, false},   // the shown picture
      {505, 505, kOwnText, 0, false},   // the shown map
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unitMuchLine(c.top, c.bottom, c.ownKind, c.ownIndex, f), c.free)
        << c.top << "-" << c.bottom << " kind " << c.ownKind;
  }
  TFEditDataRec hiddenMap = f;
  hiddenMap.Maps[0].Options = poHidden;
  EXPECT_TRUE(unitMuchLine(505, 505, kOwnText, 0, hiddenMap));
}

TEST(PosIsValid, CardLayoutsGiveRepeatingElementsABandOfTheirOwn) {
  TFEditDataRec f = cardFormat();
  f.EditType = etDraText;
  f.SelText = 0;  // the repeating text
  EXPECT_TRUE(posIsValid({10, 121, 50, 199}, f));
  EXPECT_FALSE(posIsValid({10, 121, 50, 200}, f));
  f.SelText = 1;  // a plain text may overlap anything but the repeating one
  EXPECT_TRUE(posIsValid({10, 205, 50, 410}, f));
  EXPECT_FALSE(posIsValid({10, 110, 50, 130}, f));
  f.EditType = etDefRect;
  EXPECT_FALSE(posIsValid({10, 90, 50, 100}, f));
  EXPECT_TRUE(posIsValid({10, 90, 50, 99}, f));

  f.Fields[0].Options = opRepeating;
  f.EditType = etDefField;
  f.SelField = 0;
  EXPECT_TRUE(posIsValid({10, 300, 50, 320}, f));
  EXPECT_FALSE(posIsValid({10, 300, 50, 400}, f));

  // The same format as a table layout knows no bands.
  f.LayoutKind = lkLetteredTable;
  EXPECT_TRUE(posIsValid({10, 300, 50, 400}, f));
}

TEST(CardUnitIsValid, AvoidsRepeatingElementsAndTheHeaderAndFooterLines) {
  const TFEditDataRec f = cardFormat();
  EXPECT_FALSE(cardUnitIsValid(119, 130, f));
  EXPECT_TRUE(cardUnitIsValid(121, 199, f));
  EXPECT_TRUE(cardUnitIsValid(200, 430, f));  // plain elements do not count
  EXPECT_FALSE(cardUnitIsValid(40, 60, f));
  EXPECT_FALSE(cardUnitIsValid(550, 570, f));
  TFEditDataRec grid = formatOfKind(lkGridCard);  // kind 3 draws no header or footer line
  EXPECT_TRUE(cardUnitIsValid(40, 570, grid));
  TFEditDataRec table = formatOfKind(lkTable);
  EXPECT_FALSE(cardUnitIsValid(300, kTableBottom, table));
  EXPECT_TRUE(cardUnitIsValid(300, kTableBottom - 1, table));
}

TEST(GetMoveVal, CardFormatWithEveryElementOutsideTheBody) {
  TFEditDataRec f = formatOfKind(lkCard);
  f.Texts = {fieldAt(10, 40)};          // above the header line
  f.Fields = {fieldAt(kFooterLine, 590)};  // on the footer line: not inside the body
  f.Lines = {shape(10, 45, 390, 20)};
  f.TextCount = f.FieldCount = f.LineCount = 1;
  GetMoveVal(f);
  // 510 pixels of body: 1349 tenths of a millimetre, 13.5 cm each way.
  EXPECT_DOUBLE_EQ(f.MoveUp, -13.5);
  EXPECT_DOUBLE_EQ(f.MoveDown, 13.5);
  EXPECT_DOUBLE_EQ(f.MoveLeft, -0.3);  // 10 pixels: 2.6 mm
  EXPECT_DOUBLE_EQ(f.MoveRight, 0.3);
}

TEST(GetMoveVal, TableFormatRoundsMillimetresToEven) {
  TFEditDataRec f = formatOfKind(lkTable);
  f.Cols[2].EndPos = 300;
  f.Texts = {fieldAt(150, 250)};
  f.Texts[0].Left = 17;  // 4.5 mm: 4
  f.Texts[0].Right = 400 - 32;  // 8.5 mm: 8
  f.TextCount = 1;
  GetMoveVal(f);
  EXPECT_DOUBLE_EQ(f.MoveLeft, -0.4);
  EXPECT_DOUBLE_EQ(f.MoveRight, 0.8);
  // The table's rows 1 to the last: 80 to 310.
  EXPECT_DOUBLE_EQ(f.MoveUp, -0.8);   // 30 pixels: 7.9 mm
  EXPECT_DOUBLE_EQ(f.MoveDown, 6.6);  // 250 pixels: 66.1 mm
}

TEST(GetMoveVal, PicturesCountWhenShownAndTheirStreamHoldsData) {
  TFEditDataRec f = formatOfKind(lkCard);
  f.Texts = {fieldAt(200, 220)};
  f.TextCount = 1;
  f.Pics = {mapAt(0, 100, 50, 120, poHidden), mapAt(0, 100, 50, 120, poSecondStream)};
  f.PicCount = 2;
  const zp::ByteArray data = {1, 2, 3};
  const zp::ByteArray empty;
  f.PicStream1 = &data;
  f.PicStream2 = &empty;
  GetMoveVal(f);
  EXPECT_DOUBLE_EQ(f.MoveLeft, -0.3);  // only the text, at x 10
  f.PicStream2 = &data;
  GetMoveVal(f);
  EXPECT_DOUBLE_EQ(f.MoveLeft, 0);
  EXPECT_FALSE(std::signbit(f.MoveLeft));
  EXPECT_DOUBLE_EQ(f.MoveUp, -1.3);  // 50 pixels above the picture
}

TEST(Placement, TableRulesNeedTheTablesRows) {
  TFEditDataRec f = formatOfKind(lkTable);
  f.Rows.clear();
  f.RowCount = 0;
  EXPECT_THROW(posIsValid({10, 100, 20, 120}, f), std::invalid_argument);
  EXPECT_THROW(GetMoveVal(f), std::invalid_argument);
  f.LayoutKind = lkLetteredTable;  // reads no row for placement
  EXPECT_TRUE(posIsValid({10, 100, 20, 120}, f));
}

TEST(SpansOverlap, SharingOneIntegerIsEnough) {
  EXPECT_TRUE(spansOverlap(0, 10, 10, 20));
  EXPECT_FALSE(spansOverlap(0, 9, 10, 20));
  EXPECT_TRUE(spansOverlap(5, 5, 0, 20));
  EXPECT_TRUE(spansOverlap(0, 20, 5, 5));
}

}  // namespace
