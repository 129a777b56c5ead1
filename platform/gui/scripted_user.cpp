/*
 * Plays back one stored answer per call to act, splitting it into pieces and applying them through
 * a FormDriver: fields first, then the button.
 */
#include "platform/gui/scripted_user.h"

#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"
#include "platform/sys/string_list.h"

namespace zp {
namespace {

constexpr char pieceSeparator = '\t';

CheckState checkStateOf(const std::string& piece) {
  if (piece == "0") return CheckState::Unchecked;
  if (piece == "1") return CheckState::Checked;
  if (piece == "2") return CheckState::Grayed;
  throw UserActionError("a check box answer is 0, 1 or 2, not \"" + piece + "\"");
}

}  // namespace

ScriptedUser::ScriptedUser(std::vector<std::string> answers)
    : answers_(answers.begin(), answers.end()) {}

bool ScriptedUser::act(Form& form) {
  if (answers_.empty()) return false;
  std::vector<std::string> pieces = splitPieces(answers_.front(), pieceSeparator);
  // The answer is consumed before it is applied, so one that throws is not tried again.
  answers_.pop_front();
  FormDriver driver(form);
  // The last piece is the button. With one edit, "Bob", "1", "OK" fills edit 0, checks box 0 and
  // presses OK.
  size_t fields = pieces.size() - 1;
  size_t editCount = driver.edits().size();
  for (size_t i = 0; i < fields; ++i) {
    if (pieces[i].empty()) continue;
    if (i < editCount) driver.fill(int(i), pieces[i]);
    else driver.setCheck(int(i - editCount), checkStateOf(pieces[i]));
  }
  if (pieces.back().empty()) driver.pressDefault();
  else driver.press(pieces.back());
  return true;
}

}  // namespace zp
