// A window manager for tests on the private X server (xvfb.h): openbox, with
// a home folder of its own in a temporary folder, stopped when the object
// goes. It is ready once it has taken the screen (the root window names its
// check window) and has run its start-up command: it names the screen before
// it has finished starting, and a window mapped meanwhile it never sees. A
// test skips with failure() when it cannot start.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/xvfb.h"

namespace xtest {

class WindowManager {
 public:
  explicit WindowManager(const std::string& display) { start(display); }
  ~WindowManager() { stop(); }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool running() const { return ready_; }
  const std::string& failure() const { return failure_; }

 private:
  void start(const std::string& display) {
    char folder[] = "/tmp/zel-wm-XXXXXX";
    if (!mkdtemp(folder)) {
      failure_ = "no temporary folder for the window manager";
      return;
    }
    home_ = folder;
    // Everything the child needs is made before the fork: a test process has threads.
    std::vector<std::string> settings = {"HOME=" + home_, "XDG_CONFIG_HOME=" + home_ + "/config",
                                         "XDG_CACHE_HOME=" + home_ + "/cache", "XDG_DATA_HOME=" + home_ + "/data",
                                         "DISPLAY=" + display, "PATH=" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin")};
    std::vector<char*> environment;
    for (std::string& s : settings) environment.push_back(s.data());
    environment.push_back(nullptr);
    std::string ready = "touch " + home_ + "/ready";
    char program[] = "openbox", noSession[] = "--sm-disable", startup[] = "--startup";
    char* arguments[] = {program, noSession, startup, ready.data(), nullptr};
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      dup2(quiet, 1);
      dup2(quiet, 2);
      execvpe(program, arguments, environment.data());
      _exit(127);
    }
    close(quiet);
    if (pid_ < 0) {
      failure_ = "cannot fork for the window manager";
      return;
    }
    ready_ = waitUntilManaging(display);
    if (!ready_) stop();
  }

  bool waitUntilManaging(const std::string& display) {
    auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        failure_ = WIFEXITED(status) && WEXITSTATUS(status) == 127
                       ? "openbox did not start (is the openbox package installed?)"
                       : "openbox ended before it managed the screen";
        return false;
      }
      if (runOn(display, "xprop -root _NET_SUPPORTING_WM_CHECK").text.find("window id") != std::string::npos &&
          std::filesystem::exists(home_ + "/ready"))
        return true;
      std::this_thread::sleep_for(20ms);
    }
    failure_ = "openbox did not manage the screen in time";
    return false;
  }

  void stop() {
    stopProcess(pid_);
    pid_ = -1;
    if (!home_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(home_, ignored);
      home_.clear();
    }
    ready_ = false;
  }

  pid_t pid_ = -1;
  std::string home_;
  bool ready_ = false;
  std::string failure_;
};

}  // namespace xtest
