#include "platform/gui/x11_input_method.h"

#include <xcb-imdkit/encoding.h>
#include <xcb-imdkit/imclient.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <variant>

#include "platform/gui/combo_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/x11_connection.h"
#include "platform/sys/gbk.h"

namespace zp {
namespace {

// Styles by preference: the server draws the text being composed at the
// caret, else in its own window; we draw no status area either way.
constexpr uint32_t overTheSpot = XCB_IM_PreeditPosition | XCB_IM_StatusNothing;
constexpr uint32_t preferredStyles[] = {
    overTheSpot, XCB_IM_PreeditPosition | XCB_IM_StatusNone, XCB_IM_PreeditNothing | XCB_IM_StatusNothing,
    XCB_IM_PreeditNothing | XCB_IM_StatusNone, XCB_IM_PreeditNone | XCB_IM_StatusNone};
constexpr uint32_t rootStyle = XCB_IM_PreeditNothing | XCB_IM_StatusNothing;
constexpr uint32_t keyEventsMask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
// A connection that has not come about by then is begun again.
constexpr std::chrono::milliseconds firstRetryGap{1500};
constexpr std::chrono::milliseconds longestRetryGap{30000};
// How long typing pauses before the server is told where the caret went.
constexpr std::chrono::milliseconds typingPause{150};

xcb_atom_t internAtom(xcb_connection_t* c, std::string_view name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.data()), nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Where an edit field's text starts inside it: the sunken frame, then the indent.
constexpr int editTextLeft = 4;
constexpr int fieldBottomMargin = 3;

// The styles a server offers, from its XIMStyles value: a count, two unused
// bytes, then one 32-bit style each, in our own byte order.
std::vector<uint32_t> offeredStyles(const xcb_im_get_im_values_reply_fr_t* reply) {
  std::vector<uint32_t> styles;
  if (!reply) return styles;
  for (uint32_t i = 0; i < reply->im_attribute_returned.size; ++i) {
    const xcb_im_ximattribute_fr_t& attribute = reply->im_attribute_returned.items[i];
    if (attribute.value_length < 4) continue;
    uint16_t count;
    std::memcpy(&count, attribute.value, sizeof count);
    for (uint32_t k = 0; k < count && 4 + 4 * (k + 1) <= attribute.value_length; ++k) {
      uint32_t style;
      std::memcpy(&style, attribute.value + 4 + 4 * k, sizeof style);
      styles.push_back(style);
    }
  }
  return styles;
}

uint32_t chooseStyle(const std::vector<uint32_t>& offered) {
  for (uint32_t style : preferredStyles)
    if (std::find(offered.begin(), offered.end(), style) != offered.end()) return style;
  return rootStyle;  // every server offers it, whether it says so or not
}

struct Commit {
  xcb_window_t window;
  const void* field;
  std::string gbk;
};

}  // namespace

// What arrived from the server during one event, handed on once the
// library is done with it (a handler may run a modal form's whole loop).
struct X11InputMethod::Arrival {
  std::variant<xcb_key_press_event_t, Commit> what;
};

struct X11InputMethod::Callbacks {
  static X11InputMethod& of(void* user) { return *static_cast<X11InputMethod*>(user); }

  static void opened(xcb_xim_t*, void* user) { of(user).opened(); }

  static void styles(xcb_xim_t*, xcb_im_get_im_values_reply_fr_t* reply, void* user) {
    of(user).styleChosen(chooseStyle(offeredStyles(reply)));
  }

  static void created(xcb_xim_t*, xcb_xic_t ic, void* user) { of(user).contextCreated(ic); }

  static void eventMask(xcb_xim_t*, xcb_xic_t ic, uint32_t forwardMask, uint32_t, void* user) {
    if (Context* c = of(user).findId(ic)) c->forwardMask = forwardMask;
  }

  static void forwarded(xcb_xim_t*, xcb_xic_t, xcb_key_press_event_t* event, void* user) {
    of(user).arrivals_.push_back({*event});
  }

