// Popup: a borderless window of its own above the forms, holding a control
// for as long as it is open (a combo box's drop-down list). While a popup
// is open it has the pointer and the keyboard: keys go to its key target
// (its first child unless told otherwise), Esc closes it, and a click
// anywhere outside it closes it. Its bounds are screen coordinates.
//
// Owned by whoever creates it (a combo box keeps its list's popup); deleting
// an open popup closes it. Belongs to the GUI thread.
#pragma once

#include <functional>
#include <vector>

#include "platform/gui/control.h"

namespace zp {

class Popup : public WinControl {
 public:
  explicit Popup(Form* owner = nullptr);
  ~Popup() override;
  const char* className() const override { return "TPopupWindow"; }

  Form* owner() const { return owner_; }

  // Opens with the top-left corner at a screen point, moved to stay on the screen.
  void popupAt(Point screenAt);
  // Opens under `anchor` (its left edge, just below it), or above it when
  // there is no room below.
  void popupBelow(const Control& anchor);
  // Closes and fires onCloseUp; nothing when it is not open.
  void closeUp();
  bool isOpen() const { return open_; }

  Control* keyTarget() const;
  void setKeyTarget(Control* target) { keyTarget_ = target; }

  // Input while open (from the screen, or from a test).
  void sendKeyDown(KeyCode key, ShiftState shift = 0);
  void sendKeyUp(KeyCode key, ShiftState shift = 0);
  void sendKey(KeyCode key, ShiftState shift = 0) { sendKeyDown(key, shift); sendKeyUp(key, shift); }
  void sendChar(char c);

  std::function<void(Popup& sender)> onCloseUp;

  void paint(Canvas& canvas) override;

 private:
  Form* owner_;
  Control* keyTarget_ = nullptr;
  bool open_ = false;
};

// The open popups, the most recently opened last (it has the input).
const std::vector<Popup*>& openPopups();

}  // namespace zp
