/*
 * Turns key events into key codes, shift states and typed text, using an xkbcommon keymap and
 * modifier state that mirror the display's own. The constructor asks for XKB events and loads the
 * first keymap; after that handleEvent reloads the map or replaces the modifiers, so it has to see
 * events in queue order for the next translate to be right. Both translate methods end in
 * translateIn: one gives it the mirrored state, the other a temporary state built from the event's
 * own modifiers.
 */
#include "platform/gui/x11_keyboard.h"

#define explicit explicit_  // the XKB protocol header names a member "explicit"
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include "platform/gui/x11_connection.h"

namespace zp {
namespace {

constexpr KeyCode vkF1 = 112;
constexpr KeyCode vkInsert = 45;

// Keys by their symbol; letters and digits map to their upper-case ASCII code.
KeyCode keyCodeOf(xkb_keysym_t sym) {
  // A small letter gives the code of its capital: XKB_KEY_c is 'A' + 2, which is 'C'. Shift and
  // Caps Lock therefore do not change a letter's code, only its text.
  if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return KeyCode('A' + (sym - XKB_KEY_a));
  if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return KeyCode(sym);
  if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return KeyCode(sym);
  // F5 gives 112 + 4 = 116; the codes run on without a gap up to F12 at 123.
  if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F12) return KeyCode(vkF1 + (sym - XKB_KEY_F1));
  switch (sym) {
    case XKB_KEY_BackSpace: return vkBack;
    case XKB_KEY_Tab: case XKB_KEY_ISO_Left_Tab: return vkTab;
    case XKB_KEY_Return: case XKB_KEY_KP_Enter: return vkReturn;
    case XKB_KEY_Shift_L: case XKB_KEY_Shift_R: return vkShift;
    case XKB_KEY_Control_L: case XKB_KEY_Control_R: return vkControl;
    case XKB_KEY_Alt_L: case XKB_KEY_Alt_R: return vkMenu;
    case XKB_KEY_Escape: return vkEscape;
    case XKB_KEY_space: return vkSpace;
    case XKB_KEY_Prior: case XKB_KEY_KP_Prior: return vkPrior;
    case XKB_KEY_Next: case XKB_KEY_KP_Next: return vkNext;
    case XKB_KEY_End: case XKB_KEY_KP_End: return vkEnd;
    case XKB_KEY_Home: case XKB_KEY_KP_Home: return vkHome;
    case XKB_KEY_Left: case XKB_KEY_KP_Left: return vkLeft;
    case XKB_KEY_Up: case XKB_KEY_KP_Up: return vkUp;
    case XKB_KEY_Right: case XKB_KEY_KP_Right: return vkRight;
    case XKB_KEY_Down: case XKB_KEY_KP_Down: return vkDown;
    case XKB_KEY_Insert: case XKB_KEY_KP_Insert: return vkInsert;
    case XKB_KEY_Delete: case XKB_KEY_KP_Delete: return vkDelete;
    // Keypad digits end here too, with Num Lock on: they have no code, but translateIn still
    // reports the text they type.
    default: return 0;
  }
}

// The XKB event kinds that change the keymap or the modifier state.
constexpr uint16_t watchedEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                                   XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
constexpr uint16_t watchedMapParts =
    XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
    XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
    XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
constexpr uint16_t watchedStateParts =
    XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH | XCB_XKB_STATE_PART_MODIFIER_LOCK |
    XCB_XKB_STATE_PART_GROUP_BASE | XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;

// Every XKB event starts with these fields.
struct XkbAnyEvent {
  uint8_t response_type;
  uint8_t xkbType;
  uint16_t sequence;
  xcb_timestamp_t time;
  uint8_t deviceID;
};

}  // namespace

