/*
 * Combines a colour with bitmap pixels for masked shapes, straight lines and rectangle fills.
 * Shapes and fills are cut to the target before their loops, while a line tests each pixel. Where
 * a pen mode applies, it is chosen once in a switch and compiled into the loop as a template
 * argument. Hatches come from 8 by 8 tables looked up by bitmap coordinates, so shapes drawn
 * separately share one aligned pattern.
 */
#include "platform/gui/raster_ops.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace zp {
namespace {

constexpr int hatchSide = 8;
constexpr int hatchMask = hatchSide - 1;

using HatchRows = std::array<uint8_t, hatchSide>;  // bit x of row y: pixel (x, y) is a hatch pixel

// Evaluated at compile time for the tables below: the test is asked for all 64 cells, and each hit
// sets its bit.
constexpr HatchRows rowsWhere(bool (*covers)(int x, int y)) {
  HatchRows rows{};
  for (int y = 0; y < hatchSide; ++y)
    for (int x = 0; x < hatchSide; ++x)
      if (covers(x, y)) rows[size_t(y)] = uint8_t(rows[size_t(y)] | (1u << x));
  return rows;
}

constexpr bool horizontal(int, int y) { return y == 0; }
constexpr bool vertical(int x, int) { return x == 0; }
constexpr bool falling(int x, int y) { return x == y; }
// Runs from (0, 7) at the bottom left to (7, 0) at the top right, as y grows downwards.
constexpr bool rising(int x, int y) { return x + y == hatchMask; }

// ORDER BRUSHSTYLE: Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross.
constexpr HatchRows hatchPatterns[] = {
    rowsWhere([](int, int) { return true; }),
    rowsWhere([](int, int) { return false; }),
    rowsWhere(horizontal),
    rowsWhere(vertical),
    rowsWhere(falling),
    rowsWhere(rising),
    rowsWhere([](int x, int y) { return horizontal(x, y) || vertical(x, y); }),
    rowsWhere([](int x, int y) { return falling(x, y) || rising(x, y); }),
};

}  // namespace

// The masks repeat the table every 8 pixels: FDiagonal at (11, 3) reads row 3, bit 11 & 7 = 3,
// which is set. Negative coordinates wrap too, as -1 & 7 is 7.
bool patternCovers(BrushStyle style, int x, int y) {
  return (hatchPatterns[size_t(style)][size_t(y & hatchMask)] >> (x & hatchMask)) & 1u;
}

namespace {

// Expects both inputs cut to the colour bits. Copy and Mask then stay within them, whereas the two
// modes with a complement set the bits above and must mask again.
template <PenMode mode>
PixelWord applied(PixelWord screen, PixelWord pen) {
  if constexpr (mode == PenMode::Copy) return pen;
  if constexpr (mode == PenMode::NotXor) return ~(screen ^ pen) & pixelColourBits;
  if constexpr (mode == PenMode::Mask) return screen & pen;
  return (pen | ~screen) & pixelColourBits;
}

// The loop of combineCoverage for one mode; solid coverage skips the pattern test.
template <PenMode mode>
void combineRows(Bitmap& target, const CoverageMask& mask, const Rect& area, PixelWord colour, BrushStyle pattern) {
  for (int y = area.top; y < area.bottom; ++y) {
    // A mask row starts at the left of the mask's bounds, so the pointer is moved on to the first
    // column of area.
    const uint8_t* covered = mask.row(y) + (area.left - mask.bounds().left);
    PixelWord* line = target.scanLine(y);
    if (pattern == BrushStyle::Solid) {
      for (int x = area.left; x < area.right; ++x, ++covered)
        if (*covered) line[x] = applied<mode>(line[x] & pixelColourBits, colour);
    } else {
      for (int x = area.left; x < area.right; ++x, ++covered)
        if (*covered && patternCovers(pattern, x, y)) line[x] = applied<mode>(line[x] & pixelColourBits, colour);
    }
  }
}

}  // namespace

void combineCoverage(Bitmap& target, const CoverageMask& mask, const Rect& clip, PixelWord colour,
                     PenMode mode, BrushStyle pattern) {
  Rect area = mask.bounds().intersect(clip).intersect(target.bounds());
  if (area.isEmpty() || pattern == BrushStyle::Clear) return;
  colour &= pixelColourBits;
  switch (mode) {
    case PenMode::Copy: combineRows<PenMode::Copy>(target, mask, area, colour, pattern); break;
    case PenMode::NotXor: combineRows<PenMode::NotXor>(target, mask, area, colour, pattern); break;
    case PenMode::Mask: combineRows<PenMode::Mask>(target, mask, area, colour, pattern); break;
    case PenMode::MergePenNot: combineRows<PenMode::MergePenNot>(target, mask, area, colour, pattern); break;
  }
}

namespace {

template <PenMode mode>
void straightLine(Bitmap& target, Point a, Point b, const Rect& clip, PixelWord colour, std::span<const int> runs) {
  // The step is a sign per axis and the count is the sum of both distances, so the line must be
  // horizontal or vertical. The end point is left out: (2, 5) to (6, 5) draws x 2 to 5, and equal
  // points draw nothing.
  int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
  int steps = std::abs(b.x - a.x) + std::abs(b.y - a.y);
  Rect area = clip.intersect(target.bounds());
  int run = 0, step = 0;
  Point p = a;
  for (int i = 0; i < steps; ++i, p.x += dx, p.y += dy) {
    bool on = true;
    if (!runs.empty()) {
      // Even runs are drawn and odd ones skipped: with runs {3, 1} three pixels are drawn, one is
      // left, and so on. The count goes on outside the clip, so clipping does not shift the
      // dashes.
      on = (run % 2) == 0;
      if (++step >= runs[size_t(run)]) {
        step = 0;
        run = (run + 1) % int(runs.size());
      }
    }
    if (on && area.contains(p)) {
      PixelWord& pixel = target.scanLine(p.y)[p.x];
      pixel = applied<mode>(pixel & pixelColourBits, colour);
    }
  }
}

}  // namespace

void combineStraightLine(Bitmap& target, Point a, Point b, const Rect& clip, PixelWord colour, PenMode mode,
                         std::span<const int> dashRuns) {
  colour &= pixelColourBits;
  switch (mode) {
    case PenMode::Copy: straightLine<PenMode::Copy>(target, a, b, clip, colour, dashRuns); break;
    case PenMode::NotXor: straightLine<PenMode::NotXor>(target, a, b, clip, colour, dashRuns); break;
    case PenMode::Mask: straightLine<PenMode::Mask>(target, a, b, clip, colour, dashRuns); break;
    case PenMode::MergePenNot: straightLine<PenMode::MergePenNot>(target, a, b, clip, colour, dashRuns); break;
  }
}

// Overwrites pixels with the colour exactly as given, with neither a pen mode nor a cut to the
// colour bits.
void fillPattern(Bitmap& target, const Rect& area, PixelWord colour, BrushStyle pattern) {
  Rect part = area.intersect(target.bounds());
  if (part.isEmpty() || pattern == BrushStyle::Clear) return;
  for (int y = part.top; y < part.bottom; ++y) {
    PixelWord* line = target.scanLine(y);
    if (pattern == BrushStyle::Solid) {
      std::fill(line + part.left, line + part.right, colour);
      continue;
    }
    for (int x = part.left; x < part.right; ++x)
      if (patternCovers(pattern, x, y)) line[x] = colour;
  }
}

}  // namespace zp
