// The stock glyphs of the bit button kinds. Each is drawn on the button face
// colour, which is also its transparent colour: the edges of anti-aliased
// strokes then blend towards the face they are shown on.
#include <vector>

#include "platform/gui/bit_button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int glyphSide = 16;
constexpr Color darkGreen = rgb(0, 128, 0);
constexpr Color darkRed = rgb(192, 0, 0);

void thickLine(Canvas& c, std::vector<Point> points, Color color, int width) {
  c.pen() = {color, width, PenStyle::Solid, PenMode::Copy};
  c.polyline(points);
}

void check(Canvas& c) { thickLine(c, {{3, 8}, {6, 11}, {12, 4}}, darkGreen, 2); }
void cross(Canvas& c) {
  thickLine(c, {{4, 4}, {11, 11}}, darkRed, 2);
  thickLine(c, {{11, 4}, {4, 11}}, darkRed, 2);
}
void question(Canvas& c) {
  c.font() = Font("Arial", -14, fsBold);
  c.font().setColor(clBlue);
  c.brush().style = BrushStyle::Clear;
  Rect r{0, 0, glyphSide, glyphSide};
  c.drawText("?", r, dtCenter | dtVCenter | dtSingleLine | dtNoPrefix);
}
void noEntry(Canvas& c) {
  c.pen() = {darkRed, 2, PenStyle::Solid, PenMode::Copy};
  c.brush().style = BrushStyle::Clear;
  c.ellipse(2, 2, 14, 14);
  thickLine(c, {{4, 11}, {11, 4}}, darkRed, 2);
}
void door(Canvas& c) {
  c.pen() = {clBlack, 1, PenStyle::Solid, PenMode::Copy};
  c.brush() = {rgb(128, 64, 0), BrushStyle::Solid};
  c.rectangle(4, 1, 12, 15);
  c.setPixel(10, 8, clYellow);
}
void abortSign(Canvas& c) {
  c.pen() = {darkRed, 1, PenStyle::Solid, PenMode::Copy};
  c.brush() = {clRed, BrushStyle::Solid};
  c.ellipse(1, 1, 15, 15);
  thickLine(c, {{5, 5}, {10, 10}}, clWhite, 2);
  thickLine(c, {{10, 5}, {5, 10}}, clWhite, 2);
}
void retry(Canvas& c) {
  thickLine(c, {{12, 5}, {10, 3}, {6, 3}, {3, 6}, {3, 10}, {6, 13}, {10, 13}, {12, 11}}, darkGreen, 2);
  thickLine(c, {{9, 6}, {13, 6}, {13, 2}}, darkGreen, 2);
}
void ignore(Canvas& c) {
  thickLine(c, {{2, 8}, {12, 8}}, clNavy, 2);
  thickLine(c, {{9, 4}, {13, 8}, {9, 12}}, clNavy, 2);
}
void doubleCheck(Canvas& c) {
  thickLine(c, {{1, 8}, {4, 11}, {9, 4}}, darkGreen, 2);
  thickLine(c, {{6, 8}, {9, 11}, {14, 4}}, darkGreen, 2);
}

using GlyphPainter = void (*)(Canvas&);
// ORDER BITBTNKIND: Custom, OK, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All.
constexpr GlyphPainter glyphPainters[] = {nullptr, check,     cross, question, check,      noEntry,
                                          door,    abortSign, retry, ignore,   doubleCheck};

}  // namespace

Bitmap BitBtn::stockGlyph(BitBtnKind kind) {
  GlyphPainter painter = glyphPainters[size_t(kind)];
  if (!painter) return {};
  return paintKeyedBitmap(glyphSide, glyphSide, colorToRgb(clBtnFace), painter);
}

}  // namespace zp
