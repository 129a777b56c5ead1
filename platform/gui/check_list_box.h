// CheckListBox: a list whose entries each have a check box in front of
// their text. A click on an entry's box (or Space on the selected entry)
// moves it to its next state — unchecked, checked, then grayed when
// allowGrayed is on — and fires onClickCheck. The state travels with the
// entry when entries are inserted or deleted; each entry also has its
// associated object (items().object). Owner drawing paints the text part;
// the box is always the list's own.
#pragma once

#include "platform/gui/check_box.h"
#include "platform/gui/list_box.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT CheckListBox : public ListBox {
 public:
  // The room in front of each entry's text that its box takes.
  static constexpr int checkAreaWidth = checkBoxSide + 4;

  explicit CheckListBox(WinControl* parent);
  const char* className() const override { return "TCheckListBox"; }

  CheckState state(int index) const { return CheckState(items().mark(index)); }
  void setState(int index, CheckState state) { items().setMark(index, uint8_t(state)); }
  bool checked(int index) const { return state(index) == CheckState::Checked; }
  void setChecked(int index, bool on) { setState(index, on ? CheckState::Checked : CheckState::Unchecked); }
  bool allowGrayed() const { return allowGrayed_; }
  void setAllowGrayed(bool on) { allowGrayed_ = on; }

  NotifyEvent onClickCheck;

  void keyPress(char& key) override;
  void mouseDown(MouseButton button, ShiftState shift, int x, int y) override;

 protected:
  void drawItem(Canvas& canvas, int index, Rect rect, OwnerDrawState state) override;

 private:
  void toggle(int index);

  bool allowGrayed_ = false;
};

}  // namespace zp
