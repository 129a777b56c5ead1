// XConnection: one connection to an X display, its default screen and
// visual, the atoms the screen backend speaks, and a wake-up descriptor
// that other threads write to end the GUI thread's wait. Internal to the
// X11 screen files.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/sys/export.h"

namespace zp {

// Thrown when the display cannot be reached.
class ZEL_EXPORT DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ORDER ATOMNAMES (x11_connection.cpp)
enum class Atom : uint8_t {
  WmProtocols, WmDeleteWindow, WmState, NetWmPing, NetWmName, Utf8String, NetWmPid,
  NetWmState, NetWmStateAbove, NetWmStateModal, NetWmStateSkipTaskbar,
  NetWmWindowType, NetWmWindowTypeNormal, NetWmWindowTypeDialog, NetWmWindowTypeUtility,
  NetWmWindowTypeDropdownMenu, MotifWmHints, NetSupportingWmCheck, NetActiveWindow,
  Clipboard, Targets, Text, ZelSelection,
  count
};

class ZEL_EXPORT XConnection {
 public:
  // Connects to `display` (empty: the DISPLAY variable). Throws DisplayError.
  explicit XConnection(const std::string& display);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  xcb_connection_t* get() const { return connection_; }
  xcb_screen_t* screen() const { return screen_; }
  int screenNumber() const { return screenNumber_; }
  xcb_window_t root() const { return screen_->root; }
  xcb_visualtype_t* visual() const { return visual_; }
  xcb_atom_t atom(Atom a) const { return atoms_[size_t(a)]; }
  bool broken() const { return xcb_connection_has_error(connection_) != 0; }
  // A window manager that follows the desktop conventions is running.
  bool windowManagerRunning() const;

  // The next event: one put back first, then what has arrived; nullptr when none.
  std::unique_ptr<xcb_generic_event_t, decltype(&free)> nextEvent();
  // Keeps an event for a later nextEvent (while waiting for a particular reply).
  void putBack(xcb_generic_event_t* event) { putBack_.push_back(event); }
  // Waits until an event arrives, wake is called or the time is up.
  void wait(std::chrono::milliseconds timeout);
  void wake();

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  int screenNumber_ = 0;
  xcb_visualtype_t* visual_ = nullptr;
  xcb_atom_t atoms_[size_t(Atom::count)] = {};
  int wakeFd_ = -1;
  std::deque<xcb_generic_event_t*> putBack_;
};

using EventPtr = std::unique_ptr<xcb_generic_event_t, decltype(&free)>;

// Interns `count` atom names in one round trip; an atom the server refuses is 0.
ZEL_EXPORT void internAtoms(xcb_connection_t* connection, const char* const* names, size_t count, xcb_atom_t* atoms);

}  // namespace zp
