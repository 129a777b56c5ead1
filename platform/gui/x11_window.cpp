/*
 * Gives a form or popup its X window, tells the window manager how to frame it, and copies the
 * form's picture into it. Construction creates the window first, because hints and title are
 * properties written onto it, and a popup stops after its window type. Afterwards changes made by
 * the program go out through follow, while changes made by the window manager come in through
 * adopt. Both record the bounds in placed_ and meet in takeSize, which keeps the Cairo surface and
 * the size hints at the window's size.
 */
#include "platform/gui/x11_window.h"

#include <cairo-xcb.h>
#include <unistd.h>
#include <xcb/xcb_icccm.h>

#include <vector>

#include "platform/gui/form.h"
#include "platform/gui/x11_connection.h"
#include "platform/sys/gbk.h"

namespace zp {
namespace {

// Property changes must stay in this mask: X11WindowManager::serverTime waits for such a notice on
// one of these windows and would block without it.
constexpr uint32_t windowEvents = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                  XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                  XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
                                  XCB_EVENT_MASK_PROPERTY_CHANGE;

// The window manager's frame functions and decorations (its hint property's bits).
constexpr uint32_t mwmHintsFunctions = 1, mwmHintsDecorations = 2;
// Bit 1 of each set means "all except those listed" and is left out, so the bits given are exactly
// what the frame offers.
constexpr uint32_t mwmFuncResize = 2, mwmFuncMove = 4, mwmFuncMinimize = 8, mwmFuncMaximize = 16, mwmFuncClose = 32;
constexpr uint32_t mwmDecorBorder = 2, mwmDecorResizeHandle = 4, mwmDecorTitle = 8, mwmDecorMenu = 16,
                   mwmDecorMinimize = 32, mwmDecorMaximize = 64;

bool sizeable(FormBorderStyle style) {
  return style == FormBorderStyle::Sizeable || style == FormBorderStyle::SizeToolWin;
}

// The distance from the form's outer corner to its client area: a frame of 4 and a caption of 20
// give (4, 24).
Point frameOffset(const Form& form) {
  int frame = Form::frameWidth(form.borderStyle());
  return {frame, frame + Form::captionHeight(form.borderStyle())};
}

}  // namespace

// An ordinary form is created at its outer corner, since the window manager adds the frame there.
// No one frames a popup, so its window starts at the client corner, and clientOffset_ must be
// known before create is called.
X11Window::X11Window(XConnection& connection, Form& form, xcb_window_t transientFor) : connection_(connection) {
  clientOffset_ = frameOffset(form);
  Rect client = form.clientRect();
  create(Rect::ofSize(form.left() + (form.isPopup() ? clientOffset_.x : 0),
                      form.top() + (form.isPopup() ? clientOffset_.y : 0), client.width(), client.height()),
         form.isPopup());
  // Recorded now, so a first follow with unchanged bounds sends nothing.
  placed_ = form.boundsRect();
  if (form.isPopup()) {
    setAtoms(connection_.atom(Atom::NetWmWindowType), {connection_.atom(Atom::NetWmWindowTypeDropdownMenu)});
    return;
  }
  setFormHints(form, transientFor);
  setTitle(form.caption());
}

// The surface goes before the window it draws on. The flush sends the destroy request at once
// instead of leaving it in the connection's buffer.
X11Window::~X11Window() {
  if (surface_) cairo_surface_destroy(surface_);
  xcb_destroy_window(connection_.get(), id_);
  xcb_flush(connection_.get());
}

void X11Window::create(Rect frame, bool overrideRedirect) {
  xcb_connection_t* c = connection_.get();
  id_ = xcb_generate_id(c);
  // X refuses a window with a zero side, so an empty client area still gets one pixel.
  size_ = {std::max(frame.width(), 1), std::max(frame.height(), 1)};
  // Our own painting covers every pixel: no background, so nothing flickers.
  uint32_t values[] = {XCB_BACK_PIXMAP_NONE, overrideRedirect ? 1u : 0u, windowEvents};
  // The values must stand in the order of their mask bits: back pixmap, override-redirect, then
  // event mask. Override-redirect keeps the window manager from placing or framing a popup.
  xcb_create_window(c, XCB_COPY_FROM_PARENT, id_, connection_.root(), int16_t(frame.left), int16_t(frame.top),
                    uint16_t(size_.cx), uint16_t(size_.cy), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    connection_.screen()->root_visual,
                    XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  surface_ = cairo_xcb_surface_create(c, id_, connection_.visual(), size_.cx, size_.cy);
  uint32_t pid = uint32_t(getpid());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, connection_.atom(Atom::NetWmPid), XCB_ATOM_CARDINAL, 32, 1, &pid);
  // WM_CLASS is two strings, each ended by a zero byte. sizeof counts both zeros, 8 bytes here,
  // where strlen would stop at 3.
  static constexpr char wmClass[] = "zel\0Zel";
  xcb_icccm_set_wm_class(c, id_, sizeof wmClass, wmClass);
}

void X11Window::setAtoms(xcb_atom_t property, std::initializer_list<xcb_atom_t> values) {
  std::vector<xcb_atom_t> list(values);
  xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, id_, property, XCB_ATOM_ATOM, 32,
                      uint32_t(list.size()), list.data());
}

