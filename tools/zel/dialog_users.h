// Who answers the boxes of a `zel run`: a person at the display (real
// windows), a person at the terminal, the lines of an --answers file, or
// (with none of these) nobody, in which case every box takes its default and
// says so on stderr.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/users.h"
#include "tools/zel/host_setup.h"
#include "tools/zel/options.h"

namespace zeltool {

// The answer line that presses a box's Cancel button.
inline constexpr const char* kCancelAnswer = "<CANCEL>";

// One line per box, in order: a message box's button by number (or caption
// or accelerator letter), an input box's field texts and check-box states
// separated by TAB (then OK), or kCancelAnswer. Gives up, with a note on
// stderr, when the lines run out or a line does not fit its box.
class AnswerFileUser : public zp::User {
 public:
  AnswerFileUser(std::vector<std::string> lines, const Encoding& encoding);
  bool act(zp::Form& form) override;

 private:
  bool answer(zp::Form& form, const std::string& line);
  void note(const zp::Form& form, const std::string& what) const;

  std::deque<std::string> lines_;  // GBK
  int used_ = 0;
  Encoding encoding_;
};

// Presses every box's default button (an input box's OK, keeping its
// default text) and notes it on stderr.
class DefaultAnswerUser : public zp::User {
 public:
  explicit DefaultAnswerUser(const Encoding& encoding) : encoding_(encoding) {}
  bool act(zp::Form& form) override;

 private:
  Encoding encoding_;
  std::weak_ptr<void> lastForm_;  // the form answered last, while it lives
};

// The user the options ask for (--user, or the rule: --answers; else with a
// terminal on standard input the display when one answers, then the
// terminal; else nobody). Throws UsageError when the answers file cannot be
// read or --user screen finds no display.
std::shared_ptr<zp::User> makeBoxUser(const RunOptions& options, const Encoding& encoding);

}  // namespace zeltool
