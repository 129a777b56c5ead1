// Drawing bitmaps on a Canvas: plain copies, transparent copies and stretching.
#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/gui/canvas_surface.h"

namespace zp {
namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Nearest-neighbour copy of `picture` into `dest` (device coordinates),
// clipped to `clip`, leaving out the transparent colour when it has one.
void copyScaled(Bitmap& target, const Rect& dest, const Rect& clip, const Bitmap& picture) {
  // Both the canvas clip and the target's own bounds limit the loops, since scanLine and the
  // writes to line[x] are given no other bounds check.
  Rect area = dest.intersect(clip).intersect(target.bounds());
  // A non-empty area also means that dest has a width and height above zero, which the divisions
  // below rely on.
  if (area.isEmpty()) return;
  bool keyed = picture.transparent();
  PixelWord key = pixelOf(picture.transparentColor()) & pixelColourBits;
  for (int y = area.top; y < area.bottom; ++y) {
    // The row is measured from dest.top, not area.top, so clipping hides rows without shifting the
    // picture. With a picture 10 rows high in a dest of 20, the sixth row (offset 5) reads source
    // row 5 * 10 / 20 = 2. The product is 64-bit so that large sizes don't overflow.
    int sy = int(int64_t(y - dest.top) * picture.height() / dest.height());
    const PixelWord* src = picture.scanLine(sy);
    PixelWord* line = target.scanLine(y);
    for (int x = area.left; x < area.right; ++x) {
      // Masked like the key, so bits outside the colour can't spoil the comparison.
      PixelWord p = src[int64_t(x - dest.left) * picture.width() / dest.width()] & pixelColourBits;
      if (!keyed || p != key) line[x] = p;
    }
  }
}

// The surface borrows the picture's pixels without copying them, so the picture must outlive it
// and keep its storage in place.
SurfacePtr sourceSurface(const Bitmap& picture) {
  // Cairo only reads a source surface; the cast does not lead to writes.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<PixelWord*>(picture.data()));
  return SurfacePtr(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, picture.width(),
                                                        picture.height(), picture.strideBytes()),
                    cairo_surface_destroy);
}

}  // namespace

Bitmap paintKeyedBitmap(int width, int height, Color key, void (*painter)(Canvas&)) {
  Bitmap bitmap(width, height, key);
  {
    // The inner scope ends the canvas, which points at the bitmap, before the bitmap is returned.
    Canvas canvas(bitmap);
    painter(canvas);
  }
  bitmap.setTransparent(true);
  bitmap.setTransparentColor(key);
  return bitmap;
}

void Canvas::draw(int x, int y, const Bitmap& picture) {
  if (picture.empty()) return;
  if (recording_) {
    // A recording canvas has no target_ to copy into; stretchDraw holds the recording branch.
    stretchDraw(Rect::ofSize(x, y, picture.width(), picture.height()), picture);
    return;
  }
  copyScaled(*target_, toDevice(Rect::ofSize(x, y, picture.width(), picture.height())),
             deviceClip(), picture);
}

void Canvas::stretchDraw(const Rect& dest, const Bitmap& picture) {
  // Swapped edges are put in order, so a dest from 30 to 10 becomes 10 to 30 and the picture is
  // not mirrored.
  Rect box{std::min(dest.left, dest.right), std::min(dest.top, dest.bottom),
           std::max(dest.left, dest.right), std::max(dest.top, dest.bottom)};
  if (picture.empty() || box.isEmpty()) return;
  if (DrawOp* op = record(DrawOpKind::Picture)) {
    op->rect = toDevice(box);
    recording_->setPicture(*op, picture);
    return;
  }
  bool sameSize = box.width() == picture.width() && box.height() == picture.height();
  // Keyed pictures must stay on the nearest-neighbour path: a smoothing filter would mix the key
  // colour into its neighbours, and the mixed pixels would no longer match the key.
  if (picture.transparent() || sameSize) {
    copyScaled(*target_, toDevice(box), deviceClip(), picture);
    return;
  }
  cairo_surface_t* surface = surface_->bind(*target_);
  if (!surface) return;
  SurfacePtr source = sourceSurface(picture);
  {
    // The context already adds the origin, so box stays logical here. The braces make its
    // destructor restore the state before finishCairo runs.
    CairoContext cr = openCairo(*surface_, deviceClip(), origin_);
    // This clip confines cairo_paint, which with the padded pattern would otherwise fill the whole
    // device clip.
    cairo_rectangle(cr.get(), box.left, box.top, box.width(), box.height());
    cairo_clip(cr.get());
    cairo_translate(cr.get(), box.left, box.top);
    cairo_scale(cr.get(), double(box.width()) / picture.width(),
                double(box.height()) / picture.height());
    cairo_set_source_surface(cr.get(), source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    // Padding repeats the border pixels, so the filter doesn't blend the picture's edges with
    // transparent surroundings.
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
  }
  finishCairo(surface);
}

}  // namespace zp
