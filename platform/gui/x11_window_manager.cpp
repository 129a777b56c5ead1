/*
 * Carries window states, icons, activation and positions between forms and the window manager.
 * prepare sets the starting state before a window is mapped; later, follow turns a changed form
 * state into a request, and stateReported reads the answer back into the form. A ManagedWindow
 * keeps what was last asked, whether the window is iconic and which state to return to, so late
 * reports and quick reversals do not undo each other. When no window manager was running at
 * construction, requests act on the X server directly where they can.
 */
#include "platform/gui/x11_window_manager.h"

#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/gui/picture.h"
#include "platform/gui/window_icon.h"
#include "platform/gui/x11_connection.h"

namespace zp {
namespace {

// ORDER WMATOMS: as the members of X11WindowManager set in its constructor.
constexpr const char* atomNames[] = {"WM_CHANGE_STATE",           "_NET_WM_ICON",
                                     "_NET_FRAME_EXTENTS",        "_NET_WM_STATE_MAXIMIZED_VERT",
                                     "_NET_WM_STATE_MAXIMIZED_HORZ", "ZEL_TIMESTAMP"};

// _NET_WM_STATE's actions, and where a request says it comes from.
constexpr uint32_t stateRemove = 0, stateAdd = 1;
constexpr uint32_t sourceApplication = 1;
// Larger pictures are sampled down: the window manager shows icons small,
// and a property must fit in one request.
constexpr int largestIconSide = 256;
// A window manager that has not minimised a window by then has refused to
// (a form without a minimise box): its later reports count again.
constexpr auto iconifyAnswerTime = std::chrono::seconds(1);

// One property's 32-bit values, empty when it is not there.
std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                uint32_t count) {
  // The length is counted in 32-bit units, and a longer property is cut off at count. A property
  // of another type comes back without a value, so the result is empty then too.
  auto cookie = xcb_get_property(c, 0, window, property, type, 0, count);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
  std::vector<uint32_t> values;
  if (reply && reply->format == 32) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    // The reply gives its length in bytes, hence the division by 4.
    values.assign(v, v + xcb_get_property_value_length(reply) / 4);
  }
  free(reply);
  return values;
}

// The icon as the property holds it: width, height, then ARGB pixels row by
// row; the picture's transparent colour is fully transparent.
std::vector<uint32_t> iconCardinals(const Bitmap& picture) {
  int w = picture.width(), h = picture.height();
  int side = std::max(w, h);
  // The longer side shrinks to 256 and the other in proportion: 512 x 128 becomes 256 x 64. A very
  // thin picture keeps at least one pixel, as 1024 x 2 would otherwise round to a height of 0.
  int dw = side > largestIconSide ? std::max(1, w * largestIconSide / side) : w;
  int dh = side > largestIconSide ? std::max(1, h * largestIconSide / side) : h;
  std::vector<uint32_t> values{uint32_t(dw), uint32_t(dh)};
  values.reserve(2 + size_t(dw) * size_t(dh));
  PixelWord key = picture.transparent() ? pixelOf(picture.transparentColor()) : ~PixelWord(0);
  for (int y = 0; y < dh; ++y) {
    // Picks the nearest source row. Since y stays below dh, the index stays below h: from 512 rows
    // to 256, the last one read is 255 * 512 / 256 = 510.
    const PixelWord* row = picture.scanLine(y * h / dh);
    for (int x = 0; x < dw; ++x) {
      PixelWord p = row[x * w / dw] & pixelColourBits;
      // Alpha is either none or full; there are no half-transparent edges.
      values.push_back(p == key ? 0 : 0xFF000000u | p);
    }
  }
  return values;
}

}  // namespace

X11WindowManager::X11WindowManager(XConnection& connection) : connection_(connection) {
  xcb_atom_t atoms[std::size(atomNames)];
  internAtoms(connection.get(), atomNames, std::size(atomNames), atoms);
  changeState_ = atoms[0];
  icon_ = atoms[1];
  frameExtents_ = atoms[2];
  maximizedVert_ = atoms[3];
  maximizedHorz_ = atoms[4];
  timestamp_ = atoms[5];
  // Asked once: a window manager started or stopped later does not change how this object behaves.
  running_ = connection.windowManagerRunning();
  // Changes of the active window are announced as a property of the root window. This mask
  // replaces whatever this connection had selected on the root before.
  uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection.get(), connection.root(), XCB_CW_EVENT_MASK, &rootEvents);
}

