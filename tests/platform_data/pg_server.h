// A private PostgreSQL server for one test: initdb into a temporary folder,
// started on a Unix socket there (no TCP port), stopped and removed on every
// path. The server refuses to run as root, so under root it runs as the
// unprivileged user "nobody". Without the server's programs the tests that
// need it skip with the reason.
#pragma once

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zptest {

class PgServer {
 public:
  PgServer() {
    bin_ = serverPrograms();
    if (bin_.empty()) return;
    char pattern[] = "/tmp/zp_pg_XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    if (geteuid() == 0) {
      const passwd* user = getpwnam("nobody");
      if (user == nullptr || chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0) return;
      asUser_ = "runuser -u nobody -- ";
    }
    if (!copyTemplate()) return;
    started_ = start();
  }
  ~PgServer() {
    if (started_) stop();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Whether the server's programs are here at all; without them the tests
  // that need a server skip, while a server that fails to start fails them.
  bool installed() const { return !bin_.empty(); }
  // Why the tests cannot run, or empty when they can.
  std::string unavailable() const {
    if (bin_.empty()) return "the PostgreSQL server programs (initdb, pg_ctl) are not installed";
    if (!started_) return "the private PostgreSQL server did not start (see " + dir_ + ")";
    return {};
  }
  // A libpq key=value string for the server's "postgres" database.
  std::string conninfo() const { return "host=" + dir_ + " port=" + kPort + " user=zeltest dbname=postgres"; }
  std::string connectionString() const { return "postgresql:" + conninfo(); }
  std::string uri() const { return "postgresql://zeltest@/postgres?host=" + dir_ + "&port=" + kPort; }

  // Stops at once, as a crash or a pulled cable would (running statements
  // are cut off, nothing is flushed but what was committed).
  void kill() {
    shell(bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1");
    started_ = false;
  }
  bool start() {
    started_ = shell(bin_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -w -t 60 -o \"-k " + dir_ +
                     " -c listen_addresses='' -p " + kPort + " -F\" start >/dev/null 2>&1");
    return started_;
  }

 private:
  static constexpr const char* kPort = "5432";

  static std::string serverPrograms() {
    std::string found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
      const std::string bin = entry.path().string() + "/bin";
      if (std::filesystem::exists(bin + "/initdb") && std::filesystem::exists(bin + "/pg_ctl") && bin > found) {
        found = bin;
      }
    }
    return found;
  }

  // A fresh cluster costs seconds; one made once per build is copied
  // instead (the copy keeps its owner). Test processes that run at once
  // take turns making it.
  bool copyTemplate() const {
    const std::string cache = std::string(ZEL_BINARY_DIR) + "/pg-template";
    const std::string lock = "flock " + std::string(ZEL_BINARY_DIR) + "/pg-template.lock ";
    const std::string make = "test -f " + cache + "/PG_VERSION || { " + asUser_ + bin_ + "/initdb -D " + dir_ +
                             "/data -U zeltest -A trust -E UTF8 --no-locale >" + dir_ + "/initdb.log 2>&1 && mv " +
                             dir_ + "/data " + cache + "; }";
    return std::system((lock + "sh -c '" + make + "'").c_str()) == 0 &&
           std::system(("cp -a " + cache + " " + dir_ + "/data").c_str()) == 0;
  }

  bool shell(const std::string& command) const { return std::system((asUser_ + command).c_str()) == 0; }

  void stop() { shell(bin_ + "/pg_ctl -D " + dir_ + "/data -m fast -w stop >/dev/null 2>&1"); }

  std::string bin_;
  std::string dir_;
  std::string asUser_;
  bool started_ = false;
};

}  // namespace zptest

// In a GoogleTest test: skips it when the server's programs are missing,
// fails it when the server would not start, saying why.
#define ZP_REQUIRE_PG(server)                                         \
  do {                                                                \
    if (std::string why = (server).unavailable(); !why.empty()) {     \
      if (!(server).installed()) GTEST_SKIP() << why;                 \
      FAIL() << why;                                                  \
    }                                                                 \
  } while (false)
