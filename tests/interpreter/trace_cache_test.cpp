// The driver's memory of the steps it took on each line (the trace cache)
// may make loops faster but must not change a single answer: every script
// here runs on an interpreter with it and on one without it, and both must
// agree on the result, the error and its line, and the variables.
#include <string>
#include <vector>

#include "tests/interpreter/script_runner.h"

namespace {

struct Answer {
  zeltest::Outcome outcome;
  int32_t line = 0;
  std::vector<std::string> variables;
};

Answer answerOf(zel::TYacc& y, const std::string& script) {
  Answer a;
  a.outcome = zeltest::runOn(y, script);
  a.line = y.run().Line;
  const zel::VariableTable& vars = y.run().Vars;
  for (int32_t i = 0; i < vars.count(); ++i) {
    const zel::VarRec& e = vars[i];
    a.variables.push_back(e.name + " " + std::to_string(e.kind) + " " +
                          (e.isNull ? "null" : std::to_string(e.real) + " " + e.str + " " + std::to_string(e.boolean)));
  }
  return a;
}

void expectSame(const Answer& traced, const Answer& plain, const std::string& what) {
  EXPECT_EQ(traced.outcome.ret, plain.outcome.ret) << what;
  EXPECT_EQ(traced.outcome.kind, plain.outcome.kind) << what;
  EXPECT_EQ(traced.outcome.text, plain.outcome.text) << what;
  EXPECT_EQ(traced.line, plain.line) << what;
  EXPECT_EQ(traced.variables, plain.variables) << what;
}

// Each script runs twice on the same interpreters: the second run replays
// the steps the first one recorded.
void expectSameAnswers(const std::vector<std::string>& scripts, int32_t mode = 0) {
  for (const std::string& script : scripts) {
    zel::TYacc traced(mode), plain(mode);
    plain.setTraceCache(false);
    for (int run = 0; run < 2; ++run) expectSame(answerOf(traced, script), answerOf(plain, script), script);
  }
}

TEST(TraceCache, LoopsGiveTheSameAnswers) {
  expectSameAnswers({
      "I = 0\nS = 0\nWHILE I < 50\nI = I + 1\nS = S + I\nENDWHILE\nS",
      "i = 0 ; s = \"\"\nWHILE i < 5\n i = i + 1 ; s = s + TOSTR(i)\nENDWHILE\ns",
      // IF and ELSE take turns, so one line start sees both branches.
      "i = 0\nn = 0\nWHILE i < 6\n i = i + 1\n IF i / 2 == INT(i / 2) THEN\n  n = n + 1\n ELSE\n  n = n - 1\n"
      " ENDIF\nENDWHILE\nn",
      // v is a string on some passes and a number on others: the same
      // position yields a different token, and the replay must leave its trace.
      "i = 0\nWHILE i < 4\n i = i + 1\n IF i == 2\n  v = \"s\"\n ELSE\n  v = 1\n ENDIF\n w = v\nENDWHILE\nw",
      "n = 0\nWHILE n < 5\n n = n + 1\n IF n == 2\n  CONTINUE\n ENDIF\n IF n == 4\n  BREAK\n ENDIF\n"
      " m = n >= 2 ? n : 0\nENDWHILE\nm",
      "i = 0\nt = 0\nWHILE i < 3\n i = i + 1\n j = 0\n WHILE j < i\n  j = j + 1 ; t = t + j * i\n ENDWHILE\n"
      "ENDWHILE\nt",
      "RARRAY A[4]\ni = 0\nWHILE i < 4\n i = i + 1\n A[i] = i * i // squares\nENDWHILE\nA[1] + A[2] + A[4]",
      "i = 0\nWHILE i < 3 (* a remark\n over two lines *)\n i = i + 1 /* and one */\nENDWHILE\ni",
      "X = NULL\ni = 0\nWHILE i < 3\n i = i + 1\n SETNVAR(\"X\", i)\n y = ISNULL(X)\nENDWHILE\ny",
      "i = 0\nWHILE i < 3\n i = i + 1\n s = UPPERSTR(\"pass \") + TOSTR(i) + \" of 3\"\nENDWHILE\ns",
      "i = 0\nWHILE i < 9\n i = i + 1\n IF i == 7\n  END\n ENDIF\nENDWHILE\ni",
      // A ledger column word is a string until 凭证输出 turns the words off;
      // then the same place names a variable.
      "i = 0\nWHILE i < 4\n i = i + 1\n IF i == 3\n  凭证输出 = TRUE\n ENDIF\n s = 余额\nENDWHILE\ns",
  });
}

TEST(TraceCache, ErrorsStopOnTheSameLine) {
  expectSameAnswers({
      // A run-time error mid-line on a later pass, after the line was replayed.
      "i = 0\nWHILE i < 4\n i = i + 1\n x = 10 / (3 - i) + 1\nENDWHILE",
      "i = 0\nWHILE i < 4\n i = i + 1\n IF i == 3\n  x = 1 / 0\n ENDIF\nENDWHILE",
      // A syntax error that only the third pass reaches.
      "i = 0\nWHILE i < 4\n i = i + 1\n IF i == 3\n  x = 1 + + \n ENDIF\nENDWHILE",
      // A variable that turns from a number into a string, then meets '-'.
      "i = 0\nv = 1\nWHILE i < 4\n i = i + 1\n w = v - 1\n IF i == 2\n  v = \"s\"\n ENDIF\nENDWHILE",
      "RARRAY A[3]\ni = 0\nWHILE i < 5\n i = i + 1\n A[i] = i\nENDWHILE",
      "i = 0\nWHILE i < 3\n i = i + 1\n CONTINUE\nENDWHILE\nBREAK",
  });
}

// The step limit strikes at the same step and line whichever way the steps
// were found, wherever in a line it falls.
TEST(TraceCache, StepLimitStrikesAtTheSameStep) {
  const std::string script = "I = 0\nS = 0\nWHILE I < 20\nI = I + 1\nS = S + I * 2\nENDWHILE\nS";
  for (uint64_t limit = 1; limit <= 400; ++limit) {
    zel::TYacc traced(0), plain(0);
    plain.setTraceCache(false);
    traced.setStepLimit(limit);
    plain.setStepLimit(limit);
    expectSame(answerOf(traced, script), answerOf(plain, script), "step limit " + std::to_string(limit));
  }
}

TEST(TraceCache, MemoryLimitStrikesOnTheSameLine) {
  const std::string script = "s = \"ab\"\nWHILE LENGTH(s) < 5000\n s = s + s\nENDWHILE\nLENGTH(s)";
  zel::TYacc traced(0), plain(0);
  plain.setTraceCache(false);
  traced.setMemoryLimit(1000);
  plain.setMemoryLimit(1000);
  const Answer a = answerOf(traced, script);
  expectSame(a, answerOf(plain, script), script);
  EXPECT_EQ(a.outcome.kind, 202);
}

// Steps recorded from one script are found again at the same places of
// another run on the same interpreter: they are followed only while the
// tokens agree. Each script runs twice in a row (the second run replays
// every line), and the loops of different scripts start at the same place.
TEST(TraceCache, OtherScriptsOnTheSameInterpreter) {
  const std::vector<std::string> scripts = {
      "A = 1\nB = 2\nC = A + B\nC",
      "A = \"x\"\nB = 2\nC = B * 3\nC",
      "A = 1\nB = \"y\"\nC = B + \"z\"\nC",
      "IF 1 > 2\nA = 1\nELSE\nA = 3\nENDIF\nA",
      "A = 1\nB = 2\nC = A +\nC",
      "A = 0\nWHILE A < 5\nA = A + 1\nENDWHILE\nA",
      "A = 0\nWHILE A < 5\nA = A + 2 ; B = A\nENDWHILE\nB",
      "A = 0\nWHILE A < 5\nA = A + 1 * 2\nENDWHILE\nA",
      "A = 0\nWHILE A < 5\nA = A + \"s\"\nENDWHILE\nA",
  };
  zel::TYacc traced(0), plain(0);
  plain.setTraceCache(false);
  for (int round = 0; round < 2; ++round) {
    for (const std::string& script : scripts) {
      for (int again = 0; again < 2; ++again) {
        expectSame(answerOf(traced, script), answerOf(plain, script), script);
      }
    }
  }
}

// A word that is a keyword in some modes only: the same text run again in
// another mode on the same interpreter reads it as the mode says (in the
// second script, as a syntax error outside mode 0).
TEST(TraceCache, ModeChangedBetweenRunsOfTheSameText) {
  for (const std::string script : {"i = 0\nWHILE i < 3\n i = i + 1\n x = END制凭证\nENDWHILE\ni",
                                   "i = 0\nWHILE i < 3\n i = i + 1\n y = 上年同期\nENDWHILE\ni"}) {
    zel::TYacc traced(0), plain(0);
    plain.setTraceCache(false);
    for (const int32_t mode : {0, 3, 0, 1, 3}) {  // 3: voucher mode
      traced.Mode = plain.Mode = mode;
      for (int again = 0; again < 2; ++again) {
        expectSame(answerOf(traced, script), answerOf(plain, script), script + " in mode " + std::to_string(mode));
      }
    }
  }
}

TEST(TraceCache, ReportModeGivesTheSameAnswers) {
  expectSameAnswers({"i = 0\nWHILE i < 3\n i = i + 1\n p = 页码 + i\nENDWHILE\np",
                     "i = 0\nt = 0\nWHILE i < 3\n i = i + 1\n t = t + 表年 - 2000\nENDWHILE\nt",
                     // A line of bytes the lexer reads as several words: its trace pops
                     // far more entries than it has steps.
                     "k = 0\nWHILE k < 3\n k = k + 1\n t = 页码 + k\n 凭证输出 = k == 2\n"
                     " c = \xe4TR-twTE\xbd\x99\xe9\xa2" "C*RUE\x9d\nENDWHILE\nc\n"},
                    zel::kModeReport);
}

}  // namespace
