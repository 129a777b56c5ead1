/*
 * Draws a check box with its caption and steps its state on mouse and keyboard input. mouseUp and
 * keyUp both lead to click, which calls toggle and passes on to Control::click only if state_ has
 * changed. setState stores a state without going through click. paint reads state_ and leaves the
 * square to drawCheckBoxSquare, a free function that needs no CheckBox.
 */
#include "platform/gui/check_box.h"

#include "platform/gui/accelerator.h"
#include "platform/gui/frame3d.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int boxSide = checkBoxSide;
constexpr int captionGap = 4;

void paintTick(Canvas& canvas, const Rect& box, Color color) {
  canvas.pen() = {color, 1, PenStyle::Solid, PenMode::Copy};
  // Three strokes of a seven-pixel tick, one above the other.
  for (int row = 0; row < 3; ++row) {
    // lineTo leaves its end pixel uncoloured, so the short stroke covers columns 3 and 4 and the
    // long one columns 5 to 9 of the box.
    canvas.moveTo(box.left + 3, box.top + 5 + row);
    canvas.lineTo(box.left + 5, box.top + 7 + row);
    canvas.lineTo(box.left + 10, box.top + 2 + row);
  }
}

}  // namespace

void drawCheckBoxSquare(Canvas& canvas, Point at, CheckState state, bool enabled) {
  Rect box = Rect::ofSize(at.x, at.y, boxSide, boxSide);
  Rect inside = drawEdge(canvas, box, Edge3D::Sunken);
  // A grayed box gets the button-face background even when enabled, which together with the
  // shadow-coloured tick sets it apart from a checked one.
  bool live = enabled && state != CheckState::Grayed;
  canvas.brush() = {live ? clWindow : clBtnFace, BrushStyle::Solid};
  canvas.fillRect(inside);
  if (state != CheckState::Unchecked)
    paintTick(canvas, box, state == CheckState::Grayed || !enabled ? clBtnShadow : clWindowText);
}

CheckBox::CheckBox(WinControl* parent) : Control(parent) {
  setTabStop(true);
  setBounds(0, 0, defaultWidth, defaultHeight);
}

char CheckBox::accelerator() const { return acceleratorOf(caption()); }

void CheckBox::setState(CheckState state) {
  state_ = state;
  invalidate();
}

void CheckBox::click() {
  // toggle is virtual and may leave the state as it was, so the result is compared instead of
  // assuming a change.
  CheckState before = state_;
  toggle();
  if (state_ != before) Control::click();
}

void CheckBox::toggle() {
  switch (state_) {
    case CheckState::Unchecked: state_ = CheckState::Checked; break;
    case CheckState::Checked: state_ = allowGrayed_ ? CheckState::Grayed : CheckState::Unchecked; break;
    case CheckState::Grayed: state_ = CheckState::Unchecked; break;
  }
  invalidate();
}

void CheckBox::mouseUp(MouseButton button, ShiftState shift, int x, int y) {
  Control::mouseUp(button, shift, x, y);
  // Releasing the button outside the client area leaves the state alone.
  if (button == MouseButton::Left && clientRect().contains({x, y})) click();
}

void CheckBox::keyUp(KeyCode& key, ShiftState shift) {
  Control::keyUp(key, shift);
  // key is a reference and is tested after the base call, so a handler there that changes it stops
  // the toggle.
  if (key == vkSpace) click();
}

void CheckBox::paint(Canvas& canvas) {
  Rect r = clientRect();
  canvas.brush() = {color(), BrushStyle::Solid};
  canvas.fillRect(r);
  // The square is centred vertically: at the default height of 17 it starts at (17 - 13) / 2 = 2.
  drawCheckBoxSquare(canvas, {0, (r.height() - boxSide) / 2}, state_, enabledUpToForm());

  Rect text{boxSide + captionGap, 0, r.right, r.bottom};
  canvas.brush().style = BrushStyle::Clear;
  if (!enabledUpToForm()) canvas.font().setColor(clGrayText);
  canvas.drawText(caption(), text, dtSingleLine | dtVCenter | dtLeft);
  if (focused() && !caption().empty()) {
    // dtCalcRect overwrites the right and bottom edges, so a copy is measured and text keeps its
    // own.
    Rect measured = text;
    canvas.drawText(caption(), measured, dtSingleLine | dtCalcRect);
    int h = measured.height();
    // One pixel larger than the text on each side. A text 13 high in a control 17 high gives a top
    // of 1 and a bottom of 16.
    Rect focus{text.left - 1, (r.height() - h) / 2 - 1, text.left + measured.width() + 1,
               (r.height() - h) / 2 + h + 1};
    canvas.drawFocusRect(focus);
  }
}

}  // namespace zp
