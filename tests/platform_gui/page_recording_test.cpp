/*
 * Checks that drawing calls recorded on a page can be played back with the result that painting
 * directly would give. paintSampler is the common input: painted runs it on a bitmap and recorded
 * runs it on a PageRecording, both from the same origin, and the first tests compare the two pixel
 * by pixel. The later tests make small recordings and look at the operations themselves, their
 * coordinates, text lines, scaling and JSON form. A canvas over a recording is used just like one
 * over a bitmap, but it stores operations instead of pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_test_util.h"
#include "platform/gui/canvas.h"
#include "platform/gui/page_recording.h"
#include "platform/sys/gbk.h"

namespace {

using namespace zp;

const Font songTi("宋体", -12);

// A painter that uses every call a page can hold: pens of each mode and
// style, hatched and clear brushes, an origin, a clip, texts and a picture.
void paintSampler(Canvas& c) {
  c.pen() = {clSilver, 1, PenStyle::Dot, PenMode::Copy};
  for (int x = 10; x < 190; x += 38) {
    c.moveTo(x, 0);
    c.lineTo(x, 140);
  }
  c.pen() = {clRed, 3, PenStyle::Solid, PenMode::Copy};
  Point zigzag[] = {{5, 120}, {30, 100}, {55, 125}, {80, 95}};
  c.polyline(zigzag);
  // This mode combines the pen with what is already on the page, so the outline depends on the
  // background and drawing it a second time removes it.
  c.pen() = {clNavy, 1, PenStyle::Solid, PenMode::NotXor};
  c.brush() = {clTeal, BrushStyle::DiagCross};
  c.rectangle(20, 10, 90, 50);
  c.brush() = {clYellow, BrushStyle::Solid};
  c.pen() = {clBlack, 2, PenStyle::InsideFrame, PenMode::Copy};
  c.ellipse(100, 10, 150, 45);
  Point triangle[] = {{160, 60}, {190, 110}, {130, 110}};
  c.pen() = {clGreen, 1, PenStyle::DashDot, PenMode::Mask};
  c.polygon(triangle);
  c.brush() = {clAqua, BrushStyle::Vertical};
  c.fillRect({5, 55, 45, 85});
  c.brush() = {clPurple, BrushStyle::Solid};
  c.frameRect({50, 55, 95, 85});
  c.setPixel(1, 1, clRed);
  c.drawFocusRect({100, 55, 125, 90});

  c.font() = songTi;
  c.font().setColor(clBlack);
  c.brush().style = BrushStyle::Clear;
  Rect cell{20, 90, 120, 140};
  c.drawText("报表格式 with a wrapped English sentence", cell, dtWordBreak | dtCenter);
  // The text below starts at x 120 and has 30 pixels before the clip's right edge, and the cell of
  // "&File" reaches down to 170, past the clip's end at 160.
  c.intersectClipRect({0, 0, 150, 160});
  c.brush() = {clWhite, BrushStyle::Solid};
  c.textOut(120, 140, "合计 Total");
  Rect single{0, 150, 100, 170};
  c.drawText("&File", single, dtSingleLine | dtVCenter | dtRight);

  Bitmap picture = guitest::noisyBitmap(9, 7);
  // Both pictures lie at x 150 or more, right of the clip set above, so they would not show if it
  // stayed in force.
  c.clearClip();
  c.stretchDraw({150, 120, 195, 150}, picture);
  c.draw(180, 160, picture);
}

constexpr Point samplerOrigin{3, 2};

// The page is taken by value, so the caller's bitmap stays as it was and can serve as background
// for another run.
Bitmap painted(Bitmap page, Point origin = samplerOrigin) {
  Canvas canvas(page);
  canvas.setOrigin(origin);
  paintSampler(canvas);
  return page;
}

PageRecording recorded() {
  PageRecording recording(200, 180);
  Canvas canvas(recording);
  canvas.setOrigin(samplerOrigin);
  paintSampler(canvas);
  return recording;
}

TEST(PageRecording, PlayedAtItsSizeItGivesThePixelsOfDirectPainting) {
  PageRecording recording = recorded();
  // On plain white, a pen mode that mixes with the background could be replayed wrongly and still
  // look right; the noisy background brings such a difference out.
  for (Bitmap background : {Bitmap(200, 180, clWhite), guitest::noisyBitmap(200, 180)}) {
    Bitmap played = background;
    Canvas canvas(played);
    recording.play(canvas);
    EXPECT_TRUE(played == painted(background));
    // Two blank pages would also be equal, so this makes sure that a good deal was really drawn.
    EXPECT_GT(guitest::countInk(played, clWhite), 2000);
  }
  // Played twice, the not-xor rectangle and the focus rectangle cancel while
  // everything else stays: the same as painting twice.
  Bitmap twice(200, 180, clWhite);
  Canvas canvas(twice);
  recording.play(canvas);
  recording.play(canvas);
  EXPECT_TRUE(twice == painted(painted(Bitmap(200, 180, clWhite))));
}

TEST(PageRecording, PlayedAtAnOffsetInsideAClipItMatchesPaintingThere) {
  PageRecording recording = recorded();
  Rect clip{0, 0, 150, 120};
  Bitmap played(240, 220, clWhite);
  {
    Canvas canvas(played);
    canvas.setClipRect(clip);
    // Lime is a colour that the sampler does not use, so finding it after play shows that the pen
    // was restored and not left at a recorded one.
    canvas.pen().color = clLime;
    recording.play(canvas, Point{17, 11});
    EXPECT_EQ(canvas.pen().color, clLime);  // the player's state is put back
    EXPECT_EQ(canvas.clipRect(), clip);
  }
  // The player's clip holds even where the page clears its own.
  Bitmap direct = painted(Bitmap(240, 220, clWhite), {samplerOrigin.x + 17, samplerOrigin.y + 11});
  int differences = 0;
  for (int y = 0; y < played.height(); ++y)
    for (int x = 0; x < played.width(); ++x) {
      // Outside the clip the played page must still have its white background, whatever the direct
      // painting has at that place.
      Color expected = clip.contains({x, y}) ? direct.pixel(x, y) : clWhite;
      differences += played.pixel(x, y) != expected;
    }
  EXPECT_EQ(differences, 0);
  // Shows that the clip did cut something off; otherwise the comparison above would say nothing
  // about clipping.
  EXPECT_GT(guitest::countInk(direct, clWhite), guitest::countInk(played, clWhite));
}

TEST(PageRecording, OperationsKeepPagePixelsPenBrushAndClip) {
  PageRecording recording(100, 100);
  Canvas canvas(recording);
  canvas.setOrigin({10, 20});
  canvas.pen() = {clRed, 2, PenStyle::Dash, PenMode::NotXor};
  canvas.moveTo(1, 2);
  canvas.lineTo(30, 2);
  canvas.setClipRect({0, 0, 50, 40});
  canvas.brush() = {clTeal, BrushStyle::Cross};
  canvas.rectangle(5, 6, 7, 8);
  canvas.setPixel(3, 4, clBlue);
  // The pen position is reported in the canvas's own coordinates, without the origin, while the
  // operations below hold page coordinates.
  EXPECT_EQ(canvas.penPos(), (Point{30, 2}));
  // No pixels exist behind a recording: reading one gives white, and asking for the target bitmap
  // throws.
  EXPECT_EQ(canvas.pixel(0, 0), clWhite);
  EXPECT_THROW(canvas.target(), std::logic_error);

  const auto& ops = recording.ops();
  // Moving the pen, setting the clip and changing pen or brush add no operations; each drawing
  // call takes along the state in force at that moment.
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, DrawOpKind::Line);
  // The origin (10, 20) is already added: (1, 2) becomes (11, 22). The clip further down is
  // shifted likewise, from {0, 0, 50, 40} to {10, 20, 60, 60}.
  EXPECT_EQ(ops[0].from(), (Point{11, 22}));
  EXPECT_EQ(ops[0].to(), (Point{40, 22}));
  // The line was drawn before the clip was set, so it carries none.
  EXPECT_FALSE(ops[0].clip);
  EXPECT_EQ(ops[0].pen.mode, PenMode::NotXor);
  EXPECT_EQ(ops[1].kind, DrawOpKind::Rectangle);
  EXPECT_EQ(ops[1].rect, (Rect{15, 26, 17, 28}));
  EXPECT_EQ(ops[1].clip, (Rect{10, 20, 60, 60}));
  EXPECT_EQ(ops[1].brush.style, BrushStyle::Cross);
  EXPECT_EQ(ops[2].kind, DrawOpKind::FillRect);  // a pixel is a one-pixel solid fill
  EXPECT_EQ(ops[2].rect, (Rect{13, 24, 14, 25}));
  EXPECT_EQ(ops[2].brush.color, clBlue);
  EXPECT_EQ(ops[2].brush.style, BrushStyle::Solid);
}

std::vector<std::string> textsOf(const PageRecording& recording) {
  std::vector<std::string> texts;
  for (const DrawOp& op : recording.ops())
    if (op.kind == DrawOpKind::Text) texts.push_back(op.line.utf8);
  return texts;
}

TEST(PageRecording, WrappedTextIsOneOperationPerLine) {
  PageRecording recording(300, 300);
  Canvas canvas(recording);
  canvas.font() = songTi;
  Rect narrow{0, 0, 70, 200};
  canvas.drawText("one two three four\r\n会计科目余额表", narrow, dtWordBreak);
  std::vector<std::string> lines = textsOf(recording);
  // The English part breaks into "one two" and "three four". The seven Chinese characters at 12
  // pixels each need 84, more than the 70 available, so they take at least two lines.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].back(), 'o');  // broken at a space, which is not drawn
  std::string joined;
  for (const std::string& line : lines) joined += line;
  // The space at the break and the CR LF are missing from the joined text, while the spaces inside
  // a line are kept.
  EXPECT_EQ(joined, gbkToUtf8("one twothree four会计科目余额表"));
  int previousTop = -1;
  for (const DrawOp& op : recording.ops()) {
    // Each line keeps the whole rectangle and the flags of the call; its own place is in line.at,
    // which must move down from one operation to the next.
    EXPECT_EQ(op.rect, narrow);
    EXPECT_EQ(op.flags, unsigned(dtWordBreak));
    EXPECT_GT(op.line.at.y, previousTop);
    previousTop = op.line.at.y;
  }
  // Measuring records nothing.
  Rect measured = narrow;
  canvas.drawText("x", measured, dtCalcRect);
  EXPECT_EQ(textsOf(recording).size(), lines.size());
}

TEST(PageRecording, StretchedPlayScalesGeometryFontsAndSolidPens) {
  PageRecording page(100, 50);
  {
    Canvas canvas(page);
    canvas.pen() = {clBlack, 1, PenStyle::Solid, PenMode::Copy};
    canvas.moveTo(10, 10);
    canvas.lineTo(90, 10);
    canvas.pen().style = PenStyle::Dot;
    canvas.brush().style = BrushStyle::Clear;
    canvas.rectangle(0, 0, 100, 50);
    canvas.font() = songTi;
    canvas.textOut(5, 20, "表");
  }
  PageRecording scaled(300, 150);
  Canvas canvas(scaled);
  // The page of 100 by 50 fills 300 by 150, a factor of 3 plus the corner (20, 30). So (10, 10)
  // goes to (20 + 30, 30 + 30) = (50, 60), and the text at (5, 20) to (35, 90).
  page.play(canvas, Rect{20, 30, 320, 180});
  const auto& ops = scaled.ops();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].from(), (Point{50, 60}));
  EXPECT_EQ(ops[0].to(), (Point{290, 60}));
  EXPECT_EQ(ops[0].pen.width, 3);
  EXPECT_EQ(ops[1].rect, (Rect{20, 30, 320, 180}));
  EXPECT_EQ(ops[1].pen.width, 1);  // a dotted pen keeps its pattern
  EXPECT_EQ(ops[2].line.at, (Point{35, 90}));
  EXPECT_EQ(scaled.font(ops[2]).height(), -36);

  // On a bitmap the stretched page shows its line three pixels thick.
  Bitmap big(340, 200, clWhite);
  Canvas bitmapCanvas(big);
  page.play(bitmapCanvas, Rect{20, 30, 320, 180});
  // The line lies at y 60 and is 3 wide, so rows 59 to 61 are black and rows 58 and 62 are not.
  // Column 150 is well between its ends at 50 and 290.
  for (int y = 58; y <= 62; ++y)
    EXPECT_EQ(big.pixel(150, y) == clBlack, y >= 59 && y <= 61) << y;
}

TEST(PageRecording, JsonLinesUseTheFixedNames) {
  PageRecording recording(100, 100);
  Canvas canvas(recording);
  canvas.pen() = {clRed, 1, PenStyle::DashDotDot, PenMode::NotXor};
  canvas.brush() = {clTeal, BrushStyle::BDiagonal};
  canvas.moveTo(0, 5);
  canvas.lineTo(40, 5);
  Point points[] = {{1, 2}, {3, 4}, {5, 2}};
  canvas.polygon(points);
  canvas.setClipRect({0, 0, 60, 60});
  canvas.font() = Font("宋体", -16, fsBold);
  canvas.font().setColor(clNavy);
  // Only the style changes; the brush keeps its teal, which is why the text line below has colour
  // 8421376 together with "clear".
  canvas.brush().style = BrushStyle::Clear;
  Rect r{2, 3, 50, 30};
  canvas.drawText("金额\"1\"", r, dtSingleLine | dtCenter | dtVCenter);
  Bitmap picture(4, 3);
  canvas.stretchDraw({0, 0, 8, 6}, picture);

  std::vector<std::string> lines;
  std::string all = recording.jsonLines(), line;
  for (char c : all) {
    // A line is stored when its newline arrives, so the count of four also requires the last one
    // to end with a newline.
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  ASSERT_EQ(lines.size(), 4u);
  // Compared in full: no clip had been set yet, and the line then has no "clip" member. Colours
  // are numbers with red in the lowest byte, so clRed is 255.
  EXPECT_EQ(lines[0],
            R"({"op":"line","from":[0,5],"to":[40,5],)"
            R"("pen":{"color":255,"width":1,"style":"dashdotdot","mode":"notxor"},)"
            R"("brush":{"color":8421376,"style":"bdiagonal"}})");
  EXPECT_EQ(lines[1].substr(0, 45), R"({"op":"polygon","points":[[1,2],[3,4],[5,2]],)");
  // Flags 37 is 32 for a single line, 4 for vertical and 1 for horizontal centring. Size 12 is the
  // height of 16 pixels in points at 96 dots per inch: 16 * 72 / 96.
  const std::string textStart = R"({"op":"text","text":")" + gbkToUtf8("金额") +
                                R"(\"1\"","rect":[2,3,50,30],"flags":37,"font":{"name":")" +
                                gbkToUtf8("宋体") +
                                R"(","size":12,"style":1,"color":8388608,"height":-16,"charset":1},"at":[)";
  EXPECT_EQ(lines[2].substr(0, textStart.size()), textStart);
  EXPECT_NE(lines[2].find(R"("brush":{"color":8421376,"style":"clear"},"clip":[0,0,60,60]})"),
            std::string::npos);
  EXPECT_EQ(lines[3].substr(0, 54), R"({"op":"picture","rect":[0,0,8,6],"width":4,"height":3,)");
}

}  // namespace
