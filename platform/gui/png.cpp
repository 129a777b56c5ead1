/*
 * Writes bitmaps to PNG files and reads them back through Cairo, using 32-bit surfaces without
 * alpha for the pixels on the bitmap's side. Saving wraps the bitmap's own memory, while loading
 * draws the decoded image over white and copies the result row by row. Cairo reports failures as
 * status codes, which check turns into ImageFileError.
 */
#include "platform/gui/png.h"

#include <cairo.h>

#include <cstring>
#include <memory>

namespace zp {
namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

void check(cairo_status_t status, const std::string& what) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw ImageFileError(what + ": " + cairo_status_to_string(status));
}

}  // namespace

void savePng(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.empty()) throw ImageFileError("cannot save an empty bitmap as " + path);
  // Cairo only reads the pixels while writing the file.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<PixelWord*>(bitmap.data()));
  // The surface borrows the pixels and owns no copy, so the bitmap has to outlive it.
  SurfacePtr surface(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, bitmap.width(),
                                                         bitmap.height(), bitmap.strideBytes()),
                     cairo_surface_destroy);
  check(cairo_surface_write_to_png(surface.get(), path.c_str()), "writing " + path);
}

Bitmap loadPng(const std::string& path) {
  SurfacePtr surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  // On failure Cairo returns an error surface rather than null, so the status has to be read
  // before the size is used.
  check(cairo_surface_status(surface.get()), "reading " + path);
  SurfacePtr rgb(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                            cairo_image_surface_get_width(surface.get()),
                                            cairo_image_surface_get_height(surface.get())),
                 cairo_surface_destroy);
  {
    // Flatten onto white, so a PNG with transparency reads as it looks.
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(rgb.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_set_source_surface(cr.get(), surface.get(), 0, 0);
    cairo_paint(cr.get());
  }
  // Pending drawing must be finished before the pixels are read directly.
  cairo_surface_flush(rgb.get());
  Bitmap bitmap(cairo_image_surface_get_width(rgb.get()), cairo_image_surface_get_height(rgb.get()));
  const unsigned char* src = cairo_image_surface_get_data(rgb.get());
  int stride = cairo_image_surface_get_stride(rgb.get());
  // Rows are copied singly because each side has its own stride.
  for (int y = 0; y < bitmap.height(); ++y)
    std::memcpy(bitmap.scanLine(y), src + size_t(y) * size_t(stride), size_t(bitmap.strideBytes()));
  return bitmap;
}

}  // namespace zp
