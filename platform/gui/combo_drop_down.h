// ComboDropDown: the list a combo box drops down, a popup window of its own
// below the box (above it when the desktop has no room below). The pointer
// moving over it highlights an entry; releasing the button on an entry picks
// it; a press elsewhere closes it without a pick.
#pragma once

#include "platform/gui/popup_window.h"
#include "platform/sys/export.h"

namespace zp {

class ComboBox;

class ZEL_EXPORT ComboDropDown : public PopupWindow {
 public:
  explicit ComboDropDown(ComboBox& owner);
  const char* className() const override { return "TComboDropDown"; }

  ComboBox& owner() const { return owner_; }
  // The point of this window at the middle of an entry (for users and tests).
  Point pointOfItem(int index) const;

  void mouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void mouseMove(ShiftState shift, int x, int y) override;
  void mouseUp(MouseButton button, ShiftState shift, int x, int y) override;
  void paint(Canvas& canvas) override;

 private:
  int entryAt(int x, int y) const;
  bool onScrollBar(int x) const;
  void scrollBy(int y);

  ComboBox& owner_;
};

}  // namespace zp
