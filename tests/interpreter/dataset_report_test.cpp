// The numbered-dataset forms, the SQL functions and the report-data
// functions, which check their arguments and answer with fixed values.
#include "tests/interpreter/script_runner.h"

namespace {

using zeltest::Case;
using zeltest::expectCases;

// A row holds the script, the return code, the kind and the text; with code -1 the kind is the
// error number. Whole numbers 0 to 9 are accepted. Fractions do not simply go to the nearest
// number: 9.3 is refused although 9 is nearest, while 8.6 passes. Some forms answer before the
// number is checked: MOVEBY(0) on 12 gives 0, but MOVEBY(1) gives 113.
TEST(NumberedDatasets, ChecksAndAnswers) {
  expectCases({
      {"(0).EOF", 0, 2, "FALSE"},
      {"(9).BOF", 0, 2, "FALSE"},
      {"(10).EOF", -1, 113, "第1行，关闭数据集(表)操作失败，表号非法！"},
      {"(9.3).EOF", -1, 113, "第1行，关闭数据集(表)操作失败，表号非法！"},
      {"(8.6).EOF", 0, 2, "FALSE"},
      {"(-0.6).EOF", 0, 2, "FALSE"},  // -0.1 rounds to 0
      {"(-1).EOF", -1, 113, "第1行，关闭数据集(表)操作失败，表号非法！"},
      {"NULL.NEXT", -1, 113, "第1行，关闭数据集(表)操作失败，表号非法！"},
      {"(12).MOVEBY(0)", 0, 0, "0"},
      {"(12).MOVEBY(1)", -1, 113, "第1行，关闭数据集(表)操作失败，表号非法！"},
      {"(1).MOVEBY(5)", 0, 0, "0"},
      {"(1).RECORDCOUNT + (1).FIELDCOUNT + (1).GETBOOKMARK + (1).CLOSE", 0, 0, "0"},
      {"n = 2\nn.NEXT\nn.PRIOR\nn.LAST\nn.FIRST\nn.EDIT\nn.APPEND\nn.INSERT\nn.DELETE\nn.POST\n"
       "n.REFRESH\nn.RREFRESH\nn.ONFILTER\nn.OFFFILTER\nn.FILTER = \"a > 1\"\nn.GOBOOKMARK(1)\n"
       "n.FREEBOOKMARK(1)\n7",
       0, 0, "7"},
      {"(3).FNEXT OR (3).FPRIOR OR (3).FLAST OR (3).FFIRST", 0, 2, "FALSE"},
      {"(1).LOCATE(\"a\", \"b\")", 0, 2, "FALSE"},
      {"(11).LOCATE(\"a\", \"b\", TRUE)", -1, 115, "第1行，数据集不存在！"},
      {"s = \"\"\ns = NULL\n(11).LOCATE(s, \"b\")", 0, 2, "FALSE"},  // no call for a null text
      {"(1).LOCATE2(\"name\", 5)", 0, 2, "FALSE"},
      {"(1).LOCATE2(1, \"a\")", -1, 124, "第1行，数据集查找操作时，字段列表参数非法！"},
      {"(1).LOCATE2(1)", 0, 2, "FALSE"},
      {"-(1).RECORDCOUNT", 0, 0, "0"},
      {"OPEN(\"select 1\") + SQLEXECUTE(\"delete\")", 0, 0, "0"},
      {"SELECTINTO(\"select 1\", \"A,B\")", 0, 0, "0"},
      {"SELECTINTO(\"select 1\", \"  \")", -1, 108, "第1行，执行数据库SQL查询操作时变量参数非法！"},
      {"1.EOF", -1, 1, "第1行，语法错误！"},  // 1. is a number: EOF then stands alone
  });
}

// Passed as the setup step of a case group, so the report kind is in place when the scripts run.
// The functions below change their argument rules with it.
void periodKind(zel::TYacc& y, uint8_t kind) { y.Report.RptKind = kind; }

// Too few and too many arguments have separate errors, and a wrong type or a null has a third. In
// the first group the period must be written out: four arguments are too few for 月报数, and 日报数
// passes with six.
TEST(ReportData, FigureArgumentChecks) {
  expectCases({
      {"年报数(\"a\")", -1, 134, "第1行，取报表数据时参数不足！"},
      {"年报数(\"a\", \"b\", \"c\", 1, 2)", -1, 135, "第1行，取报表数据时参数太多！"},
      {"年报数(1, \"b\", \"c\", 1)", -1, 136, "第1行，取报表数据时参数类型不匹配！"},
      {"年报数(\"a\", \"b\", \"c\", \"d\")", -1, 136, "第1行，取报表数据时参数类型不匹配！"},
      {"x = 5\n月报数(\"a\", \"b\", \"c\", 2024)", -1, 134, "第2行，取报表数据时参数不足！"},
      {"x = 5\n日报数(\"a\", \"b\", \"c\", 2024, 1, 2)", 0, 0, "5"},  // leaves the result's real
      {"ISNULL(年报数(\"a\", \"b\", NULL, 1))", -1, 136, "第1行，取报表数据时参数类型不匹配！"},
  });
  // With mode 2 and kind 3 the period may be left out, so 月报数 passes with two arguments. The call
  // brings no value of its own, and the 7 assigned before remains the result.
  expectCases({{"x = 7\n月报数(\"a\", \"b\")", 0, 0, "7"}, {"季报累计数(\"a\", \"b\", \"c\", 1, 2, 3)", -1, 135,
                "第1行，取报表数据时参数太多！"}},
              2, [](zel::TYacc& y) { periodKind(y, 3); });
}

// The same function with one argument is short of arguments under kind 1 but answers null under
// kind 3, so the kind decides how much has to be given.
TEST(ReportData, CumulativeAndLastYear) {
  expectCases({{"ISNULL(累计数(\"A\"))", -1, 134, "第1行，取报表数据时参数不足！"}}, 2,
              [](zel::TYacc& y) { periodKind(y, 1); });
  expectCases({{"A = 5\nISNULL(累计数(\"A\"))", 0, 2, "TRUE"},
               {"ISNULL(上年同期(\"A\")) AND ISNULL(上年同期(\"A\", 2))", 0, 2, "TRUE"}},
              2, [](zel::TYacc& y) { periodKind(y, 3); });
}

// The fixed answers differ by group: totals, field values and rates are null, names are empty
// texts, and a balance such as &1001 is the number 0. A script can tell them apart with ISNULL, so
// one must not be swapped for another.
TEST(ReportData, TradeTotalsCodeNamesBalancesRates) {
  auto monthly = [](zel::TYacc& y) { periodKind(y, 3); };
  expectCases({
      {"ISNULL(出口成交人民币) AND ISNULL(进口成交外币(\"USD\")) AND ISNULL(出口成交美元)", 0, 2, "TRUE"},
      {"LENGTH(取客户名(\"C001\"))", 0, 0, "0"},
      {"取凭证类别名(3) + 取国别英文名(\"CN\") + 取币种英文全名(\"USD\")", 0, 1, ""},
      {"ISNULL(取文本字段(\"a\", \"b\", \"c\", \"d\")) AND ISNULL(取数值字段(\"a\", \"b\", \"c\", \"d\"))", 0, 2,
       "TRUE"},
      {"&1001", 0, 0, "0"},
      {"ISNULL(取对美元汇率(\"USD\")) AND ISNULL(取对人民币汇率(\"USD\", TODAY))", 0, 2, "TRUE"},
  }, 0, monthly);
  expectCases({{"出口成交人民币 = 1\n出口成交人民币", 0, 0, "1"}});  // no report period: a name
}

}  // namespace
