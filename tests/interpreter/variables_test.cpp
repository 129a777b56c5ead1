// The variable and array tables, host variables and name substitution.
#include "tests/interpreter/script_runner.h"

#include "zelrun/host/name_substitution.h"
#include "zelrun/host/zelprs.h"

namespace {

using zeltest::Case;
using zeltest::expectCases;
using zeltest::runOn;

// Follows names through the interpreter: script assignments, variables set by the host, array
// elements, and words replaced in the text before parsing. Single answers are checked as table
// rows on fresh interpreters, while tests about lasting state reuse one TYacc, whose variables
// stay from run to run and can be read with ZelGetVariable or run().Vars. The last tests cover the
// one-call entry points and lookups inside a loop.
TEST(Variables, AssignmentRetypesAndSurvivesRuns) {
  expectCases({
      {"X = 1\nX = \"a\"\nX + 1", -1, 1, "第3行，语法错误！"},
      {"X = 1\nX = \"a\"\nX", 0, 1, "a"},
      {"X = 5\nX = NULL\nISNULL(X)", 0, 2, "TRUE"},
      {"X = 5\nX = NULL\nX = X + 1\nX", 0, 0, "1"},
  });
  zel::TYacc y(0);
  runOn(y, "X = 41");
  EXPECT_EQ(runOn(y, "X + 1").text, "42");
}

TEST(Variables, NullFirstAssignmentCountsAnEntryEachTime) {
  zel::TYacc y(0);
  runOn(y, "X = NULL");
  EXPECT_EQ(y.run().Vars.count(), 1);
  EXPECT_EQ(runOn(y, "ISNULL(X)").text, "TRUE");
  runOn(y, "X = NULL");
  // Assigning NULL to a name that has held nothing but NULL does not reuse its entry, so the same
  // statement adds a second X.
  EXPECT_EQ(y.run().Vars.count(), 2);
}

TEST(Variables, HostVariables) {
  zel::TYacc y(0);
  EXPECT_GE(y.ZelAddExtreVar("rate", zp::Variant::real(7.5), -1), 0);
  EXPECT_EQ(runOn(y, "RATE * 2").text, "15");
  zp::Variant v;
  ASSERT_TRUE(y.ZelGetVariable("Rate", v));
  EXPECT_EQ(v.asReal(), 7.5);
  y.ZelAddExtreVar("D", zp::Variant::null(), 3);
  EXPECT_EQ(runOn(y, "ISNULL(D)").text, "TRUE");
  EXPECT_EQ(runOn(y, "D = TODATE(2024,1,2)\nD + 1").text, "2024-01-03");
  EXPECT_EQ(y.ZelAddExtreVar("B", zp::Variant::bytes({1, 2}), -1), -2);
  // v still holds 7.5 from the earlier lookup; a failed lookup must set it to null, not leave the
  // old value.
  EXPECT_FALSE(y.ZelGetVariable("NOPE", v));
  EXPECT_TRUE(v.isNull());
}

TEST(Variables, NamesKeepSixtyCharacters) {
  zel::TYacc y(0);
  const std::string name70(70, 'N');
  y.ZelAddExtreVar(name70, zp::Variant::real(3), -1);
  EXPECT_EQ(runOn(y, std::string(60, 'N') + " + 1").text, "4");
  zp::Variant v;
  // The stored name is cut to 60 characters but the name asked for is not, so the full 70 find
  // nothing, while 60 in lower case do.
  EXPECT_FALSE(y.ZelGetVariable(name70, v));
  EXPECT_TRUE(y.ZelGetVariable(std::string(60, 'n'), v));
}

// GETNVAR yields numbers here: a string variable reads as null, just like an unknown name. SETNVAR
// creates the variable, ignoring case and the spaces around the name.
TEST(Variables, GetAndSetByName) {
  expectCases({
      {"X = 5\nGETNVAR(\"x\")", 0, 0, "5"},
      {"S = \"a\"\nISNULL(GETNVAR(\"S\"))", 0, 2, "TRUE"},
      {"ISNULL(GETNVAR(\"NONE\"))", 0, 2, "TRUE"},
      {"SETNVAR(\"  rate \", 2.5)\nRATE * 2", 0, 0, "5"},
  });
}

// Indexes run from 1 to the declared size and drop their fraction, so A[1.9] is A[1]. A string
// element assigned NULL does not become null. A name already used by a variable or an array cannot
// be declared again.
TEST(Arrays, DeclarationAndElements) {
  expectCases({
      {"RARRAY A[3]\nA[2]", 0, 0, "0"},
      {"RARRAY A[3]\nA[0]", -1, 4, "第2行，非法数组维数！"},
      {"RARRAY A[3]\nA[4] = 1", -1, 4, "第2行，非法数组维数！"},
      {"RARRAY A[3]\nA[1.9] = 5\nA[1]", 0, 0, "5"},
      {"RARRAY A[0]", -1, 4, "第1行，非法数组维数！"},
      {"RARRAY A[NULL]", -1, 4, "第1行，非法数组维数！"},
      {"RARRAY A[2]\nRARRAY A[2]", -1, 1, "第2行，语法错误！"},
      {"X = 1\nRARRAY X[2]", -1, 1, "第2行，语法错误！"},
      {"SARRAY S[2]\nS[1] = \"x\"\nS[1] + S[2]", 0, 1, "x"},
      {"SARRAY S[2]\nS[1] = NULL\nISNULL(S[1])", 0, 2, "FALSE"},
      {"LARRAY L[2]\nL[2] = TRUE\nL[2]", 0, 2, "TRUE"},
      {"DARRAY D[3]\nD[1] = TODAY\nISNULL(D[1] + 1)", 0, 2, "FALSE"},
      {"RARRAY A[2]\nA[1] = \"s\"", -1, 1, "第2行，语法错误！"},
  });
}

TEST(Arrays, TheThirtyThirdArrayIsRefused) {
  std::string script;
  for (int i = 0; i < 33; ++i) script += "RARRAY A" + std::to_string(i) + "[1]\n";
  expectCases({{script.c_str(), -1, 4, "第33行，非法数组维数！"}});
}

TEST(VariableTable, GrowsOnDemandUpTo2048) {
  zel::TYacc y(0);
  EXPECT_EQ(y.run().Vars.capacity(), 0);  // a new interpreter holds no entry
  runOn(y, "V0 = 0");
  EXPECT_EQ(y.run().Vars.capacity(), 16);
  std::string script;
  for (int i = 0; i < 65; ++i) script += "V" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  runOn(y, script);
  EXPECT_EQ(y.run().Vars.count(), 65);
  EXPECT_EQ(y.run().Vars.capacity(), 128);
  // An array larger than the free entries plus 64 grows the table by its size.
  EXPECT_EQ(runOn(y, "RARRAY BIG[1900]\nBIG[1900] = 1").ret, 0);
  EXPECT_EQ(y.run().Vars.count(), 1965);
  // The 65 variables and 1900 elements make 1965 entries, and the room grew from 128 by the
  // array's 1900 to 2028.
  EXPECT_EQ(y.run().Vars.capacity(), 2028);
  EXPECT_EQ(runOn(y, "RARRAY TOO[84]").kind, 6);  // 1965 + 84 > 2048
  // The refused array takes no entry, which leaves exactly 2048 - 1965 = 83 for the next one.
  EXPECT_EQ(y.run().Vars.count(), 1965);
  EXPECT_EQ(runOn(y, "RARRAY FITS[83]").ret, 0);  // exactly 2048
  EXPECT_EQ(y.run().Vars.capacity(), 2048);
  zeltest::Outcome o = runOn(y, "NEWNAME = 1");
  EXPECT_EQ(o.kind, 3);
  EXPECT_EQ(o.text, "第1行，变量表溢出！");
  EXPECT_EQ(runOn(y, "V1 + 1").text, "2");  // known names still work
  EXPECT_EQ(y.ZelAddExtreVar("OTHER", zp::Variant::real(1), -1), -1);
}

// The list is applied from its last entry to its first, each over the whole text. So X=Y, Y=3
// turns X into Y and stops, while Y=3, X=Y goes on to 3. A letter next to a name prevents a match,
// an underscore does not. Text in double quotes is left alone, in single quotes it is not.
TEST(NameSubstitution, WholeWordsFromTheLastLine) {
  struct Row { std::vector<std::string> names; const char* script; const char* expected; };
  const Row rows[] = {
      {{"A=5"}, "A+AB", "5+AB"},
      {{"A=5"}, "A_1", "5_1"},
      {{"A=5"}, "\"A\"", "\"A\""},
      {{"A=5"}, "'A'", "'5'"},
      {{"A=5"}, "AA", "AA"},
      {{"A=5"}, "A A", "5 5"},
      {{"=5", "A"}, "A", "A"},
      {{"X=Y", "Y=3"}, "X", "Y"},
      {{"Y=3", "X=Y"}, "X", "3"},
      {{"单价=12"}, "单价*2", "12*2"},
      {{"A="}, "A+1", "+1"},
  };
  for (const Row& r : rows) {
    zp::StringList names;
    for (const auto& n : r.names) names.add(n);
    EXPECT_EQ(zel::substituteNames(r.script, names), r.expected) << r.script;
  }
}

TEST(NameSubstitution, AppliesInModeTwoOnly) {
  zp::StringList names{"PRICE=12", "QTY=3"};
  zel::TYacc report(2, &names);
  std::string script = "PRICE * QTY";
  int32_t kind = 0;
  zp::Variant value;
  EXPECT_EQ(report.parse(script, kind, value), 0);
  EXPECT_EQ(script, "36");
  zel::TYacc plain(0, &names);
  EXPECT_EQ(runOn(plain, "PRICE * QTY").kind, -1);
  EXPECT_EQ(names.count(), 2);  // the host's list is left as it was
}

TEST(EntryPoints, RunAndDiscardTheInterpreter) {
  std::string script = "X = 2 * 3\nX + 1";
  int32_t kind = -5;
  zp::Variant value = zp::Variant::string("untouched");
  EXPECT_EQ(zel::ZelParse1(script, kind, value), 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(script, "7");
  EXPECT_EQ(value.asReal(), 7);
  // A script of white space alone counts as success: the text becomes empty, kind becomes 1 and
  // the value keeps what the caller put there.
  std::string blank = " \t\r\n ";
  value = zp::Variant::string("kept");
  EXPECT_EQ(zel::ZelParse1(blank, kind, value), 0);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(blank, "");
  EXPECT_EQ(value.asString(), "kept");
  std::string voucher = "制凭证\n1";
  EXPECT_EQ(zel::ZelParseVoucher(voucher, kind, value, 1, 2, 3, "text", 45000, true), 0);
  EXPECT_EQ(voucher, "1");
  std::string plain = "1/0";
  EXPECT_EQ(zel::ZelParse(plain, kind), -1);
  EXPECT_EQ(kind, 2);
}

}  // namespace

namespace {

// The lexer remembers which variable a word named; a host-style change of
// the table inside a loop must still be seen on the next pass.
TEST(Variables, LookupsFollowTableChangesInsideALoop) {
  // In the first script R = X reads 1 on pass one and must read 7 on pass two, after SETNVAR ran.
  // In the second V is built up as s, ss, sss.
  zeltest::expectCases({
      {"X = NULL\nX = 1\ni = 0\nWHILE i < 2\n i = i + 1\n IF i == 2\n  SETNVAR(\"X\", 7)\n ENDIF\n"
       " R = X\nENDWHILE\nR",
       0, 0, "7"},
      {"i = 0\nWHILE i < 3\n i = i + 1\n IF i == 1\n  V = \"s\"\n ELSE\n  V = V + \"s\"\n ENDIF\nENDWHILE\nV",
       0, 1, "sss"},
  });
}

}  // namespace
