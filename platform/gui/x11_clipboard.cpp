/*
 * Exchanges text with other programs through a small window that stands for this one in the X
 * selection protocol. While owner_ is set, owned_ is the clipboard: text() returns it directly,
 * and requests that reach handleEvent are answered from it. Otherwise text() asks the owning
 * program to write its text to a property of the window, waits for the notice and reads the
 * property. Events have to be passed to handleEvent, or requests go unanswered and the loss of the
 * selection goes unnoticed.
 */
#include "platform/gui/x11_clipboard.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/gui/x11_connection.h"

namespace zp {
namespace {

// How long a paste waits for the clipboard's owner to hand over its text.
constexpr std::chrono::milliseconds ownerDeadline{1000};
// The longest text read back, in 32-bit units.
constexpr uint32_t maxTextWords = 1 << 20;

}  // namespace

X11Clipboard::X11Clipboard(XConnection& connection) : connection_(connection) {
  xcb_connection_t* c = connection_.get();
  window_ = xcb_generate_id(c);
  uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  // Input-only, as nothing is drawn in it: it gives the selection an owner and replies a place to
  // land.
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, connection_.root(), 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
}

X11Clipboard::~X11Clipboard() { xcb_destroy_window(connection_.get(), window_); }

void X11Clipboard::setText(std::string utf8) {
  owned_ = std::move(utf8);
  owner_ = true;
  xcb_set_selection_owner(connection_.get(), window_, connection_.atom(Atom::Clipboard), XCB_CURRENT_TIME);
  xcb_flush(connection_.get());
}

std::optional<std::string> X11Clipboard::text() {
  // Asking the server would send the request to our own window, and the loop below answers none:
  // it would wait out the deadline.
  if (owner_) return owned_;
  xcb_connection_t* c = connection_.get();
  xcb_convert_selection(c, window_, connection_.atom(Atom::Clipboard), connection_.atom(Atom::Utf8String),
                        connection_.atom(Atom::ZelSelection), XCB_CURRENT_TIME);
  xcb_flush(c);
  auto deadline = std::chrono::steady_clock::now() + ownerDeadline;
  std::vector<xcb_generic_event_t*> others;
  std::optional<std::string> result;
  bool answered = false;
  while (!answered && !connection_.broken()) {
    xcb_generic_event_t* e = xcb_poll_for_event(c);
    if (!e) {
      // Each pass waits only for what is left: if other events have used 300 ms of the 1000, poll
      // gets at most 700. Less than a whole millisecond counts as none.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
      poll(&fd, 1, int(left.count()));
      continue;
    }
    // The top bit marks an event sent by another client, as this notice is: 31 arrives as 159, and
    // the mask makes it 31 again.
    if ((e->response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
        reinterpret_cast<xcb_selection_notify_event_t*>(e)->requestor == window_) {
      answered = true;
      // No property means that the owner refused or that there is none; the result then stays
      // empty.
      if (reinterpret_cast<xcb_selection_notify_event_t*>(e)->property != XCB_NONE) result = readReply();
      free(e);
    } else {
      others.push_back(e);
    }
  }
  // Handed over in order of arrival, and with them the duty to free them; nextEvent returns them
  // later.
  for (xcb_generic_event_t* e : others) connection_.putBack(e);
  return result;
}

std::optional<std::string> X11Clipboard::readReply() {
  xcb_connection_t* c = connection_.get();
  // The 1 has the server delete the property once it is read to its end. The limit counts units of
  // 4 bytes, so it is 4 MiB.
  auto cookie = xcb_get_property(c, 1, window_, connection_.atom(Atom::ZelSelection), XCB_GET_PROPERTY_TYPE_ANY, 0,
                                 maxTextWords);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
  if (!reply) return std::nullopt;
  std::optional<std::string> text;
  // Format 8 means bytes. A missing property has format 0 and gives nothing, while an empty one of
  // format 8 gives an empty string.
  if (reply->format == 8)
    text.emplace(static_cast<const char*>(xcb_get_property_value(reply)), size_t(xcb_get_property_value_length(reply)));
  free(reply);
  return text;
}

bool X11Clipboard::handleEvent(const xcb_generic_event_t* event) {
  switch (event->response_type & 0x7F) {
    case XCB_SELECTION_CLEAR:
      if (reinterpret_cast<const xcb_selection_clear_event_t*>(event)->owner != window_) return false;
      // From here on text() asks the new owner instead of returning our copy.
      owner_ = false;
      owned_.clear();
      return true;
    case XCB_SELECTION_REQUEST: {
      const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event);
      if (request.owner != window_) return false;
      answer(request);
      return true;
    }
    default: return false;
  }
}

void X11Clipboard::answer(const xcb_selection_request_event_t& request) {
  xcb_connection_t* c = connection_.get();
  // Clients of the oldest conventions name no property: the target is the property then.
  xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
  xcb_atom_t utf8 = connection_.atom(Atom::Utf8String);
  if (!owner_) {
    property = XCB_NONE;
  } else if (request.target == connection_.atom(Atom::Targets)) {
    xcb_atom_t targets[] = {connection_.atom(Atom::Targets), utf8, connection_.atom(Atom::Text)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, 3, targets);
  } else if (request.target == utf8 || request.target == connection_.atom(Atom::Text)) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8, 8, uint32_t(owned_.size()),
                        owned_.data());
  } else {
    property = XCB_NONE;  // a kind of data we do not offer
  }
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = property;
  // Sent after the property is written: the server handles one connection's requests in order, so
  // the data is there when the notice arrives. A notice without a property is a refusal.
  xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
  xcb_flush(c);
}

}  // namespace zp
