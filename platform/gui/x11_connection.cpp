/*
 * Opens the display, finds its default screen and that screen's root visual, interns the atoms,
 * then supplies events. These come from putBack_ first and from xcb after it. The GUI thread takes
 * events with nextEvent and sleeps in wait, which another thread can end through the eventfd that
 * wake writes to.
 */
#include "platform/gui/x11_connection.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace zp {
namespace {

// ORDER ATOMNAMES: as enum Atom.
constexpr const char* atomNames[] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "_NET_WM_PING", "_NET_WM_NAME", "UTF8_STRING",
    "_NET_WM_PID", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_MODAL",
    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
    "_MOTIF_WM_HINTS", "_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW", "CLIPBOARD", "TARGETS", "TEXT",
    "ZEL_SELECTION"};
// Catches a missing or an extra name, but not two in the wrong order.
static_assert(std::size(atomNames) == size_t(Atom::count));

xcb_visualtype_t* findVisual(xcb_screen_t* screen) {
  for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths))
    for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == screen->root_visual) return v.data;
  return nullptr;
}

}  // namespace

// Sends all the requests before reading the first reply, so the 23 names of atomNames cost one
// wait for the server instead of 23.
void internAtoms(xcb_connection_t* connection, const char* const* names, size_t count, xcb_atom_t* atoms) {
  std::vector<xcb_intern_atom_cookie_t> cookies(count);
  for (size_t i = 0; i < count; ++i)
    cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::char_traits<char>::length(names[i])), names[i]);
  for (size_t i = 0; i < count; ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
    atoms[i] = reply ? reply->atom : 0;
    free(reply);
  }
}

XConnection::XConnection(const std::string& display) {
  connection_ = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber_);
  // xcb_connect returns an object even on failure, and it must be released. The destructor does
  // not run when a constructor throws, so each failing branch disconnects for itself.
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    const char* name = display.empty() ? std::getenv("DISPLAY") : display.c_str();
    throw DisplayError(std::string("cannot open the display ") + (name && *name ? name : "(DISPLAY is not set)"));
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber_ && screens.rem; ++i) xcb_screen_next(&screens);
  screen_ = screens.data;
  visual_ = screen_ ? findVisual(screen_) : nullptr;
  if (!screen_ || !visual_ || visual_->_class != XCB_VISUAL_CLASS_TRUE_COLOR) {
    xcb_disconnect(connection_);
    throw DisplayError("the display has no true-colour screen");
  }
  internAtoms(connection_, atomNames, size_t(Atom::count), atoms_);
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

XConnection::~XConnection() {
  for (xcb_generic_event_t* e : putBack_) free(e);
  if (wakeFd_ >= 0) close(wakeFd_);
  xcb_disconnect(connection_);
}

bool XConnection::windowManagerRunning() const {
  auto cookie = xcb_get_property(connection_, 0, root(), atom(Atom::NetSupportingWmCheck), XCB_ATOM_WINDOW, 0, 1);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
  // The property holds one window id, 4 bytes long; a missing property has length 0.
  bool running = reply && xcb_get_property_value_length(reply) == 4;
  free(reply);
  return running;
}

EventPtr XConnection::nextEvent() {
  if (!putBack_.empty()) {
    xcb_generic_event_t* e = putBack_.front();
    putBack_.pop_front();
    return EventPtr(e, &free);
  }
  return EventPtr(xcb_poll_for_event(connection_), &free);
}

void XConnection::wait(std::chrono::milliseconds timeout) {
  // Requests still in the buffer would otherwise sit there while we sleep, perhaps waiting for
  // their effect.
  xcb_flush(connection_);
  if (!putBack_.empty() || broken()) return;
  // xcb may have read events off the socket along with an earlier reply. The descriptor no longer
  // signals those, so poll could sleep although one is ready. putBack_ is empty here, so the order
  // is kept.
  if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(connection_)) {
    putBack_.push_back(queued);
    return;
  }
  pollfd fds[] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  poll(fds, 2, int(timeout.count()));
  if (fds[1].revents & POLLIN) {
    // One read sets the counter back to zero, so three wakes before it end one wait, not three.
    uint64_t count;
    [[maybe_unused]] ssize_t n = read(wakeFd_, &count, sizeof count);
  }
}

void XConnection::wake() {
  // Adds to the counter, which stays readable until wait reads it: a wake that comes before the
  // poll still ends it.
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
}

}  // namespace zp
