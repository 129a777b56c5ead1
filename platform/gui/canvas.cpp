/*
 * Draws lines and shapes either into a bitmap or, on a recording canvas, as entries in a page
 * recording. Each shape method first calls record; only when that gives nullptr does it go on to
 * touch pixels. Callers use logical coordinates, to which origin_ is added to get device ones, and
 * the clip is held in device coordinates. Most shapes are first built as coverage masks no larger
 * than the visible area, then combined with the bitmap in the pen's mode. Surface lets cairo draw
 * on the same pixel memory.
 */
#include "platform/gui/canvas.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/gui/canvas_surface.h"
#include "platform/gui/coverage.h"
#include "platform/gui/raster_ops.h"

namespace zp {
namespace {

PixelWord pixelFor(Color c) { return pixelOf(colorToRgb(c)); }

// Lets callers give two opposite corners in either order.
Rect normalised(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

// A pen width of zero or less draws as one pixel.
int effectiveWidth(const Pen& pen) { return std::max(pen.width, 1); }

}  // namespace

cairo_surface_t* Canvas::Surface::bind(Bitmap& bitmap) {
  if (bitmap.empty()) {
    release();
    return nullptr;
  }
  // The cairo surface points straight at the bitmap's pixels, so it can be reused only while
  // address and size are unchanged. After a resize a kept surface would write to memory the bitmap
  // no longer owns.
  if (surface && data == bitmap.data() && width == bitmap.width() && height == bitmap.height())
    return surface;
  release();
  surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.data()),
                                                CAIRO_FORMAT_RGB24, bitmap.width(),
                                                bitmap.height(), bitmap.strideBytes());
  context = cairo_create(surface);
  data = bitmap.data();
  width = bitmap.width();
  height = bitmap.height();
  return surface;
}

// Clears the pointers as it goes, so calling it again, or before any bind, does nothing.
void Canvas::Surface::release() {
  if (context) cairo_destroy(context);
  context = nullptr;
  if (surface) cairo_surface_destroy(surface);
  surface = nullptr;
  data = nullptr;
}

// The surface must be bound to a non-empty bitmap first, since the context is used unchecked.
// mark_dirty tells cairo that the pixels may have been changed directly since it last drew.
CairoContext openCairo(Canvas::Surface& surface, const Rect& deviceClip, Point origin) {
  cairo_surface_mark_dirty(surface.surface);
  cairo_t* cr = surface.context;
  // Saved before the clip and translation are set, so a cairo_restore removes both.
  cairo_save(cr);
  cairo_rectangle(cr, deviceClip.left, deviceClip.top, deviceClip.width(), deviceClip.height());
  cairo_clip(cr);
  // Comes after the clip, which is already in device coordinates and would otherwise be shifted by
  // the origin a second time.
  cairo_translate(cr, origin.x, origin.y);
  return CairoContext(cr);
}

// Makes cairo finish any pending drawing, so that code reading the pixels directly sees it.
void finishCairo(cairo_surface_t* surface) { cairo_surface_flush(surface); }

Canvas::Canvas(Bitmap& target) : target_(&target), surface_(std::make_unique<Surface>()) {}
Canvas::Canvas(PageRecording& target) : recording_(&target), surface_(std::make_unique<Surface>()) {}
Canvas::~Canvas() = default;

Bitmap& Canvas::target() {
  if (!target_) throw std::logic_error("a recording canvas has no bitmap");
  return *target_;
}

// Gives nullptr on a bitmap canvas, which tells the caller to draw. Otherwise the new entry has
// the current pen, brush and clip, and the caller adds the geometry.
DrawOp* Canvas::record(DrawOpKind kind) {
  if (!recording_) return nullptr;
  return &recording_->add(kind, pen_, brush_, clip_);
}

Canvas::Surface& Canvas::surface() { return *surface_; }

std::optional<Rect> Canvas::clipRect() const {
  if (!clip_) return std::nullopt;
  // Being held in device coordinates, the clip stays put when the origin moves. A clip from 10 to
  // 50 reads as 0 to 40 with the origin at 10.
  return clip_->offset(-origin_.x, -origin_.y);
}

void Canvas::setClipRect(const Rect& logical) { clip_ = toDevice(logical); }

void Canvas::intersectClipRect(const Rect& logical) {
  Rect device = toDevice(logical);
  clip_ = clip_ ? clip_->intersect(device) : device;
}

