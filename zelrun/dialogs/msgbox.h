// Jmsgbox: modal message boxes built at run time — an optional icon or
// picture, the message in a Chinese font, and a row or grid of buttons with
// Chinese captions — in two calling styles. The flags style takes a flags
// word like the system message box's (icon, button set, default button);
// the list style takes free button captions separated by "|", with optional
// glyphs, a picture and a sound.
//
// Every box is modal, centred on the main window, owned by the active form
// (if any) and closed only through its buttons: the Close command of its
// system menu is disabled. Any failure while a box is built or shown gives
// the result 0; a box nobody answers (the application's user gives up) fails
// the same way. Boxes are built and shown on the GUI thread.
//
// The settings (mb_BtnOk and the others) are msgBoxSettings() of
// box_settings.h; sound names are those of sounds.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/color.h"
#include "platform/gui/form.h"
#include "platform/gui/picture.h"
#include "platform/gui/system_colors.h"
#include "platform/sys/export.h"

namespace zel {

// --- the flags word -----------------------------------------------------------
// Bring the application to the front before showing.
constexpr uint32_t kMbBringToFront = 0x10000;
// The default button: first, second, third, fourth.
constexpr uint32_t kMbDefButton2 = 0x100;
constexpr uint32_t kMbDefButton3 = 0x200;
constexpr uint32_t kMbDefButton4 = 0x300;
// The icon, which also gives the box its sound.
constexpr uint32_t kMbIconError = 0x10;
constexpr uint32_t kMbIconQuestion = 0x20;
constexpr uint32_t kMbIconWarning = 0x30;
constexpr uint32_t kMbIconInformation = 0x40;
// The button sets.
// ORDER BUTTONSETS: the rows of the button-set table in message_box.cpp.
constexpr uint32_t kMbOk = 0;
constexpr uint32_t kMbOkCancel = 1;
constexpr uint32_t kMbAbortRetryIgnore = 2;
constexpr uint32_t kMbYesNoCancel = 3;
constexpr uint32_t kMbYesNo = 4;
constexpr uint32_t kMbRetryCancel = 5;

struct ZEL_EXPORT MsgBoxFlags {
  bool bringToFront = false;
  int32_t defaultButton = 1;  // 1-based
  uint32_t icon = 0;          // 0 or one of the kMbIcon values
  uint32_t buttonSet = 0;     // one of the button sets, or any other value: no box
};
ZEL_EXPORT MsgBoxFlags decodeMsgBoxFlags(uint32_t flags);

// Results: the standard codes of the flags style (zp::mrOk ... zp::mrNo);
// in the list style button i answers kListResultBase + i.
constexpr int32_t kListResultBase = 10;

// --- the boxes ------------------------------------------------------------------
// An empty caption becomes the active form's caption when a form is active.
ZEL_EXPORT int32_t MsgBox(std::string_view text, std::string_view caption, bool noBeep, uint32_t flags);
// The position has no effect: every box is centred on the main window.
ZEL_EXPORT int32_t MsgBoxPos(std::string_view text, std::string_view caption, bool noBeep,
                  zp::FormPosition position, uint32_t flags);
// An information box with one OK button and no sound; true when it answered.
ZEL_EXPORT bool MsgBoxS(std::string_view text);
// The list style: captions separated by "|" (one leading "|" ignored, two
// adjacent ones give an empty caption); glyph i, when given, goes on button i.
// No captions: no box and 0. Otherwise 0 or kListResultBase + the number of
// the pressed button. Without an active form it never brings anything to the front.
ZEL_EXPORT int32_t MsgBoxEX(std::string_view text, std::string_view caption, const zp::Picture* picture,
                 const std::vector<zp::Bitmap>* glyphs, zp::FormPosition position,
                 std::string_view captions, std::string_view sound, bool stayOnTop,
                 bool bringToFront, zp::Color formColor, uint8_t defaultButton);

// A warning with OK.
ZEL_EXPORT void JMBox(std::string_view text, std::string_view caption);
// A warning with OK and Cancel: 1 for OK, otherwise 2. Default 2 focuses Cancel.
ZEL_EXPORT int32_t JMBox21(std::string_view text, std::string_view caption, int32_t defaultButton);
// A question with Yes and No: 1 for Yes, otherwise 2. Default 2 focuses No.
ZEL_EXPORT int32_t JMBox22(std::string_view text, std::string_view caption, int32_t defaultButton);
// A question with Yes, No and Cancel: 1 Yes, 2 No, 3 otherwise. Default 2 or 3
// focuses No or Cancel.
ZEL_EXPORT int32_t JMBox3(std::string_view text, std::string_view caption, int32_t defaultButton);

}  // namespace zel
