// A private CUPS server for tests: its own configuration, spool, state and
// socket in a fresh temporary folder, queues whose device is a file in that
// folder (FileDevice Yes), and CUPS_SERVER pointed at its socket while it
// runs. The server is stopped, and the folder removed, when the object goes;
// should the test process die first, the server gets SIGTERM with it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testcups {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Polls `done` every few milliseconds until it holds or the time is up.
template <typename Done>
bool waitUntil(Done&& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

struct QueueSpec {
  std::string name;
  std::string ppd;  // path of the PPD, empty for a raw queue
  bool isDefault = false;
};

// Points CUPS_SERVER elsewhere for a scope and puts it back.
class ServerSetting {
 public:
  explicit ServerSetting(const std::string& value) {
    if (const char* old = std::getenv("CUPS_SERVER")) old_ = old;
    setenv("CUPS_SERVER", value.c_str(), 1);
  }
  ~ServerSetting() {
    if (old_) setenv("CUPS_SERVER", old_->c_str(), 1);
    else unsetenv("CUPS_SERVER");
  }
  ServerSetting(const ServerSetting&) = delete;
  ServerSetting& operator=(const ServerSetting&) = delete;

 private:
  std::optional<std::string> old_;
};

class CupsServer {
 public:
  explicit CupsServer(const std::vector<QueueSpec>& queues) {
    char pattern[] = "/tmp/zel-cups.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a folder for the CUPS server");
    root_ = pattern;
    // The server runs its helpers as an unprivileged user: let it in.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    for (const char* dir : {"etc/ppd", "spool/tmp", "state", "cache", "log", "out"}) fs::create_directories(root_ / dir);
    fs::permissions(root_ / "out", fs::perms::all);
    fs::permissions(root_ / "spool" / "tmp", fs::perms::all | fs::perms::sticky_bit);
    writeConfiguration();
    writeQueues(queues);
    start();
    setting_.emplace(socket());
  }
  ~CupsServer() {
    setting_.reset();
    stop();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  std::string socket() const { return (root_ / "cups.sock").string(); }
  // The file the device of queue `name` writes.
  std::string output(const std::string& name) const { return (root_ / "out" / (name + ".out")).string(); }
  std::string errorLog() const { return (root_ / "log" / "error_log").string(); }
  pid_t pid() const { return pid_; }

 private:
  void writeConfiguration() {
    std::ofstream files(root_ / "etc" / "cups-files.conf");
    files << "ServerRoot " << (root_ / "etc").string() << "\n"
          << "RequestRoot " << (root_ / "spool").string() << "\n"
          << "TempDir " << (root_ / "spool" / "tmp").string() << "\n"
          << "StateDir " << (root_ / "state").string() << "\n"
          << "CacheDir " << (root_ / "cache").string() << "\n"
          << "ErrorLog " << errorLog() << "\n"
          << "AccessLog " << (root_ / "log" / "access_log").string() << "\n"
          << "PageLog " << (root_ / "log" / "page_log").string() << "\n"
          << "FileDevice Yes\nSandboxing relaxed\n";
    if (geteuid() == 0) files << "SystemGroup root\n";
    std::ofstream conf(root_ / "etc" / "cupsd.conf");
    conf << "Listen " << socket() << "\n"
         << "LogLevel info\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
         << "PreserveJobHistory Yes\nMaxJobs 0\n"
         << "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
         << "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
  }

  void writeQueues(const std::vector<QueueSpec>& queues) {
    std::ofstream conf(root_ / "etc" / "printers.conf");
    for (const QueueSpec& q : queues) {
      const char* tag = q.isDefault ? "DefaultPrinter" : "Printer";
      conf << "<" << tag << " " << q.name << ">\n"
           << "Info " << q.name << " test queue\n"
           << "DeviceURI file://" << output(q.name) << "\n"
           << "State Idle\nAccepting Yes\nShared No\n"
           << "</" << tag << ">\n";
      if (!q.ppd.empty()) fs::copy_file(q.ppd, root_ / "etc" / "ppd" / (q.name + ".ppd"));
    }
  }

  bool answers() const {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = socket();
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
  }

  void start() {
    std::string conf = (root_ / "etc" / "cupsd.conf").string();
    std::string files = (root_ / "etc" / "cups-files.conf").string();
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start cupsd");
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      execlp("cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), (char*)nullptr);
      _exit(127);
    }
    if (!waitUntil([&] { return exited() || answers(); }) || exited()) {
      stop();
      throw std::runtime_error("the private cupsd did not start; see " + errorLog());
    }
  }

  bool exited() {
    if (pid_ <= 0) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return true;
    }
    return false;
  }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!waitUntil([&] { return exited(); }, std::chrono::seconds(10))) {
      kill(pid_, SIGKILL);
      waitUntil([&] { return exited(); });
    }
  }

  fs::path root_;
  pid_t pid_ = -1;
  std::optional<ServerSetting> setting_;
};

// A socket path nobody listens on: the print system without a server.
inline std::string silentSocket() { return "/tmp/zel-no-cups-" + std::to_string(getpid()) + ".sock"; }

}  // namespace testcups