// Call it after the X11Window is built and before it is mapped, because the window manager reads
// these properties when the window is first mapped.
void X11WindowManager::prepare(xcb_window_t window, const Form& form) {
  xcb_connection_t* c = connection_.get();
  xcb_icccm_wm_hints_t hints{};
  xcb_icccm_wm_hints_set_input(&hints, 1);
  if (form.windowState() == WindowState::Minimized) xcb_icccm_wm_hints_set_iconic(&hints);
  else xcb_icccm_wm_hints_set_normal(&hints);
  xcb_icccm_set_wm_hints(c, window, &hints);
  // Appending keeps the stay-on-top and modal atoms that X11Window has written.
  if (form.windowState() == WindowState::Maximized) {
    xcb_atom_t both[] = {maximizedVert_, maximizedHorz_};
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, connection_.atom(Atom::NetWmState), XCB_ATOM_ATOM, 32, 2,
                        both);
  }
}

void X11WindowManager::setIcon(xcb_window_t window, const Picture& icon) {
  xcb_connection_t* c = connection_.get();
  std::vector<uint32_t> values;
  // The sizes go one after another into a single property, each with its own width and height in
  // front, and the window manager picks the one that suits it.
  for (const Bitmap* size : iconSizes(icon)) {
    std::vector<uint32_t> one = iconCardinals(*size);
    values.insert(values.end(), one.begin(), one.end());
  }
  // Without any picture the property is removed, so an icon set earlier does not linger.
  if (values.empty()) {
    xcb_delete_property(c, window, icon_);
    return;
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, icon_, XCB_ATOM_CARDINAL, 32, uint32_t(values.size()),
                      values.data());
}

// Only sends the request; with a window manager, the outcome comes back later through
// stateReported. Both states matter, since leaving Minimized needs a map request as well.
void X11WindowManager::requestState(xcb_window_t window, WindowState from, WindowState to) {
  if (from == to) return;
  xcb_connection_t* c = connection_.get();
  if (to == WindowState::Minimized) {
    // Without a window manager nothing would answer the message, so the window is simply unmapped.
    if (running_) sendToRoot(window, changeState_, {XCB_ICCCM_WM_STATE_ICONIC});
    else xcb_unmap_window(c, window);
    return;
  }
  // Mapping an iconic window asks for it back.
  if (from == WindowState::Minimized) xcb_map_window(c, window);
  // Normal means taking both maximised atoms away, so a window that was maximised before it was
  // minimised does not come back maximised when Normal is wanted.
  if (running_) stateMessage(window, to == WindowState::Maximized ? stateAdd : stateRemove);
}

void X11WindowManager::stateMessage(xcb_window_t window, uint32_t action) {
  // One message carries both directions, so height and width change in a single step.
  sendToRoot(window, connection_.atom(Atom::NetWmState), {action, maximizedVert_, maximizedHorz_, sourceApplication});
}

void X11WindowManager::activate(xcb_window_t window, xcb_window_t current) {
  xcb_connection_t* c = connection_.get();
  if (!running_) {
    uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // The server refuses the focus to a window that is not viewable, so the window must already be
    // mapped.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    return;
  }
  // The window manager weighs a request by its time against the person's
  // last action elsewhere; the program asks now, so it gives the server's
  // time of now, as toolkits do for a window presented without an event.
  sendToRoot(window, connection_.atom(Atom::NetActiveWindow), {sourceApplication, serverTime(window), current});
}

void X11WindowManager::sendToRoot(xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data) {
  // Zeroed first, so words the caller does not give are 0. The message has room for five.
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  std::copy(data.begin(), data.end(), message.data.data32);
  // The window manager is the client that selected substructure redirection on the root, and this
  // mask is what delivers the message to it.
  xcb_send_event(connection_.get(), 0, connection_.root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
}

// An empty change to a property of our own window: the server stamps the
// notice of it with its time. Other events that arrive meanwhile are kept.
xcb_timestamp_t X11WindowManager::serverTime(xcb_window_t window) {
  xcb_connection_t* c = connection_.get();
  // Appending zero bytes leaves the property's value as it is but still produces a notice.
  xcb_change_property(c, XCB_PROP_MODE_APPEND, window, timestamp_, XCB_ATOM_STRING, 8, 0, nullptr);
  // The request must leave the buffer before the wait, or the awaited notice would never come.
  xcb_flush(c);
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const auto* notice = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // The top bit only tells that an event was sent by a client, so it is masked off before the
    // type is compared.
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && notice->window == window &&
        notice->atom == timestamp_) {
      xcb_timestamp_t time = notice->time;
      free(event);
      return time;
    }
    // The event is handed over unfreed, to be dispatched later.
    connection_.putBack(event);
  }
  // Reached only when the wait returns null because the connection has failed.
  return XCB_CURRENT_TIME;
}

