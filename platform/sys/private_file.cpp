/*
 * Empties an existing file and rewrites it through one descriptor: open, inspect, truncate, write.
 * The checks and the writing therefore concern the same file even if its name is replaced in
 * between. A failing step throws, and the descriptor is closed as the exception leaves.
 */
#include "platform/sys/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zp {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void fail(int error, const std::string& what, const std::string& path) {
  throw std::system_error(error, std::generic_category(), what + " " + path);
}

}  // namespace

void overwritePrivateFile(const std::string& path, std::span<const uint8_t> bytes) {
  // O_TRUNC is absent because the content must stay until the checks below have passed; O_NONBLOCK
  // keeps the open from waiting on a FIFO.
  FileDescriptor file(open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) fail(errno, "cannot open", path);
  struct stat info {};
  if (fstat(file.get(), &info) != 0) fail(errno, "cannot inspect", path);
  if (!S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_nlink != 1) {
    fail(EPERM, "not a private file:", path);
  }
  if (ftruncate(file.get(), 0) != 0) fail(errno, "cannot empty", path);
  size_t written = 0;
  // write may take fewer bytes than asked, so each turn continues at written; a result of 0 sets
  // no errno and is reported as EIO.
  while (written < bytes.size()) {
    ssize_t n = write(file.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(n < 0 ? errno : EIO, "cannot write", path);
    written += size_t(n);
  }
}

}  // namespace zp
