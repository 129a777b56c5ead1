// TDragCheckListBox: a check list whose entries the user reorders by
// dragging one onto another (it moves to just before that entry) or below
// the last (it moves to the end), keeping its text, object and check mark.
// While the left button is held, the entry under the pointer is outlined.
// The constructor takes over OnDragDrop, OnDragOver, OnMouseMove and
// OnDrawItem; a form that assigns them replaces this behaviour.
#pragma once

#include "platform/gui/check_list_box.h"
#include "platform/sys/export.h"

namespace rpt {

class ZEL_EXPORT TDragCheckListBox : public zp::CheckListBox {
 public:
  explicit TDragCheckListBox(zp::WinControl* owner);
  const char* className() const override { return "TDragCheckListBox"; }

  void DragOver(zp::Control& sender, zp::Control& source, int x, int y, zp::DragState state, bool& accept);
  void DragDrop(zp::Control& sender, zp::Control& source, int x, int y);
  void DoMouseMove(zp::Control& sender, zp::ShiftState shift, int x, int y);
  void DoDrawItem(zp::ListBox& control, zp::Canvas& canvas, int index, zp::Rect rect, zp::OwnerDrawState state);
};

}  // namespace rpt
