// Runs the built zel tool for the tests of this folder.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace zeltest {

// The tool speaks UTF-8, while this file's plain literals are GBK like the
// libraries' texts: Chinese text for the tool is written as u8 literals.
inline std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct Result {
  int status = -1;
  std::string out;
};

inline std::string tempFile(const std::string& content) {
  char path[] = "/tmp/zel_tool_XXXXXX";
  int fd = mkstemp(path);
  close(fd);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// Runs zel with the arguments; stdout and stderr together when asked.
inline Result zel(const std::string& args, bool withStderr = false) {
  const std::string cmd = std::string(ZEL_BINARY_DIR) + "/bin/zel " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace zeltest
