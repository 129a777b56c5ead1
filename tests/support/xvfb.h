// A private X server for tests that need real windows: Xvfb on a display
// number it picks itself (-displayfd), 1024 x 768 at 96 dpi, stopped when
// the fixture goes. Beside it the X tools a person would use: xdotool to
// find windows, click and type, and xwd to take a window's picture.
//
// A test calls XvfbTest::requireServer() first: without Xvfb it skips with
// the reason.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/bitmap.h"

namespace xtest {

using namespace std::chrono_literals;

// How long anything on the server may take before a test gives up on it.
constexpr auto deadline = 10s;

// Ends a child process: asked to stop, then killed when it has not by the deadline.
inline void stopProcess(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  auto until = std::chrono::steady_clock::now() + deadline;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(10ms);
  }
}

class XvfbServer {
 public:
  XvfbServer() { start(); }
  ~XvfbServer() { stop(); }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return pid_ > 0 && !display_.empty(); }
  const std::string& display() const { return display_; }
  const std::string& failure() const { return failure_; }

 private:
  void start() {
    int ready[2];
    if (pipe(ready) != 0) {
      failure_ = "no pipe for Xvfb";
      return;
    }
    // Everything the child needs is made before the fork: a test process has threads.
    std::string fd = std::to_string(ready[1]);
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) {
      // The server goes with the test process, however that ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(ready[0]);
      dup2(quiet, 1);
      dup2(quiet, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-dpi", "96", "-noreset", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    close(quiet);
    if (pid_ < 0) {
      failure_ = "cannot fork for Xvfb";
      close(ready[0]);
      return;
    }
    std::string number = readDisplayNumber(ready[0]);
    close(ready[0]);
    if (number.empty()) {
      failure_ = "Xvfb did not start (is the xvfb package installed?)";
      stop();
      return;
    }
    display_ = ":" + number;
  }

  // The display number Xvfb writes once it accepts connections.
  static std::string readDisplayNumber(int fd) {
    std::string text;
    auto until = std::chrono::steady_clock::now() + deadline;
    while (text.find('\n') == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return {};
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, int(left.count())) <= 0) return {};
      char buffer[32];
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) return {};  // Xvfb ended without a display
      text.append(buffer, size_t(n));
    }
    return text.substr(0, text.find('\n'));
  }

  void stop() {
    stopProcess(pid_);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string display_;
  std::string failure_;
};

struct Output {
  int status = -1;
  std::string text;  // standard output
};

// Runs a shell command with DISPLAY set to `display`; standard error is
// dropped, or read with the output when asked.
inline Output runOn(const std::string& display, const std::string& command, bool withStderr = false) {
  std::string line = "DISPLAY=" + display + " " + command + (withStderr ? " 2>&1" : " 2>/dev/null");
  Output out;
  FILE* p = popen(line.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.text.append(buffer, n);
  int status = pclose(p);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// A command run in the background on the display (with a time limit), its
// standard output read when it ends.
class BackgroundRun {
 public:
  BackgroundRun(const std::string& display, const std::string& command) {
    std::string line = "DISPLAY=" + display + " timeout 30 " + command;
    pipe_ = popen(line.c_str(), "r");
  }
  ~BackgroundRun() { finish(); }
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;
  // Waits for the command to end; its standard output.
  std::string finish() {
    if (!pipe_) return out_;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe_)) > 0) out_.append(buffer, n);
    int status = pclose(pipe_);
    pipe_ = nullptr;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out_;
  }
  int status() const { return status_; }

 private:
  FILE* pipe_ = nullptr;
  std::string out_;
  int status_ = -1;
};

inline std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The first visible window whose name matches the pattern (UTF-8), waiting
// for it up to the deadline; nothing when none came.
inline std::optional<std::string> waitForWindow(const std::string& display, const std::string& namePattern) {
  Output found = runOn(display, "timeout " + std::to_string(deadline.count()) +
                                    " xdotool search --sync --onlyvisible --name " + quoted(namePattern));
  if (found.status != 0 || found.text.empty()) return std::nullopt;
  return found.text.substr(0, found.text.find('\n'));
}

