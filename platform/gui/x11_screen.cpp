/*
 * Keeps an X window for each visible form and carries the display's events to the forms. A call of
 * dispatchPending runs the input method's due work, drains the event queue through State::handle,
 * and then calls sync once to drop, create, move and paint windows. Handlers mostly call the form
 * or mark its Shown record, and leave the drawing to sync. A form can be destroyed by what an
 * event sets off, so its lifetime has to be tested before the raw pointer is used. Open popups and
 * modal forms decide which form may take input.
 */
#include "platform/gui/x11_screen.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/screen.h"
#include "platform/gui/x11_clipboard.h"
#include "platform/gui/x11_input_method.h"
#include "platform/gui/x11_keyboard.h"
#include "platform/gui/x11_window.h"
#include "platform/gui/x11_window_manager.h"
#include "platform/sys/gbk.h"

namespace zp {
namespace {

constexpr double millimetresPerInch = 25.4;
constexpr uint8_t buttonLeft = 1, buttonMiddle = 2, buttonRight = 3;
constexpr KeyCode vkInsert = 45;

// X reports the state from just before the event: a press does not yet include its own button,
// while a release still does.
ShiftState shiftOf(uint16_t state) {
  ShiftState s = 0;
  if (state & XCB_MOD_MASK_SHIFT) s |= ssShift;
  if (state & XCB_MOD_MASK_CONTROL) s |= ssCtrl;
  if (state & XCB_MOD_MASK_1) s |= ssAlt;
  if (state & XCB_BUTTON_MASK_1) s |= ssLeft;
  if (state & XCB_BUTTON_MASK_2) s |= ssMiddle;
  if (state & XCB_BUTTON_MASK_3) s |= ssRight;
  return s;
}

// Any other number counts as the left button, so callers first reject what is not 1 to 3.
MouseButton mouseButtonOf(uint8_t detail) {
  return detail == buttonRight ? MouseButton::Right : detail == buttonMiddle ? MouseButton::Middle : MouseButton::Left;
}

}  // namespace

// One form (or popup form) on the screen.
struct Shown {
  // Not owned, and valid only while `alive` has not expired.
  Form* form;
  std::weak_ptr<void> alive;
  std::unique_ptr<X11Window> window;
  uint64_t order;  // when it was mapped, counting from the first window
  // Set by the display's map event, not by the request to map. Painting, grabbing and focusing
  // wait for it.
  bool mapped = false;
  bool needsPaint = true;
  // The value of Control::paintGeneration() at the last paint; a different value now means the
  // window is painted again.
  uint64_t paintedGeneration = 0;
  ManagedWindow managed{};
};

// Cairo keeps what it knows of a display connection until told the
// connection ends; a later connection at the same address must not find it.
struct CairoDevice {
  cairo_device_t* device = nullptr;
  ~CairoDevice() {
    if (!device) return;
    cairo_device_finish(device);
    cairo_device_destroy(device);
  }
};

struct X11Screen::State {
  // Members are built in the order they are declared, so the connection exists before the parts
  // that are given it.
  explicit State(const std::string& display)
      : connection(display),
        keyboard(connection),
        clipboard(connection),
        manager(connection),
        inputMethod(connection, inputMethodHandlers()) {}

  Shown* find(xcb_window_t window);
  Shown* find(const Control* form);
  Shown* modalTop();
  Shown* topPopup();
  // The form that takes input arriving at a window: a popup's keys go to the
  // active form, whose focused control (a combo box) drives the popup.
  Form* keyTarget(Shown& s);
  bool acceptsInput(const Shown& shown);

  void sync();
  void dropGone();
  void showNew();
  void refresh();
  void updateGrab();
  X11InputMethod::Handlers inputMethodHandlers();
  void followTextFocus();

