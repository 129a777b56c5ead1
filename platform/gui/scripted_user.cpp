#include "platform/gui/scripted_user.h"

#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"

namespace zp {
namespace {

constexpr char pieceSeparator = '\t';

std::vector<std::string> piecesOf(const std::string& answer) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t tab = answer.find(pieceSeparator, start);
    pieces.push_back(answer.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return pieces;
    start = tab + 1;
  }
}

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
  std::vector<std::string> pieces = piecesOf(answers_.front());
  answers_.pop_front();
  FormDriver driver(form);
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
