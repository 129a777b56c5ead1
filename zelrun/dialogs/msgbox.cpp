/*
 * Translates two calling styles into one MessageBoxRequest and passes it to runMessageBox. The
 * flags style decodes a number and looks up buttons and icon in tables; the list style makes one
 * custom button per caption. Both reject a request without usable buttons before playing a sound.
 * The JMBox functions are fixed flag combinations whose results, where they have any, are reduced
 * to small numbers.
 */
#include "zelrun/dialogs/msgbox.h"

#include "platform/gui/stock_icons.h"
#include "zelrun/dialogs/bar_list.h"
#include "zelrun/dialogs/box_form.h"
#include "zelrun/dialogs/box_settings.h"
#include "zelrun/dialogs/message_box_builder.h"
#include "zelrun/dialogs/sounds.h"

namespace zel {

namespace {

// The caption is a pointer to a settings member, not a text, so it is read afresh for every box
// and a changed setting shows in the next one.
struct StandardButton {
  zp::BitBtnKind kind;
  std::string BoxSettings::*caption;
  const char* defaultCaption;
};

// ORDER CAPTIONS
const StandardButton kOk{zp::BitBtnKind::OK, &BoxSettings::mb_BtnOk, kDefaultBtnOk};
const StandardButton kCancel{zp::BitBtnKind::Cancel, &BoxSettings::mb_BtnCancel, kDefaultBtnCancel};
const StandardButton kAbort{zp::BitBtnKind::Abort, &BoxSettings::mb_BtnAbort, kDefaultBtnAbort};
const StandardButton kRetry{zp::BitBtnKind::Retry, &BoxSettings::mb_BtnRetry, kDefaultBtnRetry};
const StandardButton kIgnore{zp::BitBtnKind::Ignore, &BoxSettings::mb_BtnIgnore, kDefaultBtnIgnore};
const StandardButton kYes{zp::BitBtnKind::Yes, &BoxSettings::mb_BtnYes, kDefaultBtnYes};
const StandardButton kNo{zp::BitBtnKind::No, &BoxSettings::mb_BtnNo, kDefaultBtnNo};

constexpr size_t kMaxSetButtons = 3;
// Shorter rows leave null pointers after their last button, so loops must stop at count.
struct ButtonSet {
  size_t count;
  const StandardButton* buttons[kMaxSetButtons];
};

// ORDER BUTTONSETS: indexed by the button-set value of the flags word.
const ButtonSet kButtonSets[] = {
    {1, {&kOk}},
    {2, {&kOk, &kCancel}},
    {3, {&kAbort, &kRetry, &kIgnore}},
    {3, {&kYes, &kNo, &kCancel}},
    {2, {&kYes, &kNo}},
    {2, {&kRetry, &kCancel}},
};

struct FlagIcon {
  uint32_t flag;
  zp::StockIcon icon;
};
// Tested from the largest value down, as the flags word is decoded.
const FlagIcon kFlagIcons[] = {
    {kMbIconInformation, zp::StockIcon::Information},
    {kMbIconWarning, zp::StockIcon::Warning},
    {kMbIconQuestion, zp::StockIcon::Question},
    {kMbIconError, zp::StockIcon::Error},
};

struct FlagDefault {
  uint32_t flag;
  int32_t button;
};
// Largest first matters: were 0x100 tested first, 0x300 would choose button 2 and leave 0x200
// behind.
const FlagDefault kFlagDefaults[] = {
    {kMbDefButton4, 4},
    {kMbDefButton3, 3},
    {kMbDefButton2, 2},
};

std::vector<BoxButton> standardButtons(const ButtonSet& set) {
  BoxSettings& settings = msgBoxSettings();
  std::vector<BoxButton> buttons;
  for (size_t i = 0; i < set.count; ++i) {
    const StandardButton& b = *set.buttons[i];
    const std::string& caption = captionOrDefault(settings.*b.caption, b.defaultCaption);
    // Taking the result from the kind is what lets the JMBox functions compare with mrOk, mrYes
    // and mrNo.
    buttons.push_back({caption, b.kind, zp::BitBtn::standardModalResult(b.kind), nullptr});
  }
  return buttons;
}

// Needs an exact match; 0 finds no row and gives a box without an icon.
const zp::Bitmap* iconOf(uint32_t iconFlag) {
  for (const FlagIcon& f : kFlagIcons) {
    if (f.flag == iconFlag) return &zp::stockIcon(f.icon);
  }
  return nullptr;
}

// The flags style: the flags word chooses icon, sound, buttons, default
// button and bringing to the front.
int32_t flagsStyleBox(std::string_view text, std::string_view caption, bool noBeep, uint32_t flags) {
  const MsgBoxFlags f = decodeMsgBoxFlags(flags);
  // Checked before the beep and the table lookup: flags of 6 leave button set 6, past the last
  // row, so there is no sound and no box.
  if (f.buttonSet >= std::size(kButtonSets)) return 0;
  if (!noBeep) playBeep(f.icon != 0 ? f.icon : kBeepDefault);
  MessageBoxRequest request;
  request.text = std::string(text);
  request.caption = captionOrActive(std::string(caption));
  request.buttons = standardButtons(kButtonSets[f.buttonSet]);
  request.icon = iconOf(f.icon);
  request.bringToFront = f.bringToFront;
  request.defaultButton = f.defaultButton;
  return runMessageBox(request);
}

}  // namespace

// Works by subtraction, not by masks. 0x10134 sets bringToFront and leaves 0x134, then picks
// button 2 and leaves 0x34, then the warning icon and leaves 4, Yes and No. Each value is compared
// before it is subtracted, so the unsigned number cannot wrap.
MsgBoxFlags decodeMsgBoxFlags(uint32_t flags) {
  MsgBoxFlags f;
  if (flags >= kMbBringToFront) {
    f.bringToFront = true;
    flags -= kMbBringToFront;
  }
  for (const FlagDefault& d : kFlagDefaults) {
    if (flags >= d.flag) {
      f.defaultButton = d.button;
      flags -= d.flag;
      break;
    }
  }
  for (const FlagIcon& i : kFlagIcons) {
    if (flags >= i.flag) {
      f.icon = i.flag;
      flags -= i.flag;
      break;
    }
  }
  // Unknown bits end up here too: 0x400 loses 0x300 and then 0x40, and the remaining 0xC0 matches
  // no button set.
  f.buttonSet = flags;
  return f;
}

int32_t MsgBox(std::string_view text, std::string_view caption, bool noBeep, uint32_t flags) {
  return flagsStyleBox(text, caption, noBeep, flags);
}

int32_t MsgBoxPos(std::string_view text, std::string_view caption, bool noBeep, zp::FormPosition,
                  uint32_t flags) {
  return flagsStyleBox(text, caption, noBeep, flags);
}

// The icon flag alone means button set 0, a single OK; any nonzero result counts as answered.
bool MsgBoxS(std::string_view text) { return MsgBox(text, "", true, kMbIconInformation) != 0; }

int32_t MsgBoxEX(std::string_view text, std::string_view caption, const zp::Picture* picture,
                 const std::vector<zp::Bitmap>* glyphs, zp::FormPosition, std::string_view captions,
                 std::string_view sound, bool stayOnTop, bool bringToFront, zp::Color formColor,
                 uint8_t defaultButton) {
  const std::vector<std::string> names = splitBarList(captions);
  if (names.empty()) return 0;
  playSoundName(sound);
  MessageBoxRequest request;
  request.text = std::string(text);
  request.caption = captionOrActive(std::string(caption));
  for (size_t i = 0; i < names.size(); ++i) {
    // A glyph list shorter than the captions leaves the later buttons without one. The request
    // only points at the caller's bitmaps, which must stay alive until the box closes.
    const zp::Bitmap* glyph = glyphs != nullptr && i < glyphs->size() ? &(*glyphs)[i] : nullptr;
    request.buttons.push_back({names[i], zp::BitBtnKind::Custom,
                               kListResultBase + static_cast<int32_t>(i) + 1, glyph});
  }
  if (picture != nullptr && !picture->empty()) request.icon = &picture->bitmap();
  request.stayOnTop = stayOnTop;
  request.bringToFront = bringToFront;
  request.formColor = formColor;
  // 0 acts like 1: in both cases no Tab is posted and the first button keeps the focus.
  request.defaultButton = defaultButton;
  return runMessageBox(request);
}

void JMBox(std::string_view text, std::string_view caption) {
  MsgBox(text, caption, false, kMbIconWarning | kMbOk);
}

// A box that fails with 0 also answers 2, just like Cancel. Default 2 gives the flags 0x131; other
// values leave the focus on OK.
int32_t JMBox21(std::string_view text, std::string_view caption, int32_t defaultButton) {
  const uint32_t focus = defaultButton == 2 ? kMbDefButton2 : 0;
  return MsgBox(text, caption, false, focus | kMbIconWarning | kMbOkCancel) == zp::mrOk ? 1 : 2;
}

// As in JMBox21, a failed box counts as the second answer, here No.
int32_t JMBox22(std::string_view text, std::string_view caption, int32_t defaultButton) {
  const uint32_t focus = defaultButton == 2 ? kMbDefButton2 : 0;
  return MsgBox(text, caption, false, focus | kMbIconQuestion | kMbYesNo) == zp::mrYes ? 1 : 2;
}

int32_t JMBox3(std::string_view text, std::string_view caption, int32_t defaultButton) {
  uint32_t focus = 0;
  if (defaultButton == 2) focus = kMbDefButton2;
  if (defaultButton == 3) focus = kMbDefButton3;
  switch (MsgBox(text, caption, false, focus | kMbIconQuestion | kMbYesNoCancel)) {
    case zp::mrYes: return 1;
    case zp::mrNo: return 2;
    // Cancel and a failed box both arrive here.
    default: return 3;
  }
}

}  // namespace zel
