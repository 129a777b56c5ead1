// ScriptedUser: answers modal forms from a list, one answer per form, in
// order. An answer is a line of pieces separated by TAB characters: every
// piece but the last goes into the form's fields in tab order (the text for
// an edit, then 0, 1 or 2 for each check box: clear, checked, greyed), an
// empty piece leaving its field as it is; the last piece names the button to
// press (caption, accelerator letter or 1-based position), or is empty for
// the default button. With no answer left it gives up.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/gui/users.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT ScriptedUser : public User {
 public:
  explicit ScriptedUser(std::vector<std::string> answers);  // GBK
  bool act(Form& form) override;
  size_t remaining() const { return answers_.size(); }

 private:
  std::deque<std::string> answers_;
};

}  // namespace zp
