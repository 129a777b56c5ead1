// Words, keywords, numbers, literals, mode-dependent and context words.
#include "tests/interpreter/script_runner.h"

namespace {

using zeltest::Case;
using zeltest::expectCases;

TEST(Lexer, KeywordsAndShortForms) {
  expectCases({
      {"TODA(2024,1,2) == TODATE(2024,1,2)", 0, 2, "TRUE"},
      {"LEN(\"abc\") + LENGTH(\"ab\")", 0, 0, "5"},
      {"MID(\"abcdef\", 2, 3) + MIDS(\"xy\", 1, 1) + MIDSTR(\"z\", 1, 1)", 0, 1, "bcdxz"},
      {"(1).FIEL == (1).FIELDCOUNT", 0, 2, "TRUE"},
      {"FALS", 0, 2, "FALSE"},
      {"true", 0, 2, "TRUE"},
      {"If 1 < 2 Then\nx = 1\nEndIf\nx", 0, 0, "1"},
      {"abc = 1\nABC + 1", 0, 0, "2"},
      {"FORMA = 3\nFORMA", 0, 0, "3"},  // an abbreviation is an exact form, not a prefix
  });
}

TEST(Lexer, Numbers) {
  expectCases({
      {"12.5.3", -1, 1, "第1行，语法错误！"},
      {"x = 12.5.3", -1, 1, "第1行，语法错误！"},
      {"(1).EOF", 0, 2, "FALSE"},
      {"1 .EOF", 0, 2, "FALSE"},
      {"007", 0, 0, "7"},
      {"123456789012345678", 0, 0, "1.23456789012346E17"},
  });
}

TEST(Lexer, StringLiterals) {
  expectCases({
      {"\"it's\"", 0, 1, "it's"},
      {"'say \"hi\"'", 0, 1, "say \"hi\""},
      {"\"ab", -1, 1, "第1行，语法错误！"},
      {"\"\"", 0, 1, ""},
      {"\"中文\" + '字'", 0, 1, "中文字"},
  });
}

TEST(Lexer, LongWordsSplitAt61Characters) {
  std::string word65(65, 'A');
  // 61 letters, then a second word of 4: two names in a row is a syntax error.
  expectCases({{(word65 + " = 1").c_str(), -1, 1, "第1行，语法错误！"}});
  std::string word60(60, 'B');
  expectCases({{(word60 + " = 4\n" + word60).c_str(), 0, 0, "4"}});
}

TEST(Lexer, DialogWordsAreNamesInModeTwo) {
  expectCases({{"MBOX = 3\nMBOX", 0, 0, "3"}, {"MBOX(\"x\")", -1, 1, "第1行，语法错误！"}}, 2);
}

TEST(Lexer, ModeDependentFunctionWords) {
  expectCases({{"累计数 = 1\n累计数", 0, 0, "1"}}, 0);
  expectCases({{"累计数(\"a\")", -1, 134, "第1行，取报表数据时参数不足！"}}, 2);
  expectCases({{"上年同期 = 2\n上年同期", 0, 0, "2"}}, 0);
  expectCases({{"ISNULL(上年同期(\"a\"))", -1, 134, "第1行，取报表数据时参数不足！"}}, 1);
}

TEST(Lexer, LedgerColumnWords) {
  expectCases({
      {"余额", 0, 1, "rmbbalance"},
      {"年初美元", 0, 1, "0:usdbalance"},
      {"凭证输出 = FALSE\n贷方计量累计", 0, 1, "T:qtxcredit"},
      {"凭证输出 = TRUE\n余额 = 5\n余额", 0, 0, "5"},
  });
}

void reportContext(zel::TYacc& y) {
  zel::ReportContext& r = y.Report;
  r.PageNo = 3;
  r.PageCount = 9;
  r.SubPageNo = 1;
  r.SubPageCount = -1;
  r.RptYear = 2024;
  r.RptMonth = 5;
  r.RptDay = 17;
  r.RptKind = 2;
  r.TableNo = "T0042";
  r.UnitName = "总公司";
  r.Maker = "张三";
}

TEST(Lexer, PageAndReportContextWords) {
  expectCases(
      {
          {"页码 + 页数", 0, 0, "12"},
          {"分页码", 0, 0, "1"},
          {"分页数 = 5\n分页数", 0, 0, "5"},  // a negative count: not a context word
          {"表年", 0, 0, "2024"},
          {"表季", 0, 0, "5"},
          {"表月 = 8\n表月", 0, 0, "8"},  // quarter report: 表月 is an ordinary word
          {"表号", 0, 1, "0042"},
          {"单位名称 + 制表人", 0, 1, "总公司张三"},
          {"出口成交人民币", 0, -1, ""},
      },
      2, reportContext);
  expectCases({{"页数", -1, 10, "第1行，报表页数！"}}, 2);
  expectCases({{"表号 = 1\n表号", 0, 0, "1"}}, 2);  // no report period: an ordinary name
  expectCases({{"页码 = 2\n页码", 0, 0, "2"}}, 0);  // context words only in mode 2
}

}  // namespace
