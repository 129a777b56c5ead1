/*
 * Holds the users that act on a box's form and exports them to the tool as a small table of
 * functions. zel_tool_gui returns that table; its makeUser picks a user by kind, and its
 * saveFormSnapshot writes a form's picture. Both users defined here return false from act() when
 * they give up on a box. An answer that does not fit travels as a UserActionError from answer() to
 * AnswerFileUser::act, which turns it into a note.
 */
#include "tools/zel/gui/box_users.h"

#include <charconv>
#include <iostream>

#include "platform/gui/bit_button.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/image_file_error.h"
#include "platform/gui/screen_user.h"
#include "platform/gui/snapshot.h"
#include "platform/gui/terminal_user.h"
#include "platform/gui/x11_screen.h"
#include "platform/sys/export.h"
#include "platform/sys/string_list.h"
#include "tools/zel/dialog_users.h"
#include "tools/zel/tool_gui.h"

namespace zeltool {

namespace {

constexpr char kPieceSeparator = '\t';

// The piece must match exactly, so an empty piece or one with a space around the digit is refused.
zp::CheckState checkStateOf(const std::string& piece) {
  static const std::pair<const char*, zp::CheckState> kStates[] = {
      {"0", zp::CheckState::Unchecked}, {"1", zp::CheckState::Checked}, {"2", zp::CheckState::Grayed}};
  for (const auto& [text, state] : kStates) {
    if (piece == text) return state;
  }
  throw zp::UserActionError("a check box takes 0, 1 or 2, not \"" + piece + "\"");
}

// The Cancel button itself, before any other button Esc would press (a No
// button answers Esc too).
zp::Button* cancelButtonOf(const zp::FormDriver& driver) {
  for (zp::Button* b : driver.buttons()) {
    auto* bit = dynamic_cast<zp::BitBtn*>(b);
    if (bit != nullptr && bit->kind() == zp::BitBtnKind::Cancel) return b;
  }
  // This may be null as well, so the caller has to test the result.
  return driver.form().cancelButton();
}

// The number must fill the whole line: "2" is a position, while "2nd" stops at the n and is
// refused, as is an empty line.
bool parsePosition(const std::string& line, int& position) {
  auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), position);
  return ec == std::errc() && ptr == line.data() + line.size();
}

}  // namespace

AnswerFileUser::AnswerFileUser(std::vector<std::string> lines, const Encoding& encoding)
    : lines_(lines.begin(), lines.end()), encoding_(encoding) {}

void AnswerFileUser::note(const zp::Form& form, const std::string& what) const {
  std::cerr << "zel: answer " << used_ << " for the box \"" << encoding_.out(form.caption()) << "\": "
            << encoding_.out(what) << '\n';
}

bool AnswerFileUser::act(zp::Form& form) {
  // Counted before the line is looked for, so the first box is answer 1 and a box that finds no
  // line left still has its number in the note.
  ++used_;
  if (lines_.empty()) {
    note(form, "the answers file has no line left");
    return false;
  }
  const std::string line = lines_.front();
  // The line is removed before it is tried, so one that does not fit is used up and is not offered
  // to the next box.
  lines_.pop_front();
  try {
    return answer(form, line);
  } catch (const zp::UserActionError& e) {
    note(form, e.what());
    return false;
  }
}

bool AnswerFileUser::answer(zp::Form& form, const std::string& line) {
  zp::FormDriver driver(form);
  // Tested before the fields, so this line cancels an input box instead of being typed into it.
  if (line == kCancelAnswer) {
    zp::Button* cancel = cancelButtonOf(driver);
    if (cancel == nullptr) throw zp::UserActionError("the box has no Cancel button");
    cancel->click();
    return true;
  }
  const size_t edits = driver.edits().size();
  // A form with fields or check boxes is treated as an input box. Pieces go to the text fields
  // first and then to the check boxes: with two fields and one check box, piece 2 sets check box 2
  // - 2 = 0. Fewer pieces leave the remaining controls as they are.
  if (edits > 0 || !driver.checkBoxes().empty()) {
    const std::vector<std::string> pieces = zp::splitPieces(line, kPieceSeparator);
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i < edits) driver.fill(static_cast<int>(i), pieces[i]);
      else driver.setCheck(static_cast<int>(i - edits), checkStateOf(pieces[i]));
    }
    zp::Button* ok = form.defaultButton();
    if (ok == nullptr) throw zp::UserActionError("the box has no OK button");
    ok->click();
    return true;
  }
  int position = 0;
  // A line that is wholly an integer is taken as a position, so a caption made only of digits
  // cannot be chosen by its text.
  if (parsePosition(line, position)) driver.press(position);
  else driver.press(line);
  return true;
}

