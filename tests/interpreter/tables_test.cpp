// The parser tables: generated from the grammar, of the expected size, with
// exactly the reduce/reduce conflicts that the earlier rule settles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "zelrun/parser/parse_tables.h"

namespace {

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
    EXPECT_EQ(c[2], 162);  // num_expr: NULL wins
    EXPECT_TRUE(c[3] == 298 || c[3] == 303);
    EXPECT_TRUE(c[1] == '\n' || c[1] == ')' || c[1] == ',');
  }
}

TEST(ParseTables, RulesNeverReduced) {
  for (int state = 0; state < zel::tables::kStateCount; ++state) {
    for (int slot = 0; slot < zel::tables::kTerminalCount; ++slot) {
      const int a = zel::tables::kAction[state][slot];
      EXPECT_FALSE(a == -298 || a == -303) << "state " << state;
    }
  }
}

TEST(ParseTables, RegenerateToTheSameFile) {
  const std::string out = std::string(ZEL_BINARY_DIR) + "/generated/regenerated_tables.inc";
  const std::string xml = std::string(ZEL_BINARY_DIR) + "/generated/regenerated.xml";
  const std::string cmd = "bison -Wno-conflicts-rr -Wno-other --xml=" + xml + " -o " + ZEL_BINARY_DIR +
                          "/generated/regenerated.tab.c " + ZEL_SOURCE_DIR + "/zelrun/parser/zel.y && " +
                          "python3 " + ZEL_SOURCE_DIR + "/zelrun/parser/make_tables.py " + xml + " " + out;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string built = readFile(std::string(ZEL_BINARY_DIR) + "/generated/parse_tables.inc");
  ASSERT_FALSE(built.empty());
  EXPECT_TRUE(readFile(out) == built) << "the built tables differ from what zel.y generates";
}

}  // namespace
