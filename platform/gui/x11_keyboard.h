// X11Keyboard: the display's keyboard through xkbcommon — its keymap and
// modifier state, kept up to date from the XKB events (a layout switch, or a
// tool that remaps a key to type a character), and each key event turned
// into the desktop's key code, shift state and the text it types.
// Internal to the X11 screen files.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "platform/gui/keys.h"
#include "platform/sys/export.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace zp {

class XConnection;

struct ZEL_EXPORT KeyInput {
  KeyCode key = 0;     // 0: a key the forms have no code for
  ShiftState shift = 0;
  std::string utf8;    // the text the key types, empty for none
};

class ZEL_EXPORT X11Keyboard {
 public:
  // Throws DisplayError when the display has no XKB.
  explicit X11Keyboard(XConnection& connection);
  ~X11Keyboard();
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  // True when `event` was an XKB event (and has been taken into account).
  bool handleEvent(const xcb_generic_event_t* event);
  KeyInput translate(xcb_keycode_t keycode, bool press) const;
  // The same with the modifiers and group an event carries (its state
  // field) instead of the keyboard's state now: for an event handed back
  // late, by an input method, after the modifiers have moved on.
  KeyInput translate(xcb_keycode_t keycode, bool press, uint16_t eventState) const;

 private:
  void loadKeymap();
  static KeyInput translateIn(xkb_state* state, xcb_keycode_t keycode, bool press);

  XConnection& connection_;
  uint8_t xkbEventBase_ = 0;
  int32_t deviceId_ = -1;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
};

}  // namespace zp
