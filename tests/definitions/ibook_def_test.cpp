/*
 * Checks the parser of account book definitions, which writes into a set of variables owned by the
 * caller. Key lines set single values, while department and item blocks span several lines and
 * fill arrays. The column list is built from four predefined columns, then the fixed columns
 * chosen by the flag bits, then the columns that item lines add. Outputs without a key line keep
 * what they held, and a failure leaves what was assigned before it.
 */
#include "rptframe/definitions/ibook_def.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rptframe/definitions/definition_error.h"

namespace {

// The outputs of one parse, starting from recognisable values.
struct IBook {
  zp::StringList workList{"stale"};
  uint32_t fixItemFlag = 0;
  std::string recordSelect = "rs";
  uint8_t selectType = 9;
  std::string fieldItemList = "fl";
  rpt::IBookDeptA departments = rpt::IBookDeptA(1);
  rpt::IBookItemA items = rpt::IBookItemA(9);
  std::string getData = "gd";
  std::string startUp = "su";
  std::string calc = "ca";

  // The parse may be run on changed members, so a test can set an output first and see whether it
  // is kept.
  void parse(std::string_view text) {
    rpt::ParseIBookDefStr(text, workList, fixItemFlag, recordSelect, selectType, fieldItemList, departments, items,
                          getData, startUp, calc);
  }
  std::vector<std::string> colNames() const {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item.ColName);
    return names;
  }
};

// These come first in this order, so the first added column has index 4 in the tests below.
const std::vector<std::string> kPredefined = {"年", "月", "单位代码", "序号"};

