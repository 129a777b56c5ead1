/*
 * Draws lines, shapes, hatches and focus rectangles into small bitmaps in memory and compares the
 * resulting pixels with hand-computed coordinates and patterns. A Canvas paints into the bitmap it
 * was constructed on, so the tests draw and then read that bitmap directly or through helpers that
 * find the box or the number of inked pixels. Boxes are half-open: right and bottom lie one past
 * the last pixel. Tests of combining pen modes start from a noisy bitmap, where the result depends
 * on what was there before. The system colour test works on a table shared by the whole process.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gui_test_util.h"
#include "platform/gui/canvas.h"
#include "platform/gui/system_colors.h"

namespace {

using namespace zp;

// A pixel of any other colour counts as ink.
constexpr Color bg = clWhite;

// Pixels of a one-row strip, as a string: '#' for ink, '.' for background.
std::string rowPattern(const Bitmap& b, int y, int from, int to) {
  // The column given as to is not included.
  std::string s;
  for (int x = from; x < to; ++x) s += b.pixel(x, y) == bg ? '.' : '#';
  return s;
}

// Each shape drawn twice in not-xor mode, with several pens and brushes.
TEST(CanvasRaster, NotXorTwiceRestoresThePixelsExactly) {
  // Not-xor turns a pixel d into ~(p ^ d), and a second pass with the same p undoes it. For one
  // byte with p = 0x0F and d = 0x33 the first pass gives 0xC3 and the second 0x33 again. This
  // holds where shapes overlap too, provided both passes touch the same pixels equally often.
  Bitmap original = guitest::noisyBitmap(64, 48);
  Bitmap b = original;
  Canvas c(b);
  struct PenCase { int width; PenStyle style; BrushStyle brush; };
  const PenCase cases[] = {{1, PenStyle::Solid, BrushStyle::Clear},  {1, PenStyle::Dot, BrushStyle::Solid},
                           {3, PenStyle::Solid, BrushStyle::DiagCross}, {1, PenStyle::DashDotDot, BrushStyle::Horizontal},
                           {4, PenStyle::InsideFrame, BrushStyle::Solid}};
  for (const PenCase& pc : cases) {
    c.pen() = {rgb(200, 60, 10), pc.width, pc.style, PenMode::NotXor};
    c.brush() = {rgb(10, 100, 250), pc.brush};
    for (int pass = 0; pass < 2; ++pass) {
      // The line starts and ends outside the 64 by 48 bitmap, so cutting it off at the edges must
      // also pick the same pixels in both passes.
      c.moveTo(-5, 3);
      c.lineTo(70, 40);
      c.rectangle(4, 4, 40, 30);
      c.ellipse(10, 12, 60, 46);
      // The edges of the star cross each other, which exercises the fill of a self-intersecting
      // outline.
      Point star[] = {{30, 2}, {50, 44}, {5, 18}, {58, 18}, {12, 44}};
      c.polygon(star);
      Point path[] = {{0, 47}, {20, 20}, {20, 40}, {63, 0}};
      c.polyline(path);
      // Without this check a canvas that drew nothing would pass.
      if (pass == 0) {
        EXPECT_NE(b, original) << "width " << pc.width;
      }
    }
    EXPECT_EQ(b, original) << "width " << pc.width;
  }
}

TEST(CanvasRaster, MaskAndMergePenNotAreBitwise) {
  Bitmap original = guitest::noisyBitmap(20, 20);
  const Color pen = rgb(0xA5, 0x3C, 0x0F);
  for (PenMode mode : {PenMode::Mask, PenMode::MergePenNot}) {
    Bitmap b = original;
    Canvas c(b);
    c.pen() = {pen, 1, PenStyle::Solid, mode};
    // Pen and brush share one colour, so a single formula holds for the border and the inside of
    // the rectangle.
    c.brush() = {pen, BrushStyle::Solid};
    c.rectangle(0, 0, 20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        Color s = original.pixel(x, y);
        // The inversion also sets the bits above the 24 colour bits, and the mask removes them.
        // For a red byte of 0x0F under the pen's 0xA5, Mask gives 0x05 and MergePenNot gives 0xA5
        // | 0xF0 = 0xF5.
        Color want = mode == PenMode::Mask ? (s & pen) : ((pen | ~s) & 0xFFFFFF);
        ASSERT_EQ(b.pixel(x, y), want) << x << "," << y;
      }
  }
}

TEST(CanvasRaster, LinesLeaveOutTheirEndPoint) {
  Bitmap b(12, 12, bg);
  Canvas c(b);
  c.moveTo(2, 1);
  c.lineTo(8, 1);   // horizontal
  c.moveTo(1, 3);
  c.lineTo(1, 7);   // vertical
  c.moveTo(4, 4);
  c.lineTo(9, 9);   // diagonal
  // From 2 to 8 the line inks columns 2 to 7, six pixels.
  EXPECT_EQ(rowPattern(b, 1, 0, 10), "..######..");
  for (int y = 3; y < 7; ++y) EXPECT_NE(b.pixel(1, y), bg) << y;
  EXPECT_EQ(b.pixel(1, 7), bg);
  for (int i = 4; i < 9; ++i) EXPECT_NE(b.pixel(i, i), bg) << i;
  EXPECT_EQ(b.pixel(9, 9), bg);
  // The pen rests on the end point it left unpainted, so a following lineTo starts there and
  // paints it once.
  EXPECT_EQ(c.penPos(), (Point{9, 9}));
  // The three lines share no pixel, so the total also rules out stray ink elsewhere.
  EXPECT_EQ(guitest::countInk(b, bg), 6 + 4 + 5);
}

TEST(CanvasRaster, RectangleCoversLeftToRightMinusOne) {
  Bitmap b(14, 12, bg);
  Canvas c(b);
  c.pen() = {clBlack, 1, PenStyle::Solid, PenMode::Copy};
  c.brush() = {clRed, BrushStyle::Solid};
  c.rectangle(2, 3, 10, 8);
  // Columns 2 to 9 and rows 3 to 7 are covered. The border is one pixel wide, which leaves columns
  // 3 to 8 and rows 4 to 6 for the red fill.
  EXPECT_EQ(guitest::inkBox(b, bg), (Rect{2, 3, 10, 8}));
  EXPECT_EQ(b.pixel(2, 3), clBlack);
  EXPECT_EQ(b.pixel(9, 7), clBlack);
  EXPECT_EQ(b.pixel(3, 4), clRed);
  EXPECT_EQ(b.pixel(8, 6), clRed);

  // A clear pen fills one pixel short of the right and bottom edges.
  Bitmap clear(14, 12, bg);
  Canvas cc(clear);
  cc.pen().style = PenStyle::Clear;
  cc.brush() = {clRed, BrushStyle::Solid};
  cc.rectangle(2, 3, 10, 8);
  EXPECT_EQ(guitest::inkBox(clear, bg), (Rect{2, 3, 9, 7}));
}

TEST(CanvasRaster, WidePensCentreOnTheEdgeUnlessInsideFrame) {
  // A pen of width 3 centred on row 10 covers rows 9 to 11, and on the last row, 29, it covers 28
  // to 30; hence the box from 9 to 31. InsideFrame moves the whole width inward, so the box stays
  // at 10 to 30 for any width tested.
  struct Case { PenStyle style; int width; Rect ink; } cases[] = {
      {PenStyle::Solid, 3, {9, 9, 31, 31}},
      {PenStyle::InsideFrame, 3, {10, 10, 30, 30}},
      {PenStyle::InsideFrame, 5, {10, 10, 30, 30}},
      {PenStyle::Solid, 1, {10, 10, 30, 30}},
  };
  for (const Case& k : cases) {
    Bitmap b(40, 40, bg);
    Canvas c(b);
    c.pen() = {clBlack, k.width, k.style, PenMode::Copy};
    c.brush().style = BrushStyle::Clear;
    c.rectangle(10, 10, 30, 30);
    EXPECT_EQ(guitest::inkBox(b, bg), k.ink) << int(k.style) << " width " << k.width;
    // For the centred pen this is row 9 + 3 - 1 = 11, and for InsideFrame with width 5 it is row
    // 14.
    EXPECT_EQ(b.pixel(20, k.ink.top + k.width - 1), clBlack) << "the pen's innermost row";
    EXPECT_EQ(b.pixel(20, 20), bg) << "no fill with a clear brush";
  }
  // A wide line covers its width across.
  Bitmap b(40, 20, bg);
  Canvas c(b);
  c.pen() = {clBlack, 3, PenStyle::Solid, PenMode::Copy};
  c.moveTo(5, 10);
  c.lineTo(35, 10);
  for (int y = 9; y <= 11; ++y) EXPECT_EQ(b.pixel(20, y), clBlack) << y;
  EXPECT_EQ(b.pixel(20, 8), bg);
  EXPECT_EQ(b.pixel(20, 12), bg);
}

TEST(CanvasRaster, PenStylesDrawTheirDashPatterns) {
  // Dashes are 18 pixels with gaps of 6, dots 3 with gaps of 3. DashDot runs 9, 6, 3, 6 and
  // DashDotDot 9, 3, 3, 3, 3, 3. Except for Dot the broken patterns repeat after 24 pixels, so the
  // last six of the 30 columns show the start of the next round.
  struct Case { PenStyle style; const char* pattern; } cases[] = {
      {PenStyle::Solid, "##############################"},
      {PenStyle::Dash, "##################......######"},
      {PenStyle::Dot, "###...###...###...###...###..."},
      {PenStyle::DashDot, "#########......###......######"},
      {PenStyle::DashDotDot, "#########...###...###...######"},
      {PenStyle::Clear, ".............................."},
      {PenStyle::InsideFrame, "##############################"},
  };
  for (const Case& k : cases) {
    Bitmap b(32, 3, bg);
    Canvas c(b);
    c.pen() = {clBlack, 1, k.style, PenMode::Copy};
    c.moveTo(0, 1);
    c.lineTo(30, 1);
    EXPECT_EQ(rowPattern(b, 1, 0, 30), k.pattern) << int(k.style);
  }
}

TEST(CanvasRaster, HatchBrushesDrawEveryEighthLineAndKeepTheGaps) {
  // Adding 64, a multiple of 8, keeps the difference positive without changing its remainder: x =
  // 2, y = 10 gives 56, which lies on a line.
  struct Case { BrushStyle style; bool (*covers)(int x, int y); } cases[] = {
      {BrushStyle::Horizontal, [](int, int y) { return y % 8 == 0; }},
      {BrushStyle::Vertical, [](int x, int) { return x % 8 == 0; }},
      {BrushStyle::FDiagonal, [](int x, int y) { return (x - y + 64) % 8 == 0; }},
      {BrushStyle::BDiagonal, [](int x, int y) { return (x + y) % 8 == 7; }},
      {BrushStyle::Cross, [](int x, int y) { return x % 8 == 0 || y % 8 == 0; }},
      {BrushStyle::DiagCross, [](int x, int y) { return (x - y + 64) % 8 == 0 || (x + y) % 8 == 7; }},
  };
  for (const Case& k : cases) {
    // The background is yellow so that gaps filled with white would be noticed.
    Bitmap b(24, 24, clYellow);
    Canvas c(b);
    c.brush() = {clBlue, k.style};
    c.fillRect({0, 0, 24, 24});
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x)
        ASSERT_EQ(b.pixel(x, y), k.covers(x, y) ? clBlue : clYellow)
            << "style " << int(k.style) << " at " << x << "," << y;
  }
}

TEST(CanvasRaster, EllipseAndPolygonStayInsideTheirBox) {
  Bitmap b(50, 50, bg);
  Canvas c(b);
  c.brush() = {clRed, BrushStyle::Solid};
  c.ellipse(5, 8, 45, 40);
  EXPECT_EQ(guitest::inkBox(b, bg), (Rect{5, 8, 45, 40}));
  EXPECT_EQ(b.pixel(25, 24), clRed);
  EXPECT_EQ(b.pixel(5, 8), bg) << "corners stay outside";

  Bitmap p(30, 30, bg);
  Canvas pc(p);
  pc.brush() = {clRed, BrushStyle::Solid};
  Point triangle[] = {{2, 2}, {27, 2}, {2, 27}};
  pc.polygon(triangle);
  // The outline runs through the vertices themselves, so column and row 27 are inked and the box
  // ends at 28. A rectangle, by contrast, leaves out its right and bottom coordinates.
  EXPECT_EQ(guitest::inkBox(p, bg), (Rect{2, 2, 28, 28}));
  EXPECT_EQ(p.pixel(6, 6), clRed);
  // The slanted edge follows x + y = 29, so (25, 25) lies beyond it while (6, 6) lies within.
  EXPECT_EQ(p.pixel(25, 25), bg);
}

TEST(CanvasRaster, ClipAndOriginLimitEveryCall) {
  Bitmap b(40, 40, bg);
  Canvas c(b);
  c.setOrigin({10, 10});
  c.setClipRect({0, 0, 10, 10});  // device 10..20
  c.brush() = {clRed, BrushStyle::Solid};
  c.fillRect({-10, -10, 50, 50});
  c.rectangle(-5, -5, 30, 30);
  c.moveTo(-10, 5);
  c.lineTo(40, 5);
  // Outside the clip, so nothing may be painted. The same call after clearClip() reaches device
  // pixel (25, 25), because the origin still applies.
  c.setPixel(15, 15, clBlue);
  EXPECT_EQ(guitest::inkBox(b, bg), (Rect{10, 10, 20, 20}));
  // The clip is reported in the coordinates it was set in, not in device pixels.
  EXPECT_EQ(c.clipRect(), (Rect{0, 0, 10, 10}));
  c.clearClip();
  c.setPixel(15, 15, clBlue);
  EXPECT_EQ(b.pixel(25, 25), clBlue);
}

TEST(CanvasRaster, FocusRectangleInvertsAndASecondOneRemovesIt) {
  Bitmap original = guitest::noisyBitmap(30, 20);
  Bitmap b = original;
  Canvas c(b);
  c.drawFocusRect({3, 3, 25, 15});
  EXPECT_NE(b, original);
  c.drawFocusRect({3, 3, 25, 15});
  EXPECT_EQ(b, original);
}

TEST(SystemColors, ResolveThroughTheClassicTable) {
  // The colour table outlives the test, so it is put back to its defaults before the checks and
  // again after the change below.
  resetSystemColors();
  EXPECT_EQ(colorToRgb(clBtnFace), rgb(212, 208, 200));
  EXPECT_EQ(colorToRgb(clWindow), clWhite);
  EXPECT_EQ(colorToRgb(clInfoBk), rgb(255, 255, 225));
  EXPECT_EQ(colorToRgb(clHighlight), rgb(10, 36, 106));
  EXPECT_EQ(colorToRgb(clRed), clRed);
  // Entry 15 is the one behind clBtnFace, as the next check shows.
  setSystemColorValue(15, clLime);
  EXPECT_EQ(colorToRgb(clBtnFace), clLime);
  resetSystemColors();
  EXPECT_EQ(colorToString(clBtnFace), "clBtnFace");
  // The digits run blue, green, red after a leading zero byte: blue 255 is FF, green 128 is 80 and
  // red 0 is 00. Red is therefore the lowest byte, which is why decimal 255 reads as clRed.
  EXPECT_EQ(colorToString(rgb(0, 128, 255)), "$00FF8000");
  EXPECT_EQ(stringToColor("clred"), clRed);
  EXPECT_EQ(stringToColor("$00FF8000"), rgb(0, 128, 255));
  EXPECT_EQ(stringToColor("255"), clRed);
  EXPECT_FALSE(stringToColor("reddish"));
}

// Straight one-pixel lines take a shorter road to the pixels than other
// lines; a polyline through the same points must colour the same pixels.
TEST(CanvasLines, StraightLinesMatchTheGeneralPath) {
  for (PenStyle style : {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot, PenStyle::DashDotDot}) {
    for (PenMode mode : {PenMode::Copy, PenMode::NotXor, PenMode::Mask, PenMode::MergePenNot}) {
      // Both bitmaps start with the same noise, so a pixel painted twice shows up in the combining
      // modes.
      Bitmap straight = guitest::noisyBitmap(60, 60), general = straight;
      Canvas a(straight), b(general);
      for (Canvas* c : {&a, &b}) {
        // The shifted origin and the clip cut into the runs, so the short road must clip without
        // restarting the dash pattern.
        c->setOrigin({3, -2});
        c->setClipRect({0, 5, 50, 50});
        c->pen() = {clTeal, 1, style, mode};
      }
      // The runs go right, left, down and up, since the dash pattern starts at the first point of
      // each.
      const Point runs[][2] = {{{2, 10}, {55, 10}}, {{50, 40}, {-5, 40}}, {{20, 0}, {20, 58}}, {{30, 55}, {30, 3}}};
      for (const auto& run : runs) {
        a.moveTo(run[0].x, run[0].y);
        a.lineTo(run[1].x, run[1].y);
        // The midpoint makes the polyline two pieces on one straight line. The dashes must carry
        // on across the joint, and the joint may be painted only once, as a second not-xor would
        // cancel the first.
        Point mid{(run[0].x + run[1].x) / 2, (run[0].y + run[1].y) / 2};
        Point path[] = {run[0], mid, run[1]};
        b.polyline(path);
      }
      EXPECT_TRUE(straight == general) << int(style) << " " << int(mode);
    }
  }
}

}  // namespace
