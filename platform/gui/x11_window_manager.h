// X11WindowManager: what the screen asks of the window manager for a form's
// window, and what it reads back. The icon (_NET_WM_ICON), minimising and
// restoring (ICCCM's WM_CHANGE_STATE and mapping), maximising (the desktop
// conventions' _NET_WM_STATE), activation (_NET_ACTIVE_WINDOW), the frame
// the window manager puts round the window (_NET_FRAME_EXTENTS) and the
// state it reports (WM_STATE). Without a window manager the screen stands in
// for one: minimising unmaps, activating raises and gives the keyboard.
// Internal to the X11 screen files.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/gui/form.h"
#include "platform/gui/geometry.h"
#include "platform/sys/export.h"

namespace zp {

class Picture;
class XConnection;

// What the screen keeps of one form's window on the window manager's side.
struct ZEL_EXPORT ManagedWindow {
  WindowState asked = WindowState::Normal;     // the state last asked for, or reported
  WindowState restored = WindowState::Normal;  // the state it had before it was minimised
  bool iconic = false;                         // the window manager reports it minimised
  std::chrono::steady_clock::time_point iconifyAsked;
  bool iconifyPending = false;                 // minimising asked, not yet reported
  std::optional<WindowState> restoreAfterIconify;
  uint64_t iconGeneration = 0;                 // of the icon last sent
};

// What a report of the window manager changed.
enum class StateChange : uint8_t { None, Minimized, Restored };

class ZEL_EXPORT X11WindowManager {
 public:
  // Watches the desktop's active window on the root window.
  explicit X11WindowManager(XConnection& connection);

  bool running() const { return running_; }

  // Before the window is first mapped: its icon, its input hint and the
  // state it starts in.
  void prepare(xcb_window_t window, const Form& form);
  void setIcon(xcb_window_t window, const Picture& icon);
  // Asks for the window to go from one state to another.
  void requestState(xcb_window_t window, WindowState from, WindowState to);
  // Brings the window to the front with the keyboard, as the program's own
  // request (`current`: our window active now, or 0).
  void activate(xcb_window_t window, xcb_window_t current);

  // The state the window manager reports for the window; nothing while it
  // does not manage the window.
  std::optional<WindowState> reportedState(xcb_window_t window) const;
  // The left and top thickness of the window manager's frame round the window.
  Point frameExtents(xcb_window_t window) const;
  // Where the window's corner is on the root window.
  std::optional<Point> rootOrigin(xcb_window_t window) const;
  // The desktop's active window (0: none, or no window manager says).
  xcb_window_t activeWindow() const;

  // --- one form's window, as the screen keeps it ---------------------------------
  // Sends what changed of the form's icon and window state.
  void follow(xcb_window_t window, ManagedWindow& managed, const Form& form);
  // The application's minimise and restore, for one of its windows.
  void minimize(xcb_window_t window, ManagedWindow& managed);
  void restore(xcb_window_t window, ManagedWindow& managed);
  // The window manager changed the window's state: the form takes it on.
  StateChange stateReported(xcb_window_t window, ManagedWindow& managed, Form& form);
  // Where a form's corner (the window manager's frame's) is, from a notice
  // that the window was moved or resized; a window manager's own (synthetic)
  // notice gives the position on the root window, one from the server gives
  // it within the frame.
  std::optional<Point> formPosition(const xcb_configure_notify_event_t& notice);

  bool isStateProperty(xcb_atom_t property) const;
  bool isFrameExtentsProperty(xcb_atom_t property) const { return property == frameExtents_; }
  bool isActiveWindowProperty(xcb_atom_t property) const;

 private:
  void stateMessage(xcb_window_t window, uint32_t action);
  void askIconify(xcb_window_t window, ManagedWindow& managed);
  void bringBack(xcb_window_t window, ManagedWindow& managed, WindowState to);
  bool iconifyPending(ManagedWindow& managed) const;
  void sendToRoot(xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data);
  xcb_timestamp_t serverTime(xcb_window_t window);

  XConnection& connection_;
  bool running_ = false;
  xcb_atom_t changeState_ = 0, icon_ = 0, frameExtents_ = 0, maximizedVert_ = 0, maximizedHorz_ = 0,
             timestamp_ = 0;
};

}  // namespace zp