X11Keyboard::X11Keyboard(XConnection& connection) : connection_(connection) {
  xcb_connection_t* c = connection_.get();
  if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &xkbEventBase_,
                                   nullptr))
    throw DisplayError("the display has no keyboard extension (XKB)");
  // A negative id means failure, so it is tested before the cast to a device spec below.
  deviceId_ = xkb_x11_get_core_keyboard_device_id(c);
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (deviceId_ < 0 || !context_) throw DisplayError("the display's keyboard cannot be read");
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.affectState = watchedStateParts;
  details.stateDetails = watchedStateParts;
  // Asked for before the keymap is read: a change made in between then arrives as an event and
  // causes a reload, instead of being missed.
  xcb_xkb_select_events_aux(c, xcb_xkb_device_spec_t(deviceId_), watchedEvents, 0, 0, watchedMapParts,
                            watchedMapParts, &details);
  loadKeymap();
  // loadKeymap reports failure only by leaving state_ null. The destructor does not run when a
  // constructor throws, so the context is released here.
  if (!state_) {
    xkb_context_unref(context_);
    throw DisplayError("the display's keyboard map cannot be read");
  }
}

X11Keyboard::~X11Keyboard() {
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

// Builds the new keymap and state completely before it lets go of the old pair. When either cannot
// be made, the old pair stays in use and the two still match.
void X11Keyboard::loadKeymap() {
  xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, connection_.get(), deviceId_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return;
  xkb_state* state = xkb_x11_state_new_from_device(keymap, connection_.get(), deviceId_);
  if (!state) {
    xkb_keymap_unref(keymap);
    return;
  }
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
}

bool X11Keyboard::handleEvent(const xcb_generic_event_t* event) {
  // The top bit only marks an event sent by another client. All XKB events share one event code,
  // and xkbType tells them apart.
  if ((event->response_type & 0x7F) != xkbEventBase_) return false;
  const auto* any = reinterpret_cast<const XkbAnyEvent*>(event);
  // Another device's event is still reported as handled, so that nobody else tries to read it.
  if (any->deviceID != deviceId_) return true;
  switch (any->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
      loadKeymap();
      break;
    case XCB_XKB_STATE_NOTIFY: {
      const auto* s = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
      // The event carries complete masks, not changes, so each one replaces what was known before.
      xkb_state_update_mask(state_, s->baseMods, s->latchedMods, s->lockedMods, xkb_layout_index_t(s->baseGroup),
                            xkb_layout_index_t(s->latchedGroup), s->lockedGroup);
      break;
    }
    default: break;
  }
  return true;
}

KeyInput X11Keyboard::translate(xcb_keycode_t keycode, bool press) const { return translateIn(state_, keycode, press); }

KeyInput X11Keyboard::translate(xcb_keycode_t keycode, bool press, uint16_t eventState) const {
  xkb_state* state = xkb_state_new(keymap_);
  // Without a temporary state, the modifiers of this moment are the best answer left.
  if (!state) return translate(keycode, press);
  // The eight core modifiers are the keymap's first eight; the group is in bits 13 and 14.
  constexpr uint16_t coreModifiers = 0xFF;
  // An event holds only effective values, so they go in whole as pressed modifiers and locked
  // group. For 0x2004 the low byte is 4, Control, and (0x2004 >> 13) & 3 is 1, the second layout.
  xkb_state_update_mask(state, eventState & coreModifiers, 0, 0, 0, 0, xkb_layout_index_t((eventState >> 13) & 3));
  KeyInput in = translateIn(state, keycode, press);
  xkb_state_unref(state);
  return in;
}

KeyInput X11Keyboard::translateIn(xkb_state* state, xcb_keycode_t keycode, bool press) {
  KeyInput in;
  xkb_keysym_t sym = xkb_state_key_get_one_sym(state, keycode);
  in.key = keyCodeOf(sym);
  auto active = [&](const char* name) {
    return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  if (active(XKB_MOD_NAME_SHIFT)) in.shift |= ssShift;
  if (active(XKB_MOD_NAME_CTRL)) in.shift |= ssCtrl;
  if (active(XKB_MOD_NAME_ALT)) in.shift |= ssAlt;
  if (press) {
    char text[64];
    int n = xkb_state_key_get_utf8(state, keycode, text, sizeof text);
    // n is the full length even when the buffer was too short. At 64 or more the text has been
    // cut, perhaps inside a character, so it is dropped whole.
    if (n > 0 && size_t(n) < sizeof text) in.utf8.assign(text, size_t(n));
  }
  return in;
}

}  // namespace zp
