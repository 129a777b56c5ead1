// Scripts through `zel run`: every dialog statement and function answered
// from an --answers file, the "dialogs" list of --json, snapshots, default
// answers without a terminal, and --worker.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the built zel tool as a separate process and compares its exit status, standard output and
// standard error. Scripts and answers are written to temporary files, passed on the command line
// and deleted by the test that made them. Answers are used up in the order in which boxes ask for
// them, so the lines of an answers file must follow the script.
const std::string kScripts = std::string(ZEL_SOURCE_DIR) + "/tests/dialogs/scripts/";

// The tool speaks UTF-8; this file's plain literals are GBK, so Chinese
// text for the tool is written as u8 literals.
std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Reads bytes unchanged, so the comparison is exact. A file that cannot be opened gives an empty
// string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// mkstemp creates the file under a unique name; it is then closed and written again by name. The
// caller has to unlink it.
std::string tempFile(const std::string& content) {
  char path[] = "/tmp/zel_dialogs_XXXXXX";
  const int fd = mkstemp(path);
  close(fd);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

struct Result {
  // Stays -1 when the tool did not exit normally, for instance after a signal.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs zel with the arguments and no terminal on standard input.
Result zel(const std::string& args) {
  // popen hands over standard output only, so standard error goes through a file.
  const std::string errFile = tempFile("");
  const std::string cmd = std::string(ZEL_BINARY_DIR) + "/bin/zel " + args + " </dev/null 2>" + errFile;
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
  // pclose waits for the process to end, so the error file is complete when it is read below.
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = readFile(errFile);
  unlink(errFile.c_str());
  return r;
}

TEST(DialogScripts, EveryDialogStatementAnsweredFromAFile) {
  const Result r = zel("run --json --answers " + kScripts + "every_dialog.answers " + kScripts + "every_dialog.zel");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, readFile(kScripts + "every_dialog.expected"));
  EXPECT_EQ(r.err, "");
}

TEST(DialogScripts, ARunWithoutBoxesPrintsNoDialogsKey) {
  // Two scripts in one run give two lines of output, and only the one with a box has the list.
  const std::string script = tempFile("x = 1\nMBOX(\"a\")");
  const std::string answers = tempFile("1\n");
  const std::string plain = tempFile("x = 1");
  const Result r = zel("run --json --answers " + answers + " " + script + " " + plain);
  EXPECT_EQ(r.out,
            u8(u8"{\"ret\":0,\"kind\":0,\"text\":\"1\",\"value\":1,\"dialogs\":[{\"kind\":\"message\",\"caption\":\"\","
               u8"\"text\":\"a\",\"buttons\":[\"确定 (&O)\"],\"answer\":1}]}\n"
               u8"{\"ret\":0,\"kind\":0,\"text\":\"1\",\"value\":1}\n"));
  for (const std::string& f : {script, answers, plain}) unlink(f.c_str());
}

TEST(DialogScripts, WithoutATerminalOrAnswersBoxesTakeTheirDefaults) {
  // The default button 2 makes n = 2, and the input box keeps its default text, so the last line
  // joins them to "默认2".
  const std::string script = tempFile(u8(u8"n = CMBOX(\"要保存吗？\", \"保存\", 2)\ns = IBOX(\"名称\", \"\", \"默认\")\ns + TOSTR(n)"));
  const Result r = zel("run " + script);
  EXPECT_EQ(r.out, u8(u8"默认2\n"));
  EXPECT_NE(r.err.find(u8(u8"\"保存\" (no terminal, no --answers): pressed \"否 (&N)\"")), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(u8(u8"its default text, pressed \"确定 (&O)\"")), std::string::npos) << r.err;
  unlink(script.c_str());
}

TEST(DialogScripts, RunningOutOfAnswersFailsTheBoxAndSaysSo) {
  // One answer for two boxes: a is 1, the failed second box counts as 2, and 1 * 10 + 2 = 12.
  const std::string script = tempFile("a = KMBOX(\"a\")\nb = YMBOX(\"b\")\na * 10 + b");
  const std::string answers = tempFile("1\n");
  const Result r = zel("run --answers " + answers + " " + script);
  EXPECT_EQ(r.out, "12\n");  // the unanswered box counts as No
  EXPECT_NE(r.err.find("answer 2 for the box"), std::string::npos) << r.err;
  for (const std::string& f : {script, answers}) unlink(f.c_str());
}

TEST(DialogScripts, SnapshotsAreNumberedPngFiles) {
  const std::string dir = std::string(ZEL_BINARY_DIR) + "/dialog_snapshots_test";
  // Pictures of an earlier run would satisfy the checks below or break the one for a fourth file.
  std::filesystem::remove_all(dir);
  // Four statements but three pictures: CSBOX takes no number. The status box uses up no answer
  // either, so "x" reaches the input box.
  const std::string script = tempFile("MBOX(\"a\")\nSBOX(\"b\")\nCSBOX\ns = IBOX");
  const std::string answers = tempFile("1\nx\n");
  const Result r = zel("run --snapshot " + dir + " --answers " + answers + " " + script);
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* name : {"box-001.png", "box-002.png", "box-003.png"}) {
    // A PNG file has these letters after its first byte. For a missing picture the text is empty
    // and substr throws, which fails the test.
    EXPECT_EQ(readFile(dir + "/" + name).substr(1, 3), "PNG") << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/box-004.png"));
  for (const std::string& f : {script, answers}) unlink(f.c_str());
}

TEST(DialogScripts, InReportModeTheDialogWordsAreNames) {
  const std::string script = tempFile("MBOX(\"a\")");
  const Result r = zel("run --mode 2 " + script);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, u8(u8"第1行，语法错误！\n"));
  unlink(script.c_str());
}

TEST(DialogScripts, AWorkerShowsItsMessagesAndTheClosingOneIsItsResult) {
  const std::string script = tempFile("MBOX(\"a\")\nx = 5");
  const std::string yes = tempFile("1\n1\n1\n1\n");
  const Result agreed = zel("run --worker --answers " + yes + " " + script);
  EXPECT_EQ(agreed.status, 0) << agreed.err;
  EXPECT_EQ(agreed.out, u8(u8"类型：0，结果：5！\n"));

  const std::string no = tempFile("1\n2\n1\n");
  const Result declined = zel("run --worker --json --answers " + no + " " + script);
  EXPECT_EQ(declined.status, 1);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the output.
  EXPECT_EQ(declined.out.rfind(u8(u8"{\"message\":\"错误号：163，第1行，"), 0), 0u) << declined.out;
  EXPECT_NE(declined.out.find(u8(u8"\"caption\":\"请选择操作\"")), std::string::npos);
  // A worker in mode 2 ends with status 2, distinct from the 1 of a failed script.
  EXPECT_EQ(zel("run --worker --mode 2 " + script).status, 2);
  for (const std::string& f : {script, yes, no}) unlink(f.c_str());
}

}  // namespace
