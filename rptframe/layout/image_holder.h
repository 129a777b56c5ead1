// Image holders: the host-owned picture objects the report records refer to.
// A holder keeps one decoded picture, says its size, can be cleared, given
// another picture, converted to a bitmap and drawn stretched into a rectangle.
// In the host's windows a holder is usually an image control; the control
// side (shown or hidden, automatic sizing, stretch drawing) is part of the
// interface because preparing a picture switches it.
//
// The records only refer to holders; whoever creates one frees it.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/gui/bitmap.h"
#include "platform/gui/geometry.h"
#include "platform/gui/picture.h"
#include "platform/sys/export.h"

namespace zp {
class Canvas;
class Image;
}  // namespace zp

namespace rpt {

class ZEL_EXPORT ImageHolder {
 public:
  virtual ~ImageHolder() = default;

  virtual const zp::Picture& picture() const = 0;
  virtual void assign(const zp::Picture& picture) = 0;
  virtual void clear() = 0;

  // The control that shows the picture, when the holder has one.
  virtual void setVisible(bool visible) = 0;
  virtual void setAutoSize(bool on) = 0;
  virtual void setStretch(bool on) = 0;

  bool empty() const { return picture().empty(); }
  int width() const { return picture().width(); }
  int height() const { return picture().height(); }
  zp::Bitmap toBitmap() const { return picture().toBitmap(); }
  void drawStretched(zp::Canvas& canvas, const zp::Rect& dest) const { picture().drawStretched(canvas, dest); }
};

// A holder of its own, with no control: what the page reader creates.
class ZEL_EXPORT PictureHolder : public ImageHolder {
 public:
  const zp::Picture& picture() const override { return picture_; }
  void assign(const zp::Picture& picture) override { picture_ = picture; }
  void clear() override { picture_.clear(); }
  void setVisible(bool visible) override { visible_ = visible; }
  void setAutoSize(bool on) override { autoSize_ = on; }
  void setStretch(bool on) override { stretch_ = on; }

  bool visible() const { return visible_; }
  bool autoSize() const { return autoSize_; }
  bool stretch() const { return stretch_; }

 private:
  zp::Picture picture_;
  bool visible_ = true;
  bool autoSize_ = false;
  bool stretch_ = false;
};

// A holder over an image control on one of the host's forms; the control
// stays the host's and must outlive the holder.
class ZEL_EXPORT ImageControlHolder : public ImageHolder {
 public:
  explicit ImageControlHolder(zp::Image& image) : image_(image) {}

  const zp::Picture& picture() const override;
  void assign(const zp::Picture& picture) override;
  void clear() override;
  void setVisible(bool visible) override;
  void setAutoSize(bool on) override;
  void setStretch(bool on) override;

  zp::Image& control() const { return image_; }

 private:
  zp::Image& image_;
};

// Slots that receive the holders a reader creates; the slots own them.
using ImageSlots = std::span<std::unique_ptr<ImageHolder>>;
// Creates the holder for a new picture; by default a PictureHolder.
using ImageHolderFactory = std::function<std::unique_ptr<ImageHolder>()>;
ZEL_EXPORT std::unique_ptr<ImageHolder> newPictureHolder();

}  // namespace rpt
