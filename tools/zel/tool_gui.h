// What the zel tool takes from its GUI library (tools/zel/gui, built as
// libzel-tool-gui.so): the users that answer boxes and the snapshots of
// boxes. The library is loaded when a run shows its first box, so a run
// without boxes never loads the GUI stack.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/zel/host_setup.h"

namespace zp {
class Form;
class User;
}  // namespace zp

namespace zeltool {

enum class BoxUserKind {
  Answers,           // the lines of an --answers file
  Screen,            // the person at the display
  ScreenOrTerminal,  // the display when one answers, else the terminal
  Terminal,          // the person at the terminal
  Nobody,            // every box takes its default
};

struct ToolGui {
  // The user of that kind; for Screen nullptr, with the reason in *why,
  // when no display answers.
  std::shared_ptr<zp::User> (*makeUser)(BoxUserKind kind, std::vector<std::string> answers,
                                        const Encoding& encoding, std::string* why);
  // Writes the form's picture to path as PNG; false, with the reason in *why, when it cannot.
  bool (*saveSnapshot)(zp::Form& form, const std::string& path, std::string* why);
};

inline constexpr const char* kToolGuiLibrary = "libzel-tool-gui.so";
inline constexpr const char* kToolGuiEntry = "zel_tool_gui";

// The GUI library's parts, loading it at the first call. Throws
// zp::ModuleError when it cannot be loaded.
const ToolGui& toolGui();

}  // namespace zeltool
