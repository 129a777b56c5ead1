// Combining a shape's coverage with the pixels of a bitmap, by pen mode and
// brush pattern. Internal to the Canvas.
#pragma once

#include <span>

#include "platform/gui/bitmap.h"
#include "platform/gui/coverage.h"
#include "platform/gui/pen_brush.h"
#include "platform/sys/export.h"

namespace zp {

// True when the 8 x 8 hatch pattern of `style` (aligned to the bitmap's
// origin) colours pixel (x, y); solid colours every pixel, clear none.
ZEL_EXPORT bool patternCovers(BrushStyle style, int x, int y);

// Every pixel of `mask` inside `clip` that the pattern colours becomes
// mode(pixel, colour).
ZEL_EXPORT void combineCoverage(Bitmap& target, const CoverageMask& mask, const Rect& clip, PixelWord colour,
                     PenMode mode, BrushStyle pattern = BrushStyle::Solid);

// A one-pixel horizontal or vertical line from a towards b (b left out),
// walking the dash runs from a (none: solid): the pixels it colours inside
// clip become mode(pixel, colour). The same pixels as rasterThinPolyline.
ZEL_EXPORT void combineStraightLine(Bitmap& target, Point a, Point b, const Rect& clip, PixelWord colour, PenMode mode,
                         std::span<const int> dashRuns);

// Copies the colour into the pixels of `area` (already clipped) that the pattern colours.
ZEL_EXPORT void fillPattern(Bitmap& target, const Rect& area, PixelWord colour, BrushStyle pattern);

}  // namespace zp
