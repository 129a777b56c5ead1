#include "platform/gui/snapshot.h"

#include "platform/gui/canvas.h"
#include "platform/gui/control.h"
#include "platform/gui/png.h"
#include "platform/gui/system_colors.h"

namespace zp {

Bitmap snapshot(Control& control) {
  Bitmap picture(std::max(control.width(), 1), std::max(control.height(), 1), clBtnFace);
  Canvas canvas(picture);
  control.paintTo(canvas, {0, 0});
  return picture;
}

void saveSnapshot(Control& control, const std::string& pngPath) {
  savePng(snapshot(control), pngPath);
}

}  // namespace zp