bool DefaultAnswerUser::act(zp::Form& form) {
  // Pressing the default once more would not help a box that stayed open.
  const std::shared_ptr<void> alive = form.lifetime().lock();
  // The same form coming back means the last press did not close it. The weak pointer does not
  // keep the form's token alive, so a new form is not mistaken for an old one.
  if (alive == lastForm_.lock()) return false;
  lastForm_ = alive;
  zp::FormDriver driver(form);
  const bool input = !driver.edits().empty() || !driver.checkBoxes().empty();
  std::string pressed;
  // A focused button is named in preference to the form's default button. The note is written
  // before the press, while the form is still as it was shown.
  if (auto* focused = dynamic_cast<zp::Button*>(form.activeControl())) pressed = focused->caption();
  else if (zp::Button* ok = form.defaultButton()) pressed = ok->caption();
  std::cerr << "zel: nobody answers the box \"" << encoding_.out(form.caption())
            << "\" (no terminal, no --answers): " << (input ? "its default text, " : "")
            << "pressed \"" << encoding_.out(pressed) << "\"\n";
  driver.pressDefault();
  return true;
}

namespace {

std::shared_ptr<zp::User> terminalUser(const Encoding& encoding) {
  return std::make_shared<zp::TerminalUser>(stdin, stderr, encoding.gbk ? zp::TerminalUser::Encoding::Gbk
                                                                        : zp::TerminalUser::Encoding::Utf8);
}

// The person at the display; nullptr when no display answers.
std::shared_ptr<zp::User> screenUser(std::string* why) {
  try {
    return std::make_shared<zp::ScreenUser>(zp::X11Screen::open());
  } catch (const zp::DisplayError& e) {
    if (why) *why = e.what();
    return nullptr;
  }
}

std::shared_ptr<zp::User> makeUser(BoxUserKind kind, std::vector<std::string> answers, const Encoding& encoding,
                                   std::string* why) {
  switch (kind) {
    case BoxUserKind::Answers:
      return std::make_shared<AnswerFileUser>(std::move(answers), encoding);
    case BoxUserKind::Screen:
      return screenUser(why);
    case BoxUserKind::ScreenOrTerminal:
      // No reason is asked for here, because a display that does not open is no error: the
      // terminal takes over.
      if (std::shared_ptr<zp::User> user = screenUser(nullptr)) return user;
      return terminalUser(encoding);
    case BoxUserKind::Terminal:
      return terminalUser(encoding);
    case BoxUserKind::Nobody:
      break;
  }
  // Reached for Nobody, the one kind that leaves the switch without returning.
  return std::make_shared<DefaultAnswerUser>(encoding);
}

// Only an image file error becomes false with a reason; other exceptions pass through to the
// caller.
bool saveFormSnapshot(zp::Form& form, const std::string& path, std::string* why) {
  try {
    zp::saveSnapshot(form, path);
    return true;
  } catch (const zp::ImageFileError& e) {
    if (why) *why = e.what();
    return false;
  }
}

// The functions are matched to the table's members by position, so the order here must follow
// ToolGui.
constexpr ToolGui kToolGui{makeUser, saveFormSnapshot};

}  // namespace

}  // namespace zeltool

// C linkage keeps the symbol name plain, so that dlsym can find it by that exact string.
extern "C" ZEL_EXPORT const zeltool::ToolGui* zel_tool_gui() { return &zeltool::kToolGui; }
