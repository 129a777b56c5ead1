// The one builder behind every message box: it makes the form, plays the
// sound, places icon, message and buttons (box_layout.h), moves the focus to
// the default button, brings the application forward when asked, shows the
// box modally and answers the pressed button's result (0 on any failure).
// Internal to the dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/bit_button.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/picture.h"
#include "platform/gui/system_colors.h"
#include "platform/sys/export.h"

namespace zel {

struct ZEL_EXPORT BoxButton {
  std::string caption;
  zp::BitBtnKind kind = zp::BitBtnKind::Custom;
  zp::ModalResult result = zp::mrNone;
  const zp::Bitmap* glyph = nullptr;
};

struct ZEL_EXPORT MessageBoxRequest {
  std::string text;
  std::string caption;
  std::vector<BoxButton> buttons;
  const zp::Bitmap* icon = nullptr;  // none: no icon
  bool stayOnTop = false;
  bool bringToFront = false;
  zp::Color formColor = zp::clBtnFace;
  int32_t defaultButton = 1;  // 1-based
};

// The request's sound is the caller's to play before.
ZEL_EXPORT int32_t runMessageBox(const MessageBoxRequest& request);

}  // namespace zel
