// X11Screen: the real screen of a Linux desktop (X11, or Wayland through
// XWayland). While it is open every visible form is a top-level window with
// the form's caption, border style, icons, Close command, stay-on-top and
// position; every open popup is a window above them with the pointer and the
// keyboard grabbed. Windows are painted from the forms' own snapshots (the
// same Canvas code as every picture), again whenever a control changes.
// Mouse and keyboard go to the controls; text is typed through xkbcommon;
// Ctrl+C, Ctrl+X and Ctrl+V (Shift+Insert) use the desktop clipboard in edit
// fields. While a modal form is up, the other windows take no input. The
// window manager gets each form's icon, minimises, maximises, restores and
// activates its window when the program asks; what the person does to a
// window (moving it, minimising or restoring it, activating another
// program's) comes back to the form and the application.
// When an input method runs (an XIM server, such as fcitx5), text fields
// take their text through it: Chinese typed by pinyin, tables and the like.
//
// Opening it installs it as the application's event source, so the GUI
// thread waits on the display, the queue and the timers at once; it also
// gives the screen object the real size and resolution. Destroying it closes
// the windows and goes back to the headless screen. Belongs to the GUI thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gui/application.h"
#include "platform/gui/geometry.h"
#include "platform/gui/x11_connection.h"
#include "platform/sys/export.h"

namespace zp {

class Control;
class Form;

class ZEL_EXPORT X11Screen final : public EventSource {
 public:
  // Connects to `display` (empty: the DISPLAY variable). Throws DisplayError.
  static std::unique_ptr<X11Screen> open(const std::string& display = {});
  ~X11Screen() override;

  bool connected() const;
  // The keys typed now go to the desktop's input method: one is running and
  // a text field has the keyboard.
  bool typingThroughInputMethod() const;
  // The X window that shows a form or a popup, or 0 while it has none.
  uint32_t windowOf(const Control& topLevel) const;
  // Where the window manager put a form's client area, asked of the display.
  std::optional<Point> clientOrigin(const Form& form) const;

  bool dispatchPending() override;
  void waitForEvents(std::chrono::milliseconds timeout) override;
  void wake() override;
  void screenChanged() override;
  void minimizeApplication() override;
  void restoreApplication() override;
  void bringApplicationToFront() override;
  void formActivated(Form& form) override;

  struct State;

 private:
  explicit X11Screen(const std::string& display);
  std::unique_ptr<State> state_;
};

// True when a display answers: DISPLAY names one and it accepts a connection.
ZEL_EXPORT bool displayAnswers(const std::string& display = {});

}  // namespace zp
