/*
 * Builds, shows and evaluates the input boxes. JQBox and PasswordBox are presets of EditBox, which
 * turns its "|" lists into an EditBoxSpec; showEditBox takes a ready spec. Both ways meet in
 * playAndShow, which plays the sound, settles caption and position, and has buildAndShow lay the
 * form out from top to bottom and run it modally. The answer is one text, which StringToStringList
 * takes apart again.
 */
#include "zelrun/dialogs/edit_box.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/gui/bit_button.h"
#include "platform/gui/check_box.h"
#include "platform/gui/edit.h"
#include "platform/gui/label.h"
#include "platform/gui/stock_icons.h"
#include "zelrun/dialogs/bar_list.h"
#include "zelrun/dialogs/box_form.h"
#include "zelrun/dialogs/box_observer.h"
#include "zelrun/dialogs/sounds.h"

namespace zel {

namespace {

// The layout's margin on every side and its first cursor position.
constexpr int kMargin = kBoxMargin;
// Between a label and its field, and below a check box.
constexpr int kItemGap = 8;
// A field takes this many times its height, leaving the gap to the next label.
constexpr double kFieldPitch = 1.6;
// The buttons stand this far below the last item; Cancel this far right of OK.
constexpr int kButtonsGap = 10;
constexpr int kBetweenButtons = 20;
// Below the buttons.
constexpr int kBottomMargin = 30;
// The field width of JQBox.
constexpr int kQuestionFieldWidth = 170;
// A check box is widened to show its whole caption: the box and the gap
// before the caption, and a pixel each side for the focus frame.
constexpr int kCheckCaptionStart = 17;
constexpr int kCheckFocusRoom = 2;

constexpr char kDefaultPrompt[] = "请输入:";
constexpr char kDefaultPasswordPrompt[] = "Anngi Passord :";
constexpr char kPasswordMask[] = "*";
constexpr char kPasswordSound[] = "MB_ICONEXCLAMATION";
// Indexed by the check box's state, so the order of the digits must follow that enumeration.
constexpr char kCheckDigits[] = "012";  // ORDER CHECKSTATE: Unchecked, Checked, Grayed

// The state the add functions pass along: y is the top of the next item and w the widest item so
// far, without margins. edits and checks keep the order of creation, which is the order of the
// answer.
struct Layout {
  zp::Form& form;
  int y = kMargin;
  int w = kMargin;
  std::vector<zp::Edit*> edits;
  std::vector<zp::CheckBox*> checks;
};

void addField(Layout& l, const EditBoxSpec& r, const std::string& labelText, const std::string& text) {
  auto* label = new zp::Label(&l.form);
  if (msgBoxSettings().mb_MsgFont) label->setFont(*msgBoxSettings().mb_MsgFont);
  // Set after the font and before the bounds, which take over the label's own width and height.
  label->setCaption(labelText);
  label->setBounds(kMargin, l.y, label->width(), label->height());
  l.y += label->height() + kItemGap;
  auto* edit = new zp::Edit(&l.form);
  edit->setBounds(kMargin, l.y, r.fieldWidth > 0 ? r.fieldWidth : edit->width(), edit->height());
  edit->setMaxLength(kEditFieldMaxBytes);
  edit->setText(text);
  edit->setColor(r.fieldColor);
  if (r.fieldFont != nullptr) edit->setFont(*r.fieldFont);
  if (r.passwordChar != 0) edit->setPasswordChar(r.passwordChar);
  l.w = std::max({l.w, label->width(), edit->width()});
  // A field 20 high moves y by 32, leaving 12 pixels before the next label.
  l.y += static_cast<int>(kFieldPitch * edit->height());
  l.edits.push_back(edit);
}

void addCheckBox(Layout& l, const EditBoxSpec& r, const std::string& caption) {
  auto* box = new zp::CheckBox(&l.form);
  if (r.checkBoxFont != nullptr) box->setFont(*r.checkBoxFont);
  // The leading mark is only a flag for the initial state and is cut from the caption shown.
  const bool checked = !caption.empty() && caption.front() == kCheckedMark;
  box->setCaption(checked ? caption.substr(1) : caption);
  box->setChecked(checked);
  // Measured once font and caption are set, since both change the extent. A caption 100 wide needs
  // 17 + 100 + 2 = 119 pixels.
  const int needed = kCheckCaptionStart + box->textExtent(box->caption()).cx + kCheckFocusRoom;
  box->setBounds(kMargin, l.y, std::max(box->width(), needed), box->height());
  l.w = std::max(l.w, box->width());
  l.y += box->height() + kItemGap;
  l.checks.push_back(box);
}

zp::BitBtn* addButton(Layout& l, zp::BitBtnKind kind, std::string& setting, const char* defaultCaption) {
  auto* button = new zp::BitBtn(&l.form);
  button->setKind(kind);
  // Set after the kind, so the text from the settings is what remains. An empty setting is filled
  // with its default on the way.
  button->setCaption(captionOrDefault(setting, defaultCaption));
  applyButtonSettings(*button, msgBoxSettings());
  return button;
}

// Answers the client height.
int addButtons(Layout& l) {
  BoxSettings& s = msgBoxSettings();
  zp::BitBtn* ok = addButton(l, zp::BitBtnKind::OK, s.mb_BtnOk, kDefaultBtnOk);
  zp::BitBtn* cancel = addButton(l, zp::BitBtnKind::Cancel, s.mb_BtnCancel, kDefaultBtnCancel);
  const int top = l.y + kButtonsGap;
  ok->setBounds(kMargin, top, ok->width(), ok->height());
  cancel->setBounds(kMargin + kBetweenButtons + ok->width(), top, cancel->width(), cancel->height());
  // w excludes the margins, so the left one is taken off. With buttons 75 wide, Cancel starts at
  // 115 and ends at 190, which makes 170.
  l.w = std::max(l.w, cancel->left() + cancel->width() - kMargin);
  // Measured from l.y, not from the buttons' top, so kButtonsGap is part of kBottomMargin and 20
  // pixels stay free below Cancel.
  return l.y + cancel->height() + kBottomMargin;
}

// Joins the fields with LF, then adds CR and one digit per check box. Fields "a" and "b" with an
// unchecked and a checked box give "a\nb\r01".
std::string answerOf(const Layout& l) {
  std::string text;
  for (size_t i = 0; i < l.edits.size(); ++i) {
    if (i > 0) text += '\n';
    text += l.edits[i]->text();
  }
  if (l.checks.empty()) return text;
  // When the field text is empty the CR is left out and the digits stand alone.
  if (!text.empty()) text += '\r';
  for (const zp::CheckBox* box : l.checks) text += kCheckDigits[static_cast<size_t>(box->state())];
  return text;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

std::string buildAndShow(const EditBoxSpec& r) {
  // Owned here while building, so an exception frees the half-built form.
  auto form = std::make_unique<zp::Form>(activeForm());
  zp::Bevel* bevel = setUpBoxFrame(*form, r.caption, r.formColor, r.stayOnTop);
  form->setPosition(r.position);
  Layout l{*form, kMargin, kMargin, {}, {}};
  if (r.picture != nullptr && !r.picture->empty()) addBoxPicture(l.form, *r.picture, l.y, l.w);
  for (size_t k = 0; k < r.labels.size(); ++k) {
    // A shared default goes into every field; otherwise field k takes default k, and fields beyond
    // the list start empty.
    const size_t d = r.sharedDefault ? 0 : k;
    addField(l, r, r.labels[k], d < r.defaults.size() ? r.defaults[d] : std::string());
  }
  for (const std::string& caption : r.checkBoxes) addCheckBox(l, r, caption);
  const int clientHeight = addButtons(l);
  finishBoxFrame(*form, *bevel, l.w + 2 * kMargin, clientHeight);

  BoxReport report{BoxKind::Input, r.caption, joinLines(r.labels), {}, 0, std::nullopt};
  // Read after addButtons, which has filled in empty captions.
  report.buttons = {msgBoxSettings().mb_BtnOk, msgBoxSettings().mb_BtnCancel};
  reportBoxShownLater(*form, report);
  const zp::ModalResult result = form->showModal();
  form.release();  // the form frees itself on closing
  const bool confirmed = result == zp::mrOk;
  std::string answer = confirmed ? answerOf(l) : kEditBoxCancelled;
  // Any result other than mrOk counts as Cancel, button 2.
  report.pressed = confirmed ? 1 : 2;
  if (confirmed) report.entered = answer;
  reportBoxAnswered(report);
  return answer;
}

bool holdsBar(std::string_view text) { return !barPositions(text).empty(); }

std::string playAndShow(EditBoxSpec spec) {
  playSoundName(spec.sound);
  // Without an active form there is no caption to borrow and no owner to centre on, so the box
  // goes to the middle of the desktop.
  if (activeForm() != nullptr) spec.caption = captionOrActive(std::move(spec.caption));
  else spec.position = zp::FormPosition::DesktopCenter;
  try {
    // A std::exception from building or showing ends here; the caller gets kEditBoxFailed as the
    // answer instead.
    return buildAndShow(spec);
  } catch (const std::exception&) {
    return kEditBoxFailed;
  }
}

}  // namespace

std::string showEditBox(EditBoxSpec spec) {
  if (spec.labels.empty() && spec.checkBoxes.empty()) return {};
  return playAndShow(std::move(spec));
}

std::string EditBox(std::string_view labels, std::string_view caption, std::string_view defaults,
                    std::string_view passwordChar, std::string_view checkBoxes, std::string_view sound,
                    const zp::Picture* picture, zp::Color formColor, zp::Color fieldColor,
                    zp::FormPosition position, bool stayOnTop, const zp::Font* fieldFont,
                    const zp::Font* checkBoxFont, int32_t fieldWidth) {
  if (labels.empty() && checkBoxes.empty()) return {};
  EditBoxSpec spec;
  spec.labels = splitBarList(labels);
  spec.checkBoxes = splitBarList(checkBoxes);
  // With fewer than two labels the defaults aren't split, so a single field can start with text
  // that contains a bar.
  spec.sharedDefault = spec.labels.size() < 2 || !holdsBar(defaults);
  if (spec.sharedDefault) spec.defaults = {std::string(defaults)};
  else spec.defaults = splitBarList(defaults);
  spec.caption = std::string(caption);
  // Exactly one byte is taken as the mask. Empty or longer text, such as a two-byte GBK character,
  // leaves the fields unmasked.
  spec.passwordChar = passwordChar.size() == 1 ? passwordChar.front() : '\0';
  spec.sound = std::string(sound);
  spec.picture = picture;
  spec.formColor = formColor;
  spec.fieldColor = fieldColor;
  spec.position = position;
  spec.stayOnTop = stayOnTop;
  spec.fieldFont = fieldFont;
  spec.checkBoxFont = checkBoxFont;
  spec.fieldWidth = fieldWidth;
  return playAndShow(std::move(spec));
}

namespace {

bool activeFormStaysOnTop() {
  const zp::Form* active = activeForm();
  return active != nullptr && active->stayOnTop();
}

}  // namespace

std::string JQBox(std::string_view prompt, std::string_view caption, std::string_view defaultText,
                  std::string_view passwordText) {
  // Cut to one byte because EditBox ignores a longer mask; empty text stays empty and shows the
  // input openly. The prompt is still read as a "|" list, so a bar in it makes another field.
  return EditBox(prompt.empty() ? kDefaultPrompt : prompt, caption, defaultText, passwordText.substr(0, 1),
                 "", "", nullptr, zp::clBtnFace, zp::clInfoBk, zp::FormPosition::OwnerFormCenter,
                 activeFormStaysOnTop(), nullptr, nullptr, kQuestionFieldWidth);
}

std::string PasswordBox(std::string_view firstPrompt, std::string_view secondPrompt,
                        std::string_view caption, std::string_view defaults) {
  std::string labels(firstPrompt.empty() ? kDefaultPasswordPrompt : firstPrompt);
  // An empty second prompt leaves a trailing bar, which splitBarList drops, so the box then has
  // one field.
  labels += kBarSeparator;
  labels += secondPrompt;
  // EditBox gets only a pointer to this local, which works because it returns after the modal box
  // has ended.
  zp::Picture warning;
  warning.setBitmap(zp::stockIcon(zp::StockIcon::Warning));
  return EditBox(labels, caption, defaults, kPasswordMask, "", kPasswordSound, &warning, zp::clBtnFace,
                 zp::clInfoBk, zp::FormPosition::OwnerFormCenter, activeFormStaysOnTop(), nullptr, nullptr, 0);
}

// Appends to the list without clearing it. "ab\ncd\r01" adds "ab", "cd", "0" and "1". Empty text
// adds nothing and still succeeds.
bool StringToStringList(std::string_view text, zp::StringList* list) {
  if (list == nullptr || text == kEditBoxFailed) return false;
  if (text.empty()) return true;
  std::string walk(text);
  // The closing LF lets the loop add the last line like the others.
  if (walk.back() != '\n') walk += '\n';
  size_t start = 0;
  for (size_t i = 0; i < walk.size(); ++i) {
    // Testing single bytes is enough here, since the second byte of a GBK character is never LF or
    // CR.
    if (walk[i] != '\n' && walk[i] != '\r') continue;
    list->add(walk.substr(start, i - start));
    start = i + 1;
    if (walk[i] == '\r') {
      // After the CR each byte is an entry of its own. The bound k + 1 leaves out the final LF.
      for (size_t k = start; k + 1 < walk.size(); ++k) list->add(std::string(1, walk[k]));
      break;
    }
  }
  return true;
}

}  // namespace zel
