// The zel command line: runs the built tool and checks its output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/zel_tool/zel_runner.h"

namespace {

using namespace zeltest;

// Runs zel on temporary scripts and compares the exact text and exit status, covering results,
// options, encodings, usage errors and the memory limit. The tests share no state: each writes its
// own files, calls the tool through a shell and unlinks the files afterwards. The runner drops
// stderr unless asked, so most comparisons see stdout alone.
TEST(ZelTool, JsonRuns) {
  struct Row { std::string script; std::string json; int status; };
  const Row rows[] = {
      {"", "{\"ret\":0,\"kind\":1,\"text\":\"\",\"value\":null}\n", 0},
      {"X = 2 * 3\nX + 1", "{\"ret\":0,\"kind\":0,\"text\":\"7\",\"value\":7}\n", 0},
      {"\n\nx = 1/0\n", u8(u8"{\"ret\":-1,\"kind\":2,\"text\":\"第3行，除数为零！\",\"value\":null}\n"), 1},
      {u8(u8"'a\"b' + '中'"), u8(u8"{\"ret\":0,\"kind\":1,\"text\":\"a\\\"b中\",\"value\":\"a\\\"b中\"}\n"), 0},
      {"1 > 0", "{\"ret\":0,\"kind\":2,\"text\":\"TRUE\",\"value\":true}\n", 0},
      {"TODATE(2024,1,31) + 0", "{\"ret\":0,\"kind\":3,\"text\":\"2024-01-31\",\"value\":\"2024-01-31T00:00:00\"}\n", 0},
      {"\xEF\xBB\xBF" "1 + 1", "{\"ret\":0,\"kind\":0,\"text\":\"2\",\"value\":2}\n", 0},
  };
  for (const Row& r : rows) {
    const std::string file = tempFile(r.script);
    Result out = zel("run --json " + file);
    EXPECT_EQ(out.out, r.json) << r.script;
    EXPECT_EQ(out.status, r.status) << r.script;
    unlink(file.c_str());
  }
}

TEST(ZelTool, FilesShareOneInterpreter) {
  const std::string a = tempFile("X = 41");
  const std::string b = tempFile("X + 1");
  // The first file leaves X at 41 and the second reads it, giving 42. The order of the files
  // therefore matters.
  EXPECT_EQ(zel("run " + a + " " + b).out, "41\n42\n");
  unlink(a.c_str());
  unlink(b.c_str());
}

TEST(ZelTool, OptionsReachTheInterpreter) {
  const std::string names = tempFile("PRICE=12\nQTY=3\n");
  const std::string script = tempFile(u8(u8"单位名称 + TOSTR(PRICE * QTY) + TOSTR(页码)"));
  // The script joins three texts: the unit name, PRICE * QTY = 12 * 3 = 36 and the page number 4.
  // That is why the digits read 364.
  EXPECT_EQ(zel("run --mode 2 --names " + names + u8(u8" --ctx RptKind=3 --ctx UnitName=总公司 --ctx PageNo=4 ") + script).out,
            u8(u8"总公司364\n"));
  const std::string vars = tempFile("TOSTR(RATE * 2) + S + TOSTR(B) + TOSTR(ISNULL(N)) + TOSTR(D)");
  // The form of each value decides its type: 7.5 is a number, so RATE * 2 gives 15, abc stays
  // text, TRUE is a boolean, NULL:0 satisfies ISNULL and the @ marks a date.
  EXPECT_EQ(zel("run --var RATE=7.5 --var S=abc --var B=TRUE --var N=NULL:0 --var D=@2024-02-03 " + vars).out,
            "15abcTRUETRUE2024-02-03\n");
  const std::string now = tempFile("NOW");
  EXPECT_EQ(zel("run --now '2024-05-06 07:08:09' " + now).out, "2024-05-06 07:08:09\n");
  const std::string loop = tempFile("WHILE TRUE\nENDWHILE");
  // The loop never ends by itself, so this run finishes only because the step limit stops it, with
  // status 1 and kind 201.
  Result limited = zel("run --json --step-limit 1000 " + loop);
  EXPECT_EQ(limited.status, 1);
  EXPECT_NE(limited.out.find("\"kind\":201"), std::string::npos);
  const std::string mbox = tempFile("MBOX(\"hi\")");
  EXPECT_NE(zel("run --json --thread " + mbox).out.find("\"kind\":163"), std::string::npos);
  for (const auto& f : {names, script, vars, now, loop, mbox}) unlink(f.c_str());
}

TEST(ZelTool, GbkEncodingPassesBytes) {
  const std::string script = tempFile("\"\xD6\xD0\"");  // 中 in GBK
  // With --encoding gbk the two bytes come out as they went in. JSON output is UTF-8 even then, as
  // the next check shows.
  EXPECT_EQ(zel("run --encoding gbk " + script).out, "\xD6\xD0\n");
  EXPECT_EQ(zel("run --encoding gbk --json " + script).out, u8(u8"{\"ret\":0,\"kind\":1,\"text\":\"中\",\"value\":\"中\"}\n"));
  unlink(script.c_str());
}

TEST(ZelTool, UsageErrorsExitTwo) {
  // Status 2 stands for a command line that cannot be carried out, which sets it apart from status
  // 1 for a script that fails.
  EXPECT_EQ(zel("run --bogus x").status, 2);
  EXPECT_EQ(zel("run /no/such/file.zel").status, 2);
  EXPECT_EQ(zel("run").status, 2);
  EXPECT_EQ(zel("run --mode 7 x").status, 2);
  EXPECT_EQ(zel("frobnicate").status, 2);
  // A folder where a file belongs; a snapshot folder that cannot be made.
  const std::string script = tempFile("1");
  EXPECT_EQ(zel("run /tmp").status, 2);
  EXPECT_EQ(zel("run --mode 2 --names /tmp " + script).status, 2);
  // The script is a regular file, so no folder can be created beneath it.
  EXPECT_EQ(zel("run --snapshot " + script + "/boxes " + script).status, 2);
  unlink(script.c_str());
  Result help = zel("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("zel run [OPTIONS] FILE..."), std::string::npos);
  Result bad = zel("run --bogus x", true);
  EXPECT_NE(bad.out.find("unknown option --bogus"), std::string::npos);
}

// With no limit of its own, a script that asks for more than the process may
// have (here 1 GB of address space) ends with error 202 instead of aborting.
#if defined(__SANITIZE_ADDRESS__)
#define ZEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer with a macro of its own, Clang through __has_feature. The test of
// the feature is nested because a preprocessor without __has_feature could not parse it on the
// same line as defined().
#define ZEL_ADDRESS_SANITIZER 1
#endif
#endif

TEST(ZelTool, OutOfMemoryIsARunError) {
#ifdef ZEL_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  // Four bytes repeated 500,000,000 times make 2,000,000,000 bytes, about twice what the limit
  // below leaves to the process.
  const std::string script = tempFile("DUPESTR(\"abcd\", 500000000)\n1 + 1");
  // ulimit is a shell builtin that binds the shell and its children, so zel has to be started from
  // the same sh. The shell echoes the status into the output, where the test can search for it.
  // The value of ulimit -v is in units of 1024 bytes.
  const std::string cmd = "sh -c 'ulimit -v 1000000; " + std::string(ZEL_BINARY_DIR) + "/bin/zel run --memory-limit 0 " +
                          script + " 2>&1; echo status=$?'";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  EXPECT_NE(out.find(u8(u8"第1行，内存超出限制！")), std::string::npos) << out;
  EXPECT_NE(out.find("status=1"), std::string::npos) << out;
  unlink(script.c_str());
}

TEST(ZelTool, ErrorsGoToStderr) {
  const std::string script = tempFile("1/0");
  // Here stderr is discarded, so an empty text proves that nothing of the error reached stdout.
  // The second run merges the streams to see the message.
  EXPECT_EQ(zel("run " + script).out, "");
  EXPECT_EQ(zel("run " + script, true).out, u8(u8"第1行，除数为零！\n"));
  unlink(script.c_str());
}

}  // namespace
