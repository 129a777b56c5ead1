// Image: a control that shows a Picture. It is also the image holder the
// report painters use: it says its picture's size, can be cleared and given
// another picture, converts its picture to a bitmap and draws it stretched.
#pragma once

#include "platform/gui/control.h"
#include "platform/gui/picture.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT Image : public Control {
 public:
  explicit Image(WinControl* parent = nullptr);
  const char* className() const override { return "TImage"; }

  const Picture& picture() const { return picture_; }
  Picture& picture() { return picture_; }
  // With autoSize on, the control takes the picture's size.
  void setPicture(const Picture& picture);
  void setBitmap(const Bitmap& bitmap);
  void clear();

  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  bool stretch() const { return stretch_; }
  void setStretch(bool on) { stretch_ = on; invalidate(); }
  bool proportional() const { return proportional_; }
  void setProportional(bool on) { proportional_ = on; invalidate(); }
  bool center() const { return center_; }
  void setCenter(bool on) { center_ = on; invalidate(); }
  // Bitmaps leave out their transparent colour (the bottom-left pixel's unless set).
  bool transparent() const { return transparent_; }
  void setTransparent(bool on) { transparent_ = on; invalidate(); }

  // Where the picture goes in the client area, by stretch, proportional and center.
  Rect destRect() const;
  void paint(Canvas& canvas) override;

 private:
  void fitToPicture();

  Picture picture_;
  bool autoSize_ = false;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
  bool transparent_ = false;
};

}  // namespace zp
