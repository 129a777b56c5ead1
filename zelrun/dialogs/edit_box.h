// Jmsgbox's input and password boxes. EditBox builds a modal form with any
// number of labelled one-line fields and check boxes, an optional picture
// and sound, and OK and Cancel buttons, and returns everything entered as one
// string; JQBox (one question) and PasswordBox (one or two masked fields)
// are presets of it, and StringToStringList splits a result back into values.
//
// The result of EditBox: after OK, the texts of the fields joined by LF (at
// most 255 bytes each); then, when there are check boxes, a CR (only when the
// text so far is not empty) and one digit per box (0 clear, 1 checked, 2
// greyed). After Cancel: kEditBoxCancelled. When the box cannot be built or
// shown (or nobody answers it): kEditBoxFailed. With no labels and no check
// boxes: an empty string and no box.
//
// Labels, defaults and check-box captions are "|" lists (bar_list.h). The
// defaults are split only when there are two labels or more and they hold a
// "|"; otherwise every field starts with the whole defaults text. A check-box
// caption starting with kCheckedMark starts checked (the mark is not shown).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/color.h"
#include "platform/gui/font.h"
#include "platform/gui/form.h"
#include "platform/gui/picture.h"
#include "platform/gui/system_colors.h"
#include "platform/sys/export.h"
#include "platform/sys/gbk.h"
#include "platform/sys/string_list.h"

namespace zel {

inline const std::string kEditBoxCancelled(1, '\0');
inline const std::string kEditBoxFailed(1, '\x01');
constexpr char kCheckedMark = '\x01';
// Every field holds a short string at most.
constexpr int kEditFieldMaxBytes = static_cast<int>(zp::kShortStringMax);

// The position is honoured only while a form is active (the box is centred
// on the desktop otherwise); a password character is used when it is exactly
// one character; fieldWidth <= 0 keeps the toolkit's field width.
ZEL_EXPORT std::string EditBox(std::string_view labels, std::string_view caption, std::string_view defaults,
                    std::string_view passwordChar, std::string_view checkBoxes, std::string_view sound,
                    const zp::Picture* picture, zp::Color formColor, zp::Color fieldColor,
                    zp::FormPosition position, bool stayOnTop, const zp::Font* fieldFont,
                    const zp::Font* checkBoxFont, int32_t fieldWidth);

// The same box from its parts already split. Callers that hold the values
// one by one use it, so that no value is taken for a separator.
struct ZEL_EXPORT EditBoxSpec {
  std::vector<std::string> labels;
  std::vector<std::string> defaults;  // field k starts with defaults[k] (empty past the end)
  bool sharedDefault = false;         // every field starts with defaults[0] instead
  std::vector<std::string> checkBoxes;
  std::string caption;
  char passwordChar = 0;  // 0: none
  std::string sound;
  const zp::Picture* picture = nullptr;
  zp::Color formColor = zp::clBtnFace;
  zp::Color fieldColor = zp::clWindow;
  zp::FormPosition position = zp::FormPosition::DesktopCenter;  // honoured while a form is active
  bool stayOnTop = false;
  const zp::Font* fieldFont = nullptr;
  const zp::Font* checkBoxFont = nullptr;
  int32_t fieldWidth = 0;
};
// With no labels and no check boxes: an empty string and no box.
ZEL_EXPORT std::string showEditBox(EditBoxSpec spec);

// One field labelled with the prompt ("请输入:" when empty), preset with the
// default text, masked by the first character of passwordText when it is not empty.
ZEL_EXPORT std::string JQBox(std::string_view prompt, std::string_view caption, std::string_view defaultText,
                  std::string_view passwordText);

// One or two fields masked with "*" (one when the second prompt is empty; the
// first prompt is "Anngi Passord :" when empty), a warning icon and sound.
ZEL_EXPORT std::string PasswordBox(std::string_view firstPrompt, std::string_view secondPrompt,
                        std::string_view caption, std::string_view defaults);

// Appends the values of an EditBox result to the list: the field texts, then
// one item per check-box digit. False (and nothing added) for no list or the
// failure result. The list is not cleared first.
ZEL_EXPORT bool StringToStringList(std::string_view text, zp::StringList* list);

}  // namespace zel
