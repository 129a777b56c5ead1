// ShowWindow: a real window on the desktop for what a subcommand paints,
// waiting until a person closes it (its Close box or Esc).
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/screen.h"
#include "platform/gui/screen_user.h"
#include "platform/gui/x11_screen.h"
#include "tools/rptframe/commands.h"

namespace rpttool {

// A window for `content`, which the caller places in it; as large as the
// content, or the screen when that is smaller.
struct ShowWindow {
  std::shared_ptr<zp::X11Screen> display;
  zp::Form form;

  // Throws UsageError when no display answers.
  ShowWindow(const std::string& caption, zp::Size content) : display(openDisplay()) {
    zp::application().setUser(std::make_shared<zp::ScreenUser>(display));
    form.setCaption(caption);
    form.setPosition(zp::FormPosition::ScreenCenter);
    form.setKeyPreview(true);
    form.onKeyDown = [this](zp::Control&, zp::KeyCode& key, zp::ShiftState) {
      if (key == zp::vkEscape) form.close();
    };
    zp::Rect desk = zp::screen().desktopRect();
    form.setClientSize(std::min(content.cx, desk.width() - 40), std::min(content.cy, desk.height() - 80));
  }
  ~ShowWindow() {
    zp::application().processMessages();
    zp::application().setUser(nullptr);
  }

  static std::shared_ptr<zp::X11Screen> openDisplay() {
    try {
      return zp::X11Screen::open();
    } catch (const zp::DisplayError& e) {
      throw UsageError(e.what());
    }
  }

  Outcome show() {
    form.showModal();
    return objectOutcome({}, [](JsonWriter& json) { json.key("closed").boolean(true); });
  }
};

}  // namespace rpttool