std::optional<WindowState> X11WindowManager::reportedState(xcb_window_t window) const {
  xcb_connection_t* c = connection_.get();
  xcb_atom_t wmState = connection_.atom(Atom::WmState);
  std::vector<uint32_t> state = cardinals(c, window, wmState, wmState, 2);
  // No answer rather than Normal: the window manager has not taken the window on, or has let it
  // go.
  if (state.empty() || state[0] == XCB_ICCCM_WM_STATE_WITHDRAWN) return std::nullopt;
  // Iconic is decided first, because a minimised window may still carry its maximised atoms.
  if (state[0] == XCB_ICCCM_WM_STATE_ICONIC) return WindowState::Minimized;
  std::vector<uint32_t> net = cardinals(c, window, connection_.atom(Atom::NetWmState), XCB_ATOM_ATOM, 32);
  bool vertical = std::find(net.begin(), net.end(), maximizedVert_) != net.end();
  bool horizontal = std::find(net.begin(), net.end(), maximizedHorz_) != net.end();
  // A window stretched in one direction only counts as Normal.
  return vertical && horizontal ? WindowState::Maximized : WindowState::Normal;
}

Point X11WindowManager::frameExtents(xcb_window_t window) const {
  std::vector<uint32_t> v = cardinals(connection_.get(), window, frameExtents_, XCB_ATOM_CARDINAL, 4);
  if (v.size() < 4) return {};
  // Only the left and top widths are needed: extents of 5, 5, 28, 5 give (5, 28).
  return {int(v[0]), int(v[2])};  // left, right, top, bottom
}

std::optional<Point> X11WindowManager::rootOrigin(xcb_window_t window) const {
  xcb_connection_t* c = connection_.get();
  auto cookie = xcb_translate_coordinates(c, window, connection_.root(), 0, 0);
  xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(c, cookie, nullptr);
  // There is no reply when the window no longer exists.
  if (!reply) return std::nullopt;
  Point p{reply->dst_x, reply->dst_y};
  free(reply);
  return p;
}

xcb_window_t X11WindowManager::activeWindow() const {
  std::vector<uint32_t> v =
      cardinals(connection_.get(), connection_.root(), connection_.atom(Atom::NetActiveWindow), XCB_ATOM_WINDOW, 1);
  return v.empty() ? 0 : v[0];
}

void X11WindowManager::follow(xcb_window_t window, ManagedWindow& managed, const Form& form) {
  // The icon is built again only when the generation has moved on since this window last got one.
  if (managed.iconGeneration != iconGeneration()) {
    setIcon(window, windowIcon(form));
    managed.iconGeneration = iconGeneration();
  }
  WindowState wanted = form.windowState();
  // Compared with what was last asked, not with what the window shows, so a request still on its
  // way is not sent twice.
  if (wanted == managed.asked) return;
  if (wanted == WindowState::Minimized) {
    // Remembers where to return. If a maximised form is minimised and set to Normal before the
    // window manager answers, restored is Maximized but restoreAfterIconify becomes Normal, and
    // that newer wish is carried out.
    managed.restored = managed.asked;
    askIconify(window, managed);
  } else if (iconifyPending(managed)) {
    // Mapping a window that is still mapped asks nothing: it comes back once minimised.
    managed.restoreAfterIconify = wanted;
  } else if (managed.iconic) {
    bringBack(window, managed, wanted);
  } else {
    requestState(window, managed.asked, wanted);
  }
  managed.asked = wanted;
}

void X11WindowManager::bringBack(xcb_window_t window, ManagedWindow& managed, WindowState to) {
  // The starting state is given as Minimized, not as managed.asked: minimize iconifies without
  // touching asked, so asked could equal the target and requestState would then send nothing.
  requestState(window, WindowState::Minimized, to);
  if (!running_) managed.iconic = false;  // no window manager to report it
}

