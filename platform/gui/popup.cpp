/*
 * Opens, places and closes popup controls and forwards keys to the control inside them. A shared
 * list holds the open popups in opening order: popupAt adds to it, closeUp removes from it, and
 * both then tell the event source, if there is one, that the screen changed.
 */
#include "platform/gui/popup.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/screen.h"

namespace zp {
namespace {

std::vector<Popup*>& registry() {
  static std::vector<Popup*> open;
  return open;
}

}  // namespace

const std::vector<Popup*>& openPopups() { return registry(); }

Popup::Popup(Form* owner) : WinControl(nullptr), owner_(owner) {
  Control::setVisible(false);
  setColor(clWindow);
}

Popup::~Popup() {
  // Closing fires onCloseUp, which must not reach a half-destroyed owner of this popup.
  onCloseUp = nullptr;
  closeUp();
}

void Popup::popupAt(Point screenAt) {
  Rect desktop = screen().desktopRect();
  // The left and top edges win when the popup is larger than the desktop. With a desktop from 0 to
  // 1000 and a width of 200, a request for 900 becomes 800.
  int x = std::max(desktop.left, std::min(screenAt.x, desktop.right - width()));
  int y = std::max(desktop.top, std::min(screenAt.y, desktop.bottom - height()));
  setBounds(x, y, width(), height());
  // An open popup is only moved; adding it again would list it twice.
  if (open_) return;
  open_ = true;
  Control::setVisible(true);
  registry().push_back(this);
  if (EventSource* source = application().eventSource()) source->screenChanged();
}

void Popup::popupBelow(const Control& anchor) {
  Point below = screen().clientToScreen(anchor, {0, anchor.height()});
  if (below.y + height() > screen().desktopRect().bottom) {
    Point above = screen().clientToScreen(anchor, {0, 0});
    // Without room on either side it stays below, and popupAt pushes it up onto the desktop.
    if (above.y - height() >= screen().desktopRect().top) below.y = above.y - height();
  }
  popupAt(below);
}

void Popup::closeUp() {
  if (!open_) return;
  // Cleared before the callback runs, so a closeUp made from the handler returns at once.
  open_ = false;
  Control::setVisible(false);
  std::erase(registry(), this);
  if (EventSource* source = application().eventSource()) source->screenChanged();
  if (onCloseUp) onCloseUp(*this);
}

Control* Popup::keyTarget() const {
  if (keyTarget_) return keyTarget_;
  return controls().empty() ? nullptr : controls().front();
}

void Popup::sendKeyDown(KeyCode key, ShiftState shift) {
  if (Control* target = keyTarget()) target->keyDown(key, shift);
  if (key == vkEscape) closeUp();
}

void Popup::sendKeyUp(KeyCode key, ShiftState shift) {
  if (Control* target = keyTarget()) target->keyUp(key, shift);
}

void Popup::sendChar(char c) {
  if (Control* target = keyTarget()) target->keyPress(c);
}

void Popup::paint(Canvas& canvas) {
  canvas.brush() = {color(), BrushStyle::Solid};
  canvas.fillRect(clientRect());
}

}  // namespace zp