// The windows of our programs (their class is "zel") that are visible now.
inline std::vector<std::string> visibleWindows(const std::string& display) {
  Output found = runOn(display, "xdotool search --onlyvisible --class '^zel$'");
  std::vector<std::string> ids;
  size_t start = 0;
  for (size_t end; (end = found.text.find('\n', start)) != std::string::npos; start = end + 1)
    ids.push_back(found.text.substr(start, end - start));
  return ids;
}

inline bool xdotool(const std::string& display, const std::string& arguments) {
  return runOn(display, "timeout " + std::to_string(deadline.count()) + " xdotool " + arguments).status == 0;
}

inline std::string windowName(const std::string& display, const std::string& window) {
  std::string name = runOn(display, "xdotool getwindowname " + window).text;
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

// The window's picture as the server shows it, read from xwd's dump of a
// 24-bit true-colour window (32 bits a pixel); empty when that fails.
inline zp::Bitmap windowPicture(const std::string& display, const std::string& window) {
  Output dump = runOn(display, "xwd -silent -id " + window);
  const std::string& d = dump.text;
  auto word = [&](size_t index) -> uint32_t {
    size_t at = index * 4;
    if (at + 4 > d.size()) return 0;
    return uint32_t(uint8_t(d[at])) << 24 | uint32_t(uint8_t(d[at + 1])) << 16 | uint32_t(uint8_t(d[at + 2])) << 8 |
           uint8_t(d[at + 3]);
  };
  // Header words: 0 header size, 4 width, 5 height, 7 byte order, 11 bits per pixel, 12 bytes per line, 19 colours.
  uint32_t headerSize = word(0), width = word(4), height = word(5), lsbFirst = word(7) == 0;
  uint32_t bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
  size_t pixelsAt = headerSize + colours * 12;
  if (bitsPerPixel != 32 || width == 0 || height == 0 || pixelsAt + size_t(bytesPerLine) * height > d.size()) return {};
  zp::Bitmap picture{int(width), int(height)};
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(d.data() + pixelsAt + y * bytesPerLine + x * 4);
      uint32_t v = lsbFirst ? (p[0] | p[1] << 8 | p[2] << 16) : (p[3] | p[2] << 8 | p[1] << 16);
      picture.setPixel(int(x), int(y), zp::colorOfPixel(v));
    }
  }
  return picture;
}

// The share of pixels of `shown` that differ visibly from the part of
// `expected` that starts at `from` (the frame a window manager draws is not
// in a window's own picture).
inline double differingShare(const zp::Bitmap& shown, const zp::Bitmap& expected, zp::Point from) {
  if (shown.empty()) return 1.0;
  constexpr int visible = 24;  // per colour channel
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      zp::Color a = shown.pixel(x, y), b = expected.pixel(x + from.x, y + from.y);
      if (std::abs(zp::redOf(a) - zp::redOf(b)) > visible || std::abs(zp::greenOf(a) - zp::greenOf(b)) > visible ||
          std::abs(zp::blueOf(a) - zp::blueOf(b)) > visible)
        ++differing;
    }
  }
  return double(differing) / (double(shown.width()) * shown.height());
}

// The window's picture once it shows `expected` (from `from` on) within
// `tolerance`, polled up to the deadline: a window is mapped before its
// program has painted it. The last picture taken when it never does.
inline zp::Bitmap settledPicture(const std::string& display, const std::string& window, const zp::Bitmap& expected,
                                 zp::Point from, double tolerance) {
  auto until = std::chrono::steady_clock::now() + deadline;
  zp::Bitmap shown = windowPicture(display, window);
  while (differingShare(shown, expected, from) >= tolerance && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(20ms);
    shown = windowPicture(display, window);
  }
  return shown;
}

// One private server for every test of a suite.
class XvfbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XvfbServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  // Skips the test, with the reason, when the server did not start.
  static bool requireServer() { return server_ && server_->running(); }
  static const std::string& display() { return server_->display(); }
  static std::string failure() { return server_ ? server_->failure() : "no server"; }

  static inline XvfbServer* server_ = nullptr;
};

#define REQUIRE_XVFB()                                                                  \
  do {                                                                                  \
    if (!requireServer()) GTEST_SKIP() << "no X server for this test: " << failure(); \
  } while (0)

}  // namespace xtest
