/*
 * Turns a left release inside the button or a Space key release into click, and paints the frame
 * around a face that subclasses can replace. Paint works inwards: background, optional dark
 * border, raised edge, then paintFace with the rectangle that is left.
 */
#include "platform/gui/button.h"

#include "platform/gui/accelerator.h"
#include "platform/gui/frame3d.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int focusInset = 4;  // the focus rectangle sits this far inside the button

}  // namespace

Button::Button(WinControl* parent) : Control(parent) {
  setTabStop(true);
  setBounds(0, 0, defaultWidth, defaultHeight);
}

char Button::accelerator() const { return acceleratorOf(caption()); }

void Button::click() {
  // The modal result first, so an onClick handler may still change it.
  if (modalResult_ != mrNone)
    if (Form* f = form()) f->setModalResult(modalResult_);
  Control::click();
}

void Button::mouseUp(MouseButton button, ShiftState shift, int x, int y) {
  Control::mouseUp(button, shift, x, y);
  if (button == MouseButton::Left && clientRect().contains({x, y})) click();
}

void Button::keyUp(KeyCode& key, ShiftState shift) {
  Control::keyUp(key, shift);
  // Tested after Control::keyUp, which gets the key by reference: if the key is changed there, no
  // click follows.
  if (key == vkSpace) click();
}

void Button::paint(Canvas& canvas) {
  Rect r = clientRect();
  canvas.brush() = {clBtnFace, BrushStyle::Solid};
  canvas.fillRect(r);
  bool marked = default_ || focused();
  if (marked) {
    canvas.brush() = {clWindowFrame, BrushStyle::Solid};
    canvas.frameRect(r);
    // The border takes one pixel on each side, so a 75 x 25 button has its raised edge drawn in
    // 1,1 to 74,24.
    r = r.inflate(-1, -1);
  }
  Rect face = drawEdge(canvas, r, Edge3D::Raised);
  paintFace(canvas, face);
  // Drawn last, so that the face does not paint over it.
  if (focused()) canvas.drawFocusRect(clientRect().inflate(-focusInset, -focusInset));
}

void Button::paintFace(Canvas& canvas, const Rect& face) { paintCaption(canvas, face, dtCenter); }

void Button::paintCaption(Canvas& canvas, const Rect& area, unsigned align) {
  canvas.brush().style = BrushStyle::Clear;
  unsigned flags = align | dtSingleLine | dtVCenter;
  Rect r = area;
  if (!enabledUpToForm()) {
    // A disabled caption looks engraved: a highlight copy one pixel down and right, then the grey
    // text over it. The order matters, as the copy would otherwise cover the grey.
    Rect shadow = r.offset(1, 1);
    canvas.font().setColor(clBtnHighlight);
    canvas.drawText(caption(), shadow, flags);
    canvas.font().setColor(clGrayText);
  }
  canvas.drawText(caption(), r, flags);
}

}  // namespace zp
