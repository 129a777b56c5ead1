// Who answers the boxes of a `zel run`: a person at the display (real
// windows), a person at the terminal, the lines of an --answers file, or
// (with none of these) nobody, in which case every box takes its default and
// says so on stderr. The users themselves act on forms and come from the
// tool's GUI library (tool_gui.h) when the first box is shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/users.h"
#include "tools/zel/host_setup.h"
#include "tools/zel/options.h"
#include "tools/zel/tool_gui.h"

namespace zeltool {

// The answer line that presses a box's Cancel button.
inline constexpr const char* kCancelAnswer = "<CANCEL>";

// Answers as the user of its kind does, which it makes (loading the GUI
// library) when the first box is shown or when asked to with ready().
class BoxUser : public zp::User {
 public:
  BoxUser(BoxUserKind kind, std::vector<std::string> answers, const Encoding& encoding)
      : kind_(kind), answers_(std::move(answers)), encoding_(encoding) {}
  bool act(zp::Form& form) override;
  // Makes the user now; false, with the reason in *why, when it cannot be made.
  bool ready(std::string* why = nullptr);

 private:
  BoxUserKind kind_;
  std::vector<std::string> answers_;  // GBK
  Encoding encoding_;
  std::shared_ptr<zp::User> user_;
};

// The user the options ask for (--user, or the rule: --answers; else with a
// terminal on standard input the display when one answers, then the
// terminal; else nobody). Throws UsageError when the answers file cannot be
// read or --user screen finds no display.
std::shared_ptr<BoxUser> makeBoxUser(const RunOptions& options, const Encoding& encoding);

}  // namespace zeltool
