/*
 * Checks how chart definition texts become an array of eleven layout numbers and a list of
 * parameter records. The layout tests feed comma lists to the parser and compare the whole array,
 * defaults and limits included. The parameter tests pass CR LF joined `cp_` lines together with a
 * work list and a record array owned by the caller, then look at the records, the work list, and
 * what remains in them after an error.
 */
#include "rptframe/definitions/chart_def.h"

#include <gtest/gtest.h>

#include <string>

#include "rptframe/definitions/definition_error.h"

namespace {

using Layout = rpt::TIntegerArray;

// Starts from an empty array, so the parser has to size it itself.
Layout layoutOf(std::string_view text, bool multiSeries = false) {
  Layout values;
  rpt::ParseChartLayoutDataStr(text, values, multiSeries);
  return values;
}

// Values are cut to whole numbers and then forced into range: 99999 becomes 9990, 12.9 becomes 12,
// and text such as "x" ends at the lower limit, 1000 for the first element. Elements 4 and 5 (from
// 0) depend on their neighbours: with 85 in element 3, a 0 is raised to 1, and 99 then drops to 90
// - 1 = 89.
TEST(ParseChartLayoutDataStr, FillsElevenValidatedIntegers) {
  struct Case {
    const char* text;
    // Changes the limits of the tail: 6,400,9,9,9 ends as 5,400,3,1,3 with it and as 6,360,3,2,2
    // without. The limit of element 7 also follows element 6, since a 5 there becomes 1 after 0
    // and 2 after 3.
    bool multiSeries;
    Layout expected;
  } cases[] = {
      {"", false, {2100, 2970, 2, 1, 25, 60, 0, 0, 0, 0, 0}},
      {"500", false, {1000, 2970, 2, 1, 25, 60, 0, 0, 0, 0, 0}},
      {"2100", false, {2100, 2970, 2, 1, 25, 60, 0, 0, 0, 0, 0}},
      {"99999,1,12.9,-3", false, {9990, 1000, 12, 1, 25, 60, 0, 0, 0, 0, 0}},
      {"2100,2970,2,80", false, {2100, 2970, 2, 80, 25, 60, 0, 0, 0, 0, 0}},  // 4 unchecked default
      {"2100,2970,2,80,50,60", false, {2100, 2970, 2, 80, 10, 60, 0, 0, 0, 0, 0}},  // 4 <= 90 - 80; 5 <= 80
      {"2100,2970,2,85,0,99", false, {2100, 2970, 2, 85, 1, 89, 0, 0, 0, 0, 0}},
      {"2100,2970,2,1,25,60,6,400,9,9,9", true, {2100, 2970, 2, 1, 25, 60, 5, 400, 3, 1, 3}},
      {"2100,2970,2,1,25,60,6,400,9,9,9", false, {2100, 2970, 2, 1, 25, 60, 6, 360, 3, 2, 2}},
      {"2100,2970,2,1,25,60,4,5", false, {2100, 2970, 2, 1, 25, 60, 4, 5, 0, 0, 0}},
      {"2100,2970,2,1,25,60,0,5", false, {2100, 2970, 2, 1, 25, 60, 0, 1, 0, 0, 0}},
      {"2100,2970,2,1,25,60,3,5,-1", false, {2100, 2970, 2, 1, 25, 60, 3, 2, 0, 0, 0}},
      {"x, , ,2970,,abc", false, {1000, 2970, 1, 1, 25, 60, 0, 0, 0, 0, 0}},  // empty items vanish
      {" 2e3 ,-0.5,+3,1e99", false, {2000, 1000, 3, 85, 25, 60, 0, 0, 0, 0, 0}},
      {"2100,2970,2,1,25,60,0,0,0,0,0,7,8", false, {2100, 2970, 2, 1, 25, 60, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layoutOf(c.text, c.multiSeries), c.expected) << c.text << (c.multiSeries ? " multi" : "");
  }
}

TEST(ParseChartLayoutDataStr, WritesOnlyTheFirstElevenElements) {
  Layout values(13, -7);
  rpt::ParseChartLayoutDataStr("", values, false);
  EXPECT_EQ(values, (Layout{2100, 2970, 2, 1, 25, 60, 0, 0, 0, 0, 0, -7, -7}));
}

// Unlike the empty text, which gives the defaults, separators without items fail before the array
// is touched.
TEST(ParseChartLayoutDataStr, StringWithoutItemsIsAListIndexError) {
  Layout values(11, -7);
  EXPECT_THROW(rpt::ParseChartLayoutDataStr(" , ,", values, false), rpt::ListIndexError);
  EXPECT_EQ(values, Layout(11, -7));
}

// The stale line and the two records passed in must not show up in the results.
rpt::TchartPara paramsOf(std::string_view text) {
  zp::StringList workList{"stale"};
  rpt::TchartPara params(2);
  rpt::GetChartParaArray(text, workList, params);
  return params;
}

// Lines ahead of the first cp_caption are dropped, and an unknown `cp_` key is passed over without
// ending the parse.
TEST(GetChartParaArray, ReadsParametersFromTheFirstCaption) {
  rpt::TchartPara params = paramsOf(
      "cp_datatype:1\r\n"
      "header line\r\n"
      "cp_caption:fRows=002,Formula=起始\r\n"
      "日期\r\n"
      "cp_datatype:3\r\n"
      "cp_notnull:\r\n"
      "cp_continuation:Formula=c\r\n"
      "cp_defaultv:fRows=002,Formula=2024\r\n"
      "cp_notnull:0\r\n"
      "cp_other:ignored\r\n"
      "cp_caption:Formula=第二\r\n"
      "cp_datatype:7\r\n"
      "cp_notnull:0\r\n");
  ASSERT_EQ(params.size(), 2u);
  const rpt::R_ParaRec& first = params[0];
  EXPECT_EQ(first.caption, "起始\r\n日期");
  EXPECT_EQ(first.DataType, 3);
  EXPECT_EQ(first.KindCode, 1);
  EXPECT_TRUE(first.NotNull);  // nothing after the colon
  EXPECT_EQ(first.Continuation, "c");
  EXPECT_EQ(first.DefaultValue, "2024\r\ncp_notnull:0");  // a continuation is not a key line
  EXPECT_EQ(first.ExtraText, "");
  EXPECT_EQ(params[1].caption, "第二");
  EXPECT_EQ(params[1].DataType, 7);
  EXPECT_EQ(params[1].KindCode, 0);
  EXPECT_FALSE(params[1].NotNull);
}

TEST(GetChartParaArray, KindCodeFollowsTheDataType) {
  const int kinds[] = {1, 2, 0, 1, 1, 1, 0, 0, 0, 0};
  for (int type = 0; type <= 9; ++type) {
    std::string text = "cp_caption:\r\ncp_datatype:" + std::to_string(type);
    rpt::TchartPara params = paramsOf(text);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].KindCode, kinds[type]) << type;
  }
  // A later type of 6 or more keeps the kind an earlier type gave.
  rpt::TchartPara params = paramsOf("cp_caption:\r\ncp_datatype:1\r\ncp_datatype:8");
  EXPECT_EQ(params[0].KindCode, 2);
  EXPECT_EQ(params[0].DataType, 8);
}

