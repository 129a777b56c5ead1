/*
 * Draws the dropped list and turns mouse input on it into calls on the combo box. It keeps no
 * selection or scroll position: both are read from the owner, which must outlive it. Moving or
 * pressing changes the highlight, and releasing picks.
 */
#include "platform/gui/combo_drop_down.h"

#include "platform/gui/combo_box.h"
#include "platform/gui/system_colors.h"

namespace zp {
namespace {

constexpr int scrollBarWidth = 16;

}  // namespace

ComboDropDown::ComboDropDown(ComboBox& owner) : owner_(owner) {
  setColor(clWindow);
  setFont(owner.font());
  setPopupOwner(&owner);
}

bool ComboDropDown::onScrollBar(int x) const {
  // The bar exists only when entries exceed rows. The 1 is the frame: at a client width of 145 the
  // bar starts at x = 128.
  return owner_.count() > owner_.listRows() && x >= clientWidth() - 1 - scrollBarWidth;
}

int ComboDropDown::entryAt(int x, int y) const {
  // The box's hit test knows nothing of the bar, so the bar is ruled out first.
  if (onScrollBar(x)) return -1;
  return owner_.itemAtListPos({x, y});
}

Point ComboDropDown::pointOfItem(int index) const {
  int h = owner_.listItemHeight();
  int row = index - owner_.listTopIndex();
  return {left() + clientWidth() / 2, top() + 1 + row * h + h / 2};
}

void ComboDropDown::scrollBy(int y) {
  int rows = owner_.listRows();
  // A press in the upper half goes back a page, one in the lower half goes forward;
  // setListTopIndex clamps the result.
  owner_.setListTopIndex(owner_.listTopIndex() + (y < clientHeight() / 2 ? -rows : rows));
  invalidate();
}

void ComboDropDown::mouseDown(MouseButton button, ShiftState shift, int x, int y) {
  Form::mouseDown(button, shift, x, y);
  if (button != MouseButton::Left) return;
  if (onScrollBar(x)) {
    scrollBy(y);
    return;
  }
  int hit = entryAt(x, y);
  if (hit >= 0) owner_.highlight(hit);
}

void ComboDropDown::mouseMove(ShiftState shift, int x, int y) {
  Form::mouseMove(shift, x, y);
  int hit = entryAt(x, y);
  // The comparison avoids a repaint for each movement within one entry.
  if (hit >= 0 && hit != owner_.highlighted()) owner_.highlight(hit);
}

void ComboDropDown::mouseUp(MouseButton button, ShiftState shift, int x, int y) {
  Form::mouseUp(button, shift, x, y);
  if (button != MouseButton::Left || entryAt(x, y) < 0) return;
  // pickHighlighted() takes whatever is highlighted, so the entry under the pointer must be set
  // first.
  owner_.highlight(entryAt(x, y));
  owner_.pickHighlighted();
}

void ComboDropDown::paint(Canvas& canvas) {
  Rect r = clientRect();
  canvas.brush() = {clWindowFrame, BrushStyle::Solid};
  canvas.frameRect(r);
  Rect inner = r.inflate(-1, -1);
  if (owner_.count() > owner_.listRows()) {
    Rect bar{inner.right - scrollBarWidth, inner.top, inner.right, inner.bottom};
    inner.right = bar.left;
    canvas.brush() = {clScrollBar, BrushStyle::Solid};
    canvas.fillRect(bar);
    int span = bar.height();
    // With a span of 128, 16 entries, 8 rows and a top of 4, the thumb starts 32 down and is 64
    // high.
    int thumbTop = bar.top + span * owner_.listTopIndex() / owner_.count();
    int thumbHeight = std::max(span * owner_.listRows() / owner_.count(), 8);
    Rect thumb{bar.left, thumbTop, bar.right, std::min(thumbTop + thumbHeight, bar.bottom)};
    canvas.brush() = {clBtnFace, BrushStyle::Solid};
    canvas.fillRect(thumb);
    canvas.brush() = {clBtnShadow, BrushStyle::Solid};
    canvas.frameRect(thumb);
  }
  owner_.paintList(canvas, inner, owner_.listTopIndex());
}

}  // namespace zp