  void handle(const xcb_generic_event_t& event);
  void buttonPress(const xcb_button_press_event_t& e);
  void buttonRelease(const xcb_button_release_event_t& e);
  void motion(const xcb_motion_notify_event_t& e);
  // Keys handed back by the input method carry their own modifiers.
  void keyPress(const xcb_key_press_event_t& e, bool fromInputMethod = false);
  void keyRelease(const xcb_key_release_event_t& e, bool fromInputMethod = false);
  void textCommitted(xcb_window_t window, const void* field, const std::string& gbk);
  bool clipboardKey(Form& form, const KeyInput& in);
  void clientMessage(const xcb_client_message_event_t& e);
  void configured(const xcb_configure_notify_event_t& e);
  void propertyChanged(const xcb_property_notify_event_t& e);
  void raise(Shown& shown);
  // The application's window that comes to the front for it.
  Shown* frontWindow();
  void activate(Shown& shown);

  XConnection connection;
  CairoDevice cairo;  // after the connection, before the windows
  X11Keyboard keyboard;
  X11Clipboard clipboard;
  X11WindowManager manager;
  // 0 when no window of ours has it.
  xcb_window_t focused = 0;  // the window of ours that has the keyboard
  X11InputMethod inputMethod;  // before the windows: they leave it their contexts
  // While false, the code here gives windows the keyboard itself, when they are mapped or raised.
  bool windowManager = false;
  std::vector<std::unique_ptr<Shown>> shown;
  // Numbers are never used twice, so a greater one means opened later; modal forms and popups are
  // ranked by it.
  uint64_t nextOrder = 1;
  bool grabbed = false;
  bool syncing = false;
  // What the Screen held before this display was opened; the destructor puts it back.
  int previousWidth = Screen::defaultWidth, previousHeight = Screen::defaultHeight, previousDpi = 0;
};

// Can return a window whose form is already destroyed, since the record stays until the next
// dropGone. Callers test the lifetime before they use the form.
Shown* X11Screen::State::find(xcb_window_t window) {
  for (auto& s : shown)
    if (s->window->id() == window) return s.get();
  return nullptr;
}

// Expired records are passed over because a new form may have been given the address of a
// destroyed one. A null form finds nothing.
Shown* X11Screen::State::find(const Control* form) {
  for (auto& s : shown)
    if (s->form == form && !s->alive.expired()) return s.get();
  return nullptr;
}

Shown* X11Screen::State::topPopup() {
  Shown* top = nullptr;
  for (auto& s : shown)
    if (!s->alive.expired() && s->form->isPopup() && (!top || s->order > top->order)) top = s.get();
  return top;
}

// A popup without an owner falls back on the active form. There may be none, so the result can be
// null.
Form* X11Screen::State::keyTarget(Shown& s) {
  if (!s.form->isPopup()) return s.form;
  if (Form* owner = s.form->owner()) return owner;
  return screen().activeForm();
}

Shown* X11Screen::State::modalTop() {
  Shown* top = nullptr;
  for (auto& s : shown)
    if (!s->alive.expired() && s->form->modal() && (!top || s->order > top->order)) top = s.get();
  return top;
}

// With a main form of order 1, a modal form of order 2 and its popup of order 3, the first is
// refused and the other two accepted. Expiry is tested first, so a true result also means that the
// form still exists.
bool X11Screen::State::acceptsInput(const Shown& s) {
  if (s.alive.expired()) return false;
  Shown* modal = modalTop();
  // The modal form and what opened after it (its boxes, its popups) take input.
  return !modal || &s == modal || s.order > modal->order;
}

// --- keeping the windows in step with the forms -----------------------------------------

void X11Screen::State::sync() {
  if (syncing) return;  // a paint handler that shows or hides a form
  syncing = true;
  // The order matters. Dead records go first because refresh uses every form without testing its
  // lifetime; new windows come before refresh so that it covers them too; the grab and the text
  // focus are then settled on the final list.
  dropGone();
  showNew();
  refresh();
  updateGrab();
  followTextFocus();
  xcb_flush(connection.get());
  syncing = false;
}

// Hiding a form also ends its window. Shown again, it gets a new window and a new order, and so
// counts as the latest opened.
void X11Screen::State::dropGone() {
  std::erase_if(shown, [this](const std::unique_ptr<Shown>& s) {
    bool gone = s->alive.expired() || !s->form->visible();
    // Told while the window still exists, as its X11Window is destroyed only when the record is
    // erased.
    if (gone) inputMethod.windowGone(s->window->id());
    return gone;
  });
}

void X11Screen::State::showNew() {
  std::vector<Form*> forms = screen().forms();
  for (Form* form : forms) {
    if (!form->visible() || find(form)) continue;
    xcb_window_t transientFor = 0;
    if (Shown* owner = find(form->owner())) transientFor = owner->window->id();
    else if (form->modal() && !shown.empty()) transientFor = shown.back()->window->id();
    auto s = std::make_unique<Shown>(Shown{form, form->lifetime(), nullptr, nextOrder++});
    s->window = std::make_unique<X11Window>(connection, *form, transientFor);
    if (!form->isPopup()) {
      // Comes before the map request, because a window manager reads a window's properties when it
      // is asked to map it.
      manager.prepare(s->window->id(), *form);
      s->managed.asked = s->managed.restored = form->windowState();
      // A form that starts minimised has no earlier state to return to, so restoring it makes it
      // normal.
      if (form->windowState() == WindowState::Minimized) s->managed.restored = WindowState::Normal;
    }
    s->window->map();
    // The windows of one connection share a Cairo device, so the first one supplies it. The extra
    // reference keeps it alive after the last window, until CairoDevice finishes it ahead of the
    // connection.
    if (!cairo.device) cairo.device = cairo_device_reference(s->window->device());
    shown.push_back(std::move(s));
  }
}

void X11Screen::State::refresh() {
  uint64_t generation = Control::paintGeneration();
  for (auto& s : shown) {
    s->window->follow(*s->form);
    if (!s->form->isPopup()) {
      s->window->setTitle(s->form->caption());
      manager.follow(s->window->id(), s->managed, *s->form);
    }
    // The generation is common to all forms, so a change in one repaints every mapped window. An
    // unmapped window keeps needsPaint and is painted once its map event has come.
    if (!s->mapped || (!s->needsPaint && s->paintedGeneration == generation)) continue;
    s->window->paint(*s->form);
    s->needsPaint = false;
    // Read again rather than taken from `generation`: otherwise a form that invalidates while it
    // paints would be painted anew on every sync.
    s->paintedGeneration = Control::paintGeneration();  // painting may itself invalidate
  }
}

// Holds the pointer and keyboard for as long as some popup is open, and gives them back at the
// first sync that finds none.
void X11Screen::State::updateGrab() {
  xcb_connection_t* c = connection.get();
  Shown* top = topPopup();
  if (!top) {
    if (grabbed) {
      xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
      xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
      grabbed = false;
    }
    return;
  }
  // The display refuses a grab for a window that is not viewable yet, so this waits for the
  // popup's map event.
  if (grabbed || !top->mapped) return;
  // Our own windows still get their clicks; a click anywhere else comes to the popup.
  auto pointer = xcb_grab_pointer(c, 1, top->window->id(),
                                  XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                      XCB_EVENT_MASK_POINTER_MOTION,
                                  XCB_GRAB_MODE_ASYNC,
                                  XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
  auto keys = xcb_grab_keyboard(c, 1, top->window->id(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
  // Both requests are sent before either reply is awaited, so the two grabs cost one round trip.
  xcb_grab_pointer_reply_t* p = xcb_grab_pointer_reply(c, pointer, nullptr);
  xcb_grab_keyboard_reply_t* k = xcb_grab_keyboard_reply(c, keys, nullptr);
  // Unless both succeed, for example because another program holds a grab, the flag stays false
  // and the next sync asks again.
  grabbed = p && k && p->status == XCB_GRAB_STATUS_SUCCESS && k->status == XCB_GRAB_STATUS_SUCCESS;
  free(p);
  free(k);
}

X11InputMethod::Handlers X11Screen::State::inputMethodHandlers() {
  return {[this](xcb_window_t window, const void* field, const std::string& gbk) {
            textCommitted(window, field, gbk);
            // The text may have moved the caret or the focus, so the input method is told at once
            // and not at the next sync.
            followTextFocus();
          },
          [this](const xcb_key_press_event_t& e) {
            // Releases come back through the same handler, as the two events have one layout; only
            // the response type tells them apart.
            if ((e.response_type & 0x7F) == XCB_KEY_PRESS) keyPress(e, true);
            else keyRelease(e, true);
            followTextFocus();  // before the server's next key: it may have moved the focus
          }};
}

// Works out afresh where typed text goes. The focus stays empty, which means no field, when no
// window of ours has the keyboard, a modal form blocks the form, a popup is open, or the form has
// no field for text.
void X11Screen::State::followTextFocus() {
  TextFocus focus;
  Shown* s = focused ? find(focused) : nullptr;
  if (s && acceptsInput(*s) && s->mapped && !s->form->isPopup() && !topPopup()) {
    if (std::optional<TextField> field = textFieldOf(*s->form)) {
      Point offset = s->window->clientOffset();
      // The field's caret is in form coordinates and the input method wants window pixels, so the
      // client offset is taken off. The mouse handlers go the other way and add it.
      focus = {s->window->id(), field->control, {field->caret.x - offset.x, field->caret.y - offset.y}};
    }
  }
  inputMethod.follow(focus);
}

void X11Screen::State::raise(Shown& s) {
  uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(connection.get(), s.window->id(), XCB_CONFIG_WINDOW_STACK_MODE, &above);
  // Focusing a window that is not viewable is a protocol error, hence the test of `mapped`.
  if (!windowManager && s.mapped)
    xcb_set_input_focus(connection.get(), XCB_INPUT_FOCUS_PARENT, s.window->id(), XCB_CURRENT_TIME);
}

// --- events -----------------------------------------------------------------------------

void X11Screen::State::handle(const xcb_generic_event_t& event) {
  // Each stops the chain when it takes the event, so an event has one receiver, and the input
  // method sees its own client messages before the switch does.
  if (inputMethod.handleEvent(&event) || keyboard.handleEvent(&event) || clipboard.handleEvent(&event)) return;
  switch (event.response_type & 0x7F) {
    case XCB_EXPOSE: {
      const auto& e = reinterpret_cast<const xcb_expose_event_t&>(event);
      // Only marked here: several exposed areas in one batch lead to a single paint in sync.
      if (Shown* s = find(e.window)) s->needsPaint = true;
      break;
    }
    case XCB_MAP_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
      if (Shown* s = find(e.window)) {
        s->mapped = true;
        s->needsPaint = true;
        // Without a window manager nobody else gives a new form the keyboard.
        if (!s->form->isPopup() && !windowManager)
          xcb_set_input_focus(connection.get(), XCB_INPUT_FOCUS_PARENT, e.window, XCB_CURRENT_TIME);
      }
      break;
    }
    case XCB_UNMAP_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_unmap_notify_event_t&>(event);
      if (Shown* s = find(e.window)) s->mapped = false;
      break;
    }
    case XCB_CONFIGURE_NOTIFY: configured(reinterpret_cast<const xcb_configure_notify_event_t&>(event)); break;
    case XCB_PROPERTY_NOTIFY: propertyChanged(reinterpret_cast<const xcb_property_notify_event_t&>(event)); break;
    case XCB_FOCUS_IN: {
      const auto& e = reinterpret_cast<const xcb_focus_in_event_t&>(event);
      if (Shown* s = find(e.event); s && !s->alive.expired()) {
        // formActivated compares against this value, so it is set before the form is made active.
        focused = e.event;  // the form is active already: nothing to ask of the window manager
        screen().activate(s->form);
        application().foregroundChanged(true);
      }
      break;
    }
    case XCB_FOCUS_OUT: {
      const auto& e = reinterpret_cast<const xcb_focus_out_event_t&>(event);
      // Leaving a window that is no longer the recorded one must not clear the record of the new
      // one.
      if (e.event == focused) focused = 0;
      break;
    }
    case XCB_BUTTON_PRESS: buttonPress(reinterpret_cast<const xcb_button_press_event_t&>(event)); break;
    case XCB_BUTTON_RELEASE: buttonRelease(reinterpret_cast<const xcb_button_release_event_t&>(event)); break;
    case XCB_MOTION_NOTIFY: motion(reinterpret_cast<const xcb_motion_notify_event_t&>(event)); break;
    case XCB_KEY_PRESS: keyPress(reinterpret_cast<const xcb_key_press_event_t&>(event)); break;
    case XCB_KEY_RELEASE: keyRelease(reinterpret_cast<const xcb_key_release_event_t&>(event)); break;
    case XCB_CLIENT_MESSAGE: clientMessage(reinterpret_cast<const xcb_client_message_event_t&>(event)); break;
    default: break;
  }
}

// Carries a window's new size and place over to its form. Each is set only when it differs, so an
// event that repeats what the form already has changes nothing. Popups are left out.
void X11Screen::State::configured(const xcb_configure_notify_event_t& e) {
  Shown* s = find(e.window);
  if (!s || s->alive.expired() || s->form->isPopup()) return;
  Form& form = *s->form;
  Rect client = form.clientRect();
  // A person resized a sizeable form through its frame, or moved it.
  if (client.width() != e.width || client.height() != e.height) form.setClientSize(e.width, e.height);
  if (std::optional<Point> at = manager.formPosition(e); at && (at->x != form.left() || at->y != form.top()))
    form.setBounds(at->x, at->y, form.width(), form.height());
  s->window->adopt(form);
}

void X11Screen::State::propertyChanged(const xcb_property_notify_event_t& e) {
  if (e.window == connection.root()) {
    if (manager.isActiveWindowProperty(e.atom)) {
      // Another program's window is not in the list, so find gives null and the application is
      // reported as in the background.
      Shown* active = find(manager.activeWindow());
      application().foregroundChanged(active && !active->alive.expired());
    }
    return;
  }
  Shown* s = find(e.window);
  if (!s || s->alive.expired() || s->form->isPopup() || !manager.isStateProperty(e.atom)) return;
  switch (manager.stateReported(e.window, s->managed, *s->form)) {
    case StateChange::Minimized: {
      // The person minimised the last of the application's windows.
      bool all = std::all_of(shown.begin(), shown.end(), [](const std::unique_ptr<Shown>& other) {
        // Destroyed forms and popups count as minimised, so that they cannot keep the answer
        // false.
        return other->alive.expired() || other->form->isPopup() || other->managed.iconic;
      });
      if (all) application().windowsMinimized(true);
      break;
    }
    // One restored window is enough, whereas minimising needs all of them.
    case StateChange::Restored: application().windowsMinimized(false); break;
    case StateChange::None: break;
  }
}

// Prefers the active form, then the main form, then the latest opened; null when only popups or
// nothing is shown.
Shown* X11Screen::State::frontWindow() {
  for (Form* form : {screen().activeForm(), application().mainForm()})
    if (Shown* s = find(form); s && !s->form->isPopup()) return s;
  Shown* last = nullptr;
  for (auto& s : shown)
    if (!s->alive.expired() && !s->form->isPopup() && (!last || s->order > last->order)) last = s.get();
  return last;
}

void X11Screen::State::clientMessage(const xcb_client_message_event_t& e) {
  if (e.type != connection.atom(Atom::WmProtocols)) return;
  xcb_atom_t protocol = e.data.data32[0];
  if (protocol == connection.atom(Atom::NetWmPing)) {
    // The answer to a ping is the same message with its window changed to the root, sent to the
    // root. A window manager that gets none may take the program for hung.
    xcb_client_message_event_t reply = e;
    reply.window = connection.root();
    xcb_send_event(connection.get(), 0, connection.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&reply));
    return;
  }
  if (protocol != connection.atom(Atom::WmDeleteWindow)) return;
  Shown* s = find(e.window);
  // A form behind a modal one cannot be closed from its frame.
  if (!s || !acceptsInput(*s)) return;
  s->form->closeFromSystemMenu();  // nothing when the form has its Close disabled
}

void X11Screen::State::buttonPress(const xcb_button_press_event_t& e) {
  if (e.detail < buttonLeft || e.detail > buttonRight) return;  // the wheel
  Shown* s = find(e.event);
  if (Shown* popup = topPopup()) {
    // Under the grab, a press elsewhere is reported against the popup's window, with coordinates
    // outside it. In a popup 120 wide, x from 0 to 119 is inside, while -1 and 120 are outside.
    bool outside = s == popup && (e.event_x < 0 || e.event_y < 0 || e.event_x >= popup->window->clientSize().cx ||
                                  e.event_y >= popup->window->clientSize().cy);
    // A press off every window of ours closes the popup and does nothing else;
    // a press on another form of ours closes it there (Form::sendMouseDown).
    if (outside || !s) {
      popup->form->cancelPopup();
      return;
    }
  }
  if (!s || !acceptsInput(*s)) {
    // A press on a blocked form brings forward the modal form that blocks it.
    if (Shown* modal = modalTop()) raise(*modal);
    return;
  }
  Point offset = s->window->clientOffset();
  s->form->sendMouseDown(mouseButtonOf(e.detail), {e.event_x + offset.x, e.event_y + offset.y}, shiftOf(e.state));
}

void X11Screen::State::buttonRelease(const xcb_button_release_event_t& e) {
  if (e.detail < buttonLeft || e.detail > buttonRight) return;
  Shown* s = find(e.event);
  if (!s || !acceptsInput(*s)) return;
  Point offset = s->window->clientOffset();
  s->form->sendMouseUp(mouseButtonOf(e.detail), {e.event_x + offset.x, e.event_y + offset.y}, shiftOf(e.state));
}

void X11Screen::State::motion(const xcb_motion_notify_event_t& e) {
  Shown* s = find(e.event);
  if (!s || !acceptsInput(*s)) return;
  Point offset = s->window->clientOffset();
  s->form->sendMouseMove({e.event_x + offset.x, e.event_y + offset.y}, shiftOf(e.state));
}

// Returns true when the key has been used up, and keyPress then neither sends nor types it. Only
// an active Edit is served; other controls get these keys as usual.
bool X11Screen::State::clipboardKey(Form& form, const KeyInput& in) {
  auto* edit = dynamic_cast<Edit*>(form.activeControl());
  if (!edit) return false;
  bool ctrl = (in.shift & ssCtrl) && !(in.shift & ssAlt);
  bool copy = ctrl && (in.key == 'C' || in.key == vkInsert);
  // The comparison with ssShift is exact: Shift+Delete cuts, but not with Ctrl or Alt held as
  // well.
  bool cut = (ctrl && in.key == 'X') || (in.shift == ssShift && in.key == vkDelete);
  bool paste = (ctrl && in.key == 'V') || (in.shift == ssShift && in.key == vkInsert);
  if (ctrl && in.key == 'A') {
    edit->selectAll();
    return true;
  }
  if (!copy && !cut && !paste) return false;
  if (copy || cut) {
    // A password field never gives its text away.
    if (edit->passwordChar() == 0 && !edit->text().empty()) clipboard.setText(gbkToUtf8(edit->text()));
    if (cut && edit->passwordChar() == 0 && !edit->readOnly()) {
      // Copying takes the field's whole text, so cutting selects all of it before deleting,
      // whatever was selected.
      edit->selectAll();
      form.sendKey(vkDelete);
    }
    // Also reached when nothing was copied, as for a password field, so the key does not go on to
    // the form.
    return true;
  }
  if (std::optional<std::string> text = clipboard.text()) {
    std::string gbk = utf8ToGbk(*text);
    // "ab\r\ncd" gives "ab"; without a line break the search returns npos and the whole text
    // stays. The search cannot hit half a character, as the second byte of a GBK pair is 0x40 or
    // more.
    gbk = gbk.substr(0, gbk.find_first_of("\r\n"));  // a one-line field takes the first line
    form.sendText(gbk);
  }
  return true;
}

void X11Screen::State::keyPress(const xcb_key_press_event_t& e, bool fromInputMethod) {
  // A key the server takes ends here for now. If it is handed back, it arrives with
  // fromInputMethod set and skips this test, which would otherwise send it round again.
  if (!fromInputMethod && inputMethod.filterKey(e)) return;
  KeyInput in = fromInputMethod ? keyboard.translate(e.detail, true, e.state) : keyboard.translate(e.detail, true);
  Shown* s = find(e.event);
  if (Shown* popup = topPopup()) s = popup;  // the popup has the keyboard
  if (!s || !acceptsInput(*s)) return;
  Form* target = keyTarget(*s);
  if (!target) return;
  Form& form = *target;
  if (clipboardKey(form, in)) return;
  // The key-down handler may close and destroy the form, so its lifetime is held weakly and tested
  // before any character is sent.
  std::weak_ptr<void> alive = form.lifetime();
  if (in.key) form.sendKeyDown(in.key, in.shift);
  // With Ctrl or Alt held the key is a command: its text, often a control character, is not typed.
  if (alive.expired() || (in.shift & (ssCtrl | ssAlt)) || in.utf8.empty()) return;
  // Of the control characters only backspace is passed on; Return, Tab and Escape have already
  // been reported by sendKeyDown. Bytes of 0x80 and above begin other characters and pass the
  // second test.
  if (in.utf8 == "\b") {
    form.sendChar(char(vkBack));
  } else if (uint8_t(in.utf8[0]) >= 0x20 && in.utf8[0] != 0x7F) {
    // A Chinese character becomes two GBK bytes and therefore two calls, lead byte first.
    for (char c : utf8ToGbk(in.utf8)) form.sendChar(c);
  }
}

void X11Screen::State::textCommitted(xcb_window_t window, const void* field, const std::string& gbk) {
  Shown* s = find(window);
  if (!s || !acceptsInput(*s) || topPopup()) return;
  // What was composed for a field the focus has left is not typed into another.
  std::optional<TextField> now = textFieldOf(*s->form);
  if (!now || now->control != field) return;
  // Control characters are removed byte by byte. This leaves GBK pairs whole, since neither of
  // their bytes is below 0x40 or equal to 0x7F.
  std::string text;
  for (char c : gbk)
    if (uint8_t(c) >= 0x20 && c != 0x7F) text += c;
  s->form->sendText(text);
}

void X11Screen::State::keyRelease(const xcb_key_release_event_t& e, bool fromInputMethod) {
  if (!fromInputMethod && inputMethod.filterKey(e)) return;
  KeyInput in = fromInputMethod ? keyboard.translate(e.detail, false, e.state) : keyboard.translate(e.detail, false);
  // A release types no text, so a key without a code has nothing to report.
  if (!in.key) return;
  Shown* s = find(e.event);
  if (Shown* popup = topPopup()) s = popup;
  if (!s || !acceptsInput(*s)) return;
  if (Form* target = keyTarget(*s)) target->sendKeyUp(in.key, in.shift);
}

// --- X11Screen ----------------------------------------------------------------------------

std::unique_ptr<X11Screen> X11Screen::open(const std::string& display) {
  return std::unique_ptr<X11Screen>(new X11Screen(display));
}

X11Screen::X11Screen(const std::string& display) : state_(std::make_unique<State>(display)) {
  State& s = *state_;
  s.windowManager = s.manager.running();
  xcb_screen_t* x = s.connection.screen();
  Screen& desk = screen();
  // Saved before setSize and setPixelsPerInch overwrite them.
  s.previousWidth = desk.width();
  s.previousHeight = desk.height();
  s.previousDpi = desk.pixelsPerInch();
  desk.setSize(x->width_in_pixels, x->height_in_pixels);
  // 1920 pixels over 508 mm give 1920 * 25.4 / 508 = 96. A display that reports no physical width
  // keeps the earlier value.
  if (x->width_in_millimeters > 0)
    desk.setPixelsPerInch(int(std::lround(x->width_in_pixels * millimetresPerInch / x->width_in_millimeters)));
  desk.setClientOrigins([this](const Form& form) { return clientOrigin(form); });
  application().setEventSource(this);
}

X11Screen::~X11Screen() {
  // The event source and the origin callback both lead back to this object, so they are taken away
  // before anything is torn down.
  application().setEventSource(nullptr);
  Screen& desk = screen();
  desk.setClientOrigins(nullptr);
  desk.setSize(state_->previousWidth, state_->previousHeight);
  desk.setPixelsPerInch(state_->previousDpi);
  // The windows go while the connection is still open, and the flush then sends the requests still
  // waiting.
  state_->shown.clear();
  xcb_flush(state_->connection.get());
}

bool X11Screen::connected() const { return !state_->connection.broken(); }

bool X11Screen::typingThroughInputMethod() const { return state_->inputMethod.active(); }

// Returns 0, which is no window, for a form that is not shown.
uint32_t X11Screen::windowOf(const Control& topLevel) const {
  Shown* s = state_->find(&topLevel);
  return s ? s->window->id() : 0;
}

std::optional<Point> X11Screen::clientOrigin(const Form& form) const {
  Shown* s = state_->find(&form);
  if (!s) return std::nullopt;
  return state_->manager.rootOrigin(s->window->id());
}

// Returns whether any event was handled; due work and the sync do not count. Syncing after the
// loop lets a whole batch of events share one repaint.
bool X11Screen::dispatchPending() {
  State& s = *state_;
  if (s.connection.broken()) return false;
  bool handled = false;
  s.inputMethod.runDue();
  while (EventPtr event = s.connection.nextEvent()) {
    s.handle(*event);
    handled = true;
  }
  s.sync();
  return handled;
}

void X11Screen::waitForEvents(std::chrono::milliseconds timeout) {
  // The shorter wait wins, so that the input method's next retry or caret report is not late.
  state_->connection.wait(std::min(timeout, state_->inputMethod.untilDue()));
}

void X11Screen::wake() { state_->connection.wake(); }

void X11Screen::screenChanged() {
  if (!state_->connection.broken()) state_->sync();
}

void X11Screen::minimizeApplication() {
  State& s = *state_;
  // Popups are left alone here and in restoreApplication, as showNew never prepared them for the
  // window manager.
  for (auto& w : s.shown)
    if (!w->alive.expired() && !w->form->isPopup()) s.manager.minimize(w->window->id(), w->managed);
  xcb_flush(s.connection.get());
}

void X11Screen::restoreApplication() {
  State& s = *state_;
  for (auto& w : s.shown)
    if (!w->alive.expired() && !w->form->isPopup()) s.manager.restore(w->window->id(), w->managed);
  xcb_flush(s.connection.get());
}

void X11Screen::bringApplicationToFront() {
  if (Shown* front = state_->frontWindow()) state_->activate(*front);
}

void X11Screen::formActivated(Form& form) {
  Shown* s = state_->find(&form);
  // A window that already has the keyboard is skipped, so that following a focus event does not
  // send a new request.
  if (s && !s->form->isPopup() && s->window->id() != state_->focused) state_->activate(*s);
}

void X11Screen::State::activate(Shown& s) {
  // The active window is passed on only when it is one of ours; otherwise 0 is given.
  Shown* active = find(manager.activeWindow());
  manager.activate(s.window->id(), active ? active->window->id() : 0);
  xcb_flush(connection.get());
}

bool displayAnswers(const std::string& display) {
  try {
    // Opens a full connection and closes it again on return. Only a DisplayError means no; any
    // other exception passes through.
    XConnection probe(display);
    return true;
  } catch (const DisplayError&) {
    return false;
  }
}

}  // namespace zp
