// Built-in functions through parse, with their null rules and errors.
#include "tests/interpreter/script_runner.h"

#include "platform/sys/clock.h"
#include "platform/sys/datetime.h"

namespace {

using zeltest::Case;
using zeltest::expectCases;

// A row holds a script, then the expected return code, result kind and text. Kind 0 is a number, 1
// a string, 2 a boolean and 3 a date. When the return code is -1, the kind is an error number
// instead, such as 9 for VAL("12abc").
TEST(Functions, Numeric) {
  // INT cuts toward zero, while PRECISION rounds halves away from zero, so -2.5 becomes -3. LENGTH
  // counts bytes, two for each Chinese character. POS counts from 1 and gives 0 for a missing or
  // empty search text. RANDOM(10) has no fixed answer, so its row checks the range and that the
  // value is whole.
  expectCases({
      {"INT(-2.7)", 0, 0, "-2"},
      {"INT(2.7)", 0, 0, "2"},
      {"PRECISION(2.5, 0)", 0, 0, "3"},
      {"PRECISION(-2.5, 0)", 0, 0, "-3"},
      {"PRECISION(3.14159, 2)", 0, 0, "3.14"},
      {"PRECISION(3.14159, NULL)", 0, 0, "3.14159"},
      {"ISNULL(PRECISION(NULL, 2))", 0, 2, "TRUE"},
      {"YEAROF(TODATE(2024,2,29)) + MONTHOF(TODATE(2024,2,29)) + DAYOF(TODATE(2024,2,29))", 0, 0, "2055"},
      {"VAL(\" 12.5\")", 0, 0, "12.5"},
      {"VAL(\"1.5E3\")", 0, 0, "1500"},
      {"VAL(\"12abc\")", -1, 9, "第1行，非法的字串转数值！"},
      {"LENGTH(\"中文\")", 0, 0, "4"},
      {"s = NULL > 1 ? \"a\" : \"b\"\nLENGTH(s)", 0, 0, "1"},
      {"ORD(\"A\")", 0, 0, "65"},
      {"ISNULL(ORD(\"\"))", 0, 2, "TRUE"},
      {"POS(\"bc\", \"abcbc\")", 0, 0, "2"},
      {"POS(\"x\", \"abc\")", 0, 0, "0"},
      {"POS(\"\", \"abc\")", 0, 0, "0"},
      {"RANDOM(0)", 0, 0, "0"},
      {"RANDOM(NULL)", 0, 0, "0"},
      {"r = RANDOM(10)\nr >= 0 AND r < 10 AND INT(r) == r", 0, 2, "TRUE"},
  });
}

TEST(Functions, NullStringArguments) {
  // A string variable assigned a null string: the null rules of each function.
  const char* setup = "s = \"\"\ns = NULL\n";
  struct Row { const char* expr; int32_t kind; const char* text; };
  // Null is kept apart from the empty string: POS gives -1 rather than the 0 of a failed search,
  // and SAMETXT(s, "") is FALSE.
  const Row rows[] = {
      {"LENGTH(s)", 0, "0"},         {"POS(s, \"a\")", 0, "-1"},        {"ISNULL(UPPERSTR(s))", 2, "TRUE"},
      {"ISNULL(TRIM(s))", 2, "TRUE"}, {"SAMETXT(s, \"\")", 2, "FALSE"},  {"LIKESTR(s, \"*\")", 2, "FALSE"},
      {"ISDATE(s)", 2, "FALSE"},      {"ISNULL(TODATE(s))", 2, "TRUE"}, {"ISNULL(FORMAT(s, 1))", 2, "TRUE"},
      {"ISNULL(s + NULL > 1 ? \"\" : \"\")", 2, "FALSE"},
  };
  for (const Row& r : rows) {
    // The setup goes in front of each expression, so every script assigns s itself and the
    // expression on its third line supplies the result.
    zeltest::Outcome o = zeltest::run(std::string(setup) + r.expr);
    EXPECT_EQ(o.ret, 0) << r.expr << ": " << o.text;
    EXPECT_EQ(o.kind, r.kind) << r.expr;
    EXPECT_EQ(o.text, r.text) << r.expr;
  }
}

TEST(Functions, Strings) {
  // TOSTR keeps 15 significant digits by default. CTOSTR rounds before it groups, so 999.999
  // carries into 1,000.00. MIDSTR counts from 1 and clips at the end of the text. CHR(0) and
  // CHR(256) add nothing to a string, and FORMAT leaves a placeholder that has no argument as it
  // stands.
  expectCases({
      {"TOSTR(1/3)", 0, 1, "0.333333333333333"},
      {"TOSTR(3.14159, 2)", 0, 1, "3.14"},
      {"TOSTR(3.14159, 9)", 0, 1, "3.141590"},
      {"TOSTR(3.14159, -1)", 0, 1, "3"},
      {"CTOSTR(1234567.891, 2)", 0, 1, "1,234,567.89"},
      {"CTOSTR(-1234.5, 2)", 0, 1, "-1,234.50"},
      {"CTOSTR(999.999, 2)", 0, 1, "1,000.00"},
      {"CTOSTR(2.7, 0)", 0, 1, "2"},
      {"TOSTR(TRUE)", 0, 1, "TRUE"},
      {"DUPESTR(\"ab\", 3)", 0, 1, "ababab"},
      {"DUPESTR(\"ab\", -1)", 0, 1, ""},
      {"LOWERSTR(\"AbC中\")", 0, 1, "abc中"},
      {"UPPERSTR(\"aBc\")", 0, 1, "ABC"},
      {"\"[\" + TRIM(\"  a b  \") + \"|\" + LTRIM(\"  a \") + \"|\" + RTRIM(\" a  \") + \"]\"", 0, 1,
       "[a b|a | a]"},
      {"LEFTSTR(\"abcdef\", 2) + RIGHTSTR(\"abcdef\", 2) + LEFTSTR(\"ab\", 9) + LEFTSTR(\"ab\", 0)", 0, 1,
       "abefab"},
      {"MIDSTR(\"abcdef\", 2, 3)", 0, 1, "bcd"},
      {"MIDSTR(\"abcdef\", 5, 9)", 0, 1, "ef"},
      {"MIDSTR(\"abcdef\", 9, 2)", 0, 1, ""},
      {"CHR(65) + CHR(0) + CHR(256) + #66", 0, 1, "AB"},
      {"LENGTH(CHR(0))", 0, 0, "0"},
      {"FORMAT(\"Dear %1, you owe %2 (%1)\", \"Alice\", \"USD5\")", 0, 1, "Dear Alice, you owe USD5 (Alice)"},
      {"FORMAT(\"%1 %3\", 1)", 0, 1, "1 %3"},
      {"FORMAT(\"%1|%2|%3|%4\", 1, \"ab\", TRUE, NULL)", 0, 1, "1|ab|TRUE|NULL"},
  });
}

TEST(Functions, Wording) {
  // A run of zero digits is read as a single 零, so 10005 becomes 壹万零伍. 中文数值 drops the fraction,
  // and the English forms write .5 as two places: 50/100, FIVE ZERO or CENTS FIFTY.
  expectCases({
      {"中文人民币金额(10005)", 0, 1, "壹万零伍元整"},
      {"中文人民币金额(-1234.5)", 0, 1, "负壹仟贰佰叁拾肆元伍角整"},
      {"中文人民币金额(0)", 0, 1, "零元"},
      {"中文美元金额(12.3)", 0, 1, "壹拾贰美元叁拾美分"},
      {"中文数值(-15.9)", 0, 1, "负壹拾伍"},
      {"英文数值2(1234.5)", 0, 1, "ONE THOUSAND AND TWO HUNDRED AND THIRTY FOUR AND 50/100"},
      {"英文数值(1234.5)", 0, 1, "ONE THOUSAND AND TWO HUNDRED AND THIRTY FOUR AND POINT FIVE ZERO"},
      {"英文金额(1005.5)", 0, 1, "ONE THOUSAND AND FIVE AND CENTS FIFTY ONLY."},
      {"英文日期(TODATE(2004,1,5))", 0, 1, "JAN.5,2004"},
      {"ISNULL(中文人民币金额(NULL))", 0, 2, "TRUE"},
  });
}

TEST(Functions, BooleanFunctions) {
  // A single trailing star may match nothing, so "ab*" accepts "ab", but "ab**" does not. The
  // third argument of LIKESTR ignores case when TRUE, and a null there counts as FALSE.
  expectCases({
      {"ISDATE(2023, 2, 29)", 0, 2, "FALSE"},
      {"ISDATE(2024, 2, 29)", 0, 2, "TRUE"},
      {"ISDATE(2024, 13, 1)", 0, 2, "FALSE"},
      {"ISDATE(NULL, 1, 1)", 0, 2, "FALSE"},
      {"ISDATE(\"2024-02-29\")", 0, 2, "TRUE"},
      {"ISDATE(\"2024-02-30\")", 0, 2, "FALSE"},
      {"SAMETXT(\"abc\", \"ABC\")", 0, 2, "TRUE"},
      {"SAMETXT(\"abc\", \"abd\")", 0, 2, "FALSE"},
      {"LIKESTR(\"abc\", \"a%c\")", 0, 2, "TRUE"},
      {"LIKESTR(\"abc\", \"A*\")", 0, 2, "FALSE"},
      {"LIKESTR(\"abc\", \"A*\", TRUE)", 0, 2, "TRUE"},
      {"LIKESTR(\"\", \"*\")", 0, 2, "TRUE"},
      {"LIKESTR(\"ab\", \"ab*\")", 0, 2, "TRUE"},
      {"LIKESTR(\"ab\", \"ab**\")", 0, 2, "FALSE"},
      {"LIKESTR(\"abc\", \"a_c\")", 0, 2, "TRUE"},
      {"LIKESTR(\"abc\", \"\")", 0, 2, "FALSE"},
      {"LIKESTR(\"\", \"\")", 0, 2, "TRUE"},
      {"LIKESTR(\"abc\", \"abc\", NULL > 1)", 0, 2, "TRUE"},
      {"ISNULL(x)", 0, 2, "TRUE"},
  });
}

TEST(Functions, Dates) {
  // Impossible date parts and unreadable text are errors with different numbers, 7 and 8, while a
  // null part gives a null date.
  expectCases({
      {"TODATE(2023, 2, 29)", -1, 7, "第1行，非法的转日期参数！"},
      {"TODATE(\"2024-1-31\")", 0, 3, "2024-01-31"},
      {"TODATE(\"31/01/2024\")", -1, 8, "第1行，非法的字串转日期！"},
      {"ISNULL(TODATE(NULL, 1, 1))", 0, 2, "TRUE"},
  });
  // Day 45322 is 2024-01-31 and the half is noon. The clock must be released afterwards, or later
  // tests in the process would see the frozen time.
  zp::fixClock(45322.5);
  expectCases({{"TODAY", 0, 3, "2024-01-31"}, {"NOW", 0, 3, "2024-01-31 12:00:00"}});
  zp::releaseClock();
}

TEST(Functions, ToStrOfADateSwitchesTheProcessFormat) {
  zp::resetFormatSettings();
  zp::formatSettings().shortDateFormat = "dd/mm/yyyy";
  zp::formatSettings().dateSeparator = '.';
  // One interpreter runs all four scripts, and their order matters: the first and third are the
  // same text, and only the TOSTR between them changes the answer.
  zel::TYacc y(0);
  EXPECT_EQ(zeltest::runOn(y, "ISDATE(\"2024-01-31\")").text, "FALSE");
  // The argument is read in the dotted format before TOSTR switches the settings, so 31.01.2024 is
  // still accepted here.
  EXPECT_EQ(zeltest::runOn(y, "TOSTR(TODATE(\"31.01.2024\"))").text, "2024-01-31");
  EXPECT_EQ(zeltest::runOn(y, "ISDATE(\"2024-01-31\")").text, "TRUE");
  EXPECT_EQ(zeltest::runOn(y, "TODATE(\"2024-01-31\") + 1").text, "2024-02-01");
  // The settings outlive the interpreter, so they are put back for the tests that follow.
  zp::resetFormatSettings();
}

TEST(Functions, ArgumentListsJoinTheirItems) {
  // MESSAGE and FORMAT see the joined text; FORMAT takes the pieces by length.
  expectCases({
      {"FORMAT(\"%1%2%3%4\", 1, \"ab\", TRUE, NULL)", 0, 1, "1abTRUENULL"},
      {"FORMAT(\"%2-%1\", TODATE(2024,1,2), 2.5)", 0, 1, "2.5-2024-01-02"},
  });
}

}  // namespace
