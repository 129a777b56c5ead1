/*
 * Adds a check box in front of each list entry, with the state kept as the entry's mark in
 * items(). Space and clicks on the box both end in toggle, while ListBox still handles selection
 * and draws the text.
 */
#include "platform/gui/check_list_box.h"

namespace zp {

CheckListBox::CheckListBox(WinControl* parent) : ListBox(parent) {}

void CheckListBox::toggle(int index) {
  if (index < 0 || index >= count()) return;
  CheckState next = CheckState::Unchecked;
  switch (state(index)) {
    case CheckState::Unchecked: next = CheckState::Checked; break;
    case CheckState::Checked: next = allowGrayed_ ? CheckState::Grayed : CheckState::Unchecked; break;
    case CheckState::Grayed: next = CheckState::Unchecked; break;
  }
  setState(index, next);
  // Called after the state is stored, so the handler reads the new one.
  if (onClickCheck) onClickCheck(*this);
}

void CheckListBox::keyPress(char& key) {
  ListBox::keyPress(key);
  if (key == ' ' && itemIndex() >= 0) {
    toggle(itemIndex());
    key = 0;
  }
}

void CheckListBox::mouseDown(MouseButton button, ShiftState shift, int x, int y) {
  ListBox::mouseDown(button, shift, x, y);
  if (button != MouseButton::Left) return;
  int hit = itemAtPos({x, y});
  // For an item whose left edge is 0, x up to 16 hits the box; further right only the base
  // handling applies.
  if (hit >= 0 && x < itemRect(hit).left + checkAreaWidth) toggle(hit);
}

void CheckListBox::drawItem(Canvas& canvas, int index, Rect rect, OwnerDrawState state) {
  {
    CanvasStateGuard guard(canvas);
    Rect area{rect.left, rect.top, rect.left + checkAreaWidth, rect.bottom};
    canvas.brush() = {color(), BrushStyle::Solid};
    canvas.fillRect(area);
    drawCheckBoxSquare(canvas, {area.left + 2, rect.top + (rect.height() - checkBoxSide) / 2},
                       this->state(index), enabledUpToForm());
  }
  // The guard has already restored the canvas, so the base draws with the settings it was given,
  // in the narrowed rectangle.
  rect.left += checkAreaWidth;
  ListBox::drawItem(canvas, index, rect, state);
}

}  // namespace zp
