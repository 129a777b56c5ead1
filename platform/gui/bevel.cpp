/*
 * Paints a bevel from two system colours as adjoining one-pixel lines or frames, sunk or raised by
 * the order of the two colours.
 */
#include "platform/gui/bevel.h"

#include "platform/gui/frame3d.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int defaultBevelSide = 50;

void line(Canvas& canvas, const Rect& r, Color color) {
  canvas.brush() = {color, BrushStyle::Solid};
  canvas.fillRect(r);
}

}  // namespace

Bevel::Bevel(WinControl* parent) : Control(parent) {
  setBounds(0, 0, defaultBevelSide, defaultBevelSide);
}

void Bevel::paint(Canvas& canvas) {
  bool lowered = style_ == BevelStyle::Lowered;
  // The names fit Lowered. Raised swaps the values, so dark then holds the highlight colour and
  // the shapes below need no second set of cases.
  Color dark = lowered ? clBtnShadow : clBtnHighlight;
  Color light = lowered ? clBtnHighlight : clBtnShadow;
  int w = width(), h = height();
  switch (shape_) {
    case BevelShape::Box: drawFrameLines(canvas, {0, 0, w, h}, dark, light); break;
    case BevelShape::Frame:
      // Etched: a light frame one pixel down and right under a dark one.
      drawFrameLines(canvas, {1, 1, w, h}, light, light);
      // Must come second, because it covers the light frame where the two cross. For a 50 x 50
      // bevel this rectangle runs from 0 to 49, the light one from 1 to 50.
      drawFrameLines(canvas, {0, 0, w - 1, h - 1}, dark, dark);
      break;
    case BevelShape::TopLine: line(canvas, {0, 0, w, 1}, dark); line(canvas, {0, 1, w, 2}, light); break;
    case BevelShape::BottomLine: line(canvas, {0, h - 2, w, h - 1}, dark); line(canvas, {0, h - 1, w, h}, light); break;
    case BevelShape::LeftLine: line(canvas, {0, 0, 1, h}, dark); line(canvas, {1, 0, 2, h}, light); break;
    case BevelShape::RightLine: line(canvas, {w - 2, 0, w - 1, h}, dark); line(canvas, {w - 1, 0, w, h}, light); break;
    case BevelShape::Spacer: break;
  }
}

}  // namespace zp
