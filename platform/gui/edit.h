// Edit: a one-line text field. Typing appends at the end (a field entered
// by Tab or focused has its text selected, and typing replaces it);
// Backspace removes the last character. maxLength limits the text in bytes
// (0: no limit) without ever splitting a Chinese character; a password
// character is shown once per character instead of the text.
#pragma once

#include "platform/gui/control.h"
#include "platform/gui/line_typing.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT Edit : public Control {
 public:
  static constexpr int defaultWidth = 121;
  static constexpr int defaultHeight = 21;

  explicit Edit(WinControl* parent);
  const char* className() const override { return "TEdit"; }

  int maxLength() const { return maxLength_; }
  void setMaxLength(int bytes);
  char passwordChar() const { return passwordChar_; }
  void setPasswordChar(char c) { passwordChar_ = c; invalidate(); }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on) { readOnly_ = on; }
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  bool allSelected() const { return allSelected_; }
  void selectAll() { allSelected_ = !text().empty(); invalidate(); }
  // What the field shows: the text, or one password character per character.
  std::string displayText() const;

  NotifyEvent onChange;

  bool focusable() const override { return true; }
  void enter() override { selectAll(); }
  void keyDown(KeyCode& key, ShiftState shift) override;
  void keyPress(char& key) override;
  void paint(Canvas& canvas) override;

 protected:
  void textChanged() override;
  void fontChanged() override { adjustHeight(); }

 private:
  void adjustHeight();

  int maxLength_ = 0;
  char passwordChar_ = 0;
  bool readOnly_ = false;
  bool autoSize_ = true;
  bool allSelected_ = false;
  LineTyping typing_;
};

}  // namespace zp
