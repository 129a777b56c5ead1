/*
 * Shows a picture in a control. Setting a picture first resizes the control when autoSize is on
 * and then requests a repaint; painting asks destRect where the picture goes and stretches it into
 * that rectangle.
 */
#include "platform/gui/image.h"

namespace zp {
namespace {

constexpr int defaultImageSide = 105;

}  // namespace

Image::Image(WinControl* parent) : Control(parent) {
  setBounds(0, 0, defaultImageSide, defaultImageSide);
}

void Image::setPicture(const Picture& picture) {
  picture_ = picture;
  fitToPicture();
  invalidate();
}

void Image::setBitmap(const Bitmap& bitmap) {
  picture_.setBitmap(bitmap);
  fitToPicture();
  invalidate();
}

void Image::clear() {
  picture_.clear();
  invalidate();
}

void Image::setAutoSize(bool on) {
  autoSize_ = on;
  fitToPicture();
}

// An empty picture leaves the bounds alone, so a control being cleared keeps its last size.
void Image::fitToPicture() {
  if (autoSize_ && !picture_.empty()) setBounds(left(), top(), picture_.width(), picture_.height());
}

Rect Image::destRect() const {
  int w = picture_.width(), h = picture_.height();
  Rect client = clientRect();
  // Proportional alone only shrinks a picture that is too large; together with stretch it also
  // enlarges a small one.
  if (stretch_ || (proportional_ && (w > client.width() || h > client.height()))) {
    if (proportional_ && w > 0 && h > 0) {
      // Compares the two aspect ratios by cross-multiplying, which avoids fractions. A 400x100
      // picture in a 200x100 client gives 20000 against 40000, so the width limits it and the
      // result is 200x50.
      if (int64_t(client.width()) * h > int64_t(client.height()) * w) {
        w = int(int64_t(client.height()) * w / h);
        h = client.height();
      } else {
        h = int(int64_t(client.width()) * h / w);
        w = client.width();
      }
    } else {
      w = client.width();
      h = client.height();
    }
  }
  if (center_) return Rect::ofSize((client.width() - w) / 2, (client.height() - h) / 2, w, h);
  return Rect::ofSize(0, 0, w, h);
}

void Image::paint(Canvas& canvas) {
  if (picture_.empty()) return;
  if (picture_.kind() == Picture::Kind::Bitmap && transparent_ != picture_.bitmap().transparent()) {
    // The transparency setting is applied to a copy, so painting does not alter the stored
    // picture.
    Bitmap keyed = picture_.bitmap();
    keyed.setTransparent(transparent_);
    canvas.stretchDraw(destRect(), keyed);
    return;
  }
  picture_.drawStretched(canvas, destRect());
}

}  // namespace zp
