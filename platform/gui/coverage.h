// CoverageMask: which pixels a shape covers, one byte per pixel, in device
// coordinates. Shapes are rasterised into a mask first and then combined
// with the bitmap (raster_ops.cpp), so every pen mode is exact per pixel.
// Internal to the Canvas.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gui/geometry.h"
#include "platform/gui/pen_brush.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT CoverageMask {
 public:
  explicit CoverageMask(const Rect& bounds);

  const Rect& bounds() const { return bounds_; }
  bool empty() const { return bounds_.isEmpty(); }
  void set(int x, int y) {
    if (bounds_.contains({x, y})) at(x, y) = 1;
  }
  bool test(int x, int y) const { return bounds_.contains({x, y}) && bits_[index(x, y)] != 0; }
  void fillRect(const Rect& r);
  void subtract(const CoverageMask& other);
  uint8_t* row(int y) { return bits_.data() + size_t(y - bounds_.top) * size_t(bounds_.width()); }
  const uint8_t* row(int y) const {
    return bits_.data() + size_t(y - bounds_.top) * size_t(bounds_.width());
  }

 private:
  size_t index(int x, int y) const {
    return size_t(y - bounds_.top) * size_t(bounds_.width()) + size_t(x - bounds_.left);
  }
  uint8_t& at(int x, int y) { return bits_[index(x, y)]; }

  Rect bounds_;
  std::vector<uint8_t> bits_;
};

// The on and off run lengths of a dashed pen style, starting "on"; none for
// solid, clear and inside-frame.
ZEL_EXPORT std::span<const int> dashRunsOf(PenStyle style);

// One-pixel lines through the points, each segment leaving out its end point
// (closed: back to the first point too). Dashed styles walk their pattern
// along the whole figure; Clear draws nothing.
ZEL_EXPORT void rasterThinPolyline(CoverageMask& mask, std::span<const Point> points, bool closed,
                        PenStyle style);

// Shapes with a width, rasterised without anti-aliasing by the drawing
// library (shape_raster.cpp). Ellipses are given by their bounding box
// (right and bottom exclusive); polygons and lines by pixel positions.
ZEL_EXPORT void rasterEllipseFill(CoverageMask& mask, const Rect& box);
ZEL_EXPORT void rasterEllipseOutline(CoverageMask& mask, const Rect& box, int width, PenStyle style);
ZEL_EXPORT void rasterPolygonFill(CoverageMask& mask, std::span<const Point> points);
ZEL_EXPORT void rasterWideStroke(CoverageMask& mask, std::span<const Point> points, bool closed, int width);

// The bounding box of points, grown by `margin` on every side (right and bottom exclusive).
ZEL_EXPORT Rect boundsOf(std::span<const Point> points, int margin);

}  // namespace zp
