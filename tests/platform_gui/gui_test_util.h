// Helpers of the GUI tests: pixel counts and ink boxes on bitmaps.
#pragma once

#include <functional>

#include "platform/gui/bitmap.h"
#include "platform/gui/geometry.h"

namespace guitest {

// Pixels whose colour differs from `background`.
inline int countInk(const zp::Bitmap& b, zp::Color background) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) != background;
  return n;
}

// The smallest rectangle holding every pixel that differs from `background`
// (empty when there is none).
inline zp::Rect inkBox(const zp::Bitmap& b, zp::Color background) {
  zp::Rect box{b.width(), b.height(), 0, 0};
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) != background) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box.isEmpty() ? zp::Rect{} : box;
}

// Same size and the same colour at every pixel.
inline bool samePixels(const zp::Bitmap& a, const zp::Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

// A bitmap whose every pixel has a different colour, so raster operations
// that go wrong anywhere show.
inline zp::Bitmap noisyBitmap(int w, int h) {
  zp::Bitmap b(w, h);
  uint32_t state = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      state = state * 1103515245u + 12345u;
      b.setPixel(x, y, state >> 8 & 0xFFFFFF);
    }
  return b;
}

}  // namespace guitest