// Runs before the window is mapped, when the program may still write its state property itself;
// later changes go as messages to the root window. It needs size_, which create has set.
void X11Window::setFormHints(Form& form, xcb_window_t transientFor) {
  xcb_connection_t* c = connection_.get();
  // With the delete protocol a click on Close arrives as a message instead of the window manager
  // cutting the connection.
  xcb_atom_t protocols[] = {connection_.atom(Atom::WmDeleteWindow), connection_.atom(Atom::NetWmPing)};
  xcb_icccm_set_wm_protocols(c, id_, connection_.atom(Atom::WmProtocols), 2, protocols);
  if (transientFor) xcb_icccm_set_wm_transient_for(c, id_, transientFor);
  setSizeHints(form);

  BorderIcons icons = form.borderIcons();
  bool hasMenu = icons & biSystemMenu;
  bool canSize = sizeable(form.borderStyle());
  uint32_t functions = mwmFuncMove;
  uint32_t decorations = 0;
  if (form.borderStyle() != FormBorderStyle::None) {
    decorations = mwmDecorBorder | mwmDecorTitle;
    if (hasMenu) decorations |= mwmDecorMenu;
    if (canSize) decorations |= mwmDecorResizeHandle;
    if (hasMenu && (icons & biMinimize)) decorations |= mwmDecorMinimize;
    if (hasMenu && (icons & biMaximize) && canSize) decorations |= mwmDecorMaximize;
  }
  if (canSize) functions |= mwmFuncResize;
  // Minimise and maximise follow the decorations, so a button and its function cannot disagree. A
  // Sizeable form with a system menu, a minimise icon and Close enabled gets decorations
  // 2+8+16+4+32 = 62 and functions 4+2+8+32 = 46.
  if (decorations & mwmDecorMinimize) functions |= mwmFuncMinimize;
  if (decorations & mwmDecorMaximize) functions |= mwmFuncMaximize;
  // A disabled Close leaves the frame without its close box.
  if (hasMenu && form.systemCloseEnabled()) functions |= mwmFuncClose;
  uint32_t hints[5] = {mwmHintsFunctions | mwmHintsDecorations, functions, decorations, 0, 0};
  xcb_atom_t motif = connection_.atom(Atom::MotifWmHints);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, motif, motif, 32, 5, hints);

  bool dialog = form.modal() || form.owner() || form.borderStyle() == FormBorderStyle::Dialog;
  bool tool = form.borderStyle() == FormBorderStyle::ToolWindow || form.borderStyle() == FormBorderStyle::SizeToolWin;
  // Tool style wins over dialog: a modal tool window is still announced as a utility window.
  xcb_atom_t type = tool     ? connection_.atom(Atom::NetWmWindowTypeUtility)
                    : dialog ? connection_.atom(Atom::NetWmWindowTypeDialog)
                             : connection_.atom(Atom::NetWmWindowTypeNormal);
  setAtoms(connection_.atom(Atom::NetWmWindowType), {type});
  std::vector<xcb_atom_t> state;
  if (form.stayOnTop()) state.push_back(connection_.atom(Atom::NetWmStateAbove));
  if (form.modal()) state.push_back(connection_.atom(Atom::NetWmStateModal));
  // This replaces the whole list, so X11WindowManager::prepare, which appends the maximised atoms,
  // has to come after it.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, connection_.atom(Atom::NetWmState), XCB_ATOM_ATOM, 32,
                      uint32_t(state.size()), state.data());
}

