// X11Window: the X window that shows one form's client area (the window
// manager draws the frame, from the form's border style and icons), or
// one popup form. It is painted from the form's own snapshot, through Cairo's xcb
// surface. Internal to the X11 screen files.
#pragma once

#include <cairo.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <string>

#include "platform/gui/geometry.h"
#include "platform/sys/export.h"

namespace zp {

class Control;
class Form;
class XConnection;

class ZEL_EXPORT X11Window {
 public:
  // A window for the form, transient for `transientFor` (0: none); a popup
  // form gets a window the window manager leaves alone.
  X11Window(XConnection& connection, Form& form, xcb_window_t transientFor);
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  xcb_window_t id() const { return id_; }
  // Where the window's pixels start in the control's own coordinates (the
  // form's frame that the window manager draws instead).
  Point clientOffset() const { return clientOffset_; }
  Size clientSize() const { return size_; }

  void map();
  // Moves and resizes to the form's bounds, when they changed.
  void follow(const Form& form);
  // The window manager moved or resized the window and the form took on its
  // bounds: nothing to send back.
  void adopt(const Form& form);
  void setTitle(const std::string& gbk);
  const std::string& title() const { return title_; }
  // Cairo's state for the display connection, shared by every window on it.
  cairo_device_t* device() const { return cairo_surface_get_device(surface_); }
  // Paints the whole window from the form's screen image.
  void paint(Form& form);

 private:
  void create(Rect frame, bool overrideRedirect);
  void setFormHints(Form& form, xcb_window_t transientFor);
  void setSizeHints(const Form& form);
  void takeSize(const Form& form, Size size);
  void setAtoms(xcb_atom_t property, std::initializer_list<xcb_atom_t> values);

  XConnection& connection_;
  xcb_window_t id_ = 0;
  Point clientOffset_;
  Rect placed_;  // the control bounds the window last followed
  Size size_;
  std::string title_;
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace zp
