// TerminalUser: a person at a terminal. For each modal form it prints the
// form as text, asks for every field (Enter keeps what it holds; a password
// field is read without echo when the input is a terminal) and every check
// box, then for the button to press by number, caption or accelerator
// letter (Enter: the focused or default button). The terminal speaks UTF-8
// unless told to pass GBK bytes through. At the end of its input it gives up.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/gui/users.h"
#include "platform/sys/export.h"

namespace zp {

class FormDriver;

class ZEL_EXPORT TerminalUser : public User {
 public:
  enum class Encoding { Utf8, Gbk };

  explicit TerminalUser(std::FILE* in = stdin, std::FILE* out = stdout,
                        Encoding encoding = Encoding::Utf8);
  bool act(Form& form) override;

 private:
  void print(const std::string& gbk);
  // A line without its line end, in GBK; nothing at the end of the input.
  // Prints the prompt and reads one answer line (nothing at the end of input).
  std::optional<std::string> ask(const std::string& prompt, bool hidden);
  bool askFields(FormDriver& driver);
  bool askButton(FormDriver& driver);

  std::FILE* in_;
  std::FILE* out_;
  Encoding encoding_;
};

}  // namespace zp
