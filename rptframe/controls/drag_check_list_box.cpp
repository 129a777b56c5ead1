/*
 * Reorders a check list by drag and drop within the same control. Automatic drag mode starts the
 * drag, DragOver accepts only this list as the source, and DragDrop moves the selected entry by
 * inserting a copy and deleting the original. The mouse and draw handlers supply the outline and
 * the row's look.
 */
#include "rptframe/controls/drag_check_list_box.h"

#include "platform/gui/control_canvas.h"

namespace rpt {

TDragCheckListBox::TDragCheckListBox(zp::WinControl* owner) : zp::CheckListBox(owner) {
  setDragMode(zp::DragMode::Automatic);
  onDragDrop = [this](zp::Control& sender, zp::Control& source, int x, int y) { DragDrop(sender, source, x, y); };
  onDragOver = [this](zp::Control& sender, zp::Control& source, int x, int y, zp::DragState state, bool& accept) {
    DragOver(sender, source, x, y, state, accept);
  };
  onMouseMove = [this](zp::Control& sender, zp::ShiftState shift, int x, int y) { DoMouseMove(sender, shift, x, y); };
  onDrawItem = [this](zp::ListBox& list, zp::Canvas& canvas, int index, zp::Rect rect, zp::OwnerDrawState state) {
    DoDrawItem(list, canvas, index, rect, state);
  };
}

void TDragCheckListBox::DragOver(zp::Control&, zp::Control& source, int, int, zp::DragState, bool& accept) {
  accept = &source == this;
}

void TDragCheckListBox::DragDrop(zp::Control&, zp::Control& source, int x, int y) {
  if (&source != this || itemIndex() < 0) return;
  int dragged = itemIndex();
  int target = itemAtPos({x, y}, true);
  std::string text = items()[dragged];
  intptr_t object = items().object(dragged);
  zp::CheckState mark = state(dragged);
  // No entry under the pointer means the end of the list, so the insertion index may equal
  // count().
  int placed = target < 0 ? count() : target;
  items().insert(placed, std::move(text), object);
  // Inserting at or before the original pushes it down by one. Dragging 3 onto 1 inserts at 1 and
  // deletes 4; dragging 1 onto 3 inserts at 3, deletes 1 and leaves the entry at 2.
  if (placed <= dragged) ++dragged;
  // Set before the deletion, while placed is still the copy's index.
  setState(placed, mark);
  deleteItem(dragged);
  // The moved entry stays selected at its new place.
  setItemIndex(placed > dragged ? placed - 1 : placed);
}

void TDragCheckListBox::DoMouseMove(zp::Control&, zp::ShiftState shift, int x, int y) {
  if (!(shift & zp::ssLeft)) return;
  int under = itemAtPos({x, y}, true);
  if (under < 0) return;
  zp::Rect r = itemRect(under);
  zp::ControlCanvas canvas(*this);
  const zp::Point outline[] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
  canvas.polyline(outline);
}

void TDragCheckListBox::DoDrawItem(zp::ListBox&, zp::Canvas& canvas, int index, zp::Rect rect, zp::OwnerDrawState) {
  canvas.rectangle(rect);
  canvas.drawText(items()[index], rect, zp::dtSingleLine | zp::dtVCenter | zp::dtNoPrefix);
}

}  // namespace rpt
