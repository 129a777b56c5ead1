/*
 * Paints controls and forms into new bitmaps through a temporary Canvas.
 */
#include "platform/gui/snapshot.h"

#include "platform/gui/canvas.h"
#include "platform/gui/control.h"
#include "platform/gui/form.h"
#include "platform/gui/screen.h"
#include "platform/gui/png.h"
#include "platform/gui/system_colors.h"

namespace zp {

Bitmap snapshot(Control& control) {
  // A control with no size still gives a 1 x 1 picture.
  Bitmap picture(std::max(control.width(), 1), std::max(control.height(), 1), clBtnFace);
  Canvas canvas(picture);
  control.paintTo(canvas, {0, 0});
  return picture;
}

void saveSnapshot(Control& control, const std::string& pngPath) {
  savePng(snapshot(control), pngPath);
}

Bitmap snapshotScreen(const Rect& area) {
  Bitmap picture(std::max(area.width(), 1), std::max(area.height(), 1), clTeal);  // the desktop
  Canvas canvas(picture);
  // Two passes put popups on top whatever their creation order; subtracting the area's corner
  // moves screen positions into the picture.
  for (bool popups : {false, true})
    for (Form* f : screen().forms())
      if (f->visible() && f->isPopup() == popups) f->paintTo(canvas, {f->left() - area.left, f->top() - area.top});
  return picture;
}

}  // namespace zp
