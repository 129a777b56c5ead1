// CheckBox: a box with a caption that is clear, checked or (when allowed)
// greyed. A click (or Space) toggles it — moves it to the next state — and
// fires onClick when the state changed; setting the state directly fires
// nothing.
#pragma once

#include "platform/gui/control.h"
#include "platform/sys/export.h"

namespace zp {

enum class CheckState : uint8_t { Unchecked, Checked, Grayed };

// The classic 13-pixel check box square with its tick, top-left at `at`.
constexpr int checkBoxSide = 13;
ZEL_EXPORT void drawCheckBoxSquare(Canvas& canvas, Point at, CheckState state, bool enabled);

class ZEL_EXPORT CheckBox : public Control {
 public:
  static constexpr int defaultWidth = 97;
  static constexpr int defaultHeight = 17;

  explicit CheckBox(WinControl* parent);
  const char* className() const override { return "TCheckBox"; }

  CheckState state() const { return state_; }
  void setState(CheckState state);
  bool checked() const { return state_ == CheckState::Checked; }
  void setChecked(bool on) { setState(on ? CheckState::Checked : CheckState::Unchecked); }
  bool allowGrayed() const { return allowGrayed_; }
  void setAllowGrayed(bool on) { allowGrayed_ = on; }
  char accelerator() const;

  bool focusable() const override { return true; }
  void click() override;
  // The next state: checked, then grayed when allowed, then unchecked.
  virtual void toggle();
  void keyUp(KeyCode& key, ShiftState shift) override;
  // A left press released over the control clicks it.
  void mouseUp(MouseButton button, ShiftState shift, int x, int y) override;
  void paint(Canvas& canvas) override;

 private:
  CheckState state_ = CheckState::Unchecked;
  bool allowGrayed_ = false;
};

}  // namespace zp
