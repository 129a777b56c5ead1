// What the boxes share: the frame of a box window, its lowered frame bevel,
// the message font, the button settings and the active form's stand-ins for
// an empty caption.
#pragma once

#include <string>

#include "platform/gui/bevel.h"
#include "platform/gui/button.h"
#include "platform/gui/font.h"
#include "platform/gui/form.h"
#include "platform/gui/picture.h"
#include "platform/sys/export.h"
#include "zelrun/dialogs/box_settings.h"

namespace zel {

// Every box's client area is framed by a lowered bevel this far inside.
constexpr int kFrameBevelInset = 3;

// The message face of the boxes (GBK name of the SimSun face).
inline constexpr const char* kMessageFace = "宋体";

// The input and status boxes lay their parts out down from this margin.
constexpr int kBoxMargin = 20;
// Below a picture their cursor leaves this much room.
constexpr int kBelowPicture = 40;

// The form that is active on the screen, or nullptr.
ZEL_EXPORT zp::Form* activeForm();
// The caption, or the active form's caption when it is empty and a form is active.
ZEL_EXPORT std::string captionOrActive(std::string caption);

// A single-bordered, not sizable window with only a system menu whose Close
// command is disabled, in the normal state, freed when it closes. Answers its
// frame bevel, created first so that it lies under every other control.
ZEL_EXPORT zp::Bevel* setUpBoxFrame(zp::Form& form, const std::string& caption, zp::Color color, bool stayOnTop);
// Sizes the client area and the frame bevel around it.
ZEL_EXPORT void finishBoxFrame(zp::Form& form, zp::Bevel& bevel, int clientWidth, int clientHeight);

// A transparent picture at the top-left margin of an input or status box;
// the layout cursor y goes below it and the width so far becomes its width.
ZEL_EXPORT void addBoxPicture(zp::Form& form, const zp::Picture& picture, int& y, int& w);

// Character set 0, window-text colour, no style, `height` pixels of character height.
ZEL_EXPORT zp::Font messageFont(int height);

// mb_BtnFont, mb_BtnHeight and mb_BtnWidth, where set.
ZEL_EXPORT void applyButtonSettings(zp::Button& button, const BoxSettings& settings);

}  // namespace zel