Rect Canvas::deviceClip() const {
  // A recording has no edges, so a huge rectangle stands in. Halving the limits keeps its width at
  // 2147483647, the largest int; the full limits would overflow.
  Rect all = target_ ? target_->bounds() : Rect{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
  return clip_ ? all.intersect(*clip_) : all;
}

void Canvas::drawThinLines(std::span<const Point> points, bool closed) {
  int width = effectiveWidth(pen_);
  // Table borders, grids and ticks: straight one-pixel lines go straight to the pixels.
  if (width == 1 && points.size() == 2 && !closed && (points[0].x == points[1].x || points[0].y == points[1].y)) {
    Point a{points[0].x + origin_.x, points[0].y + origin_.y}, b{points[1].x + origin_.x, points[1].y + origin_.y};
    combineStraightLine(*target_, a, b, deviceClip(), pixelFor(pen_.color), pen_.mode, dashRunsOf(pen_.style));
    return;
  }
  std::vector<Point> device(points.begin(), points.end());
  for (Point& p : device) p = {p.x + origin_.x, p.y + origin_.y};
  // The mask covers only the part of the stroke inside the clip, so a line wholly outside it ends
  // at the next test.
  CoverageMask mask(boundsOf(device, width).intersect(deviceClip()));
  if (mask.empty()) return;
  if (width == 1)
    rasterThinPolyline(mask, device, closed, pen_.style);
  else
    rasterWideStroke(mask, device, closed, width);  // wide pens draw solid lines
  combineCoverage(*target_, mask, deviceClip(), pixelFor(pen_.color), pen_.mode);
}

void Canvas::lineTo(int x, int y) {
  if (DrawOp* op = record(DrawOpKind::Line)) {
    // Holds the two end points, not a normalised box: with the origin at 0, a line from 10,10 to
    // 0,5 is kept with left 10 and right 0.
    op->rect = toDevice({penPos_.x, penPos_.y, x, y});
  } else if (pen_.style != PenStyle::Clear) {
    Point points[] = {penPos_, {x, y}};
    drawThinLines(points, false);
  }
  // The position moves even when the line was recorded or the pen is Clear, so the next lineTo
  // starts in the right place.
  penPos_ = {x, y};
}

void Canvas::polyline(std::span<const Point> points) {
  if (DrawOp* op = record(DrawOpKind::Polyline))
    recording_->setPoints(*op, points, origin_);
  else if (pen_.style != PenStyle::Clear && points.size() > 1) drawThinLines(points, false);
  // A single point draws nothing on a bitmap but still moves the position.
  if (!points.empty()) penPos_ = points.back();
}

void Canvas::fillAndOutline(const CoverageMask& fill, const CoverageMask& outline) {
  Rect clip = deviceClip();
  if (brush_.style != BrushStyle::Clear) {
    CoverageMask inside = fill;
    // Pixels of the outline are taken out of the fill so they are not combined twice; in an XOR
    // mode a second pass would spoil their colour.
    inside.subtract(outline);
    combineCoverage(*target_, inside, clip, pixelFor(brush_.color), pen_.mode, brush_.style);
  }
  combineCoverage(*target_, outline, clip, pixelFor(pen_.color), pen_.mode);
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
  if (DrawOp* op = record(DrawOpKind::Rectangle)) {
    op->rect = toDevice({left, top, right, bottom});
    return;
  }
  Rect box = toDevice(normalised(left, top, right, bottom));
  int w = effectiveWidth(pen_);
  Rect outer = box, interior = box;
  if (pen_.style == PenStyle::Clear) {
    // Without an outline the fill still stops one pixel short at the right and bottom: 0 to 10
    // fills 0 to 9.
    interior = {box.left, box.top, box.right - 1, box.bottom - 1};
  } else if (pen_.style == PenStyle::InsideFrame) {
    interior = box.inflate(-w, -w);
  } else {
    // The stroke is centred on the box's border pixels. For a box from 0 to 10 and width 3, outer
    // is -1 to 11 and interior 2 to 8, leaving bands of three pixels around pixel 0 and pixel 9.
    outer = {box.left - (w - 1) / 2, box.top - (w - 1) / 2, box.right + w / 2, box.bottom + w / 2};
    interior = {box.left + w / 2 + 1, box.top + w / 2 + 1, box.right - 1 - (w - 1) / 2,
                box.bottom - 1 - (w - 1) / 2};
  }
  Rect bounds = outer.intersect(deviceClip());
  CoverageMask fill(bounds), outline(bounds);
  fill.fillRect(interior);
  // Only one-pixel pens show dashes; wider ones take the solid ring below.
  bool dashed = w == 1 && !dashRunsOf(pen_.style).empty();
  if (dashed) {
    Point corners[] = {{box.left, box.top}, {box.right - 1, box.top},
                       {box.right - 1, box.bottom - 1}, {box.left, box.bottom - 1}};
    rasterThinPolyline(outline, corners, true, pen_.style);
  } else if (pen_.style != PenStyle::Clear) {
    outline.fillRect(outer);
    CoverageMask hole(bounds);
    hole.fillRect(interior);
    // What is left is the ring between outer and interior, which meets the fill without overlap.
    outline.subtract(hole);
  }
  fillAndOutline(fill, outline);
}

void Canvas::ellipse(int left, int top, int right, int bottom) {
  if (DrawOp* op = record(DrawOpKind::Ellipse)) {
    op->rect = toDevice({left, top, right, bottom});
    return;
  }
  Rect box = toDevice(normalised(left, top, right, bottom));
  int w = effectiveWidth(pen_);
  // Widened by the pen width to leave room for a stroke that reaches outside the box.
  Rect bounds = box.inflate(w, w).intersect(deviceClip());
  CoverageMask fill(bounds), outline(bounds);
  rasterEllipseFill(fill, box);
  if (pen_.style != PenStyle::Clear)
    rasterEllipseOutline(outline, box, w, w == 1 ? pen_.style : PenStyle::Solid);
  fillAndOutline(fill, outline);
}

void Canvas::polygon(std::span<const Point> points) {
  if (DrawOp* op = record(DrawOpKind::Polygon)) {
    recording_->setPoints(*op, points, origin_);
    return;
  }
  // Fewer than two points draw nothing here, although a recording has already taken them.
  if (points.size() < 2) return;
  std::vector<Point> device(points.begin(), points.end());
  for (Point& p : device) p = {p.x + origin_.x, p.y + origin_.y};
  int w = effectiveWidth(pen_);
  Rect bounds = boundsOf(device, w).intersect(deviceClip());
  CoverageMask fill(bounds), outline(bounds);
  rasterPolygonFill(fill, device);
  if (w == 1)
    rasterThinPolyline(outline, device, true, pen_.style);
  else if (pen_.style != PenStyle::Clear)
    rasterWideStroke(outline, device, true, w);
  fillAndOutline(fill, outline);
}

void Canvas::fillRect(const Rect& r) {
  if (DrawOp* op = record(DrawOpKind::FillRect)) {
    op->rect = toDevice(r);
    return;
  }
  // Only the brush counts: unlike rectangle, there is no outline and the pen's mode is not
  // applied.
  fillPattern(*target_, toDevice(r).intersect(deviceClip()), pixelFor(brush_.color),
              brush_.style);
}

void Canvas::frameRect(const Rect& r) {
  if (DrawOp* op = record(DrawOpKind::FrameRect)) {
    op->rect = toDevice(r);
    return;
  }
  Rect box = toDevice(r);
  Rect bounds = box.intersect(deviceClip());
  CoverageMask frame(bounds), hole(bounds);
  frame.fillRect(box);
  // Taking out the box shrunk by one leaves a one-pixel frame, in the brush's colour and in Copy
  // mode whatever the pen's mode is.
  hole.fillRect(box.inflate(-1, -1));
  frame.subtract(hole);
  combineCoverage(*target_, frame, deviceClip(), pixelFor(brush_.color), PenMode::Copy);
}

void Canvas::drawFocusRect(const Rect& r) {
  if (DrawOp* op = record(DrawOpKind::FocusRect)) {
    op->rect = toDevice(r);
    return;
  }
  Rect box = toDevice(r);
  CoverageMask dots(box.intersect(deviceClip()));
  Point corners[] = {{box.left, box.top}, {box.right - 1, box.top},
                     {box.right - 1, box.bottom - 1}, {box.left, box.bottom - 1}};
  for (size_t i = 0; i < 4; ++i) {
    Point a = corners[i], b = corners[(i + 1) % 4];
    int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    // Stops before the end corner, where the next edge starts. A box 5 wide at 0,0 walks x 0 to 3
    // along the top and sets 0 and 2; the right edge then sets 4,0. An edge of no length skips the
    // loop, so nothing is divided by zero.
    for (int s = 0; s < steps; ++s) {
      int x = a.x + (b.x - a.x) * s / steps, y = a.y + (b.y - a.y) * s / steps;
      if (((x + y) & 1) == 0) dots.set(x, y);  // every other pixel, fixed to the bitmap
    }
  }
  // NOT (S XOR black) is NOT S: the dots invert what lies below them.
  combineCoverage(*target_, dots, deviceClip(), pixelOf(clBlack), PenMode::NotXor);
}

Color Canvas::pixel(int x, int y) const {
  // A recording has no pixels to read, so it answers white. On a bitmap the clip does not limit
  // reading.
  if (!target_) return clWhite;
  return target_->pixel(x + origin_.x, y + origin_.y);
}

void Canvas::setPixel(int x, int y, Color color) {
  if (recording_) {
    // Kept as a one-pixel fill with a solid brush of this colour, so the canvas's own brush is
    // left alone.
    recording_->add(DrawOpKind::FillRect, pen_, {color, BrushStyle::Solid}, clip_).rect =
        toDevice(Rect::ofSize(x, y, 1, 1));
    return;
  }
  Point p{x + origin_.x, y + origin_.y};
  if (deviceClip().contains(p)) target_->setPixel(p.x, p.y, color);
}

}  // namespace zp
