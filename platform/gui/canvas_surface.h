// The Cairo side of a Canvas: an image surface over the target bitmap's own
// pixels, rebuilt when the bitmap's storage moves. Internal to the Canvas files.
#pragma once

#include <cairo.h>

#include <memory>

#include "platform/gui/canvas.h"
#include "platform/sys/export.h"

namespace zp {

struct ZEL_EXPORT Canvas::Surface {
  ~Surface() { release(); }
  // A surface over the bitmap's pixels; nullptr for an empty bitmap.
  cairo_surface_t* bind(Bitmap& bitmap);
  void release();

  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;  // one drawing context for the bound surface, reused by every call
  const PixelWord* data = nullptr;
  int width = 0;
  int height = 0;
};

// The surface's context for one drawing call: translated by the canvas
// origin and clipped to `deviceClip` until the scope ends, when the
// context's state is put back. Cairo is told beforehand that the pixels may
// have changed. Call finishCairo when done, before the pixels are touched
// directly again.
class ZEL_EXPORT CairoContext {
 public:
  explicit CairoContext(cairo_t* cr) : cr_(cr) {}
  ~CairoContext() { cairo_restore(cr_); }
  CairoContext(const CairoContext&) = delete;
  CairoContext& operator=(const CairoContext&) = delete;
  cairo_t* get() const { return cr_; }

 private:
  cairo_t* cr_;
};

// Only for a surface bind() has answered.
ZEL_EXPORT CairoContext openCairo(Canvas::Surface& surface, const Rect& deviceClip, Point origin);
ZEL_EXPORT void finishCairo(cairo_surface_t* surface);

}  // namespace zp
