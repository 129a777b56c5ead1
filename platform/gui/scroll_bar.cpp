/*
 * Draws a scroll bar and keeps its position within its range. Keys and range changes both go
 * through setPosition, which clamps, repaints and notifies. Painting asks thumbRect for the thumb,
 * so the drawn geometry and the geometry callers query are the same.
 */
#include "platform/gui/scroll_bar.h"

#include <algorithm>

#include "platform/gui/frame3d.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int minThumbLength = 8;
constexpr int arrowHalf = 3;  // the arrow glyph is a triangle this many pixels from its tip

void paintButton(Canvas& canvas, const Rect& r) {
  canvas.brush() = {clBtnFace, BrushStyle::Solid};
  canvas.fillRect(r);
  drawEdge(canvas, r, Edge3D::Raised);
}

// A small solid triangle pointing along (dx, dy), centred in r.
void paintArrow(Canvas& canvas, const Rect& r, int dx, int dy) {
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  canvas.pen() = {clBtnText, 1, PenStyle::Solid, PenMode::Copy};
  canvas.brush() = {clBtnText, BrushStyle::Solid};
  // For a right arrow in a 16 x 16 button the centre is (8, 8), the tip (9, 8) and the base
  // corners (6, 5) and (6, 11).
  Point tip{cx + dx * arrowHalf / 2, cy + dy * arrowHalf / 2};
  Point a{tip.x - dx * arrowHalf - dy * arrowHalf, tip.y - dy * arrowHalf - dx * arrowHalf};
  Point b{tip.x - dx * arrowHalf + dy * arrowHalf, tip.y - dy * arrowHalf + dx * arrowHalf};
  Point triangle[] = {tip, a, b};
  canvas.polygon(triangle);
}

}  // namespace

ScrollBar::ScrollBar(WinControl* parent, ScrollBarKind kind) : Control(parent), kind_(kind) {
  setTabStop(true);
  setKind(kind);
}

// Resets the size to the defaults for the new direction and keeps only the top left corner, so a
// custom size must be set afterwards.
void ScrollBar::setKind(ScrollBarKind kind) {
  kind_ = kind;
  if (horizontal()) setBounds(left(), top(), defaultLength, defaultThickness);
  else setBounds(left(), top(), defaultThickness, defaultLength);
}

void ScrollBar::setRange(int min, int max) {
  min_ = min;
  // A maximum below the minimum is raised to it, because std::clamp needs ordered bounds.
  // Narrowing 0..100 to 0..50 with position 80 then moves it to 50 and fires onChange.
  max_ = std::max(min, max);
  setPosition(position_);
}

void ScrollBar::setPosition(int position) {
  int next = std::clamp(position, min_, max_);
  if (next == position_) return;
  // Stored before onChange runs, so the handler reads the new position.
  position_ = next;
  invalidate();
  if (onChange) onChange(*this);
}

void ScrollBar::keyDown(KeyCode& key, ShiftState shift) {
  Control::keyDown(key, shift);
  switch (key) {
    case vkLeft: case vkUp: setPosition(position_ - smallChange_); break;
    case vkRight: case vkDown: setPosition(position_ + smallChange_); break;
    case vkPrior: setPosition(position_ - largeChange_); break;
    case vkNext: setPosition(position_ + largeChange_); break;
    case vkHome: setPosition(min_); break;
    case vkEnd: setPosition(max_); break;
    default: return;
  }
  // Zero marks the key as used; the default case returns earlier and leaves other keys untouched.
  key = 0;
}

Rect ScrollBar::thumbRect() const {
  int length = horizontal() ? width() : height();
  int thickness = horizontal() ? height() : width();
  // The track is what remains between the two square arrow buttons: 121 - 2 * 16 = 89 for a
  // default bar.
  int track = std::max(length - 2 * thickness, 0);
  int range = max_ - min_ + 1;
  // Without a page size the thumb is square. The 64-bit product keeps a large page size from
  // overflowing.
  int thumb = pageSize_ > 0 ? std::max(int(int64_t(track) * pageSize_ / range), minThumbLength)
                            : std::min(thickness, track);
  thumb = std::min(thumb, track);
  int travel = track - thumb;
  // Position 50 of 0..100 with travel 89 - 16 = 73 gives offset 36, so the thumb covers 52 to 68.
  // The test avoids dividing by zero when the range is a single value.
  int offset = max_ > min_ ? int(int64_t(travel) * (position_ - min_) / (max_ - min_)) : 0;
  int start = thickness + offset;
  return horizontal() ? Rect{start, 0, start + thumb, height()} : Rect{0, start, width(), start + thumb};
}

void ScrollBar::paint(Canvas& canvas) {
  Rect r = clientRect();
  // The track: the desktop's dither of highlight and face.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      canvas.setPixel(x, y, ((x + y) & 1) ? clBtnFace : clBtnHighlight);
  int t = horizontal() ? height() : width();
  Rect first{0, 0, t, t};
  Rect last = horizontal() ? Rect{width() - t, 0, width(), t} : Rect{0, height() - t, t, height()};
  paintButton(canvas, first);
  paintButton(canvas, last);
  paintArrow(canvas, first, horizontal() ? -1 : 0, horizontal() ? 0 : -1);
  paintArrow(canvas, last, horizontal() ? 1 : 0, horizontal() ? 0 : 1);
  Rect thumb = thumbRect();
  // A bar too short for any track has an empty thumb, which is skipped.
  if (!thumb.isEmpty()) paintButton(canvas, thumb);
}

}  // namespace zp
