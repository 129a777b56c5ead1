// Form: a top-level window with a frame, a caption and a client area holding
// controls. Show puts it on the screen; ShowModal also waits until it has a
// modal result, asking the application's current user (users.h) to act.
//
// A form is owned by its owner form (deleted with it) or by whoever created
// it. A form that closes with the close action caFree (freeOnClose) is
// released: deleted when the application next processes its messages, so
// its modal result can still be read right after ShowModal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/control.h"
#include "platform/gui/picture.h"
#include "platform/sys/export.h"

namespace zp {

class Button;

using ModalResult = int;
constexpr ModalResult mrNone = 0;
constexpr ModalResult mrOk = 1;
constexpr ModalResult mrCancel = 2;
constexpr ModalResult mrAbort = 3;
constexpr ModalResult mrRetry = 4;
constexpr ModalResult mrIgnore = 5;
constexpr ModalResult mrYes = 6;
constexpr ModalResult mrNo = 7;
constexpr ModalResult mrAll = 8;
constexpr ModalResult mrNoToAll = 9;
constexpr ModalResult mrYesToAll = 10;

enum class FormBorderStyle : uint8_t { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };

// Border icons, as a set of bits.
using BorderIcons = uint8_t;
constexpr BorderIcons biSystemMenu = 1;
constexpr BorderIcons biMinimize = 2;
constexpr BorderIcons biMaximize = 4;
constexpr BorderIcons biHelp = 8;

enum class FormPosition : uint8_t {
  Designed,         // where left and top say
  Default,          // the desktop's choice of place and size
  DefaultPosOnly,
  DefaultSizeOnly,
  ScreenCenter,
  DesktopCenter,
  MainFormCenter,   // centred on the application's main form (the screen without one)
  OwnerFormCenter,  // centred on the owner form (the main form, or the screen, without one)
};

enum class FormStyle : uint8_t { Normal, StayOnTop };
enum class WindowState : uint8_t { Normal, Minimized, Maximized };
enum class CloseAction : uint8_t { None, Hide, Free, Minimize };

// Thrown by ShowModal on a form that is already visible or modal.
class ZEL_EXPORT FormStateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ZEL_EXPORT Form : public WinControl {
 public:
  explicit Form(Form* owner = nullptr);
  ~Form() override;
  const char* className() const override { return "TForm"; }

  Form* owner() const { return owner_; }

  // --- frame -----------------------------------------------------------------------
  FormBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(FormBorderStyle style);
  BorderIcons borderIcons() const { return borderIcons_; }
  void setBorderIcons(BorderIcons icons) { borderIcons_ = icons; invalidate(); }
  // The system menu's Close command (and the frame's close box); a disabled
  // one ignores closeFromSystemMenu.
  bool systemCloseEnabled() const { return systemCloseEnabled_; }
  void setSystemCloseEnabled(bool enabled) { systemCloseEnabled_ = enabled; invalidate(); }
  FormPosition position() const { return position_; }
  void setPosition(FormPosition position) { position_ = position; }
  FormStyle formStyle() const { return formStyle_; }
  void setFormStyle(FormStyle style) { formStyle_ = style; }
  bool stayOnTop() const { return formStyle_ == FormStyle::StayOnTop; }
  // On a real screen the window manager minimises, maximises or restores the
  // window; what the person does to it comes back here.
  WindowState windowState() const { return windowState_; }
  void setWindowState(WindowState state) { windowState_ = state; }
  // The picture the window manager and the task bar show; an empty one
  // (the default) takes the application's icon.
  const Picture& icon() const { return icon_; }
  void setIcon(const Picture& icon);
  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on) { keyPreview_ = on; }

  Rect clientRect() const override;
  void setClientWidth(int width);
  void setClientHeight(int height);
  void setClientSize(int width, int height) { setClientWidth(width); setClientHeight(height); }
  // The frame's thickness and the caption bar's height for a border style.
  static int frameWidth(FormBorderStyle style);
  static int captionHeight(FormBorderStyle style);

  // --- showing and closing ------------------------------------------------------------
  void setVisible(bool visible) override;
  ModalResult showModal();
  bool modal() const { return modal_; }
  ModalResult modalResult() const { return modalResult_; }
  void setModalResult(ModalResult result) { modalResult_ = result; }
  // Asks onCloseQuery, then onClose decides: hide (the default), free, minimise or nothing.
  // A modal form instead gets the modal result mrCancel when it has none.
  void close();
  // The user's Close command; false (and nothing happens) when it is disabled.
  bool closeFromSystemMenu();
  // Deletes the form the next time the application processes its messages.
  void release();
  bool freeOnClose() const { return freeOnClose_; }
  void setFreeOnClose(bool on) { freeOnClose_ = on; }

