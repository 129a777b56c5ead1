/*
 * Sets up a borderless form that stays on top, places it below or above a rectangle of the screen,
 * and hides it with a callback when cancelled.
 */
#include "platform/gui/popup_window.h"

#include <algorithm>

#include "platform/gui/screen.h"

namespace zp {

PopupWindow::PopupWindow(Form* owner) : Form(owner) {
  setBorderStyle(FormBorderStyle::None);
  setBorderIcons(0);
  setFormStyle(FormStyle::StayOnTop);
}

void PopupWindow::popupBelow(const Rect& under) {
  Rect desktop = screen().desktopRect();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // forbids; a popup wider than the desktop starts at its left edge.
  int x = std::clamp(under.left, desktop.left, std::max(desktop.right - width(), desktop.left));
  int y = under.bottom;
  if (y + height() > desktop.bottom && under.top - height() >= desktop.top) y = under.top - height();
  setBounds(x, y, width(), height());
  show();
}

void PopupWindow::cancelPopup() {
  if (!visible()) return;
  hide();
  if (onCancel) onCancel(*this);
}

}  // namespace zp
