// IF, ELSE, ENDIF, WHILE, ENDWHILE, CONTINUE, BREAK, END and the run result.
#include "tests/interpreter/script_runner.h"

namespace {

using zeltest::Case;
using zeltest::expectCases;

TEST(ControlFlow, IfElse) {
  expectCases({
      {"x = 0\nIF 1 > 2 THEN\n x = 1\nELSE\n x = 2\nENDIF\nx", 0, 0, "2"},
      {"x = 0\nIF 1 < 2 THEN\n x = 1\nELSE\n x = 2\nENDIF\nx", 0, 0, "1"},
      {"x = 0\nIF 1 > 2\n x = 1\nENDIF\nx", 0, 0, "0"},
      {"x = 0\nIF NULL > 1\n x = 1\nELSE\n x = 2\nENDIF\nx", 0, 0, "2"},
      {"x = 0\nif 2 > 1 then\n x = 1\nendif\nx", 0, 0, "1"},
      {"x = 0\nIF 1 > 2\nx = 1\nENDI\nx", 0, 0, "0"},
      // Nested blocks, the inner one skipped with the outer branch.
      {"x = 0\nIF 1 > 2\n IF 1 < 2\n  x = 1\n ELSE\n  x = 2\n ENDIF\nELSE\n x = 3\nENDIF\nx", 0, 0, "3"},
      // THEN takes effect at once: a statement after it on the same line is skipped.
      {"x = 0\nIF 1 > 2 THEN x = 5\nENDIF\nx", 0, 0, "0"},
      // Without THEN the token after the condition is read first, so the
      // statement written after the condition runs whatever the condition.
      {"x = 0\nIF 1 > 2; x = 5\nENDIF\nx", 0, 0, "0"},
  });
}

TEST(ControlFlow, WhileLoops) {
  expectCases({
      {"i = 0\ns = 0\nWHILE i < 10\n i = i + 1\n s = s + i\nENDWHILE\ns", 0, 0, "55"},
      {"i = 0\nWHIL i < 3\n i = i + 1\nENDW\ni", 0, 0, "3"},
      {"i = 0\nWHILE i > 0\n i = i + 1\nENDWHILE\ni", 0, 0, "0"},
      {"i = 0\nWHILE NULL > 0\n i = 1\nENDWHILE\ni", 0, 0, "0"},
      // CONTINUE re-evaluates the condition.
      {"i = 0\ns = 0\nWHILE i < 5\n i = i + 1\n IF i == 3\n  CONTINUE\n ENDIF\n s = s + i\nENDWHILE\ns",
       0, 0, "12"},
      // BREAK inside an IF leaves the loop; a later IF still works.
      {"i = 0\nWHILE i < 100\n i = i + 1\n IF i == 4\n  BREAK\n ENDIF\nENDWHILE\n"
       "IF i == 4\n r = \"ok\"\nELSE\n r = \"bad\"\nENDIF\nr + TOSTR(i)",
       0, 1, "ok4"},
      // Nested loops.
      {"n = 0\ni = 0\nWHILE i < 3\n i = i + 1\n j = 0\n WHILE j < 4\n  j = j + 1\n  n = n + 1\n "
       "ENDWHILE\nENDWHILE\nn",
       0, 0, "12"},
      // IF and WHILE blocks pair per keyword kind, so they may interleave.
      {"x = 0\nIF 1 < 2\n WHILE x < 2\n  x = x + 1\nENDIF\nENDWHILE\nx", 0, 0, "2"},
  });
}

TEST(ControlFlow, ErrorInThirdPassReportsTheBodyLine) {
  expectCases({
      {"i = 0\nWHILE i < 5\n i = i + 1\n IF i == 3\n  x = 1 / 0\n ENDIF\nENDWHILE", -1, 2,
       "第5行，除数为零！"},
  });
}

TEST(ControlFlow, ContinueAndBreakOutsideALoopAreRefused) {
  expectCases({
      {"x = 1\nCONTINUE\nx = 2", -1, 1, "第2行，语法错误！"},
      {"BREAK", -1, 1, "第1行，语法错误！"},
  });
}

TEST(ControlFlow, EndAndTheRunResult) {
  expectCases({
      {"x = 1\nIF x == 1\n END\nENDIF\nx = 2", 0, 0, "1"},
      {"WHILE TRUE\n y = 7\n END\nENDWHILE", 0, 0, "7"},
      {"42", 0, 0, "42"},
      {"x = NULL\ny = 3", 0, 0, "3"},
      {"y = 3\nx = NULL", 0, -1, ""},
      {"y = 3\nNULL", 0, -1, ""},
      {"RARRAY A[2]", 0, -1, ""},
      {"z", 0, -1, ""},
      {"x = 5\n// a remark", 0, 0, "5"},
      {"\"a\"; \"b\"", 0, 1, "b"},
      {"$x = 5", 0, -1, ""},
      {"借(\"1001\", 5)", 0, -1, ""},
  });
}

TEST(ControlFlow, SemicolonEndsAStatementWithoutALine) {
  expectCases({{"x = 1; y = 2; z = 1 / 0", -1, 2, "第1行，除数为零！"}});
}

TEST(ControlFlow, VoucherWordsOnlyInModeThree) {
  expectCases({{"制凭证\nx = 1\nEND制凭证\nx", 0, 0, "1"},
               {"x = 5\nEND制凭证", 0, -1, ""},  // as a value it has none
               {"ISNULL(END制凭证 + NULL)", 0, 2, "TRUE"}},
              3);
  expectCases({{"制凭证\nEND制凭证 = 2\nEND制凭证", 0, 0, "2"}}, 0);  // names outside mode 3
}

TEST(ControlFlow, RunawayLoopStopsAtTheStepLimit) {
  zeltest::Outcome o = zeltest::run("WHILE TRUE\nx = 1\nENDWHILE", 0,
                                    [](zel::TYacc& y) { y.setStepLimit(10000); });
  EXPECT_EQ(o.ret, -1);
  EXPECT_EQ(o.kind, 201);
  EXPECT_NE(o.text.find("执行步数超出限制！"), std::string::npos);
}

// No script takes its host down by asking for more memory than it may have:
// the run ends with error 202, and the interpreter runs on afterwards.
TEST(MemoryLimit, OversizedTextsEndTheRunWithError202) {
  const char* tooLarge[] = {
      "DUPESTR(\"a\", VAL(\"1e300\"))",
      "DUPESTR(\"ab\", 600000)",
      "s = \"ab\"\nWHILE TRUE\n  s = s + s\nENDWHILE",
  };
  zel::TYacc y(0);
  y.setMemoryLimit(1 << 20);
  for (const char* script : tooLarge) {
    zeltest::Outcome o = zeltest::runOn(y, script);
    EXPECT_EQ(o.kind, 202) << script;
    EXPECT_NE(o.text.find("内存超出限制！"), std::string::npos) << o.text;
  }
  EXPECT_EQ(zeltest::runOn(y, "LEN(DUPESTR(\"ab\", 1000))").text, "2000");
  // Without a limit, a request past what any machine can hold fails the same way.
  zel::TYacc unlimited(0);
  unlimited.setMemoryLimit(0);
  EXPECT_EQ(zeltest::runOn(unlimited, tooLarge[0]).kind, 202);
  EXPECT_EQ(zeltest::runOn(unlimited, "1 + 1").text, "2");
}

// Wherever in the loop the limit strikes, the message names a line of the
// loop (2 to 4), never the line before it that a jump back lands after.
TEST(ControlFlow, StepLimitNamesTheLineRunning) {
  const std::string script = "i = 0\nWHILE i < 100000\n  i = i + 1\nENDWHILE\n";
  for (uint64_t limit = 30; limit <= 150; ++limit) {
    zeltest::Outcome o = zeltest::run(script, 0, [&](zel::TYacc& y) { y.setStepLimit(limit); });
    ASSERT_EQ(o.kind, 201) << limit;
    const bool loopLine = o.text.starts_with("第2行") || o.text.starts_with("第3行") || o.text.starts_with("第4行");
    EXPECT_TRUE(loopLine) << "limit " << limit << ": " << o.text;
  }
}

}  // namespace
