// Bevel: an etched box, frame or line in the button shadow and highlight colours.
#pragma once

#include "platform/gui/control.h"
#include "platform/sys/export.h"

namespace zp {

enum class BevelShape : uint8_t { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };
enum class BevelStyle : uint8_t { Lowered, Raised };

class ZEL_EXPORT Bevel : public Control {
 public:
  explicit Bevel(WinControl* parent);
  const char* className() const override { return "TBevel"; }

  BevelShape shape() const { return shape_; }
  void setShape(BevelShape shape) { shape_ = shape; invalidate(); }
  BevelStyle style() const { return style_; }
  void setStyle(BevelStyle style) { style_ = style; invalidate(); }

  void paint(Canvas& canvas) override;

 private:
  BevelShape shape_ = BevelShape::Box;
  BevelStyle style_ = BevelStyle::Lowered;
};

}  // namespace zp
