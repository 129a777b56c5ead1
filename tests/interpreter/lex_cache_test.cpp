// The lexer's memory of words, numbers and token starts may make loops
// faster but must not change a single answer: each script runs with it and
// without it.
#include <functional>
#include <iterator>
#include <utility>

#include "tests/interpreter/script_runner.h"

namespace {

TEST(LexCache, ChangesNoAnswer) {
  const char* scripts[] = {
      "i = 0\ns = \"\"\nWHILE i < 5\n i = i + 1 ; s = s + TOSTR(i)\nENDWHILE\ns",
      "i = 0\nWHILE i < 4\n i = i + 1\n /* two\n lines */\n IF i == 3\n  x = 1 / 0\n ENDIF\nENDWHILE",
      "i = 0\nWHILE i < 3\n i = i + 1\n IF i == 2\n  v = \"s\"\n ELSE\n  v = 1\n ENDIF\nENDWHILE\nv",
      "RARRAY A[3]\ni = 0\nWHILE i < 3\n i = i + 1\n A[i] = i * i // squares\nENDWHILE\nA[1] + A[2] + A[3]",
      "n = 0\nWHILE n < 3\n n = n + 1\n IF n == 1\n  CONTINUE\n ENDIF\n m = n>=2 ? n : 0\nENDWHILE\nm",
      "X = NULL\ni = 0\nWHILE i < 3\n i = i + 1\n SETNVAR(\"X\", i)\n y = ISNULL(X)\nENDWHILE\ny",
      // Two loops apart, with remarks, literals and a variable changing kind between passes.
      ("a = 0\nWHILE a < 3 (* one *)\n a = a + 1 ; t = 'q' + \"w\" + TOSTR(a)\nENDWHILE // end\nb = 1.5\n"
       "WHILE b < 4\n b = b + 1\n IF b > 3\n  t = b\n ELSE\n  t = \"s\"\n ENDIF\nENDWHILE\nTOSTR(a + b) + TOSTR(t)"),
  };
  for (const char* script : scripts) {
    zel::TYacc cached(0), plain(0);
    plain.run().LexCache.allow(false);
    // The second run starts with typed variables; the third reads the tokens
    // the second one recorded for the whole text.
    for (int run = 0; run < 3; ++run) {
      zeltest::Outcome a = zeltest::runOn(cached, script);
      zeltest::Outcome b = zeltest::runOn(plain, script);
      EXPECT_EQ(a.ret, b.ret) << script;
      EXPECT_EQ(a.kind, b.kind) << script;
      EXPECT_EQ(a.text, b.text) << script;
    }
  }
}

// The words and the variables they named are kept from run to run: a host
// changing a variable's kind between runs, an array taking a known name and
// a new variable must still be seen.
TEST(LexCache, WordsKeptBetweenRunsChangeNoAnswer) {
  const std::function<void(zel::TYacc&)> steps[] = {
      [](zel::TYacc&) {},
      [](zel::TYacc& y) { y.ZelAddExtreVar("A", zp::Variant::string("x"), -1); },
      [](zel::TYacc& y) { y.ZelAddExtreVar("C", zp::Variant::real(3), -1); },
      [](zel::TYacc& y) { y.ZelAddExtreVar("A", zp::Variant::null(), 0); },
  };
  const char* scripts[] = {"A = 1\nB = A + 1\nB", "A + TOSTR(B)", "RARRAY B2[2]\nB2[1] = C\nA + B2[1] + C",
                           "ISNULL(A)\nA = 4\nA + C"};
  zel::TYacc cached(0), plain(0);
  plain.run().LexCache.allow(false);
  for (size_t i = 0; i < std::size(scripts); ++i) {
    steps[i](cached);
    steps[i](plain);
    zeltest::Outcome a = zeltest::runOn(cached, scripts[i]);
    zeltest::Outcome b = zeltest::runOn(plain, scripts[i]);
    EXPECT_EQ(a.ret, b.ret) << scripts[i];
    EXPECT_EQ(a.kind, b.kind) << scripts[i];
    EXPECT_EQ(a.text, b.text) << scripts[i];
  }
  EXPECT_EQ(zeltest::runOn(cached, "A + C").text, "7");
}

// A text run again keeps its tokens' records from run to run; another text
// of the same length, with another token at the same place, must not see
// them, nor the first text see that one's when it comes back.
TEST(LexCache, RecordsKeptForARepeatedTextOnly) {
  const char* scripts[] = {"X = 12 + 3\nX", "X = 12 * 3\nX", "X = 12 + 3\nX", "Y = 'a' /* c */ + \"b\"\nY"};
  zel::TYacc cached(0), plain(0);
  plain.run().LexCache.allow(false);
  for (const char* script : scripts) {
    for (int run = 0; run < 3; ++run) {
      zeltest::Outcome a = zeltest::runOn(cached, script);
      zeltest::Outcome b = zeltest::runOn(plain, script);
      EXPECT_EQ(a.ret, b.ret) << script;
      EXPECT_EQ(a.text, b.text) << script;
    }
  }
  EXPECT_EQ(zeltest::runOn(cached, "X = 12 + 3\nX").text, "15");
}

// The pre-pass's tables are kept for a text that comes again, and only for
// it: texts with their IFs and WHILEs at other places, one the pre-pass
// rejects, and the thread mode switched on between two runs of a text.
TEST(LexCache, PrePassKeptForARepeatedTextOnly) {
  const std::function<void(zel::TYacc&)> none = [](zel::TYacc&) {};
  const std::function<void(zel::TYacc&)> thread = [](zel::TYacc& y) { y.SetThread(); };
  const std::pair<const char*, std::function<void(zel::TYacc&)>> runs[] = {
      {"X = 1\nIF X > 0\n X = 2\nELSE\n X = 3\nENDIF\nX", none},
      {"X = 1\nIF X > 0\n X = 2\nELSE\n X = 3\nENDIF\nX", none},
      {"i = 0\nWHILE i < 2\n i = i + 1\nENDWHILE\nIF i > 0\n i = 9\nENDIF\ni", none},
      {"X = 1\nIF X > 0\n X = 2\nELSE\n X = 3\nENDIF\nX", none},
      {"X = 1\nIF X > 0\n X = 2\nX", none},
      {"X = 1\nIF X > 0\n X = 2\nELSE\n X = 3\nENDIF\nX", none},
      {"IF 1 > 2\n MBOX(\"m\")\nENDIF\n5", none},
      {"IF 1 > 2\n MBOX(\"m\")\nENDIF\n5", thread},
      {"IF 1 > 2\n MBOX(\"m\")\nENDIF\n5", none},
  };
  zel::TYacc cached(0), plain(0);
  plain.run().LexCache.allow(false);
  for (const auto& [script, before] : runs) {
    before(cached);
    before(plain);
    zeltest::Outcome a = zeltest::runOn(cached, script);
    zeltest::Outcome b = zeltest::runOn(plain, script);
    EXPECT_EQ(a.ret, b.ret) << script;
    EXPECT_EQ(a.kind, b.kind) << script;
    EXPECT_EQ(a.text, b.text) << script;
  }
  EXPECT_EQ(zeltest::runOn(cached, "X = 1\nIF X > 0\n X = 2\nELSE\n X = 3\nENDIF\nX").text, "2");
}

}  // namespace
