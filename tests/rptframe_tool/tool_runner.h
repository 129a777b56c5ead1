// Runs the built rptframe tool and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace tooltest {

struct ToolRun {
  int exitCode = -1;
  std::string out;  // stdout without its final line break
  std::string err;
};

// Runs rptframe with args (and stdinText on standard input).
ToolRun runTool(const std::vector<std::string>& args, const std::string& stdinText = "");

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// A fresh directory for one test's files.
std::string scratchDirectory();

// A UTF-8 text from a u8 literal (plain literals are GBK in this build).
inline std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

inline std::string fixture(const std::string& name) { return ZEL_SOURCE_DIR "/tests/rptframe_tool/fixtures/" + name; }

}  // namespace tooltest
