/*
 * Reads a file whole into a string and writes a buffer whole to a descriptor, going on after short
 * transfers and interrupted calls. Reading reports failure by an exception from failRead, writing
 * by its result.
 */
#include "platform/sys/file_content.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zp {

namespace {

[[noreturn]] void failRead(const std::string& path, const char* reason) {
  throw FileReadError("cannot read " + path + ": " + reason);
}

// Closes the descriptor on every way out of readFileContent, the throws of failRead included.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string readFileContent(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) failRead(path, std::strerror(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) failRead(path, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) failRead(path, "it is a folder");
  std::string content;
  // The reported size only saves reallocations; the loop runs until read returns 0, so a file of
  // another length is still read to its end.
  if (S_ISREG(info.st_mode)) content.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      failRead(path, std::strerror(errno));
    }
    content.append(buffer, static_cast<size_t>(n));
  }
  return content;
}

bool writeAll(int fd, const void* bytes, size_t size) {
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    ssize_t n = ::write(fd, at, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked, so the next call starts at the first byte not yet
    // written.
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace zp
