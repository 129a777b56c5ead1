// FormDriver: what a user sees of a form and does to it — its controls, a
// text description of it, typing into fields, checking boxes and pressing
// buttons by caption, accelerator letter or position. The three users act
// through it; tests may too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/check_box.h"
#include "platform/gui/keys.h"
#include "platform/sys/export.h"

namespace zp {

class Button;
class Control;
class Edit;
class Form;
class Label;

class ZEL_EXPORT FormDriver {
 public:
  explicit FormDriver(Form& form) : form_(form) {}

  Form& form() const { return form_; }
  // Every visible control, top to bottom and left to right on the form.
  std::vector<Control*> controls() const;
  // The visible, enabled controls of each kind, in tab order.
  std::vector<Button*> buttons() const;
  std::vector<Edit*> edits() const;
  std::vector<CheckBox*> checkBoxes() const;
  // The visible labels, top to bottom.
  std::vector<Label*> labels() const;

  // A button by its caption (with or without its "&" marks or its "(&X)"
  // accelerator part, letter case ignored), by its accelerator letter, or by
  // its 1-based position among buttons() when `which` is a number. Throws
  // UserActionError when no button answers to it.
  Button& button(std::string_view which) const;
  Button& button(int position) const;
  void press(std::string_view which);
  void press(int position);
  // Enter on the focused control: the focused button or the default button.
  void pressDefault();
  void pressKey(KeyCode key, ShiftState shift = 0);
  // Types into the focused control.
  void type(std::string_view gbk);
  // Focuses edit `index` (0-based, tab order), which selects its text, and types over it.
  void fill(int index, std::string_view gbk);
  // Clicks check box `index` until it shows `state`; throws UserActionError when it cannot.
  void setCheck(int index, CheckState state);
  // The Close command of the frame; false when the form has it disabled.
  bool closeWindow();

  // The mouse, at a point of a control of the form (the middle when none is given).
  void click(Control& control);
  void click(Control& control, Point at);
  void doubleClick(Control& control, Point at);
  // Presses the left button at `from`, moves the mouse to `to` in steps of a
  // pixel or two and releases it there (points of the control).
  void drag(Control& control, Point from, Point to);
  // A popup (a dropped-down list) showing over the forms, or nullptr.
  static Form* openPopup();

  // The form as text (GBK): caption, texts, fields, boxes and numbered buttons.
  std::string describe() const;
  Bitmap picture() const;

 private:
  Form& form_;
};

// The caption without "&" marks and without an accelerator part such as
// " (&Y)" ("是 (&Y)" gives "是"), for matching what a user names.
ZEL_EXPORT std::string plainCaption(std::string_view caption);

}  // namespace zp
