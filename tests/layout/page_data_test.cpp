// Reading rendered pages: element lines into a page record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/jpeg.h"
#include "rptframe/layout/page_data.h"

namespace {

using namespace rpt;

// Feeds hand-written element lines to PreviewPageDataRead and checks the page record it fills.
// PageFixture holds what a read needs: the data array with the lines as bytes in entry 2, a
// default font, the page and ten picture slots. Tests add pictures with put, set page options
// where needed, then call read. Reading appends to the page, and a bad line raises PageDataError
// with the line and field while the elements before it stay.
zp::Variant bytesOf(const std::string& text) { return zp::Variant::bytes(zp::ByteArray(text.begin(), text.end())); }

// JPEG is lossy, so the tests compare the size of a picture read back and not its colour.
zp::ByteArray jpegOf(int width, int height) { return zp::encodeJpeg(zp::Bitmap(width, height, zp::clTeal)); }

// One page: the lines in entry 2, pictures where the test puts them.
struct PageFixture {
  zp::AnyArray data;
  zp::Font font{"宋体", 0};
  TRModiDataRec page;
  // The slots own the holders, while page.PicImages keeps bare pointers to them, so the slots must
  // live as long as the page's pictures are used.
  std::vector<std::unique_ptr<ImageHolder>> slots = std::vector<std::unique_ptr<ImageHolder>>(10);

