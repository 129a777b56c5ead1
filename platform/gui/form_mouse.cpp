// The mouse side of Form: finding the control under the pointer, capture
// while a button is held, automatic drags, and closing popups on a press
// elsewhere.
#include <vector>

#include "platform/gui/drag.h"
#include "platform/gui/form.h"
#include "platform/gui/screen.h"
#include "platform/gui/snapshot.h"

namespace zp {
namespace {

constexpr ShiftState buttonBit(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return ssLeft;
    case MouseButton::Right: return ssRight;
    case MouseButton::Middle: return ssMiddle;
  }
  return 0;
}

Control* deepestAt(const WinControl& parent, Point at) {
  const std::vector<Control*>& children = parent.controls();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Control* c = *it;
    if (!c->visible() || !c->enabled()) continue;
    Point o = c->positionOnForm();
    if (!Rect::ofSize(o.x, o.y, c->width(), c->height()).contains(at)) continue;
    if (auto* container = dynamic_cast<WinControl*>(c))
      if (Control* inner = deepestAt(*container, at)) return inner;
    return c;
  }
  return nullptr;
}

// A press closes the popups, except the one it lands on and the one whose
// owner it lands on (a combo box's button closes its own list).
void closePopupsOtherThan(const Form* keep, const Control* pressed) {
  std::vector<Form*> open;
  for (Form* f : screen().forms())
    if (f != keep && f->isPopup() && f->visible() && f->popupOwner() != pressed) open.push_back(f);
  for (Form* f : open) f->cancelPopup();
}

}  // namespace

Control* Form::controlAt(Point at) {
  Control* found = deepestAt(*this, at);
  return found ? found : this;
}

Point Form::toLocal(const Control& control, Point at) const {
  if (&control == this) {
    Point client = clientOffset();
    return {at.x - client.x, at.y - client.y};
  }
  Point o = control.positionOnForm();
  return {at.x - o.x, at.y - o.y};
}

void Form::sendMouseDown(MouseButton button, Point at, ShiftState shift) {
  Control* target = controlAt(at);
  closePopupsOtherThan(this, target);
  mouseCapture_ = target;
  capturedButton_ = button;
  std::weak_ptr<void> alive = target->lifetime();
  Point local = toLocal(*target, at);
  target->mouseDown(button, shift | buttonBit(button), local.x, local.y);
  if (alive.expired() || mouseCapture_ != target) return;
  if (button == MouseButton::Left && target->dragMode() == DragMode::Automatic && !dragSource()) {
    target->beginDrag(false);
    dragPressedAt(at);
  }
}

void Form::sendMouseMove(Point at, ShiftState shift) {
  Control* target = mouseCapture_ ? mouseCapture_ : controlAt(at);
  if (mouseCapture_) shift |= buttonBit(capturedButton_);
  Point local = toLocal(*target, at);
  target->mouseMove(shift, local.x, local.y);
  if (dragSource()) dragMouseMoved(*this, at);
}

void Form::sendMouseUp(MouseButton button, Point at, ShiftState shift) {
  Control* target = mouseCapture_ ? mouseCapture_ : controlAt(at);
  mouseCapture_ = nullptr;
  std::weak_ptr<void> alive = target->lifetime();
  if (dragSource()) dragMouseReleased(*this, at);
  if (alive.expired()) return;  // the drop removed the control that was pressed
  Point local = toLocal(*target, at);
  target->mouseUp(button, shift, local.x, local.y);
}

void Form::sendClick(Point at, MouseButton button) {
  sendMouseDown(button, at);
  sendMouseUp(button, at);
}

void Form::sendDoubleClick(Point at) {
  sendClick(at);
  controlAt(at)->dblClick();
}

Bitmap& Form::screenImage() {
  if (imageStale_ || image_.width() != width() || image_.height() != height()) {
    image_ = snapshot(*this);
    imageStale_ = false;
  }
  return image_;
}

}  // namespace zp
