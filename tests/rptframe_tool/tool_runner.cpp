/*
 * Runs the tool through the shell and hands back its exit code and both output streams. runTool
 * makes a scratch directory, writes the input text there, points the three standard streams at
 * files in it and reads the results after std::system returns.
 */
#include "tests/rptframe_tool/tool_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tooltest {

namespace {

constexpr char kToolPath[] = ZEL_BINARY_DIR "/bin/rptframe";

std::string shellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string scratchDirectory() {
  std::string pattern = ::testing::TempDir() + "rptframe_tool_XXXXXX";
  // mkdtemp replaces the X letters in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory from " + pattern);
  return pattern;
}

ToolRun runTool(const std::vector<std::string>& args, const std::string& stdinText) {
  std::string dir = scratchDirectory();
  writeFile(dir + "/stdin", stdinText);
  std::string command = shellQuoted(kToolPath);
  for (const std::string& arg : args) command += " " + shellQuoted(arg);
  command += " <" + shellQuoted(dir + "/stdin") + " >" + shellQuoted(dir + "/stdout") + " 2>" +
             shellQuoted(dir + "/stderr");
  int status = std::system(command.c_str());
  ToolRun run;
  // -1 marks a shell that did not exit normally.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readFile(dir + "/stdout");
  if (!run.out.empty() && run.out.back() == '\n') run.out.pop_back();
  run.err = readFile(dir + "/stderr");
  return run;
}

}  // namespace tooltest
