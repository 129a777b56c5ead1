// zel check: each kind of finding on a small script, and silence on a sound one.
#include <gtest/gtest.h>

#include "tests/zel_tool/zel_runner.h"

namespace {

using zeltest::u8;
using zeltest::zel;

struct CheckRow {
  std::string script;
  std::string options;
  std::string findings;  // the lines after "FILE:", UTF-8
};

TEST(ZelCheck, ReportsEachFindingWithItsLine) {
  const CheckRow rows[] = {
      {"X = 1\nIF X > 0 THEN\nY = 2\n", "", u8(u8"2: IF 没有对应的 ENDIF\n")},
      {"WHILE 1 > 2\nX = 1\n", "", u8(u8"1: WHILE 没有对应的 ENDWHILE\n")},
      {"X = 1\nENDIF\n", "", u8(u8"2: ENDIF 前没有对应的 IF\n")},
      {"X = 1\nELSE\n", "", u8(u8"2: ELSE 前没有对应的 IF\n")},
      {"S = LEFSTR(\"abc\", 2)\n", "", u8(u8"1: 未知的函数 LEFSTR（是否应为 LEFTSTR？）\n")},
      {u8(u8"S = 中文人民币金(1)\n"), "", u8(u8"1: 未知的函数 中文人民币金（是否应为 中文人民币金额？）\n")},
      {"X = 1\n\nY = RATE * X\n", "", u8(u8"3: RATE 使用前没有赋值，也没有登记\n")},
      {"MBOX(\"hi\")\n", "--thread", u8(u8"1: MBOX 会打开对话框，线程方式下不允许（错误 163）\n")},
      {"X = 1 /* open\nremark", "", u8(u8"1: 注释没有结束（缺少 */ 或 *)）\n")},
      {"X = \"abc\nY = 1\n", "", u8(u8"1: 字符串没有结束引号\n")},
  };
  for (const CheckRow& r : rows) {
    const std::string file = zeltest::tempFile(r.script);
    zeltest::Result out = zel("check " + r.options + " " + file);
    std::string expected;
    // Puts the file name before each finding, as the tool prints it. Each row's findings must end
    // in a line break: without one, find returns npos, end wraps to 0 and the loop starts over for
    // ever.
    for (size_t start = 0; start < r.findings.size();) {
      const size_t end = r.findings.find('\n', start) + 1;
      expected += file + ":" + r.findings.substr(start, end - start);
      start = end;
    }
    // The whole output is compared, so an additional finding fails the row too. EXPECT rather than
    // ASSERT lets the loop go on to remove the file.
    EXPECT_EQ(out.out, expected) << r.script;
    EXPECT_EQ(out.status, 1) << r.script;
    unlink(file.c_str());
  }
}

TEST(ZelCheck, SoundScriptsAndRegisteredNamesPass) {
  // The MBOX row is the script that is refused under --thread, here run without that option. The
  // last row passes only through --mode 2, as the next test shows.
  const CheckRow rows[] = {
      // Loops may read a name before the line that assigns it; remarks and literals hide words.
      {"I = 0\nWHILE I < 3\n  I = I + 1\n  IF I == 2 THEN\n    CONTINUE\n  ENDIF\nENDWHILE\n"
       "// IF in a remark\nS = \"WHILE\"\nRARRAY A[3]\nA[1] = I\n",
       "", ""},
      {"AMOUNT * RATE\n", "--var RATE=7.5 --field AMOUNT=amount@0", ""},
      {"MBOX(\"hi\")\n", "", ""},
      {u8(u8"页码 + 1\n"), "--mode 2", ""},
  };
  for (const CheckRow& r : rows) {
    const std::string file = zeltest::tempFile(r.script);
    zeltest::Result out = zel("check " + r.options + " " + file);
    EXPECT_EQ(out.out, "") << r.script;
    EXPECT_EQ(out.status, 0) << r.script;
    unlink(file.c_str());
  }
}

TEST(ZelCheck, ContextWordsAreNamesOutsideMode2) {
  const std::string file = zeltest::tempFile(u8(u8"页码 + 1\n"));
  zeltest::Result out = zel("check " + file);
  EXPECT_EQ(out.out, file + u8(u8":1: 页码 使用前没有赋值，也没有登记\n"));
  EXPECT_EQ(out.status, 1);
  // Status 2 means that nothing could be checked, for want of a file name or a readable file, and
  // is kept apart from status 1 for findings.
  EXPECT_EQ(zel("check").status, 2);
  EXPECT_EQ(zel("check /nonexistent.zel").status, 2);
  unlink(file.c_str());
}

}  // namespace