  explicit PageFixture(const std::string& lines) {
    font.setSize(9);
    data = {zp::Variant::null(), zp::Variant::null(), bytesOf(lines)};
  }
  void put(size_t entry, zp::Variant value) {
    // Entries passed over become null: put(5, ...) on the three initial entries leaves 3 and 4
    // null.
    if (data.size() <= entry) data.resize(entry + 1, zp::Variant::null());
    data[entry] = std::move(value);
  }
  void read() { PreviewPageDataRead(data, 0, font, page, slots); }
};

// Positions and Options are zero-padded decimal fields of fixed width. The line has no colour or
// charset key, so the cell takes both from the default font.
constexpr const char* kCellLine = "CELL:(0010,0020,0110,0040,fName=宋体,fSize=10.5,Options=0000000004,Formula=123.45";

TEST(PreviewPageDataRead, CellLineGivesItsElement) {
  PageFixture f(kCellLine);
  f.read();
  ASSERT_EQ(f.page.CellCount, 1);
  const RMCellRec& c = f.page.Cells[0];
  EXPECT_EQ((std::vector<int32_t>{c.Left, c.Top, c.Right, c.Bottom}), (std::vector<int32_t>{10, 20, 110, 40}));
  EXPECT_EQ(c.FontName, "宋体");
  EXPECT_DOUBLE_EQ(c.FontSize, 10.5);
  EXPECT_EQ(hAlignOf(c.Options), haCenter);
  EXPECT_EQ(c.Text, "123.45");
  // Kind 1 with cell type 4 is what a cell gets when its line has no type key.
  EXPECT_EQ(c.ValueKind, 1);
  EXPECT_EQ(c.CellType, 4);
  EXPECT_EQ(c.Kind, mkCell);
  EXPECT_EQ(c.Charset, f.font.charset());  // from the default font
  EXPECT_EQ(c.FontColor, f.font.color());
}

TEST(PreviewPageDataRead, TypeKeyAndLinkNamesSetValueKindAndCellType) {
  struct Case {
    std::string keys;
    bool useLinkNames;
    uint8_t valueKind, cellType;
    std::string linkName;
  };
  // The digits after rCellLTN= are two for the length of the name in bytes and one for the type
  // code. 041 therefore means four bytes, the two GBK characters, and type code 1, which becomes
  // the cell type. 025AB reads "AB" with code 5 and also sets the kind to 3.
  const Case cases[] = {
      {",type=0", false, 0, 2, ""},
      {",type=2", false, 2, 4, ""},
      {",type=3", false, 3, 5, ""},
      {",type=7", false, 7, 0, ""},                    // other kinds keep the cell type
      {",rCellLTN=041合计,type=3", false, 3, 5, ""},   // link key unread without UseLinkNames
      {",rCellLTN=041合计,type=3", true, 0, 1, "合计"}, // linked: ",type=" does not apply
      {",rCellLTN=043合计", true, 1, 3, "合计"},
      {",rCellLTN=025AB", true, 3, 5, "AB"},
      {",rCellLTN=029AB", true, 1, 9, "AB"},           // unknown type code keeps the kind
      {",rCellLTN=002,type=0", true, 0, 2, ""},        // an empty link name: ",type=" applies
  };
  for (const Case& c : cases) {
    PageFixture f("CELL:(0000,0000,0010,0010" + c.keys);
    // Has to be set before the read, because it decides whether the link key is looked at while
    // the line is parsed.
    f.page.UseLinkNames = c.useLinkNames;
    f.read();
    ASSERT_EQ(f.page.CellCount, 1) << c.keys;
    EXPECT_EQ(f.page.Cells[0].ValueKind, c.valueKind) << c.keys;
    EXPECT_EQ(f.page.Cells[0].CellType, c.cellType) << c.keys;
    EXPECT_EQ(f.page.Cells[0].LinkName, c.linkName) << c.keys;
  }
}

TEST(PreviewPageDataRead, IntegerCellsShowAndRoundNoDecimals) {
  // 011N is a one-byte name with type code 1. Options turns every bit on and comes after the link
  // key, yet both decimals codes must still end up as 2, meaning no decimals.
  PageFixture f("CELL:(0000,0000,0010,0010,rCellLTN=011N,Options=4294967295");
  f.page.UseLinkNames = true;
  f.read();
  const uint32_t options = f.page.Cells[0].Options;
  EXPECT_EQ(displayDecimalsCode(options), 2u);
  EXPECT_EQ(roundingDecimalsCode(options), 2u);
  // Filling the two three-bit fields at bits 13 and 16 again must give all ones, which proves that
  // no other option bit was touched.
  EXPECT_EQ(options | (7u << 13) | (7u << 16), 0xFFFFFFFFu);
}

TEST(PreviewPageDataRead, KeyValuesKeepTheirWidthsAndFirstOccurrence) {
  PageFixture f(
      "FLDT:(0001,0002,0003,0004,fCharset=134,fColor=0004210752,fStyle=005,fName=黑体,"
      "fSize=abcd,fName=楷体,Options=0000000016,Formula=a,fName=x");
  f.read();
  const RMCellRec& c = f.page.Cells[0];
  EXPECT_EQ(c.Kind, mkField);
  EXPECT_EQ(c.Charset, 134);
  EXPECT_EQ(c.FontColor, 4210752u);
  EXPECT_EQ(c.FontStyle, 5);
  // Of the two fName keys before Formula the first wins. The third belongs to the text, because
  // Formula takes the rest of the line, commas included.
  EXPECT_EQ(c.FontName, "黑体");
  EXPECT_DOUBLE_EQ(c.FontSize, 9);  // not a number: the default font's size
  EXPECT_EQ(c.Options, 16u);
  EXPECT_EQ(c.Text, "a,fName=x");
}

TEST(PreviewPageDataRead, ContinuationLinesBelongToTheText) {
  PageFixture f(
      "TEXT:(0000,0000,0100,0060,fRows=003,Formula=第一行\r\n"
      "CELL:(0001,0001,0002,0002,Formula=not a cell\r"
      "LINE:(0000,0100,0500,0100,0,1.5,0000000255\n"
      "CELL:(0000,0000,0010,0010,Formula=\n"
      "TEXT:(0000,0000,0010,0010,fRows=001,Formula=");
  f.read();
  // fRows=003 counts the line with the formula itself, so the next two lines are text although
  // they look like a cell and a line. Parsing of elements resumes with the fourth line.
  ASSERT_EQ(f.page.CellCount, 3);
  EXPECT_EQ(f.page.LineCount, 0);
  EXPECT_EQ(f.page.Cells[0].Kind, mkText);
  // The input ends its lines with \r\n, \r and \n in turn; all three are accepted, and the text is
  // joined with \r\n.
  EXPECT_EQ(f.page.Cells[0].Text,
            "第一行\r\nCELL:(0001,0001,0002,0002,Formula=not a cell\r\nLINE:(0000,0100,0500,0100,0,1.5,0000000255");
  EXPECT_EQ(f.page.Cells[1].Text, "");
  EXPECT_EQ(f.page.Cells[2].Text, "");
}

TEST(PreviewPageDataRead, ShapesAndPicturesOfAPage) {
  PageFixture f(
      "LINE:(0000,0100,0500,0100,0,1.5,0000000255\n"
      "RECT:(  10,  20,  30,  40,6,x.y,0016711680\n"
      "some other line\n"
      "BMP:(0020,0020,0140,0080,000005,0000001024\n");
  // The BMP line names data entry 5, so the picture has to be stored there.
  f.put(5, zp::Variant::bytes(jpegOf(120, 60)));
  f.read();
  ASSERT_EQ(f.page.LineCount, 1);
  const RShapeRec& line = f.page.Lines[0];
  EXPECT_EQ((std::vector<int32_t>{line.Left, line.Top, line.Right, line.Bottom}),
            (std::vector<int32_t>{0, 100, 500, 100}));
  EXPECT_EQ(line.PenStyle, pcSolid);
  EXPECT_DOUBLE_EQ(line.PenWidth, 1.5);
  // Red sits in the lowest byte of a colour: 255 is red, and 16711680, which is 0xFF0000, is blue.
  EXPECT_EQ(line.PenColor, zp::clRed);

  ASSERT_EQ(f.page.RectCount, 1);
  const RShapeRec& rect = f.page.Rects[0];
  EXPECT_EQ((std::vector<int32_t>{rect.Left, rect.Top, rect.Right, rect.Bottom}),
            (std::vector<int32_t>{10, 20, 30, 40}));  // blank-padded fields
  EXPECT_EQ(rect.PenStyle, pcInsideFrame);
  EXPECT_DOUBLE_EQ(rect.PenWidth, 1.0);  // not a number
  EXPECT_EQ(rect.PenColor, zp::clBlue);

  ASSERT_EQ(f.page.PicCount, 1);
  const RMapRec& pic = f.page.Pics[0];
  EXPECT_EQ((std::vector<int32_t>{pic.Left, pic.Top, pic.Right, pic.Bottom}),
            (std::vector<int32_t>{20, 20, 140, 80}));
  EXPECT_EQ(pic.Text, "0000001024");
  EXPECT_EQ(pic.Options, poCenter);
  // The slot was null before the read; the reader created the holder and left it there for the
  // caller to own.
  ASSERT_NE(f.slots[0], nullptr);
  EXPECT_EQ(f.page.PicImages.at(0), f.slots[0].get());
  EXPECT_EQ(f.slots[0]->width(), 120);
  EXPECT_EQ(f.slots[0]->height(), 60);
  // The line of an unknown kind raised no error and added no element.
  EXPECT_EQ(f.page.CellCount, 0);
}

TEST(PreviewPageDataRead, TheEleventhPictureIsIgnored) {
  std::string lines;
  // All eleven lines name entry 3, so one stored picture serves every slot. The eleventh line is
  // skipped without an error.
  for (int i = 0; i < 11; ++i) lines += "BMP:(0000,0000,0010,0010,000003,0000000000\n";
  PageFixture f(lines);
  f.put(3, zp::Variant::bytes(jpegOf(4, 3)));
  f.read();
  EXPECT_EQ(f.page.PicCount, 10);
  EXPECT_EQ(f.page.PicImages.size(), 10u);  // grown one entry at a time
  for (const auto& slot : f.slots) EXPECT_NE(slot, nullptr);
}

TEST(PreviewPageDataRead, AFaultyLineKeepsTheElementsBeforeIt) {
  PageFixture f(
      "CELL:(0000,0000,0010,0010\n"
      "LINE:(0000,0100,0500,0100,0,1.5,0000000255\n"
      "CELL:(0000,0000,0010,0010,fColor=00000x0255\n"
      "CELL:(0000,0000,0010,0010\n");
  try {
    f.read();
    FAIL() << "no error";
  } catch (const PageDataError& error) {
    // Lines are counted from 1, so this is the cell with the letter in its colour.
    EXPECT_EQ(error.line(), 3);
    EXPECT_EQ(error.key(), ",fColor=");
    EXPECT_EQ(error.text(), "00000x0255");
    EXPECT_STREQ(error.what(), "line 3: ,fColor= \"00000x0255\" is not a valid integer value");
  }
  EXPECT_EQ(f.page.CellCount, 1);
  EXPECT_EQ(f.page.LineCount, 1);
}

TEST(PreviewPageDataRead, ShortAndMalformedLinesFailWithTheirField) {
  struct Case {
    std::string line;
    int extraEntry;  // a data entry holding something, -1 for none
    std::string field;
  };
  // The field expected is the first one that cannot be read: "CELL:(0001,0002,0003" supplies Left,
  // Top and Right and then fails at Bottom.
  const Case cases[] = {
      {"CELL:(", -1, "Left"},
      {"CELL:(0001,0002,0003", -1, "Bottom"},
      {"TEXT:(0001,0002,0003,0004,fStyle=", -1, ",fStyle="},
      {"CELL:(0001,0002,0003,0004,rCellLTN=4", -1, ",rCellLTN="},
      {"CELL:(0001,0002,0003,0004,type=x", -1, ",type="},
      {"CELL:(0001,0002,0003,0004,fRows=002,Formula=a", -1, ",fRows="},  // no line follows
      {"LINE:(0000,0100,0500,0100", -1, "PenStyle"},
      {"RECT:(0000,0100,0500,0100,0,1.5", -1, "PenColor"},
      {"BMP:(0000,0000,0010,0010", -1, "Data entry"},
      {"BMP:(0000,0000,0010,0010,000003,", -1, "Options"},
      {"BMP:(0000,0000,0010,0010,000003,0000000000", -1, "picture"},   // entry 3 is missing
      {"BMP:(0000,0000,0010,0010,000002,0000000000", -1, "picture"},   // the element block itself
      {"BMP:(0000,0000,0010,0010,000003,0000000000", 3, "picture"},    // not a JPEG
  };
  for (const Case& c : cases) {
    PageFixture f(c.line);
    // Needed for the rCellLTN case: with link names off that key is not read and its bad value
    // would go unnoticed.
    f.page.UseLinkNames = true;
    if (c.extraEntry >= 0) f.put(size_t(c.extraEntry), bytesOf("not a picture"));
    try {
      f.read();
      // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test at the first
      // one.
      ADD_FAILURE() << c.line << ": no error";
    } catch (const PageDataError& error) {
      EXPECT_EQ(error.key(), c.field) << c.line;
      EXPECT_EQ(error.line(), 1) << c.line;
    }
    // An element is counted after all of it has been read, so a line that fails halfway leaves the
    // counts at zero.
    EXPECT_EQ(f.page.CellCount + f.page.LineCount + f.page.RectCount + f.page.PicCount, 0) << c.line;
  }
}

TEST(PreviewPageDataRead, AFailedPictureLeavesItsHolderUncounted) {
  PageFixture f(
      "BMP:(0000,0000,0010,0010,000003,0000000000\n"
      "BMP:(0000,0000,0010,0010,000004,0000000000\n");
  f.put(3, zp::Variant::bytes(jpegOf(8, 8)));
  // The bytes begin with the JPEG start marker but no image follows.
  f.put(4, bytesOf("\xFF\xD8 broken"));
  EXPECT_THROW(f.read(), PageDataError);
  EXPECT_EQ(f.page.PicCount, 1);
  // The holder is created and entered in PicImages before the picture is decoded. After a failure
  // PicImages can thus be longer than PicCount, and code that walks the pictures must go by
  // PicCount.
  ASSERT_NE(f.slots[1], nullptr);
  EXPECT_EQ(f.page.PicImages.at(1), f.slots[1].get());
  EXPECT_TRUE(f.slots[1]->empty());
}

TEST(PreviewPageDataRead, AppendsAndGrowsInSteps) {
  std::string lines;
  for (int i = 0; i < 11; ++i) lines += "CELL:(0000,0000,0010,0010\n";
  PageFixture f(lines);
  f.read();
  EXPECT_EQ(f.page.CellCount, 11);
  // Cells grows by ten at a time: 11 cells need 20 entries and 22 need 30. Its size is therefore
  // not the number of cells; CellCount is.
  EXPECT_EQ(f.page.Cells.size(), 20u);
  f.read();  // not cleared: every element again
  EXPECT_EQ(f.page.CellCount, 22);
  EXPECT_EQ(f.page.Cells.size(), 30u);
}

TEST(PreviewPageDataRead, WithoutAnElementBlockThePageStaysAsItWas) {
  PageFixture f(kCellLine);
  // Starting with one cell exposes both mistakes, clearing the page and adding to it.
  f.page.CellCount = 1;
  f.page.Cells.resize(1);
  // The lines are accepted as a byte block; the same text held in a string variant is ignored, as
  // is null.
  for (zp::Variant block : {zp::Variant::string(kCellLine), zp::Variant::null()}) {
    f.data[2] = block;
    f.read();
    EXPECT_EQ(f.page.CellCount, 1);
  }
  // With a readable block back in entry 2, a call that wrongly fell back to it would add a cell.
  // The block read is the page index plus 2, so 1, -3 and -1 lead to entries 3, -1 and 1.
  f.data[2] = bytesOf(kCellLine);
  PreviewPageDataRead(f.data, 1, f.font, f.page, f.slots);   // entry 3 does not exist
  PreviewPageDataRead(f.data, -3, f.font, f.page, f.slots);  // nor entry -1
  EXPECT_EQ(f.page.CellCount, 1);
  PreviewPageDataRead(f.data, -1, f.font, f.page, f.slots);  // entry 1: null
  EXPECT_EQ(f.page.CellCount, 1);
}

TEST(PreviewPageDataRead, TheHostsHolderFactoryMakesTheHolders) {
  PageFixture f("BMP:(0000,0000,0010,0010,000003,0000000000\n");
  f.put(3, zp::Variant::bytes(jpegOf(5, 7)));
  int made = 0;
  // The factory runs once for the single picture line, and the holder it returns is the one that
  // receives the picture, as the height of 7 shows.
  PreviewPageDataRead(f.data, 0, f.font, f.page, f.slots, [&] {
    ++made;
    return std::make_unique<PictureHolder>();
  });
  EXPECT_EQ(made, 1);
  EXPECT_EQ(f.page.PicImages.at(0)->height(), 7);
}

}  // namespace
