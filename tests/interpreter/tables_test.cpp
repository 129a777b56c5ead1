// The parser tables: generated from the grammar, of the expected size, with
// exactly the reduce/reduce conflicts that the earlier rule settles; and the
// generator's guards: unexpected conflicts and rules left without a binding.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "zelrun/parser/parse_tables.h"

namespace {

// Checks the built parser tables and the Python scripts around them. The ParseTables tests read
// the compiled-in constants; the Generator tests run make_tables.py on zel.y, or on a copy with
// one line changed, into a temporary folder and look at its files, messages and exit status.
// check_bindings.py then compares the rules.txt of such an output with the semantics sources. The
// expected counts and rule numbers follow the grammar, so an edit of zel.y can require new ones
// here.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ParseTables, HaveTheAutomatonsSize) {
  EXPECT_EQ(zel::tables::kStateCount, 824);
  EXPECT_EQ(zel::tables::kRuleCount, 303);
  EXPECT_EQ(zel::tables::kTerminalCount, 176);
  EXPECT_EQ(zel::tables::kNonterminalCount, 18);
}

TEST(ParseTables, OnlyNullInAListConflicts) {
  ASSERT_EQ(zel::tables::kConflictCount, 6);
  for (const auto& c : zel::tables::kConflicts) {
    // Column 2 holds the rule that wins, column 3 the one that loses and column 1 the lookahead;
    // 162 comes before both 298 and 303.
    EXPECT_EQ(c[2], 162);  // num_expr: NULL wins
    EXPECT_TRUE(c[3] == 298 || c[3] == 303);
    EXPECT_TRUE(c[1] == '\n' || c[1] == ')' || c[1] == ',');
  }
}

TEST(ParseTables, RulesNeverReduced) {
  for (int state = 0; state < zel::tables::kStateCount; ++state) {
    for (int slot = 0; slot < zel::tables::kTerminalCount; ++slot) {
      const int a = zel::tables::kAction[state][slot];
      // A reduction by rule n is stored as -n. Finding neither -298 nor -303 in the table shows
      // that the losers of the conflicts above are not reduced in any state.
      EXPECT_FALSE(a == -298 || a == -303) << "state " << state;
    }
  }
}

// Runs the generator on a grammar into a fresh folder; returns its exit
// status and what it printed.
struct Generated {
  int status = 0;
  std::string output;
  std::filesystem::path dir;
};

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time out of each other's folder.
    work_ = std::filesystem::temp_directory_path() /
            ("zel-grammar-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(work_);
    std::filesystem::create_directories(work_);
  }
  void TearDown() override { std::filesystem::remove_all(work_); }

  static std::string sourcePath(const std::string& relative) {
    return std::string(ZEL_SOURCE_DIR) + "/" + relative;
  }
  // Appends what the command prints, errors included, to output. Returns -1 when the pipe cannot
  // be opened or the command did not exit normally, such as when a signal ended it.
  static int run(const std::string& command, std::string& output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // zel.y with one edit: the line holding `anchor` replaced by `replacement`.
  std::string editedGrammar(const std::string& anchor, const std::string& replacement) {
    std::string text = readFile(sourcePath("zelrun/parser/zel.y"));
    const size_t at = text.find(anchor);
    EXPECT_NE(at, std::string::npos) << anchor;
    if (at == std::string::npos) return {};
    // On the first line rfind finds nothing, and npos + 1 wraps to 0, the start of the text. On an
    // unterminated last line the length below is too large, and replace stops at the end.
    const size_t lineStart = text.rfind('\n', at) + 1;
    const size_t lineEnd = text.find('\n', at);
    text.replace(lineStart, lineEnd - lineStart, replacement);
    const std::string path = (work_ / "zel.y").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // generator opens it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  Generated generate(const std::string& grammar) {
    Generated g;
    g.dir = work_ / "out";
    g.status = run("python3 " + sourcePath("zelrun/parser/make_tables.py") + " " + grammar + " " +
                       g.dir.string(),
                   g.output);
    return g;
  }

  int checkBindings(const Generated& g, std::string& output) {
    std::string sources;
    for (const auto& entry : std::filesystem::directory_iterator(sourcePath("zelrun/semantics"))) {
      if (entry.path().extension() == ".cpp") sources += " " + entry.path().string();
    }
    return run("python3 " + sourcePath("zelrun/parser/check_bindings.py") + " " +
                   (g.dir / "rules.txt").string() + sources,
               output);
  }

  std::filesystem::path work_;
};

TEST_F(Generator, RegeneratesTheBuiltTables) {
  const Generated g = generate(sourcePath("zelrun/parser/zel.y"));
  ASSERT_EQ(g.status, 0) << g.output;
  for (const char* file : {"parse_tables.inc", "rules.inc"}) {
    const std::string built = readFile(std::string(ZEL_BINARY_DIR) + "/generated/" + file);
    // readFile gives an empty string for a file it cannot open, so without this check two absent
    // files would compare as equal.
    ASSERT_FALSE(built.empty()) << file;
    EXPECT_TRUE(readFile((g.dir / file).string()) == built) << file << " differs from what zel.y generates";
  }
  std::string output;
  EXPECT_EQ(checkBindings(g, output), 0) << output;
}

// A rule inserted into the grammar shifts the numbers of every later rule;
// the later rules keep their actions (they are bound by name), and the new
// rule, which has none yet, stops the build.
TEST_F(Generator, AnInsertedRuleWithoutItsBindingFailsTheCheck) {
  const std::string grammar = editedGrammar(
      "| INT '(' num_expr ')'  /* 95 */",
      "  | INT '(' num_expr ')'  /* 95 */\n  | INT '(' num_expr ',' num_expr ')'");
  const Generated g = generate(grammar);
  // The longer INT rule is valid grammar, so the generator succeeds and only the binding check
  // reports it.
  ASSERT_EQ(g.status, 0) << g.output;
  std::string output;
  EXPECT_EQ(checkBindings(g, output), 1);
  EXPECT_EQ(output,
            "check_bindings: rule 96 (num_expr: INT '(' num_expr ',' num_expr ')') has no binding: add "
            "{Rule::num__INT_LP_num_COMMA_num_RP, action} to an action table, or list it in "
            "kRulesWithoutAction\n");
}

TEST_F(Generator, AnUnexpectedConflictIsOneClearLine) {
  // Without this line '*' and '/' have no precedence, and the generator has nothing to settle
  // their shift/reduce conflicts with.
  const Generated g = generate(editedGrammar("%left '*' '/'", ""));
  EXPECT_EQ(g.status, 1);
  EXPECT_EQ(g.output,
            "make_tables: grammar: 54 shift/reduce conflicts where 0 are declared; first in state 259 "
            "on '*': shift or reduce by rule 93 (num_expr: '+' num_expr); settle it with a "
            "precedence\n");
}

}  // namespace