void X11WindowManager::askIconify(xcb_window_t window, ManagedWindow& managed) {
  // A new wish to minimise cancels a return that was still waiting.
  managed.restoreAfterIconify.reset();
  if (managed.iconic || iconifyPending(managed)) return;
  // follow updates asked only after this call; done earlier, both states would be equal and no
  // request would go out.
  requestState(window, managed.asked, WindowState::Minimized);
  // Only a window manager sends an answer to wait for. Without one, the window counts as iconic at
  // once.
  managed.iconifyPending = running_;
  if (!running_) managed.iconic = true;
  managed.iconifyAsked = std::chrono::steady_clock::now();
}

bool X11WindowManager::iconifyPending(ManagedWindow& managed) const {
  // No timer ends the wait: the first call after the time is up clears the flag. Ask through this
  // method rather than reading the field.
  if (managed.iconifyPending && std::chrono::steady_clock::now() - managed.iconifyAsked > iconifyAnswerTime)
    managed.iconifyPending = false;
  return managed.iconifyPending;
}

void X11WindowManager::minimize(xcb_window_t window, ManagedWindow& managed) {
  // When Minimized was already asked for, restored holds the state before it and must not be
  // overwritten with Minimized.
  if (managed.asked != WindowState::Minimized) managed.restored = managed.asked;
  askIconify(window, managed);
}

void X11WindowManager::restore(xcb_window_t window, ManagedWindow& managed) {
  // The window is still mapped at this point, so the return is noted and stateReported carries it
  // out once the window is iconic.
  if (iconifyPending(managed)) managed.restoreAfterIconify = managed.restored;
  else if (managed.iconic) bringBack(window, managed, managed.restored);
}

// Brings managed and the form in line with the window's properties. The result tells only of
// minimising and restoring; a change between Normal and Maximized goes to the form but returns
// None.
StateChange X11WindowManager::stateReported(xcb_window_t window, ManagedWindow& managed, Form& form) {
  std::optional<WindowState> state = reportedState(window);
  if (!state) return StateChange::None;
  bool wasIconic = managed.iconic;
  managed.iconic = *state == WindowState::Minimized;
  if (managed.iconic) {
    managed.iconifyPending = false;
    // The awaited minimising has happened, but the program wants the window back by now. It is
    // asked back straight away and the caller hears nothing of this passage.
    if (std::optional<WindowState> back = managed.restoreAfterIconify) {
      managed.restoreAfterIconify.reset();
      bringBack(window, managed, *back);
      managed.asked = *back;
      return StateChange::None;
    }
  } else if (iconifyPending(managed)) {
    return StateChange::None;  // a report from before the window manager minimises it
  }
  // Keeps the last state that was not iconic, so a window the person maximised and then minimised
  // returns maximised.
  if (!managed.iconic) managed.restored = *state;
  // A state the program has set since and not yet asked for wins.
  if (form.windowState() == managed.asked) {
    // asked changes before the form does, so a follow that sees the form's new state finds nothing
    // to request.
    managed.asked = *state;
    form.setWindowState(*state);
  }
  if (managed.iconic != wasIconic) return managed.iconic ? StateChange::Minimized : StateChange::Restored;
  return StateChange::None;
}

// Turns a configure notice into the form's left and top, which name the corner of the frame and
// not of the client area.
std::optional<Point> X11WindowManager::formPosition(const xcb_configure_notify_event_t& notice) {
  bool synthetic = notice.response_type & 0x80;
  if (!running_) return Point{notice.x, notice.y};
  // A notice sent by the window manager holds root coordinates. One from the server is relative to
  // the parent, which may be the frame, so the display is asked instead.
  std::optional<Point> origin = synthetic ? Point{notice.x, notice.y} : rootOrigin(notice.window);
  if (!origin) return std::nullopt;
  Point frame = frameExtents(notice.window);
  // A client area at (105, 128) inside a frame 5 wide at the left and 28 high at the top gives a
  // form at (100, 100).
  return Point{origin->x - frame.x, origin->y - frame.y};
}

// stateReported reads both properties: the first tells iconic from shown, the second holds the
// maximised atoms, and either can change alone.
bool X11WindowManager::isStateProperty(xcb_atom_t property) const {
  return property == connection_.atom(Atom::WmState) || property == connection_.atom(Atom::NetWmState);
}

bool X11WindowManager::isActiveWindowProperty(xcb_atom_t property) const {
  return property == connection_.atom(Atom::NetActiveWindow);
}

}  // namespace zp