// The second caption is never reached, although the work list still holds it.
TEST(GetChartParaArray, FirstLineWithoutThePrefixEndsTheParse) {
  zp::StringList workList;
  rpt::TchartPara params;
  rpt::GetChartParaArray("cp_caption:Formula=a\r\nplain\r\ncp_caption:Formula=b", workList, params);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].caption, "a");
  EXPECT_EQ(workList.count(), 3);  // the lines of the definition
}

TEST(GetChartParaArray, NoCaptionGivesNoParameters) {
  EXPECT_TRUE(paramsOf("cp_datatype:1\r\ncp_notnull:1\r\ncp_defaultv:fRows=009").empty());
}

TEST(GetChartParaArray, FailuresKeepTheParametersReadBefore) {
  zp::StringList workList;
  rpt::TchartPara params;
  try {
    rpt::GetChartParaArray("cp_caption:Formula=a\r\ncp_caption:Formula=b\r\ncp_datatype:x", workList, params);
    ADD_FAILURE() << "no error";
  } catch (const rpt::ConvertError& error) {
    EXPECT_EQ(error.key(), "cp_datatype:");
    EXPECT_EQ(error.text(), "x");
  }
  EXPECT_EQ(params.size(), 2u);
  // The same array goes in again holding two records; finding one afterwards shows that each parse
  // clears it first.
  EXPECT_THROW(rpt::GetChartParaArray("cp_caption:Formula=a\r\ncp_defaultv:fRows=003,Formula=d\r\ne", workList, params),
               rpt::ListIndexError);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].DefaultValue, "d\r\ne");
}

// The limit is 255 bytes, so 254 letters leave room for the CR of the joining line break and
// nothing after it.
TEST(GetChartParaArray, CaptionIsAShortText) {
  rpt::TchartPara params = paramsOf("cp_caption:fRows=002,Formula=" + std::string(254, 'c') + "\r\nxyz");
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].caption, std::string(254, 'c') + "\r");
}

}  // namespace
