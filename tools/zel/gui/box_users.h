// The users that answer the boxes of a `zel run` (see dialog_users.h for
// which one a run takes). They act on forms, so they live in the tool's GUI
// library (libzel-tool-gui.so), loaded when the run shows its first box.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/users.h"
#include "tools/zel/host_setup.h"

namespace zeltool {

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

}  // namespace zeltool
