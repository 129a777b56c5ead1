#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "zelrun/wording/yzel.h"

namespace zel {

namespace {

constexpr const char* kDefaultTemporaryFolder = "/tmp";
// "jpg", then mkstemps' six unique characters, then the ".tmp" suffix.
constexpr const char* kNamePattern = "jpgXXXXXX.tmp";
constexpr int kSuffixLength = 4;  // ".tmp"

std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  std::string path = folder != nullptr && *folder != '\0' ? folder : kDefaultTemporaryFolder;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return {};
  std::string text = absolute.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

// mkstemps creates the file with O_CREAT | O_EXCL and mode 0600, so the
// name cannot be taken over between choosing and creating it.
TemporaryFile CreateTemporaryFile() {
  std::string folder = temporaryFolder();
  if (folder.empty()) return {};
  std::string path = folder + (folder == "/" ? "" : "/") + kNamePattern;
  int fd = mkostemps(path.data(), kSuffixLength, O_CLOEXEC);
  if (fd < 0) return {};
  return {std::move(path), fd};
}

std::string GetTemporaryFileName() {
  TemporaryFile file = CreateTemporaryFile();
  if (file.fd >= 0) close(file.fd);
  return file.path;
}

}  // namespace zel