  static void committed(xcb_xim_t* im, xcb_xic_t ic, uint32_t, char* text, uint32_t length, uint32_t*, size_t,
                        void* user) {
    Context* c = of(user).findId(ic);
    if (!c || !text || length == 0) return;
    std::string utf8;
    if (xcb_xim_get_encoding(im) == XCB_XIM_UTF8_STRING) {
      utf8.assign(text, length);
    } else if (size_t n = 0; char* converted = xcb_compound_text_to_utf8(text, length, &n)) {
      utf8.assign(converted, n);
      std::free(converted);
    }
    if (!utf8.empty()) of(user).arrivals_.push_back({Commit{c->window, c->field, utf8ToGbk(utf8)}});
  }

  static void disconnected(xcb_xim_t*, void* user) { of(user).disconnected(); }
};

X11InputMethod::X11InputMethod(XConnection& connection, Handlers handlers)
    : connection_(connection), handlers_(std::move(handlers)) {
  static std::once_flag compoundTextTables;
  std::call_once(compoundTextTables, [] { xcb_compound_text_init(); });
  // The conventional way to keep a program away from every input method.
  const char* modifiers = std::getenv("XMODIFIERS");
  if (modifiers && std::string_view(modifiers) == "@im=none") return;
  im_ = xcb_xim_create(connection_.get(), connection_.screenNumber(), nullptr);
  if (!im_) return;
  xcb_xim_set_use_utf8_string(im_, true);
  xcb_xim_im_callback callbacks{};
  callbacks.set_event_mask = &Callbacks::eventMask;
  callbacks.forward_event = &Callbacks::forwarded;
  callbacks.commit_string = &Callbacks::committed;
  callbacks.disconnected = &Callbacks::disconnected;
  xcb_xim_set_im_callback(im_, &callbacks, this);
  // Without a server now this fails; the library then watches for one to start.
  xcb_xim_open(im_, &Callbacks::opened, true, this);
  retryGap_ = firstRetryGap;
  nextRetry_ = std::chrono::steady_clock::now() + retryGap_;
}

X11InputMethod::~X11InputMethod() {
  if (!im_) return;
  xcb_xim_close(im_);
  xcb_xim_destroy(im_);
  xcb_flush(connection_.get());
}

bool X11InputMethod::handleEvent(const xcb_generic_event_t* event) {
  if (!im_) return false;
  bool taken = xcb_xim_filter_event(im_, const_cast<xcb_generic_event_t*>(event));
  if (taken) xcb_flush(connection_.get());  // what the library answered goes out now
  // Taken one at a time: a handler's modal loop hands on the ones after it.
  while (!arrivals_.empty()) {
    Arrival next = std::move(arrivals_.front());
    arrivals_.erase(arrivals_.begin());
    if (auto* key = std::get_if<xcb_key_press_event_t>(&next.what)) {
      if (handlers_.keyReturned) handlers_.keyReturned(*key);
    } else if (auto* commit = std::get_if<Commit>(&next.what); commit && handlers_.committed) {
      handlers_.committed(commit->window, commit->field, commit->gbk);
    }
  }
  return taken;
}

void X11InputMethod::opened() {
  if (!xcb_xim_get_im_values(im_, &Callbacks::styles, this, XCB_XIM_XNQueryInputStyle, nullptr))
    styleChosen(rootStyle);
}

void X11InputMethod::styleChosen(uint32_t style) {
  style_ = style;
  ready_ = true;
  apply();
}

void X11InputMethod::contextCreated(uint16_t id) {
  if (creating_.empty()) return;
  auto [window, field] = creating_.front();
  creating_.erase(creating_.begin());
  Context* c = find(window, field);
  if (!c) {
    // The window went while the server was answering.
    if (id) xcb_xim_destroy_ic(im_, id, nullptr, nullptr);
    return;
  }
  c->id = id;
  apply();
}

void X11InputMethod::disconnected() {
  ready_ = false;
  retryGap_ = firstRetryGap;
  nextRetry_ = std::chrono::steady_clock::now() + retryGap_;
  style_ = 0;
  contexts_.clear();
  creating_.clear();
}

void X11InputMethod::follow(const TextFocus& focus) {
  if (focus.window == focus_.window && focus.field == focus_.field && focus.caret == focus_.caret) return;
  focus_ = focus;
  apply();
}

void X11InputMethod::apply() {
  if (!ready_) return;
  for (Context& c : contexts_) {
    if (c.id && c.focused && (c.window != focus_.window || c.field != focus_.field)) {
      xcb_xim_unset_ic_focus(im_, c.id);
      c.focused = false;
    }
  }
  if (!focus_.window) return;
  if (Context* c = find(focus_.window, focus_.field)) {
    if (!c->id) return;  // asked for, or refused
    if (!c->focused) {
      xcb_xim_set_ic_focus(im_, c->id);
      c->focused = true;
    }
    moveSpot(*c, focus_.caret);
  } else {
    createContext();
  }
  xcb_flush(connection_.get());
}

// Each field has a context of its own, made with its caret where it was
// first focused: the server drops what is being composed when the focus
// leaves a field, and places its window by that caret.
void X11InputMethod::createContext() {
  xcb_window_t window = focus_.window;
  uint32_t style = style_;
  bool asked;
  if (style_ & XCB_IM_PreeditPosition) {
    xcb_point_t spot{int16_t(focus_.caret.x), int16_t(focus_.caret.y)};
    xcb_xim_nested_list preedit = xcb_xim_create_nested_list(im_, XCB_XIM_XNSpotLocation, &spot, nullptr);
    asked = xcb_xim_create_ic(im_, &Callbacks::created, this, XCB_XIM_XNInputStyle, &style, XCB_XIM_XNClientWindow,
                              &window, XCB_XIM_XNFocusWindow, &window, XCB_XIM_XNPreeditAttributes, &preedit, nullptr);
    std::free(preedit.data);
  } else {
    asked = xcb_xim_create_ic(im_, &Callbacks::created, this, XCB_XIM_XNInputStyle, &style, XCB_XIM_XNClientWindow,
                              &window, XCB_XIM_XNFocusWindow, &window, nullptr);
  }
  // A refused context stays without an id: that field's keys stay ours.
  contexts_.push_back(Context{window, 0, false, focus_.field, focus_.caret, focus_.caret, keyEventsMask});
  if (asked) creating_.push_back({window, focus_.field});
}

// The caret moves as the person types. The move extension goes at once
// and needs no answer, but some servers (fcitx5) place their window only by
// new values for the spot. Those wait for a pause in the typing: the
// library holds back the keys sent after them until the server answers,
// then sends them in a burst that a busy server can leave unread.
void X11InputMethod::moveSpot(Context& c, Point spot) {
  if (!(style_ & XCB_IM_PreeditPosition) || c.spot == spot) return;
  c.spot = spot;
  if (xcb_xim_support_extension(im_, XCB_XIM_EXTENSION, XCB_XIM_EXT_MOVE))
    xcb_xim_ext_move(im_, c.id, int16_t(spot.x), int16_t(spot.y));
  spotDue_ = std::chrono::steady_clock::now() + typingPause;
}

void X11InputMethod::tellSpotIfDue(std::chrono::steady_clock::time_point now) {
  Context* c = focused();
  if (!c || c->toldSpot == c->spot || now < spotDue_) return;
  c->toldSpot = c->spot;
  xcb_point_t at{int16_t(c->spot.x), int16_t(c->spot.y)};
  xcb_xim_nested_list preedit = xcb_xim_create_nested_list(im_, XCB_XIM_XNSpotLocation, &at, nullptr);
  if (preedit.data) xcb_xim_set_ic_values(im_, c->id, nullptr, nullptr, XCB_XIM_XNPreeditAttributes, &preedit, nullptr);
  std::free(preedit.data);
  xcb_flush(connection_.get());
}

bool X11InputMethod::filterKey(const xcb_key_press_event_t& event) {
  if (!ready_) return false;
  Context* c = focused();
  if (!c || c->window != event.event) return false;
  bool press = (event.response_type & 0x7F) == XCB_KEY_PRESS;
  if (!(c->forwardMask & (press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE))) return false;
  bool sent = xcb_xim_forward_event(im_, c->id, const_cast<xcb_key_press_event_t*>(&event));
  xcb_flush(connection_.get());
  spotDue_ = std::chrono::steady_clock::now() + typingPause;
  return sent;
}

void X11InputMethod::windowGone(xcb_window_t window) {
  if (focus_.window == window) focus_ = {};
  std::erase_if(contexts_, [&](const Context& c) {
    if (c.window != window) return false;
    if (c.id && ready_) xcb_xim_destroy_ic(im_, c.id, nullptr, nullptr);
    return true;
  });
}

std::chrono::milliseconds X11InputMethod::untilDue() const {
  using namespace std::chrono;
  steady_clock::time_point due = steady_clock::time_point::max();
  if (im_ && !ready_) due = nextRetry_;
  for (const Context& c : contexts_)
    if (ready_ && c.focused && c.toldSpot != c.spot) due = std::min(due, spotDue_);
  if (due == steady_clock::time_point::max()) return milliseconds::max();
  return std::max(duration_cast<milliseconds>(due - steady_clock::now()), milliseconds(0));
}

void X11InputMethod::runDue() {
  auto now = std::chrono::steady_clock::now();
  retryIfDue(now);
  tellSpotIfDue(now);
}

void X11InputMethod::retryIfDue(std::chrono::steady_clock::time_point now) {
  if (ready_ || !im_ || now < nextRetry_) return;
  retryGap_ = std::min(retryGap_ * 2, longestRetryGap);
  nextRetry_ = now + retryGap_;
  if (!serversListed()) return;  // the library waits for one to start
  xcb_xim_close(im_);
  xcb_xim_open(im_, &Callbacks::opened, true, this);
  xcb_flush(connection_.get());
}

bool X11InputMethod::serversListed() {
  xcb_connection_t* c = connection_.get();
  if (!serversAtom_) serversAtom_ = internAtom(c, "XIM_SERVERS");
  xcb_get_property_reply_t* servers = xcb_get_property_reply(
      c, xcb_get_property(c, 0, connection_.root(), serversAtom_, XCB_ATOM_ATOM, 0, 1), nullptr);
  bool listed = servers && xcb_get_property_value_length(servers) > 0;
  std::free(servers);
  return listed;
}

bool X11InputMethod::active() const {
  return ready_ && std::any_of(contexts_.begin(), contexts_.end(), [](const Context& c) { return c.focused; });
}

X11InputMethod::Context* X11InputMethod::focused() {
  if (!ready_) return nullptr;
  for (Context& c : contexts_)
    if (c.focused) return &c;
  return nullptr;
}

X11InputMethod::Context* X11InputMethod::find(xcb_window_t window, const void* field) {
  for (Context& c : contexts_)
    if (c.window == window && c.field == field) return &c;
  return nullptr;
}

X11InputMethod::Context* X11InputMethod::findId(uint16_t id) {
  for (Context& c : contexts_)
    if (id && c.id == id) return &c;
  return nullptr;
}

std::optional<TextField> textFieldOf(const Form& form) {
  const Control* control = form.activeControl();
  if (!control || !control->enabled()) return std::nullopt;
  Point at = control->positionOnForm();
  if (const auto* edit = dynamic_cast<const Edit*>(control)) {
    if (edit->passwordChar() || edit->readOnly()) return std::nullopt;
    int x = std::min(editTextLeft + edit->textExtent(edit->displayText()).cx, edit->width() - editTextLeft);
    return TextField{edit, {at.x + x, at.y + edit->height() - fieldBottomMargin}};
  }
  if (const auto* combo = dynamic_cast<const ComboBox*>(control); combo && combo->editable()) {
    Rect field = combo->fieldRect();
    int x = std::min(field.left + combo->textExtent(combo->text()).cx, int(field.right));
    return TextField{combo, {at.x + x, at.y + field.bottom}};
  }
  return std::nullopt;
}

}  // namespace zp
