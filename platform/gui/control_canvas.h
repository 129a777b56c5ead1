// ControlCanvas: drawing on a control as it is shown, outside its paint
// (an outline that follows the mouse, say). It draws on the form's screen
// image, clipped to the control, in the control's coordinates; the next
// repaint of the form paints over it. A control on no form draws on a
// scratch bitmap of its size.
#pragma once

#include "platform/gui/canvas.h"
#include "platform/gui/control.h"
#include "platform/sys/export.h"

namespace zp {

namespace detail {
struct ZEL_EXPORT ScratchBitmap {
  Bitmap scratch;
};
}  // namespace detail

class ZEL_EXPORT ControlCanvas : private detail::ScratchBitmap, public Canvas {
 public:
  explicit ControlCanvas(Control& control);

 private:
  static Bitmap& targetOf(Control& control, Bitmap& scratch);
};

}  // namespace zp
