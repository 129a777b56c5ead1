// Points, sizes and rectangles in integer pixels, y growing downwards.
// A rectangle covers left..right-1 and top..bottom-1, as on the classic desktop.
#pragma once

#include <algorithm>

#include "platform/sys/export.h"

namespace zp {

struct ZEL_EXPORT Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct ZEL_EXPORT Size {
  int cx = 0;
  int cy = 0;
  bool operator==(const Size&) const = default;
};

struct ZEL_EXPORT Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static Rect ofSize(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  // Also true for reversed edges, where width() or height() is negative.
  bool isEmpty() const { return right <= left || bottom <= top; }
  // The right and bottom edges are outside, so rectangles that share an edge never both contain a
  // point.
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // Negative amounts shrink the rectangle, by twice the amount in each dimension; nothing stops a
  // small one from turning inside out, so check isEmpty() afterwards.
  Rect inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  Rect intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    // Without overlap the result is collapsed to zero size instead of keeping reversed edges:
    // 0..10 and 20..30 across give left and right both 20.
    if (r.isEmpty()) return {r.left, r.top, r.left, r.top};
    return r;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace zp
