// Shapes with a width or a curved edge, rasterised by Cairo into an A8
// surface with anti-aliasing off and copied into a CoverageMask.
#include <cairo.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/coverage.h"

namespace zp {
namespace {

// Integer coordinates lie on pixel corners in Cairo, so half a pixel is added to reach the centre.
constexpr double pixelCentre = 0.5;
constexpr uint8_t coveredAlpha = 128;  // A8 pixels are 0 or 255 without anti-aliasing

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Runs `draw` on a cairo context whose device space is the mask's pixels,
// then marks every covered pixel in the mask.
void rasterise(CoverageMask& mask, const std::function<void(cairo_t*)>& draw) {
  const Rect& b = mask.bounds();
  if (b.isEmpty()) return;
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, b.width(), b.height()),
                     cairo_surface_destroy);
  // If Cairo cannot create the surface, the mask stays as it was.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return;
  ContextPtr cr(cairo_create(surface.get()), cairo_destroy);
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
  // Lets the shapes be drawn in bitmap coordinates: with bounds starting at x = 10, pixel 12 lands
  // in column 2 of the surface. The copy loop adds the offset back.
  cairo_translate(cr.get(), -b.left, -b.top);
  cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
  draw(cr.get());
  // Cairo requires pending drawing to be flushed before the pixels are read directly.
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Rows can be padded beyond the width, so each row start is computed from the stride.
  int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < b.height(); ++y) {
    const unsigned char* src = data + size_t(y) * size_t(stride);
    for (int x = 0; x < b.width(); ++x)
      if (src[x] >= coveredAlpha) mask.set(b.left + x, b.top + y);
  }
}

// The ellipse through the centres of the box's outermost pixels.
void ellipsePath(cairo_t* cr, const Rect& box) {
  // A box from 0 to 10 has its centre at 5 and a radius of 4.5, so the curve runs from 0.5 to 9.5,
  // the centres of pixels 0 and 9.
  double rx = box.width() / 2.0 - pixelCentre, ry = box.height() / 2.0 - pixelCentre;
  // A box one pixel wide or high has a zero radius. It adds no path, so nothing is drawn, and
  // Cairo is spared a scale that cannot be inverted.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
  cairo_close_path(cr);
  // The path survives the restore, but the scale does not; otherwise the later stroke would have
  // its line width stretched by the radii.
  cairo_restore(cr);
}

void pointsPath(cairo_t* cr, std::span<const Point> points, bool closed) {
  cairo_new_path(cr);
  // With no current point, the first cairo_line_to acts as a move, so the first point needs no
  // special case.
  for (Point p : points) cairo_line_to(cr, p.x + pixelCentre, p.y + pixelCentre);
  if (closed) cairo_close_path(cr);
}

void applyDashes(cairo_t* cr, PenStyle style, int width) {
  auto runs = dashRunsOf(style);
  std::vector<double> lengths;
  // Runs are given in pen widths: a run of 3 with width 2 becomes 6 pixels. An empty list turns
  // dashing off.
  for (int run : runs) lengths.push_back(double(run) * width);
  cairo_set_dash(cr, lengths.data(), int(lengths.size()), 0);
}

}  // namespace

void rasterEllipseFill(CoverageMask& mask, const Rect& box) {
  rasterise(mask, [&](cairo_t* cr) {
    ellipsePath(cr, box);
    cairo_fill(cr);
  });
}

void rasterEllipseOutline(CoverageMask& mask, const Rect& box, int width, PenStyle style) {
  if (style == PenStyle::Clear) return;
  rasterise(mask, [&](cairo_t* cr) {
    ellipsePath(cr, box);
    cairo_set_line_width(cr, width);
    applyDashes(cr, style, width);
    cairo_stroke(cr);
  });
}

void rasterPolygonFill(CoverageMask& mask, std::span<const Point> points) {
  rasterise(mask, [&](cairo_t* cr) {
    pointsPath(cr, points, true);
    // Areas that a self-crossing outline encloses an even number of times stay unfilled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  });
}

void rasterWideStroke(CoverageMask& mask, std::span<const Point> points, bool closed, int width) {
  rasterise(mask, [&](cairo_t* cr) {
    pointsPath(cr, points, closed);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  });
}

}  // namespace zp
