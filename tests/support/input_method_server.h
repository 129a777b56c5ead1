// A real input method server for tests on the private X server: fcitx5 with
// its XIM front end, in a home folder of its own with a configuration
// written here. Its Quick Phrase module gives Chinese text deterministically:
// Ctrl+Alt+Q starts a phrase, "nihao" is typed into it, and Space commits
// "你好" (the phrase's first candidate). Started with the server's own
// addons only (no D-Bus, no desktop session), stopped when the object goes,
// and the folder removed.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/xvfb.h"

namespace xtest {

class InputMethodServer {
 public:
  static constexpr const char* name = "fcitx";      // what XMODIFIERS=@im= names
  static constexpr const char* triggerKeys = "ctrl+alt+q";  // xdotool's name for the phrase key
  static constexpr const char* phraseKeys = "nihao";
  static constexpr const char* program = "/usr/bin/fcitx5";
  static constexpr const char* phraseUtf8 = "\xE4\xBD\xA0\xE5\xA5\xBD";  // 你好

  // `withPanel`: also the server's own windows (the candidate list beside the caret).
  explicit InputMethodServer(const std::string& display, bool withPanel = false) { start(display, withPanel); }
  ~InputMethodServer() {
    stop();
    if (!folder_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
    }
  }
  InputMethodServer(const InputMethodServer&) = delete;
  InputMethodServer& operator=(const InputMethodServer&) = delete;

  bool running() const { return pid_ > 0 && failure_.empty(); }
  const std::string& failure() const { return failure_; }
  pid_t pid() const { return pid_; }

  // Stops the server's process without ending it: a server that no longer answers.
  void freeze() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
  }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);  // a frozen server must be able to end
    stopProcess(pid_);
    pid_ = -1;
  }

 private:
  void start(const std::string& display, bool withPanel) {
    if (access(program, X_OK) != 0) {
      failure_ = "fcitx5 is not installed (the fcitx5 package)";
      return;
    }
    char pattern[] = "/tmp/zel-im-XXXXXX";
    if (!mkdtemp(pattern)) {
      failure_ = "no temporary folder for the input method";
      return;
    }
    folder_ = pattern;
    writeConfiguration();
    // A server killed earlier may have left its name on the list it is waited for on.
    runOn(display, "xprop -root -remove XIM_SERVERS");
    std::string addons = std::string("--enable=xcb,xim,keyboard,quickphrase") + (withPanel ? ",classicui" : "");
    std::vector<std::string> environment = {
        "DISPLAY=" + display, "HOME=" + folder_, "XDG_CONFIG_HOME=" + folder_ + "/config",
        "XDG_DATA_HOME=" + folder_ + "/data", "XDG_CACHE_HOME=" + folder_ + "/cache",
        "XDG_RUNTIME_DIR=" + folder_ + "/run", "PATH=" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin"),
        "LANG=C.UTF-8"};
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string log = folder_ + "/fcitx5.log";
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Everything the child needs is made before the fork: a test process has threads.
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
      }
      execle(program, "fcitx5", "--disable=all", addons.c_str(), static_cast<char*>(nullptr), envp.data());
      _exit(127);
    }
    if (out >= 0) close(out);
    if (pid_ < 0) {
      failure_ = "cannot fork for fcitx5";
      return;
    }
    waitUntilServing(display, log);
  }

  void writeConfiguration() {
    namespace fs = std::filesystem;
    fs::create_directories(folder_ + "/config/fcitx5/conf");
    fs::create_directories(folder_ + "/data/fcitx5/data");
    fs::create_directories(folder_ + "/run");
    chmod((folder_ + "/run").c_str(), 0700);
    std::ofstream(folder_ + "/config/fcitx5/profile") << "[Groups/0]\nName=Default\nDefault Layout=us\n"
                                                         "DefaultIM=keyboard-us\n\n"
                                                         "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
                                                         "[GroupOrder]\n0=Default\n";
    std::ofstream(folder_ + "/config/fcitx5/conf/quickphrase.conf") << "Spell=False\n\n[TriggerKey]\n0=Control+Alt+Q\n";
    std::ofstream(folder_ + "/data/fcitx5/data/QuickPhrase.mb") << phraseKeys << " " << phraseUtf8 << "\n";
  }

  // The server serves once it has put itself on the root window's list of
  // input method servers.
  void waitUntilServing(const std::string& display, const std::string& log) {
    auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        failure_ = "fcitx5 ended at once: " + tail(log);
        return;
      }
      if (runOn(display, "xprop -root XIM_SERVERS").text.find(std::string("@server=") + name) != std::string::npos)
        return;
      std::this_thread::sleep_for(20ms);
    }
    failure_ = "fcitx5 did not offer its XIM service in time: " + tail(log);
    stop();
  }

  static std::string tail(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 400 ? text.substr(text.size() - 400) : text;
  }

  std::string folder_;
  std::string failure_;
  pid_t pid_ = -1;
};

}  // namespace xtest
