// The compile pre-pass, the error messages and their line numbers.
#include "tests/interpreter/script_runner.h"

#include "zelrun/host/errors.h"

namespace {

using zeltest::Case;
using zeltest::expectCases;

// Feeds faulty scripts to the interpreter and checks the return value, the error number and the
// whole message with its line. Table rows go through expectCases, which gives each script a fresh
// interpreter; tests that look at state after a run, or across two runs, hold one TYacc and call
// runOn on it. Scripts at the table limits are built by repetition, so the line of the failing
// entry can be worked out.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(PrePass, BlockErrors) {
  expectCases({
      {"IF 1 > 2\nx = 1\n\n\n", -1, 150, "第7行，缺ENDIF语句！"},
      {"WHILE 1 > 2\n", -1, 151, "第4行，缺ENDDO语句！"},
      {"IF TRUE\nWHILE TRUE\n", -1, 152, "第5行，缺ENDIF、ENDDO语句！"},
      {"ELSE\nx = 1", -1, 155, "第4行，无IF匹配的ELSE语句 ！"},  // the scan goes on to the end
      {"IF TRUE\nELSE\nELSE\nENDIF", -1, 156, "第3行，多余的ELSE语句 ！"},
      {"ENDIF", -1, 157, "第1行，无IF匹配的ENDIF语句 ！"},
      {"ENDWHILE", -1, 160, "第1行，无WHILE匹配的ENDWHILE语句 ！"},
      {"x = 1 /* open", -1, 161, "第3行，孤独的注释标记/*！"},
      {"x = 1 /* closed the other way *)", -1, 161, "第3行，孤独的注释标记/*！"},
      {"x = 1 (* closed *) + 1", 0, 0, "2"},
      {"x = 1 /* closed */ + 1", 0, 0, "2"},
      {"x = \"IF\"\nx", 0, 1, "IF"},
      {"// IF\nx = 1", 0, 0, "1"},
  });
}

TEST(PrePass, NoStatementRunsWhenItFails) {
  zel::TYacc y(0);
  zeltest::Outcome o = zeltest::runOn(y, "x = 1\nIF x\n");
  EXPECT_EQ(o.kind, 150);
  zp::Variant v;
  // X = 1 stands before the unclosed IF, so finding X here would mean that statements ran before
  // the pre-pass had finished.
  EXPECT_FALSE(y.ZelGetVariable("X", v));
}

TEST(PrePass, NestingAndTableLimits) {
  std::string deep = repeat("IF TRUE\n", 64) + "x = 1\n" + repeat("ENDIF\n", 64) + "x";
  expectCases({{deep.c_str(), 0, 0, "1"}});
  std::string tooDeep = repeat("IF TRUE\n", 65) + repeat("ENDIF\n", 65);
  expectCases({{tooDeep.c_str(), -1, 153, "第65行，IF栈溢出！"}});
  std::string manyIfs = repeat("IF TRUE\nENDIF\n", 1024) + "7";
  expectCases({{manyIfs.c_str(), 0, 0, "7"}});
  std::string tooManyIfs = repeat("IF TRUE\nENDIF\n", 1025);
  expectCases({{tooManyIfs.c_str(), -1, 154, "第2049行，IF表溢出！"}});
  std::string manyWhiles = repeat("WHILE FALSE\nENDWHILE\n", 257);
  expectCases({{manyWhiles.c_str(), -1, 159, "第513行，WHILE表溢出！"}});
  std::string deepWhile = repeat("WHILE FALSE\n", 65);
  expectCases({{deepWhile.c_str(), -1, 158, "第65行，WHILE栈溢出！"}});
  std::string manyRemarks = repeat("/**/", 1025);
  expectCases({{manyRemarks.c_str(), -1, 162, "第1行，Remark表溢出！"}});
}

TEST(PrePass, BlockRemarksCountTheirLines) {
  expectCases({{"/* one\ntwo\nthree */\nx = 1 / 0", -1, 2, "第4行，除数为零！"}});
}

TEST(PrePass, ThreadModeRejectsDialogStatements) {
  auto thread = [](zel::TYacc& y) { y.SetThread(); };
  expectCases({{"x = 1\nMBOX(\"hi\")", -1, 163, "第2行，包含不适合以线程方式执行的语句！"}}, 0, thread);
  expectCases({{"kmbo", -1, 163, "第1行，包含不适合以线程方式执行的语句！"}}, 2, thread);
  expectCases({{"x = \"MBOX\"\nx", 0, 1, "MBOX"}}, 0, thread);
}

TEST(PrePass, SecondRunSeesNoStaleElse) {
  // Both runs share the interpreter: x keeps 1 from the first, and the second answer 1 shows that
  // the false IF, which has no ELSE now, skipped x = 3.
  zel::TYacc y(0);
  EXPECT_EQ(zeltest::runOn(y, "IF TRUE\nx = 1\nELSE\nx = 2\nENDIF\nx").text, "1");
  zeltest::Outcome o = zeltest::runOn(y, "IF FALSE\nx = 3\nENDIF\nx");
  EXPECT_EQ(o.ret, 0);
  EXPECT_EQ(o.text, "1");
}

TEST(Errors, MessagesAndLines) {
  expectCases({
      {"x = 1 +", -1, 1, "第1行，语法错误！"},
      {"\n\nx = 1/0\n", -1, 2, "第3行，除数为零！"},
      {"x = 1\n@", -1, 1, "第2行，语法错误！"},
      {"x = \"ab\ny = 1", -1, 1, "第1行，语法错误！"},
  });
  EXPECT_STREQ(zel::errorText(999), "未知错误！");
  EXPECT_STREQ(zel::errorText(0), "");
}

TEST(Errors, UnknownNumberGetsThePrefix) {
  zel::TYacc y(0);
  y.run().ErrorNumber = 77;
  y.run().Line = 2;
  y.GetErrorInto();
  EXPECT_EQ(y.run().ErrorMessage, "第2行，未知错误！");
}

TEST(Errors, DeepNestingOverflowsTheParserStack) {
  std::string deep = repeat("(", 1100) + "1" + repeat(")", 1100);
  expectCases({{deep.c_str(), -1, 200, "第1行，栈溢出！"}});
}

}  // namespace
