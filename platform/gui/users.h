// Users: whoever answers a modal form. A modal form's loop asks the
// application's current user to act on it (type, check, press a button)
// until the form has a modal result. The kinds: TestUser (test_user.h),
// ScriptedUser (scripted_user.h), TerminalUser (terminal_user.h), and the
// AbsentUser that answers nothing.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/sys/export.h"

namespace zp {

class Form;

// Thrown out of ShowModal when the user has no answer for the form.
class ZEL_EXPORT UserGaveUp : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown by a user's action that names a control the form does not have.
class ZEL_EXPORT UserActionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ZEL_EXPORT User {
 public:
  virtual ~User() = default;
  // Acts on the modal form once. False: this user has nothing (more) to do
  // with it, and ShowModal throws UserGaveUp.
  virtual bool act(Form& form) = 0;
};

// Nobody at the keyboard: every modal form fails. The application's user
// until a host or test installs another.
class ZEL_EXPORT AbsentUser : public User {
 public:
  bool act(Form&) override { return false; }
};

}  // namespace zp
