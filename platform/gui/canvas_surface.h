// The Cairo side of a Canvas: an image surface over the target bitmap's own
// pixels, rebuilt when the bitmap's storage moves. Internal to the Canvas files.
#pragma once

#include <cairo.h>

#include <memory>

#include "platform/gui/canvas.h"

namespace zp {

struct Canvas::Surface {
  ~Surface() { release(); }
  // A surface over the bitmap's pixels; nullptr for an empty bitmap.
  cairo_surface_t* bind(Bitmap& bitmap);
  void release();

  cairo_surface_t* surface = nullptr;
  const PixelWord* data = nullptr;
  int width = 0;
  int height = 0;
};

using CairoContext = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A context over the canvas's pixels, translated by its origin and clipped to
// `deviceClip`; Cairo is told beforehand that the pixels may have changed.
// Call finishCairo when done, before the pixels are touched directly again.
CairoContext openCairo(cairo_surface_t* surface, const Rect& deviceClip, Point origin);
void finishCairo(cairo_surface_t* surface);

}  // namespace zp
