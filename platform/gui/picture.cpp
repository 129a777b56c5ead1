/*
 * Holds one image as a plain bitmap or a shared JPEG, with kind_ telling which of the two members
 * counts. Each setter fills one member and empties the other, and drawing goes through bitmap(),
 * which picks the source by kind_.
 */
#include "platform/gui/picture.h"

#include <stdexcept>

#include "platform/gui/canvas.h"

namespace zp {

int Picture::width() const { return bitmap().width(); }
int Picture::height() const { return bitmap().height(); }

void Picture::clear() {
  kind_ = Kind::None;
  bitmap_ = Bitmap();
  jpeg_.reset();
}

void Picture::setBitmap(const Bitmap& bitmap) {
  bitmap_ = bitmap;
  jpeg_.reset();
  kind_ = Kind::Bitmap;
}

void Picture::setJpeg(const JpegImage& jpeg) {
  jpeg_ = std::make_shared<const JpegImage>(jpeg);
  bitmap_ = Bitmap();
  kind_ = Kind::Jpeg;
}

// Decoding goes into a local image first, so a throw leaves before any member has changed.
void Picture::loadJpeg(std::span<const uint8_t> data) {
  auto jpeg = std::make_shared<JpegImage>();
  jpeg->loadFromBytes(data);
  jpeg_ = std::move(jpeg);
  bitmap_ = Bitmap();
  kind_ = Kind::Jpeg;
}

const Bitmap& Picture::bitmap() const { return kind_ == Kind::Jpeg ? jpeg_->bitmap() : bitmap_; }

// An empty picture throws as well: edits to its bitmap would not show, since drawing is skipped
// while kind_ is None.
Bitmap& Picture::editableBitmap() {
  if (kind_ != Kind::Bitmap) throw std::logic_error("only a bitmap picture can be edited in place");
  return bitmap_;
}

void Picture::drawStretched(Canvas& canvas, const Rect& dest) const {
  if (!empty()) canvas.stretchDraw(dest, bitmap());
}

void Picture::draw(Canvas& canvas, int x, int y) const {
  if (!empty()) canvas.draw(x, y, bitmap());
}

}  // namespace zp
