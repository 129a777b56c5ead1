/*
 * Draws the message box icons with ordinary Canvas calls and keeps the finished bitmaps. The first
 * call to stockIcon runs every painter over a key-coloured background; later calls just index the
 * stored array. The painters share small helpers for pens, centred text and the speech bubble.
 */
#include "platform/gui/stock_icons.h"

#include <array>
#include <mutex>

#include "platform/gui/canvas.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

// The icons' background: a colour none of them uses, left out when drawn.
constexpr Color iconKey = rgb(255, 0, 255);
constexpr Color errorRed = rgb(224, 0, 0);
constexpr Color darkRed = rgb(128, 0, 0);
constexpr Color bubbleEdge = rgb(64, 64, 64);
constexpr Color markBlue = rgb(0, 0, 192);
constexpr Color warningYellow = rgb(255, 224, 0);
constexpr Color warningEdge = rgb(128, 96, 0);
constexpr const char* markFace = "Times New Roman";
constexpr int markHeight = -24;

void setPen(Canvas& c, Color color, int width) { c.pen() = {color, width, PenStyle::Solid, PenMode::Copy}; }

void centredMark(Canvas& c, const char* mark, Rect area, Color color) {
  c.font() = Font(markFace, markHeight, fsBold);
  c.font().setColor(color);
  // A clear brush keeps the text from painting a background box over the bubble.
  c.brush().style = BrushStyle::Clear;
  c.drawText(mark, area, dtCenter | dtVCenter | dtSingleLine | dtNoPrefix);
}

// Order matters: the tail goes first so that the ellipse covers its base, then a white line wipes
// out the piece of bubble edge between them.
void speechBubble(Canvas& c) {
  setPen(c, bubbleEdge, 1);
  c.brush() = {clWhite, BrushStyle::Solid};
  Point tail[] = {{8, 22}, {6, 31}, {16, 25}};
  c.polygon(tail);
  c.ellipse(1, 1, 31, 27);
  setPen(c, clWhite, 1);  // open the bubble where the tail joins it
  c.moveTo(9, 23);
  c.lineTo(14, 24);
}

void paintError(Canvas& c) {
  setPen(c, darkRed, 1);
  c.brush() = {errorRed, BrushStyle::Solid};
  c.ellipse(1, 1, 31, 31);
  // The wide white pen must be set after the disc, or the disc's edge would be drawn with it.
  setPen(c, clWhite, 3);
  c.moveTo(10, 10);
  c.lineTo(21, 21);
  c.moveTo(21, 10);
  c.lineTo(10, 21);
}

void paintQuestion(Canvas& c) {
  speechBubble(c);
  centredMark(c, "?", {1, 1, 31, 27}, markBlue);
}

void paintWarning(Canvas& c) {
  setPen(c, warningEdge, 1);
  c.brush() = {warningYellow, BrushStyle::Solid};
  Point triangle[] = {{15, 1}, {30, 29}, {1, 29}};
  c.polygon(triangle);
  setPen(c, clBlack, 3);
  c.moveTo(15, 10);
  c.lineTo(15, 20);
  c.brush() = {clBlack, BrushStyle::Solid};
  // Back to a thin pen, so the dot under the bar keeps to its small 4 x 4 box.
  setPen(c, clBlack, 1);
  c.ellipse(14, 23, 18, 27);
}

void paintInformation(Canvas& c) {
  speechBubble(c);
  centredMark(c, "i", {1, 1, 31, 27}, markBlue);
}

using IconPainter = void (*)(Canvas&);
// ORDER STOCKICON: Error, Question, Warning, Information.
constexpr IconPainter iconPainters[] = {paintError, paintQuestion, paintWarning, paintInformation};
constexpr size_t iconCount = std::size(iconPainters);

}  // namespace

// The language runs a local static's initialiser once, even when threads race to the first call.
// The returned reference stays valid until the program's statics are destroyed. The value is used
// as an index without a check, so it must be one of the enumerators.
const Bitmap& stockIcon(StockIcon which) {
  static const std::array<Bitmap, iconCount> icons = [] {
    std::array<Bitmap, iconCount> drawn;
    for (size_t i = 0; i < iconCount; ++i) drawn[i] = paintKeyedBitmap(stockIconSide, stockIconSide, iconKey, iconPainters[i]);
    return drawn;
  }();
  return icons[size_t(which)];
}

}  // namespace zp
