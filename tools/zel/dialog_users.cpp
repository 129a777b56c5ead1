/*
 * Decides who answers the boxes of a run and puts off loading the GUI library until a user or a
 * snapshot needs it. makeBoxUser returns a BoxUser that holds just the kind, answers and encoding;
 * ready() makes the real user through the table from toolGui(), and act() passes each form on to
 * it.
 */
#include "tools/zel/dialog_users.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/sys/module.h"
#include "platform/sys/sound.h"

namespace zeltool {

namespace {

// The content is converted as a whole before it is split. A CR before the line end is removed, and
// an empty line is kept, since it counts as an answer too.
std::vector<std::string> readAnswerLines(const std::string& path, const Encoding& encoding) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read the answers file " + path);
  std::ostringstream content;
  content << in.rdbuf();
  std::istringstream text(encoding.in(content.str()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

const ToolGui& toolGui() {
  // The static is set up on the first call. If that throws, it stays unset and the next call tries
  // again.
  static const ToolGui* gui = [] {
    void* library = zp::loadModule(kToolGuiLibrary);
    using Entry = const ToolGui* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(library, kToolGuiEntry));
    if (entry == nullptr) throw zp::ModuleError(std::string(kToolGuiLibrary) + " has no " + kToolGuiEntry);
    return entry();
  }();
  return *gui;
}

bool BoxUser::ready(std::string* why) {
  // A user once made serves all later boxes, so an answers file carries on where the last box
  // stopped. After a failure user_ stays null and the next call tries again.
  if (!user_) user_ = toolGui().makeUser(kind_, answers_, encoding_, why);
  return user_ != nullptr;
}

bool BoxUser::act(zp::Form& form) {
  std::string why;
  if (!ready(&why)) throw zp::UserGaveUp(why);
  return user_->act(form);
}

std::shared_ptr<BoxUser> makeBoxUser(const RunOptions& options, const Encoding& encoding) {
  // Tested first, so an answers file wins over --user.
  if (options.answersFile) {
    // Boxes answered from a file ring no bell: nobody is at the terminal for them.
    zp::setSoundSink(std::make_shared<zp::SilentSoundSink>());
    return std::make_shared<BoxUser>(BoxUserKind::Answers, readAnswerLines(*options.answersFile, encoding),
                                     encoding);
  }
  if (options.user == "screen") {
    // Asked for by name, the display must answer before the run starts.
    auto user = std::make_shared<BoxUser>(BoxUserKind::Screen, std::vector<std::string>{}, encoding);
    std::string why;
    if (!user->ready(&why)) throw UsageError("--user screen: " + why);
    return user;
  }
  BoxUserKind kind = BoxUserKind::Nobody;
  if (options.user == "terminal") {
    kind = BoxUserKind::Terminal;
  } else if (isatty(STDIN_FILENO)) {
    const char* display = std::getenv("DISPLAY");
    kind = display && *display ? BoxUserKind::ScreenOrTerminal : BoxUserKind::Terminal;
  }
  return std::make_shared<BoxUser>(kind, std::vector<std::string>{}, encoding);
}

}  // namespace zeltool