  std::function<void(Form& sender)> onShow;
  std::function<void(Form& sender)> onHide;
  std::function<void(Form& sender, bool& canClose)> onCloseQuery;
  std::function<void(Form& sender, CloseAction& action)> onClose;
  std::function<void(Form& sender, Canvas& canvas)> onPaint;

  // --- focus and keyboard ---------------------------------------------------------------
  Control* activeControl() const { return activeControl_; }
  void setActiveControl(Control* control);
  // Moves the focus to the next (or previous) control in tab order.
  void selectNext(bool forward = true);
  // The default button (Enter) and the cancel button (Esc), if any.
  Button* defaultButton() const;
  Button* cancelButton() const;
  // Keyboard input from the user goes to the focused control, through the
  // form's preview when keyPreview is on; Tab, Enter, Esc and Alt with an
  // accelerator letter are the form's, and so is a character that the
  // focused control does not take (a letter typed on a button).
  void sendKeyDown(KeyCode key, ShiftState shift = 0);
  void sendKeyUp(KeyCode key, ShiftState shift = 0);
  void sendKey(KeyCode key, ShiftState shift = 0) { sendKeyDown(key, shift); sendKeyUp(key, shift); }
  void sendChar(char c);
  void sendText(std::string_view gbk);
  // Clicks the button or check box whose caption marks `c` as its
  // accelerator (letter case ignored); false when none does.
  bool clickAccelerator(char c);
  // A key for a given control (posted keys arrive here).
  void deliverKey(Control& target, KeyCode key, ShiftState shift, bool down);

  // --- mouse ----------------------------------------------------------------------------
  // Mouse input from the user at a point of the form (frame included, as
  // positionOnForm and snapshots count). The control under the pointer gets
  // the press and then, until the button is released, every move and the
  // release; a press also closes any popup other than this form.
  void sendMouseDown(MouseButton button, Point at, ShiftState shift = 0);
  void sendMouseMove(Point at, ShiftState shift = 0);
  void sendMouseUp(MouseButton button, Point at, ShiftState shift = 0);
  void sendClick(Point at, MouseButton button = MouseButton::Left);
  void sendDoubleClick(Point at);
  // The innermost visible, enabled control at a point of the form; the form itself when none.
  Control* controlAt(Point at);
  // A point of the form in the coordinates of one of its controls (or of its own client area).
  Point toLocal(const Control& control, Point at) const;
  // The control that has the mouse while a button is held on it, or nullptr.
  Control* mouseCapture() const { return mouseCapture_; }
  // A popup (a dropped-down list) shows above other forms without becoming the active form.
  virtual bool isPopup() const { return false; }
  // Closes the popup without a choice (a press elsewhere, the popup's owner going away).
  virtual void cancelPopup() {}
  // The control a popup belongs to: a press on it is the control's to handle.
  virtual Control* popupOwner() const { return nullptr; }

  // --- painting ---------------------------------------------------------------------------
  void paint(Canvas& canvas) override;
  void paintTo(Canvas& canvas, Point at) override;
  // What the form shows, painted again when a control was invalidated since
  // the last time; drawing on a control's canvas (control_canvas.h) changes it
  // until then.
  Bitmap& screenImage();
  void imageStale() { imageStale_ = true; }

  // Internal: a control of this form is going away.
  void controlRemoved(Control* control);

 protected:
  Point clientOffset() const override;

 private:
  void placeOnScreen();
  void focusControl(Control* control);
  void handleDialogKey(Control* target, KeyCode& key, ShiftState shift);
  void paintFrame(Canvas& canvas);
  CloseAction askClose();
  void attachOwned(Form* form) { ownedForms_.push_back(form); }
  void detachOwned(Form* form);

  Form* owner_;
  std::vector<Form*> ownedForms_;
  FormBorderStyle borderStyle_ = FormBorderStyle::Sizeable;
  BorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  bool systemCloseEnabled_ = true;
  FormPosition position_ = FormPosition::Designed;
  FormStyle formStyle_ = FormStyle::Normal;
  WindowState windowState_ = WindowState::Normal;
  Picture icon_;
  bool keyPreview_ = false;
  bool modal_ = false;
  bool placed_ = false;
  bool freeOnClose_ = false;
  bool released_ = false;
  ModalResult modalResult_ = mrNone;
  Control* activeControl_ = nullptr;
  Control* mouseCapture_ = nullptr;
  MouseButton capturedButton_ = MouseButton::Left;
  Bitmap image_;
  bool imageStale_ = true;
};

}  // namespace zp