void X11Window::setSizeHints(const Form& form) {
  xcb_size_hints_t hints{};
  // The 1 marks the position as chosen by the user, which asks the window manager to keep it
  // rather than place the window itself.
  xcb_icccm_size_hints_set_position(&hints, 1, form.left(), form.top());
  xcb_icccm_size_hints_set_size(&hints, 1, size_.cx, size_.cy);
  // Equal minimum and maximum sizes stop the person from resizing the window.
  if (!sizeable(form.borderStyle())) {
    xcb_icccm_size_hints_set_min_size(&hints, size_.cx, size_.cy);
    xcb_icccm_size_hints_set_max_size(&hints, size_.cx, size_.cy);
  }
  // The form's left and top name the frame's corner, as the window manager places it.
  xcb_icccm_size_hints_set_win_gravity(&hints, XCB_GRAVITY_NORTH_WEST);
  xcb_icccm_set_wm_normal_hints(connection_.get(), id_, &hints);
}

// Only queues the request; the window appears once the connection is flushed.
void X11Window::map() { xcb_map_window(connection_.get(), id_); }

void X11Window::follow(const Form& form) {
  Rect bounds = form.boundsRect();
  // This also stops an echo: adopt has already stored bounds that came from the window manager, so
  // they are not sent back.
  if (bounds == placed_) return;
  placed_ = bounds;
  Rect client = form.clientRect();
  Size size = {std::max(client.width(), 1), std::max(client.height(), 1)};
  // A popup has no frame but the one it paints: its window is exactly where it says.
  Point at = form.isPopup() ? Point{bounds.left + clientOffset_.x, bounds.top + clientOffset_.y}
                            : Point{bounds.left, bounds.top};
  // Again in mask order. A negative coordinate survives the cast, as the server reads the low 16
  // bits as signed: -5 goes out as 0xFFFFFFFB and arrives as -5.
  uint32_t values[] = {uint32_t(at.x), uint32_t(at.y), uint32_t(size.cx), uint32_t(size.cy)};
  xcb_configure_window(connection_.get(), id_,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  takeSize(form, size);
}

void X11Window::adopt(const Form& form) {
  placed_ = form.boundsRect();
  Rect client = form.clientRect();
  takeSize(form, {std::max(client.width(), 1), std::max(client.height(), 1)});
}

void X11Window::takeSize(const Form& form, Size size) {
  // A plain move ends here and leaves surface and hints alone.
  if (size == size_) return;
  size_ = size;
  // Cairo does not notice that a window was resized; with the old size it would clip the painting
  // to the old area.
  cairo_xcb_surface_set_size(surface_, size_.cx, size_.cy);
  if (!form.isPopup()) setSizeHints(form);
}

void X11Window::setTitle(const std::string& gbk) {
  // title_ starts empty, so an empty caption is always written; otherwise a form without a caption
  // would never get its title properties.
  if (gbk == title_ && !title_.empty()) return;
  title_ = gbk;
  std::string utf8 = gbkToUtf8(gbk);
  xcb_connection_t* c = connection_.get();
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, connection_.atom(Atom::NetWmName),
                      connection_.atom(Atom::Utf8String), 8, uint32_t(utf8.size()), utf8.data());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_NAME, connection_.atom(Atom::Utf8String), 8,
                      uint32_t(utf8.size()), utf8.data());
}

void X11Window::paint(Form& form) {
  Bitmap& picture = form.screenImage();
  // Wraps the picture's pixels without copying them, so the bitmap must stay in place until the
  // image is destroyed below. RGB24 ignores the top byte of each pixel.
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(picture.data()), CAIRO_FORMAT_RGB24, picture.width(), picture.height(),
      picture.strideBytes());
  cairo_t* cr = cairo_create(surface_);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The picture includes the form's own frame. Shifted by (-4, -24), its pixel (4, 24) lands on
  // the window's (0, 0) and the painted frame falls outside.
  cairo_set_source_surface(cr, image, -clientOffset_.x, -clientOffset_.y);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  cairo_surface_flush(surface_);
}

}  // namespace zp
