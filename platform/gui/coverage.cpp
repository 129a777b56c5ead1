/*
 * Turns rectangles and one-pixel lines into coverage bytes, and cuts one mask out of another.
 * Drawing is limited to the mask's bounds, so callers may pass shapes that reach outside. A
 * polyline carries one dash walker through its segments, so the pattern runs on round corners
 * instead of restarting.
 */
#include "platform/gui/coverage.h"

#include <algorithm>
#include <cstdlib>

namespace zp {
namespace {

// Lengths of the on and off runs of one-pixel dashed lines, starting "on".
// Indexed by PenStyle; an empty pattern is a solid line.
struct DashPattern {
  int runs[6];
  int count;
};
// ORDER PENSTYLE: Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame.
constexpr DashPattern dashPatterns[] = {
    {{0}, 0},
    {{18, 6}, 2},
    {{3, 3}, 2},
    {{9, 6, 3, 6}, 4},
    {{9, 3, 3, 3, 3, 3}, 6},
    {{0}, 0},
    {{0}, 0},
};

// Where a dashed line is in its pattern; carried from segment to segment.
class DashWalker {
 public:
  explicit DashWalker(PenStyle style) : runs_(dashRunsOf(style)) {}
  // Answers for the current pixel, then steps. Even runs are on: Dot {3, 3} gives three pixels on,
  // three off, then wraps to run 0.
  bool onAndAdvance() {
    if (runs_.empty()) return true;
    bool on = (run_ % 2) == 0;
    if (++step_ >= runs_[size_t(run_)]) {
      step_ = 0;
      run_ = (run_ + 1) % int(runs_.size());
    }
    return on;
  }

 private:
  std::span<const int> runs_;
  int run_ = 0;
  int step_ = 0;
};

// Bresenham from a towards b; b itself is left out.
void rasterSegment(CoverageMask& mask, Point a, Point b, DashWalker& dash) {
  // dy is kept negative, so err holds the balance of both axes. From (0,0) to (3,1), err starts at
  // 2 and the pixels are (0,0), (1,0) and (2,1).
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  Point p = a;
  while (p.x != b.x || p.y != b.y) {
    // The walker advances even where the mask drops the pixel, so clipping does not shift the
    // dashes.
    if (dash.onAndAdvance()) mask.set(p.x, p.y);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      p.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      p.y += sy;
    }
  }
}

}  // namespace

std::span<const int> dashRunsOf(PenStyle style) {
  const DashPattern& p = dashPatterns[size_t(style)];
  return {p.runs, size_t(p.count)};
}

// Inverted bounds collapse to zero size; a negative width cast to size_t would otherwise ask for a
// huge buffer.
CoverageMask::CoverageMask(const Rect& bounds)
    : bounds_(bounds.isEmpty() ? Rect{bounds.left, bounds.top, bounds.left, bounds.top} : bounds),
      bits_(size_t(bounds_.width()) * size_t(bounds_.height()), 0) {}

void CoverageMask::fillRect(const Rect& r) {
  Rect part = r.intersect(bounds_);
  if (part.isEmpty()) return;
  for (int y = part.top; y < part.bottom; ++y)
    std::fill_n(row(y) + (part.left - bounds_.left), part.width(), uint8_t(1));
}

void CoverageMask::subtract(const CoverageMask& other) {
  Rect part = bounds_.intersect(other.bounds_);
  if (part.isEmpty()) return;
  for (int y = part.top; y < part.bottom; ++y) {
    uint8_t* mine = row(y) + (part.left - bounds_.left);
    // Each mask has its own left edge, so the shared column needs a different offset in each row.
    const uint8_t* theirs = other.row(y) + (part.left - other.bounds_.left);
    for (int i = 0; i < part.width(); ++i)
      if (theirs[i]) mine[i] = 0;
  }
}

void rasterThinPolyline(CoverageMask& mask, std::span<const Point> points, bool closed,
                        PenStyle style) {
  if (style == PenStyle::Clear || points.empty()) return;
  DashWalker dash(style);
  for (size_t i = 0; i + 1 < points.size(); ++i) rasterSegment(mask, points[i], points[i + 1], dash);
  if (closed && points.size() > 1) rasterSegment(mask, points.back(), points.front(), dash);
}

Rect boundsOf(std::span<const Point> points, int margin) {
  if (points.empty()) return {};
  Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (Point p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  // The extra 1 makes the far edges exclusive: a single point (5,5) with margin 0 gives {5, 5, 6,
  // 6}.
  return {r.left - margin, r.top - margin, r.right + 1 + margin, r.bottom + 1 + margin};
}

}  // namespace zp
