/*
 * Picks the bitmap to draw on, then sets origin, clip and font to match the control.
 */
#include "platform/gui/control_canvas.h"

#include "platform/gui/form.h"

namespace zp {

Bitmap& ControlCanvas::targetOf(Control& control, Bitmap& scratch) {
  if (Form* f = control.form()) return f->screenImage();
  scratch = Bitmap(std::max(control.width(), 1), std::max(control.height(), 1));
  return scratch;
}

// scratch sits in a base listed before Canvas, so it is already constructed when targetOf assigns
// to it.
ControlCanvas::ControlCanvas(Control& control) : Canvas(targetOf(control, scratch)) {
  if (Form* f = control.form()) {
    Point zero = f->toLocal(control, {0, 0});
    setOrigin({-zero.x, -zero.y});
  }
  intersectClipRect({0, 0, control.width(), control.height()});
  setFont(control.font());
}

}  // namespace zp
