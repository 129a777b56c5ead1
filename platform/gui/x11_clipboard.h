// X11Clipboard: the desktop clipboard (the CLIPBOARD selection) for the edit
// fields: copying makes us its owner and we answer other programs' requests
// for the text; pasting asks the owner for UTF-8 text and waits a moment for
// it. Internal to the X11 screen files.
#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>

#include "platform/sys/export.h"

namespace zp {

class XConnection;

class ZEL_EXPORT X11Clipboard {
 public:
  explicit X11Clipboard(XConnection& connection);
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  void setText(std::string utf8);
  // The clipboard's text, or nothing when it holds none (or its owner does not answer in time).
  std::optional<std::string> text();
  // True when the event was the clipboard's (a request for our text, or losing it).
  bool handleEvent(const xcb_generic_event_t* event);

 private:
  void answer(const xcb_selection_request_event_t& request);
  std::optional<std::string> readReply();

  XConnection& connection_;
  xcb_window_t window_ = 0;
  std::string owned_;
  bool owner_ = false;
};

}  // namespace zp
