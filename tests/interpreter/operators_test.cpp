// Operators, null rules, precedence and the conflict resolutions of the grammar.
#include "tests/interpreter/script_runner.h"

namespace {

using zeltest::Case;
using zeltest::expectCases;

TEST(Operators, ArithmeticAndPrecedence) {
  // A shift binds looser than addition: 1+2 << 1 is 3 << 1, which is 6, where the other grouping
  // would give 5. Subtraction and division group from the left.
  expectCases({
      {"2+3*4", 0, 0, "14"},
      {"-2*3", 0, 0, "-6"},
      {"10-4-3", 0, 0, "3"},
      {"1+2 << 1", 0, 0, "6"},
      {"8/4/2", 0, 0, "1"},
      {"a = 3\nb = 4\n-a*b", 0, 0, "-12"},
      {"1 + -2", 0, 0, "-1"},
      {"(1+2)*3", 0, 0, "9"},
      {"7 / 2", 0, 0, "3.5"},
      {"1e5", -1, 1, "第1行，语法错误！"},  // 1 followed by the word E5
      {".5 + 1", 0, 0, "1.5"},
      {"12. + 1", 0, 0, "13"},
  });
}

TEST(Operators, NullOperands) {
  // In a sum or difference a null operand counts as zero if the other side has a value; two nulls
  // stay null. A product with null is null, and NULL / 0 is null too, not a division error.
  expectCases({
      {"NULL + 5", 0, 0, "5"},
      {"5 - NULL", 0, 0, "5"},
      {"NULL - 5", 0, 0, "-5"},
      {"NULL * 5", 0, -1, ""},
      {"NULL + NULL", 0, -1, ""},
      {"NULL / 0", 0, -1, ""},
      {"-NULL", 0, -1, ""},
      {"ISNULL(NULL > 1)", 0, 2, "TRUE"},
      {"s = \"a\"\nt = NULL\nt = s\ns + t", 0, 1, "aa"},
  });
}

TEST(Operators, DivisionByZeroStopsTheRun) {
  expectCases({
      {"1 / 0", -1, 2, "第1行，除数为零！"},
      {"x = 1\nx = 1 / -0\nx = 5", -1, 2, "第2行，除数为零！"},
      {"1 / 0.0000000001", 0, 0, "10000000000"},
  });
  zel::TYacc y(0);
  zeltest::runOn(y, "x = 1\nx = 2 / 0\nx = 3");
  zp::Variant v;
  // The script writes x, but the variable is looked up by its upper-case name.
  ASSERT_TRUE(y.ZelGetVariable("X", v));
  EXPECT_EQ(v.asReal(), 1);  // the failing statement has no effect, later ones never run
}

TEST(Operators, Comparisons) {
  // Numbers are compared with a tolerance: a difference of 0.0000001 counts as equal, one of
  // 0.00001 does not. Strings allow only equality tests. In x>y == z>w both comparisons are made
  // first, and FALSE == FALSE gives TRUE.
  expectCases({
      {"0.1 + 0.2 == 0.3", 0, 2, "TRUE"},
      {"1.00001 > 1", 0, 2, "TRUE"},
      {"1.0000001 > 1", 0, 2, "FALSE"},
      {"1.0000001 == 1", 0, 2, "TRUE"},
      {"2 >= 2.0000001", 0, 2, "TRUE"},
      {"1 <> 2", 0, 2, "TRUE"},
      {"1 >< 2", 0, 2, "TRUE"},
      {"1 != 1", 0, 2, "FALSE"},
      {"\"abc\" == \"ABC\"", 0, 2, "FALSE"},
      {"\"abc\" != \"ABC\"", 0, 2, "TRUE"},
      {"\"a\" > \"b\"", -1, 1, "第1行，语法错误！"},
      {"\"a\" == 1", -1, 1, "第1行，语法错误！"},
      {"TRUE > FALSE", 0, 2, "TRUE"},
      {"1 < 2 < 3", -1, 1, "第1行，语法错误！"},
      {"x = 1\ny = 2\nz = 3\nw = 4\nx>y == z>w", 0, 2, "TRUE"},
      {"s1 = \"a\"\ns2 = \"b\"\ns3 = \"ab\"\ns1 + s2 == s3", 0, 2, "TRUE"},
      {"x = 0\nx>=1", 0, 2, "FALSE"},
      {"x>= 1", 0, -1, ""},  // a name with no value is null
      {"x = 2\nx> =1", -1, 1, "第2行，语法错误！"},
  });
}

TEST(Operators, BitOperationsOnSixtyFourBits) {
  // && and || work on bits here, not on truth values. The right shift fills with zeros, so -8 >>
  // 60 leaves the top four bits, 15, instead of -1. A shift by 64 gives 0.
  expectCases({
      {"6 && 3", 0, 0, "2"},
      {"6 || 3", 0, 0, "7"},
      {"1 << 4", 0, 0, "16"},
      {"-8 >> 60", 0, 0, "15"},
      {"1 << 63", 0, 0, "-9.22337203685478E18"},
      {"1 << 64", 0, 0, "0"},
      {"a = 6\nb = 3\na||b", 0, 0, "3"},  // a||b is one word: a new name alone does nothing
  });
}

TEST(Operators, BooleansAndConditional) {
  // The condition is just the operand next to the question mark, so 1 + c ? 2 : 3 is 1 + 2. The
  // last branch reaches further: c ? 1 : 2+3 gives 1 or 5. A null condition takes the last branch.
  expectCases({
      {"a = TRUE\nb = FALSE\nc = TRUE\nNOT a AND b OR c", 0, 2, "TRUE"},
      {"a = TRUE\nb = FALSE\na AND b ? 1 : 2", -1, 1, "第3行，语法错误！"},
      {"a = TRUE\nb = FALSE\n(a AND b) ? 1 : 2", 0, 0, "2"},
      {"a = TRUE\nb = FALSE\np = TRUE\nq = FALSE\na AND b ? p : q", 0, 2, "FALSE"},
      {"b = FALSE\np = TRUE\nq = FALSE\nNOT b ? p : q", 0, 2, "TRUE"},  // NOT (b ? p : q)
      {"b = TRUE\np = TRUE\nq = FALSE\nNOT b ? p : q", 0, 2, "FALSE"},
      {"c = TRUE\nc ? 1 : 2+3", 0, 0, "1"},
      {"c = FALSE\nc ? 1 : 2+3", 0, 0, "5"},
      {"c = FALSE\np = TRUE\nq = TRUE\nr = FALSE\nc ? p : q AND r", 0, 2, "FALSE"},
      {"c = TRUE\nc ? 1 : 2 > 3", -1, 1, "第2行，语法错误！"},
      {"c = TRUE\n(c ? 1 : 2) > 3", 0, 2, "FALSE"},
      {"c1 = FALSE\nc2 = TRUE\nc1 ? 1 : c2 ? 2 : 3", 0, 0, "2"},
      {"c = TRUE\n1 + c ? 2 : 3", 0, 0, "3"},
      {"x = 2\nx>1 ? 2 : 3", 0, 0, "2"},
      {"NULL > 1 ? 1 : 2", 0, 0, "2"},
      {"TRUE ? NULL : 2", 0, -1, ""},
      {"TRUE ? \"a\" : \"b\"", 0, 1, "a"},
      {"b = NULL > 1\nb AND TRUE", 0, -1, ""},
  });
}

TEST(Operators, DateArithmetic) {
  // Only whole days count: adding 1.9 moves one day on, and subtracting it moves one day back, to
  // 29 February in this leap year.
  expectCases({
      {"TODATE(2024,3,1) - TODATE(2024,2,28)", 0, 0, "2"},
      {"TODATE(2024,2,28) - TODATE(2024,3,1)", 0, 0, "-2"},
      {"TODATE(2024,3,1) + 1.9", 0, 3, "2024-03-02"},
      {"TODATE(2024,3,1) - 1.9", 0, 3, "2024-02-29"},
      {"TODATE(2024,3,1) + NULL", 0, 3, "2024-03-01"},
      {"d = TODATE(2024,1,1)\nd+1+2 == TODATE(2024,1,4)", 0, 2, "TRUE"},
      {"d = TODATE(2024,1,1)\nd+2*3", 0, 3, "2024-01-07"},
      {"TODATE(2024,1,1) > TODATE(2023,12,31)", 0, 2, "TRUE"},
  });
}

TEST(Operators, BalanceReferences) {
  // A balance reference in these scripts yields the number 0, not null, even with no account after
  // the &, so arithmetic on it goes on as usual.
  expectCases({
      {"&1001", 0, 0, "0"},
      {"&1001 * 2", 0, 0, "0"},
      {"&1001+5", 0, 0, "5"},
      {"& + 5", 0, 0, "5"},
      {"& \"1001\" + \"x\"", -1, 1, "第1行，语法错误！"},
      {"&\"1001\"[\"01\"](借!+, 1, \"a\")", 0, 0, "0"},
      {"&(1001)", 0, 0, "0"},
      {"ISNULL(&1001)", 0, 2, "FALSE"},
  });
}

}  // namespace
