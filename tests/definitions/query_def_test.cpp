/*
 * Checks the parser that reads a book query from key lines into one record. Each parse first
 * resets the record except for its type, id, number and name, and then applies the lines in order,
 * so a line can depend on what an earlier one set. Repeated keys append to arrays, and long
 * formulas use the continued line form. An error stops the parse and leaves the record as filled
 * up to that point.
 */
#include "rptframe/definitions/query_def.h"

#include <gtest/gtest.h>

#include <string>

#include "rptframe/definitions/definition_error.h"

namespace {

// A record whose every member differs from its reset value.
rpt::IBookQueryRec usedRecord() {
  rpt::IBookQueryRec rec;
  rec.IBookQueryType = 1;
  rec.IBookId = 42;
  rec.IBookNo = "no";
  rec.IBookName = "name";
  rec.OutputFlags = 7;
  rec.whereType = 5;
  rec.whereDefStr = "w";
  rec.paperWidthMm = rec.paperHeightMm = rec.paperHvType = 1;
  rec.fontName = rec.fontSize = rec.rowHeight = "x";
  rec.firstColFix = true;
  rec.GroupItems = rec.GroupOrders = rec.OrderItems = {"g"};
  rec.GroupRepeat = {true};
  rec.OutItems.emplace_back();
  rec.terms.emplace_back();
  return rec;
}

// Takes the record by value, so the caller's copy stays as it was. It also checks in each use that
// a successful parse leaves the work list empty.
rpt::IBookQueryRec parsed(std::string_view text, rpt::IBookQueryRec rec = {}) {
  zp::StringList workList{"stale"};
  rpt::ParseIBookQueryDef(text, workList, rec);
  EXPECT_TRUE(workList.empty());
  return rec;
}

TEST(ParseIBookQueryDef, EmptyTextResetsAllButTheBookIdentity) {
  rpt::IBookQueryRec rec = parsed("", usedRecord());
  EXPECT_EQ(rec.IBookQueryType, 1);
  EXPECT_EQ(rec.IBookId, 42);
  EXPECT_EQ(rec.IBookNo, "no");
  EXPECT_EQ(rec.IBookName, "name");
  EXPECT_EQ(rec.OutputFlags, 0);
  EXPECT_EQ(rec.whereType, 2);
  EXPECT_EQ(rec.whereDefStr, "");
  EXPECT_EQ(rec.paperWidthMm, 2100);
  EXPECT_EQ(rec.paperHeightMm, 2970);
  EXPECT_EQ(rec.paperHvType, 0);
  EXPECT_EQ(rec.fontName, "宋体");
  EXPECT_EQ(rec.fontSize, "五号");
  EXPECT_EQ(rec.rowHeight, "1.5");
  EXPECT_FALSE(rec.firstColFix);
  EXPECT_TRUE(rec.GroupItems.empty() && rec.GroupOrders.empty() && rec.GroupRepeat.empty());
  EXPECT_TRUE(rec.OrderItems.empty() && rec.OutItems.empty() && rec.terms.empty());
}

// The one-digit keys differ in which character they take: IBookQueryType and whereType use the
// first, paperHvType the last. An empty OrderItem still adds an entry, and an unknown line is
// ignored.
TEST(ParseIBookQueryDef, PlainKeys) {
  rpt::IBookQueryRec rec = parsed(
      "IBookQueryType:37\r\n"
      "IBookId:1234\r\n"
      "IBookNo:B-01\r\n"
      "IBookName:应收账款\r\n"
      "paperWidthMm:2970\r\n"
      "paperHeightMm:  2100\r\n"
      "paperHvType:10\r\n"
      "fontName:黑体\r\n"
      "fontSize:小四\r\n"
      "rowHeight:2\r\n"
      "firstColFix:1\r\n"
      "OrderItem:iyear desc\r\n"
      "OrderItem:\r\n"
      "whereType:13\r\n"
      "whereDefStr:fRows=002,Formula=a = 1\r\n"
      "IBookId:not a key line, a continuation\r\n"
      "unknown:line\r\n");
  EXPECT_EQ(rec.IBookQueryType, 3);  // the one character after the key
  EXPECT_EQ(rec.IBookId, 1234);
  EXPECT_EQ(rec.IBookNo, "B-01");
  EXPECT_EQ(rec.IBookName, "应收账款");
  EXPECT_EQ(rec.paperWidthMm, 2970);
  EXPECT_EQ(rec.paperHeightMm, 2100);
  EXPECT_EQ(rec.paperHvType, 0);  // the last character
  EXPECT_EQ(rec.fontName, "黑体");
  EXPECT_EQ(rec.fontSize, "小四");
  EXPECT_EQ(rec.rowHeight, "2");
  EXPECT_TRUE(rec.firstColFix);
  EXPECT_EQ(rec.OrderItems, (rpt::TStringArray{"iyear desc", ""}));
  EXPECT_EQ(rec.whereType, 1);
  EXPECT_EQ(rec.whereDefStr, "a = 1\r\nIBookId:not a key line, a continuation");
}

// Detailed adds 1, OutOrder 2 and OutTotal 4. The first two count only if the type is already 1
// when their line is read, so in the third case Detailed comes too early and OutOrder alone gives
// 2. The values are added rather than set as bits: in the fourth case two Detailed:1 lines give 1
// + 1 = 2, and the 0 and the empty value add nothing.
TEST(ParseIBookQueryDef, OutputFlagsDependOnTheQueryTypeAtThatMoment) {
  struct Case {
    const char* text;
    int32_t typeOnEntry;
    int32_t flags;
  } cases[] = {
      {"Detailed:1\r\nOutOrder:1\r\nOutTotal:1", 0, 4},
      {"Detailed:1\r\nOutOrder:1\r\nOutTotal:1", 1, 7},
      {"Detailed:1\r\nIBookQueryType:1\r\nOutOrder:1", 0, 2},
      {"IBookQueryType:1\r\nDetailed:1\r\nDetailed:1\r\nDetailed:0\r\nDetailed:", 0, 2},
      {"firstColFix:10\r\nOutTotal:12", 0, 4},  // "1" then anything
  };
  for (const Case& c : cases) {
    rpt::IBookQueryRec start;
    start.IBookQueryType = c.typeOnEntry;
    rpt::IBookQueryRec rec = parsed(c.text, start);
    EXPECT_EQ(rec.OutputFlags, c.flags) << c.text;
    EXPECT_FALSE(rec.firstColFix) << c.text;
  }
}

// The three arrays stay in step, one entry per line. The order text runs to the end of the line
// and so contains the repeat part, which is also read into its own flag; without that part the
// flag is false.
TEST(ParseIBookQueryDef, GroupLines) {
  rpt::IBookQueryRec rec = parsed(
      "GroupItem:部门,order:asc,outRepeat:1\r\n"
      "GroupItem:客户,order:desc\r\n"
      "GroupItem:x,order:y,outRepeat:0\r\n");
  EXPECT_EQ(rec.GroupItems, (rpt::TStringArray{"部门", "客户", "x"}));
  EXPECT_EQ(rec.GroupOrders, (rpt::TStringArray{"asc,outRepeat:1", "desc", "y,outRepeat:0"}));
  EXPECT_EQ(rec.GroupRepeat, (rpt::TBooleanArray{true, false, false}));
}

// The code table fields are optional. When they are absent the code type is -1, which keeps it
// apart from a real type, and the texts are empty.
TEST(ParseIBookQueryDef, OutputLines) {
  rpt::IBookQueryRec rec = parsed(
      "OutItem:金额,OutLen:12\r\n"
      "OutItem:客户,OutLen: 8,codeTblName:ccode,codeFldName:cname,outCodeType:2\r\n"
      "OutItem:人员,OutLen:06,codeTblName:w,codeFldName:f,outCodeType:1,outNameField:wname\r\n");
  ASSERT_EQ(rec.OutItems.size(), 3u);
  const rpt::IBookOutItem& plain = rec.OutItems[0];
  EXPECT_EQ(plain.name, "金额");
  EXPECT_EQ(plain.OutLen, 12);
  EXPECT_EQ(plain.outCodeType, -1);
  EXPECT_EQ(plain.codeTblName + plain.codeFldName + plain.outNameField, "");
  const rpt::IBookOutItem& coded = rec.OutItems[1];
  EXPECT_EQ(coded.OutLen, 8);
  EXPECT_EQ(coded.codeTblName, "ccode");
  EXPECT_EQ(coded.codeFldName, "cname");
  EXPECT_EQ(coded.outCodeType, 2);
  EXPECT_EQ(coded.outNameField, "");
  EXPECT_EQ(rec.OutItems[2].OutLen, 6);
  EXPECT_EQ(rec.OutItems[2].outNameField, "wname");
}

// The numbers are padded with blanks or zeros, so "   3" gives 3 and 0010 gives 10. The count of 3
// takes in "and" and "z"; the second formula is 250 letters plus CR LF, which leaves three bytes
// of the next line.
TEST(ParseIBookQueryDef, TermLines) {
  std::string longLine(250, 'y');
  rpt::IBookQueryRec rec = parsed(
      "termDefStr: 1,itemIndex:   3,compareStr:2,fRows=003,Formula=x > 1\r\n"
      "and\r\n"
      "z\r\n"
      "termDefStr:12,itemIndex:0010,compareStr:0,fRows=002,Formula=" + longLine + "\r\n" +
      "abcdefgh\r\n");
  ASSERT_EQ(rec.terms.size(), 2u);
  EXPECT_EQ(rec.terms[0].number, 1);
  EXPECT_EQ(rec.terms[0].itemIndex, 3);
  EXPECT_EQ(rec.terms[0].compareStr, 2);
  EXPECT_EQ(rec.terms[0].formula, "x > 1\r\nand\r\nz");
  EXPECT_EQ(rec.terms[1].number, 12);
  EXPECT_EQ(rec.terms[1].itemIndex, 10);
  EXPECT_EQ(rec.terms[1].formula, longLine + "\r\nabc");  // cut at 255
}

// Each bad line stands between a good line before it and one after it, to show where the parse
// stopped. For OutItem the error names the line's key, not the field that failed.
TEST(ParseIBookQueryDef, MalformedValuesStopTheParse) {
  struct Case {
    const char* text;
    const char* key;
    const char* offending;
  } cases[] = {
      {"IBookId:12 ", "IBookId:", "12 "},
      {"IBookQueryType:", "IBookQueryType:", ""},
      {"paperHvType:x", "paperHvType:", "x"},
      {"OutItem:a,OutLen:1x", "OutItem:", "1x"},
      {"OutItem:a,OutLen:10,codeTblName:t,codeFldName:f,outCodeType:", "OutItem:", ""},
      {"termDefStr:ab,itemIndex:0001,compareStr:1", "termDefStr:", "ab"},
      {"whereType:-", "whereType:", "-"},
  };
  for (const Case& c : cases) {
    rpt::IBookQueryRec rec;
    zp::StringList workList;
    try {
      rpt::ParseIBookQueryDef(std::string("IBookNo:before\r\n") + c.text + "\r\nIBookName:after", workList, rec);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const rpt::ConvertError& error) {
      EXPECT_EQ(error.key(), c.key) << c.text;
      EXPECT_EQ(error.text(), c.offending) << c.text;
    }
    EXPECT_EQ(rec.IBookNo, "before") << c.text;
    // Still the value of a fresh record, because the line after the bad one is not read.
    EXPECT_EQ(rec.IBookName, "") << c.text;
  }
}

// The term is already in the array while its formula is being joined, so the failure leaves it
// with the two lines that exist.
TEST(ParseIBookQueryDef, TermCountPastTheEndKeepsTheTermAsFarAsRead) {
  rpt::IBookQueryRec rec;
  zp::StringList workList;
  EXPECT_THROW(rpt::ParseIBookQueryDef("termDefStr: 1,itemIndex:0002,compareStr:3,fRows=003,Formula=a\r\nb", workList, rec),
               rpt::ListIndexError);
  ASSERT_EQ(rec.terms.size(), 1u);
  EXPECT_EQ(rec.terms[0].formula, "a\r\nb");
}

}  // namespace
