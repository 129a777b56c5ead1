// Which libraries a `zel run` loads: a script that shows no box and makes no
// picture needs none of the GUI, printing or database stacks; a dataset over
// SQLite loads that driver alone; the first box loads the GUI stack, and
// without the box library the run fails with a clear message.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/zel_tool/zel_process.h"

namespace {

using zeltest::Scratch;

struct ZelRun {
  int status = -1;
  std::string output;  // stdout, stderr and the loader's report of the files it loaded
};

ZelRun runShell(const std::string& command) {
  ZelRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs zel with the environment assignments in front.
ZelRun runZel(const std::string& environment, const std::string& args) {
  return runShell("env " + environment + " " + zeltest::kZel + " " + args);
}

// The loader's "file=NAME [..];" lines name every library it maps, linked or opened later.
bool loads(const ZelRun& run, const std::string& library) {
  return std::regex_search(run.output, std::regex("file=[^ ]*" + library + "[^ ]*\\.so[^ ]* \\["));
}

const char* const kStacksOfBoxes[] = {"libzelplatform", "libzelboxes", "libcairo", "libpango", "libfontconfig",
                                      "libcups",        "libxcb",      "libjpeg",  "libpq",    "libzelpg"};

TEST(LoadedLibraries, AScriptWithoutBoxesLoadsNoGuiPrintOrServerStack) {
  Scratch scratch;
  const std::string script = scratch.write("plain.zel", "X = 2 * 3\nX + 1\n");
  ZelRun run = runZel("LD_DEBUG=files", "run " + script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("\n7\n"), std::string::npos) << run.output;
  EXPECT_TRUE(loads(run, "libzelrun")) << run.output;
  for (const char* library : kStacksOfBoxes) EXPECT_FALSE(loads(run, library)) << library;
  EXPECT_FALSE(loads(run, "libsqlite3"));
}

TEST(LoadedLibraries, ADatasetOverSqliteLoadsThatDriverAndNoGuiStack) {
  Scratch scratch;
  const std::string database = scratch.file("t.db");
  ZelRun made = runShell("sqlite3 " + database + " 'CREATE TABLE t(amount REAL); INSERT INTO t VALUES (2.5);'");
  ASSERT_EQ(made.status, 0) << made.output;
  const std::string script = scratch.write("field.zel", "AMT * 2\n");
  ZelRun run = runZel("LD_DEBUG=files", "run --db d=sqlite:" + database +
                                            " --dataset 'SELECT * FROM t' --field AMT=amount@0 " + script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("\n5\n"), std::string::npos) << run.output;
  EXPECT_TRUE(loads(run, "libzelsqlite")) << run.output;
  EXPECT_TRUE(loads(run, "libsqlite3"));
  for (const char* library : kStacksOfBoxes) EXPECT_FALSE(loads(run, library)) << library;
}

TEST(LoadedLibraries, TheFirstBoxLoadsTheBoxLibraryAndItsStack) {
  Scratch scratch;
  const std::string script = scratch.write("box.zel", "N = YMBOX(\"go on?\")\nN\n");
  const std::string answers = scratch.write("answers.txt", "2\n");
  ZelRun run = runZel("LD_DEBUG=files", "run --answers " + answers + " " + script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("\n2\n"), std::string::npos) << run.output;
  for (const char* library : {"libzelboxes", "libzelplatform", "libcairo", "libpango", "libzel-tool-gui"}) {
    EXPECT_TRUE(loads(run, library)) << library;
  }
  EXPECT_FALSE(loads(run, "libpq"));
}

// A copy of the tool beside copies of the only libraries it links: the box
// library is not there.
TEST(LoadedLibraries, AMissingBoxLibraryEndsTheRunWithAClearMessage) {
  Scratch scratch;
  const std::filesystem::path root = scratch.file("tree");
  std::filesystem::create_directories(root / "bin");
  std::filesystem::create_directories(root / ZEL_LIBRARY_DIR);
  std::filesystem::copy_file(zeltest::kZel, root / "bin" / "zel");
  for (const char* library : {"libzelcore.so", "libzelrun.so"}) {
    std::filesystem::copy_file(std::filesystem::path(ZEL_BINARY_DIR) / ZEL_LIBRARY_DIR / library,
                               root / ZEL_LIBRARY_DIR / library);
  }
  const std::string zel = "cd " + root.string() + " && bin/zel run ";
  ZelRun plain = runShell(zel + scratch.write("plain.zel", "1 + 1\n"));
  EXPECT_EQ(plain.status, 0) << plain.output;
  ZelRun run = runShell(zel + scratch.write("box.zel", "MBOX(\"hello\")\n1\n"));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot load libzelboxes.so"), std::string::npos) << run.output;
}

}  // namespace
