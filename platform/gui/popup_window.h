// PopupWindow: a borderless form that shows above the others without taking
// the activation, such as a combo box's dropped-down list. A press of the
// mouse on any other form cancels it, unless it lands on the popup's owner
// control, which decides itself.
#pragma once

#include "platform/gui/form.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT PopupWindow : public Form {
 public:
  explicit PopupWindow(Form* owner = nullptr);
  const char* className() const override { return "TPopupWindow"; }

  bool isPopup() const override { return true; }
  // Shows the popup at a point of the screen, kept on the desktop: below
  // `under` (a rectangle of the screen) when it fits there, else above it.
  void popupBelow(const Rect& under);
  void cancelPopup() override;
  Control* popupOwner() const override { return owner_; }
  void setPopupOwner(Control* owner) { owner_ = owner; }

  NotifyEvent onCancel;

 private:
  Control* owner_ = nullptr;
};

}  // namespace zp
