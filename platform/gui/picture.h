// Picture: what an image shows — nothing, a bitmap, or a JPEG picture — with
// the operations every holder of one needs: its size, clearing, assigning,
// conversion to a bitmap and drawing stretched into a rectangle.
#pragma once

#include <memory>

#include "platform/gui/bitmap.h"
#include "platform/gui/jpeg.h"
#include "platform/sys/export.h"

namespace zp {

class Canvas;

class ZEL_EXPORT Picture {
 public:
  enum class Kind { None, Bitmap, Jpeg };

  Picture() = default;

  Kind kind() const { return kind_; }
  bool empty() const { return kind_ == Kind::None; }
  int width() const;
  int height() const;

  void clear();
  void setBitmap(const Bitmap& bitmap);
  void setJpeg(const JpegImage& jpeg);
  // Decodes a JPEG stream; throws ImageFileError and keeps the old picture when it is not one.
  void loadJpeg(std::span<const uint8_t> data);

  // The pixels (a decoded JPEG's included); an empty bitmap when there is no picture.
  const Bitmap& bitmap() const;
  // Bitmaps only: changing it changes the picture. Throws std::logic_error otherwise.
  Bitmap& editableBitmap();
  Bitmap toBitmap() const { return bitmap(); }
  const JpegImage* jpeg() const { return kind_ == Kind::Jpeg ? jpeg_.get() : nullptr; }

  void drawStretched(Canvas& canvas, const Rect& dest) const;
  void draw(Canvas& canvas, int x, int y) const;

 private:
  Kind kind_ = Kind::None;
  Bitmap bitmap_;
  std::shared_ptr<const JpegImage> jpeg_;  // shared: JPEG pictures are large and never edited
};

}  // namespace zp