std::vector<std::string> predefinedAnd(std::vector<std::string> more) {
  std::vector<std::string> names = kPredefined;
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

// Keys are matched with their exact case and from the first character of the line, so neither the
// lower-case key nor the indented one is taken. The arrays and the work list are still emptied of
// their old contents.
TEST(ParseIBookDefStr, TextWithoutKeysKeepsOutputsAndGivesThePredefinedColumns) {
  IBook book;
  book.fixItemFlag = 1u << 8;  // a bit that adds no column
  book.parse("nothing here\r\nfixitemflag:5\r\n FixItemFlag:5");
  EXPECT_EQ(book.fixItemFlag, 1u << 8);
  EXPECT_EQ(book.selectType, 9);
  EXPECT_EQ(book.recordSelect, "rs");
  EXPECT_EQ(book.fieldItemList, "fl");
  EXPECT_EQ(book.getData + book.startUp + book.calc, "gdsuca");
  EXPECT_TRUE(book.departments.empty());
  EXPECT_TRUE(book.workList.empty());
  ASSERT_EQ(book.colNames(), kPredefined);
  const struct {
    uint8_t itemType;
    const char* fieldName;
    uint8_t width;
  } expected[] = {{0, "iyear", 5}, {0, "imonth", 3}, {3, "dcode", 8}, {0, "idno", 5}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(book.items[i].ItemType, expected[i].itemType) << i;
    EXPECT_EQ(book.items[i].FieldName, expected[i].fieldName) << i;
    EXPECT_EQ(book.items[i].Width, expected[i].width) << i;
    EXPECT_EQ(book.items[i].Decimals, 0) << i;
    EXPECT_FALSE(book.items[i].Totalled || book.items[i].UseFlag) << i;
  }
}

// Bit 0 stands for the first fixed column, bit 1 for the second, and so on: 5 is bits 0 and 2 and
// adds the first and third of the eight names.
TEST(ParseIBookDefStr, FixItemFlagBitsAddFixedColumnsInBitOrder) {
  struct Case {
    const char* line;
    uint32_t flag;
    std::vector<std::string> names;
  } cases[] = {
      {"FixItemFlag:0000000005", 5, predefinedAnd({"部门人员码", "客户码"})},
      {"FixItemFlag:4294967297", 1, predefinedAnd({"部门人员码"})},  // 2^32 + 1: the low 32 bits
      {"FixItemFlag:255", 255,
       predefinedAnd({"部门人员码", "人员码", "客户码", "预算单号", "合同号", "发票号", "数据码", "商品码"})},
      {"FixItemFlag:256", 256, kPredefined},  // bits above 7 add nothing
      {"FixItemFlag:  -1", 0xFFFFFFFFu,
       predefinedAnd({"部门人员码", "人员码", "客户码", "预算单号", "合同号", "发票号", "数据码", "商品码"})},
      {"FixItemFlag:00000000021234", 2, predefinedAnd({"人员码"})},  // ten characters are read
  };
  for (const Case& c : cases) {
    IBook book;
    book.parse(c.line);
    EXPECT_EQ(book.fixItemFlag, c.flag) << c.line;
    EXPECT_EQ(book.colNames(), c.names) << c.line;
  }
  IBook book;
  book.parse("FixItemFlag:0000000005");
  EXPECT_EQ(book.items[4].FieldName, "bcode");
  EXPECT_EQ(book.items[4].Width, 9);
  EXPECT_EQ(book.items[4].ItemType, 3);
  EXPECT_EQ(book.items[5].FieldName, "ccode");
  EXPECT_EQ(book.items[5].Width, 8);
}

// A line may end in CR LF, LF or CR alone, and the joined value gets CR LF in each case.
// RecordSelect has no `Formula=` here, so its continuation is added to the old "rs". The first
// CalcFormulaStr line belongs to the value above it and must not set `calc`.
TEST(ParseIBookDefStr, KeysAndContinuedValues) {
  IBook book;
  book.parse(
      "SelectType:12\r\n"
      "RecordSelect:fRows=002\r\n"
      "and b\r\n"
      "FieldItemList:Formula=f1,f2\n"
      "GetDataFormulaStr:fRows=003,Formula=x\r"
      "CalcFormulaStr:inside\r\n"
      "y\r\n"
      "StartUpFormulaStr:Formula=s\r\n"
      "CalcFormulaStr:Formula=c\r\n");
  EXPECT_EQ(book.selectType, 2);  // only the last character counts
  EXPECT_EQ(book.recordSelect, "rs\r\nand b");
  EXPECT_EQ(book.fieldItemList, "f1,f2");
  EXPECT_EQ(book.getData, "x\r\nCalcFormulaStr:inside\r\ny");
  EXPECT_EQ(book.startUp, "s");
  EXPECT_EQ(book.calc, "c");
}

// The first department stands behind `Formula=` on the key line, the other three on lines of their
// own. Blanks around a line are trimmed, and the total flag is set by 1 but not by 2.
TEST(ParseIBookDefStr, DepartmentLines) {
  IBook book;
  book.parse(
      "BookDeptDef:fRows=004,Formula=  销售部,totalf=1,totals=S1,wcodes=01;02,bcodes=B1,B2\r\n"
      "\r\n"
      "采购部,totalf=2,totals=,wcodes=,bcodes=\r\n"
      "x,totals=T,wcodes=W   \r\n");
  ASSERT_EQ(book.departments.size(), 4u);
  const rpt::IBookDept& first = book.departments[0];
  EXPECT_EQ(first.DeptName, "销售部");
  EXPECT_TRUE(first.TotalF);
  EXPECT_EQ(first.TotalS, "S1");
  EXPECT_EQ(first.WCodes, "01;02");
  EXPECT_EQ(first.BCodes, "B1,B2");
  EXPECT_EQ(book.departments[1].DeptName, "");  // a blank line is a department too
  EXPECT_EQ(book.departments[2].DeptName, "采购部");
  EXPECT_FALSE(book.departments[2].TotalF);
  // Missing markers cut the neighbouring fields at the wrong places, never fail.
  const rpt::IBookDept& broken = book.departments[3];
  EXPECT_EQ(broken.DeptName, "x");
  EXPECT_EQ(broken.TotalS, "T");
  // The marker that should end this field is absent, which leaves it empty although the line has
  // text after `wcodes=`.
  EXPECT_EQ(broken.WCodes, "");
  EXPECT_EQ(broken.BCodes, "s=T,wcodes=W");  // from the 8th character: the marker counts as found before the line
  EXPECT_EQ(book.workList.count(), 4);  // the department lines
}

// An item line whose name is already in the list updates that column in place, as with the first
// predefined column. A new name is appended. The name of a fixed column whose bit is not set is
// skipped together with its continuation lines, and its numbers are never converted, or the "x"
// values would raise an error.
TEST(ParseIBookDefStr, ItemLinesAddUpdateOrSkipColumns) {
  IBook book;
  book.parse(
      "FixItemFlag:1\r\n"
      "BookItemDef:fRows=005,Formula=cn:金额,it:0,fn:je,le:12,de:2,to:1,us:1,ct:a,b,c\r\n"
      "cn:年,it:7,fn:nian,le:6,de:1,to:1,us:0,ct:y\r\n"
      "cn:人员码,it:x,fn:w,le:x,de:x,to:1,us:1,ct:z,fRows=002\r\n"
      "this line is skipped with the 人员码 line\r\n"
      "cn:部门人员码,it:259,fn:bb,le:300,de:0,to:2,us:1,ct:\r\n");
  ASSERT_EQ(book.colNames(), predefinedAnd({"部门人员码", "金额"}));
  const rpt::IBookItem& year = book.items[0];
  EXPECT_EQ(year.ItemType, 7);
  EXPECT_EQ(year.FieldName, "nian");
  EXPECT_EQ(year.Width, 6);
  EXPECT_EQ(year.Decimals, 1);
  EXPECT_TRUE(year.Totalled);
  EXPECT_FALSE(year.UseFlag);
  EXPECT_EQ(year.CtText, "y");
  const rpt::IBookItem& dept = book.items[4];
  EXPECT_EQ(dept.ItemType, 3);  // 259: the low byte
  EXPECT_EQ(dept.Width, 44);    // 300: the low byte
  EXPECT_FALSE(dept.Totalled);  // only exactly 1 counts
  EXPECT_EQ(dept.CtText, "");
  const rpt::IBookItem& amount = book.items[5];
  EXPECT_EQ(amount.FieldName, "je");
  EXPECT_EQ(amount.Width, 12);
  EXPECT_EQ(amount.Decimals, 2);
  // `ct:` is the last field and runs to the end of the line, so it may hold commas.
  EXPECT_EQ(amount.CtText, "a,b,c");
  EXPECT_EQ(book.workList.count(), 5);  // the item lines
}

// The name and the `ct:` text are each cut at 255 bytes; the fields behind the long name are still
// found because the cut is made on the stored value.
TEST(ParseIBookDefStr, ItemTextsAreCutToShortTexts) {
  IBook book;
  std::string longName(300, 'n');
  book.parse("BookItemDef:Formula=cn:" + longName + ",it:0,fn:f,le:1,de:0,to:0,us:0,ct:" + std::string(400, 'c'));
  ASSERT_EQ(book.items.size(), 5u);
  EXPECT_EQ(book.items[4].ColName, std::string(255, 'n'));
  EXPECT_EQ(book.items[4].CtText, std::string(255, 'c'));
}

TEST(ParseIBookDefStr, TextEndsAtItsFirstNul) {
  IBook book;
  // The length is given because a plain literal would stop at the NUL: 14 bytes for the first
  // line, 1 for the NUL and 12 for the second key.
  book.parse(std::string("SelectType:3\r\n\0SelectType:4", 27));
  EXPECT_EQ(book.selectType, 3);
}

struct FailureCase {
  std::string text;
  // The key the error must name. For item fields it is the field's own marker such as `le:`, not
  // the key of the block.
  std::string key;
  std::string offending;
};

// An absent `it:` marker reads as an empty number and fails like one. The line count accepts no
// hexadecimal form such as 0x2.
TEST(ParseIBookDefStr, MalformedNumbersStopTheParseWithAConvertError) {
  const FailureCase cases[] = {
      {"FixItemFlag:12a", "FixItemFlag:", "12a"},
      {"FixItemFlag:", "FixItemFlag:", ""},
      {"SelectType:x", "SelectType:", "x"},
      {"RecordSelect:fRows=0x2,Formula=a", "RecordSelect:", "0x2"},
      {"BookItemDef:Formula=cn:a,it:z,fn:f,le:1,de:0,to:0,us:0,ct:", "it:", "z"},
      {"BookItemDef:Formula=cn:a,it:1,fn:f,le:,de:0,to:0,us:0,ct:", "le:", ""},
      {"BookItemDef:Formula=cn:a,it:1,fn:f,le:3,de:2.5,to:0,us:0,ct:", "de:", "2.5"},
      {"BookItemDef:Formula=cn:a", "it:", ""},
  };
  for (const FailureCase& c : cases) {
    IBook book;
    try {
      book.parse(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const rpt::ConvertError& error) {
      EXPECT_EQ(error.key(), c.key) << c.text;
      EXPECT_EQ(error.text(), c.offending) << c.text;
    }
  }
}

// CalcFormulaStr announces three lines but has two, so it keeps the part joined so far.
TEST(ParseIBookDefStr, OutputsAssignedBeforeAFailureKeepTheirValues) {
  IBook book;
  EXPECT_THROW(book.parse("SelectType:4\r\nRecordSelect:Formula=new\r\nCalcFormulaStr:fRows=003,Formula=c\r\nd"),
               rpt::ListIndexError);
  EXPECT_EQ(book.selectType, 4);
  EXPECT_EQ(book.recordSelect, "new");
  EXPECT_EQ(book.calc, "c\r\nd");

  IBook items;
  EXPECT_THROW(items.parse("BookItemDef:fRows=002,Formula=cn:a,it:1,fn:f,le:3,de:0,to:0,us:0,ct:\r\ncn:b,it:?"),
               rpt::ConvertError);
  // The second item fails on its number before it is added, so the list ends with the first one.
  EXPECT_EQ(items.colNames(), predefinedAnd({"a"}));
}

}  // namespace
