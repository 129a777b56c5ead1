/*
 * Lets a person answer a form through text streams. Each act prints the form's description, asks
 * for the edits and then the check boxes, and last asks for a button, all through a FormDriver.
 * Text is GBK inside and converted at the streams when the terminal uses UTF-8. End of input
 * before an answer makes act return false.
 */
#include "platform/gui/terminal_user.h"

#include <termios.h>
#include <unistd.h>

#include "platform/gui/accelerator.h"
#include "platform/gui/button.h"
#include "platform/gui/edit.h"
#include "platform/gui/form.h"
#include "platform/gui/form_driver.h"
#include "platform/gui/label.h"
#include "platform/sys/gbk.h"

namespace zp {
namespace {

// Turns echo off on a terminal for as long as it lives.
class EchoOff {
 public:
  explicit EchoOff(int fd) : fd_(fd) {
    // A pipe, a file or the -1 passed for visible prompts leaves active_ false, so the destructor
    // restores nothing.
    if (!isatty(fd_) || tcgetattr(fd_, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    active_ = tcsetattr(fd_, TCSANOW, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) tcsetattr(fd_, TCSANOW, &saved_);
  }
  // A copy would restore the terminal a second time, perhaps too early.
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;
  bool active() const { return active_; }

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

// The label just above an edit: the nearest label whose bottom is at or above the edit's top.
std::string labelFor(FormDriver& driver, Edit& edit, size_t number) {
  Label* best = nullptr;
  int editTop = edit.positionOnForm().y;
  for (Label* label : driver.labels()) {
    int bottom = label->positionOnForm().y + label->height();
    // Picks the lowest label that still ends above the edit, allowing one pixel of overlap. For an
    // edit at 40 and labels ending at 20, 38 and 60, the one at 38 wins. Horizontal position plays
    // no part.
    if (bottom <= editTop + 1 && (!best || bottom > best->positionOnForm().y + best->height())) best = label;
  }
  return best ? withoutAccelerator(best->caption()) : "field " + std::to_string(number);
}

}  // namespace

TerminalUser::TerminalUser(std::FILE* in, std::FILE* out, Encoding encoding)
    : in_(in), out_(out), encoding_(encoding) {}

void TerminalUser::print(const std::string& gbk) {
  std::string text = encoding_ == Encoding::Utf8 ? gbkToUtf8(gbk) : gbk;
  std::fwrite(text.data(), 1, text.size(), out_);
  // Prompts do not end in a newline, so without the flush they could stay buffered while input is
  // awaited.
  std::fflush(out_);
}

std::optional<std::string> TerminalUser::ask(const std::string& prompt, bool hidden) {
  // Echo goes off before the prompt shows: whatever is typed after it stays hidden.
  EchoOff quiet(hidden ? fileno(in_) : -1);
  print(prompt);
  std::string line;
  int c;
  while ((c = std::fgetc(in_)) != EOF && c != '\n') line.push_back(char(c));
  // The user's own Enter was not echoed, so the line is ended here.
  if (quiet.active()) print("\n");
  // A last line without a newline still counts as an answer; only end of input with nothing typed
  // gives nullopt.
  if (c == EOF && line.empty()) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return encoding_ == Encoding::Utf8 ? utf8ToGbk(line) : line;
}

bool TerminalUser::askFields(FormDriver& driver) {
  std::vector<Edit*> edits = driver.edits();
  for (size_t i = 0; i < edits.size(); ++i) {
    Edit& edit = *edits[i];
    bool hidden = edit.passwordChar() != 0;
    std::optional<std::string> answer = ask(labelFor(driver, edit, i + 1) + " [" + edit.displayText() + "]: ", hidden);
    if (!answer) return false;
    // An empty answer keeps the field's present text, so this prompt cannot clear an edit.
    if (!answer->empty()) driver.fill(int(i), *answer);
  }
  std::vector<CheckBox*> boxes = driver.checkBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) {
    std::optional<std::string> answer =
        ask(withoutAccelerator(boxes[i]->caption()) + (boxes[i]->checked() ? " [Y/n]: " : " [y/N]: "), false);
    if (!answer) return false;
    // Anything but y or n, including plain Enter, leaves the box as it was.
    if (*answer == "y" || *answer == "Y") driver.setCheck(int(i), CheckState::Checked);
    if (*answer == "n" || *answer == "N") driver.setCheck(int(i), CheckState::Unchecked);
  }
  return true;
}

bool TerminalUser::askButton(FormDriver& driver) {
  size_t count = driver.buttons().size();
  while (true) {
    std::optional<std::string> answer = ask("button (1-" + std::to_string(count) + ", Enter = default): ", false);
    if (!answer) return false;
    if (answer->empty()) {
      driver.pressDefault();
      return true;
    }
    try {
      driver.press(*answer);
      return true;
    } catch (const UserActionError& e) {
      print(std::string(e.what()) + "\n");
    }
  }
}

bool TerminalUser::act(Form& form) {
  FormDriver driver(form);
  print("\n" + driver.describe());
  if (!askFields(driver)) return false;
  if (driver.buttons().empty()) {
    // Whatever is typed closes the form; only end of input gives up.
    if (!ask("(no button: press Enter to close) ", false)) return false;
    form.close();
    return true;
  }
  return askButton(driver);
}

}  // namespace zp
