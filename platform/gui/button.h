// Button: a push button with a caption. Clicking it gives its form the
// button's modal result (when it has one) and then fires onClick. The
// default button answers Enter, the cancel button Esc; Space clicks the
// focused button.
#pragma once

#include "platform/gui/control.h"
#include "platform/gui/form.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT Button : public Control {
 public:
  static constexpr int defaultWidth = 75;
  static constexpr int defaultHeight = 25;

  explicit Button(WinControl* parent);
  const char* className() const override { return "TButton"; }

  bool isDefault() const { return default_; }
  void setDefault(bool on) { default_ = on; invalidate(); }
  bool isCancel() const { return cancel_; }
  void setCancel(bool on) { cancel_ = on; }
  ModalResult modalResult() const { return modalResult_; }
  void setModalResult(ModalResult result) { modalResult_ = result; }
  // The caption's accelerator in upper case ("&Yes" gives 'Y'), or 0.
  char accelerator() const;

  bool focusable() const override { return true; }
  void click() override;
  void keyUp(KeyCode& key, ShiftState shift) override;
  // A left press released over the control clicks it.
  void mouseUp(MouseButton button, ShiftState shift, int x, int y) override;
  void paint(Canvas& canvas) override;

 protected:
  // The face of the button, inside its frame; BitBtn adds its glyph.
  virtual void paintFace(Canvas& canvas, const Rect& face);
  void paintCaption(Canvas& canvas, const Rect& area, unsigned align);

 private:
  bool default_ = false;
  bool cancel_ = false;
  ModalResult modalResult_ = mrNone;
};

}  // namespace zp
