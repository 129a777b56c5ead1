// X11InputMethod: the desktop's input method (an XIM server: fcitx5, or the
// XIM side of another one) for the screen's text fields, over libxcb-imdkit.
//
// It connects in the background, driven by the display's own events, and
// never waits for the server: without one, or with one that does not answer,
// keys are handled exactly as without input methods. A server that starts
// (or restarts) later is found through the root window's XIM_SERVERS list.
// XMODIFIERS=@im=NAME picks a server by name; @im=none picks none.
//
// Each text field gets an input context when it first has the keyboard.
// While it has, its context is focused and its window's key events go to
// the server first: what the server commits arrives as text,
// and the keys it does not want come back to be handled as usual. The
// server draws the text being composed at the field's caret ("over the
// spot") when it offers that style, else in a window of its own ("root").
// Internal to the X11 screen files.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/geometry.h"
#include "platform/sys/export.h"

struct _xcb_xim_t;

namespace zp {

class Control;
class Form;
class XConnection;

// Where the keyboard's text goes: a window of ours, the field in it and the
// caret (in the window's pixels).
struct ZEL_EXPORT TextFocus {
  xcb_window_t window = 0;
  const void* field = nullptr;
  Point caret;
};

class ZEL_EXPORT X11InputMethod {
 public:
  struct ZEL_EXPORT Handlers {
    // Text the server committed to a field of a window (GBK).
    std::function<void(xcb_window_t window, const void* field, const std::string& gbk)> committed;
    // A key event the server gave back untouched.
    std::function<void(const xcb_key_press_event_t& event)> keyReturned;
  };

  X11InputMethod(XConnection& connection, Handlers handlers);
  ~X11InputMethod();
  X11InputMethod(const X11InputMethod&) = delete;
  X11InputMethod& operator=(const X11InputMethod&) = delete;

  // True when `event` was the input method's own traffic (and has been handled).
  bool handleEvent(const xcb_generic_event_t* event);
  // Where typed text goes now (an empty focus: to no text field).
  void follow(const TextFocus& focus);
  // True when the server takes this key event; it comes back through the handlers.
  bool filterKey(const xcb_key_press_event_t& event);
  void windowGone(xcb_window_t window);

  // Work done later, when due: a connection that stalls half-way (a server
  // that stopped answering, or lost a message) is begun again, at growing
  // intervals, while a server is listed; and the caret's new place is told
  // once typing pauses. The screen's wait ends in time for the next one.
  std::chrono::milliseconds untilDue() const;
  void runDue();

  // A server is connected and ready for input contexts.
  bool connected() const { return ready_; }
  // The keys typed now go through the server.
  bool active() const;


 private:
  struct Arrival;
  struct Callbacks;
  struct ZEL_EXPORT Context {
    xcb_window_t window = 0;
    uint16_t id = 0;  // 0 while the server has not answered
    bool focused = false;
    const void* field = nullptr;  // the text field the context is for
    Point spot;      // the caret
    Point toldSpot;  // where the server places its window
    uint32_t forwardMask;
  };

  void opened();
  void styleChosen(uint32_t style);
  void contextCreated(uint16_t id);
  void disconnected();
  void apply();
  void createContext();
  void moveSpot(Context& context, Point spot);
  Context* focused();
  bool serversListed();
  void retryIfDue(std::chrono::steady_clock::time_point now);
  void tellSpotIfDue(std::chrono::steady_clock::time_point now);
  Context* find(xcb_window_t window, const void* field);
  Context* findId(uint16_t id);

  XConnection& connection_;
  Handlers handlers_;
  _xcb_xim_t* im_ = nullptr;
  bool ready_ = false;
  uint32_t style_ = 0;
  TextFocus focus_;
  std::vector<Context> contexts_;
  // The windows and fields whose contexts were asked for, in order.
  std::vector<std::pair<xcb_window_t, const void*>> creating_;
  std::vector<Arrival> arrivals_;       // keys and text from the server, not yet handed on
  std::chrono::milliseconds retryGap_{};
  std::chrono::steady_clock::time_point nextRetry_;
  std::chrono::steady_clock::time_point spotDue_;  // once no key has come for a while
  xcb_atom_t serversAtom_ = 0;
};

// The field of the form that takes typed text through an input method (an
// edit field or an editable combo box; never a password or read-only field),
// and its caret in the form's coordinates.
struct ZEL_EXPORT TextField {
  const Control* control;
  Point caret;
};
ZEL_EXPORT std::optional<TextField> textFieldOf(const Form& form);

}  // namespace zp
