// The layout subcommands of rptframe: units, page data, placement and
// pictures, on page files and format files written by the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/jpeg.h"
#include "platform/gui/png.h"
#include "tests/rptframe_tool/tool_runner.h"

namespace {

using tooltest::runTool;
using tooltest::utf8;
using tooltest::writeFile;

// Exit codes: 0 when the command did its work, 1 when that work failed, 2 for arguments or a
// format file that could not be taken. A malformed format file therefore gives 2, a page with a
// bad line gives 1.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

std::string jpegFile(const std::string& dir, const std::string& name, int width, int height, zp::Color color) {
  std::vector<uint8_t> bytes = zp::encodeJpeg(zp::Bitmap(width, height, color));
  std::string path = dir + "/" + name;
  writeFile(path, std::string(bytes.begin(), bytes.end()));
  return path;
}

TEST(RptframeLayoutTool, UnitsAndDoubleBytes) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    int exitCode;
  };
  // One mmLoMetric is a tenth of a millimetre, so 100 of them at 96 pixels per inch are 100 / 254
  // * 96 = 37.8, expected as 38; back again, 38 pixels are 100.5, expected as 101. Units may also
  // be numbers: 0 and 1 act as mmPixel and mmLoMetric, 6 is refused. With a resolution of 0, equal
  // units pass the value through and different ones give -1.
  const Case cases[] = {
      {{"convert-units", "100", "96", "mmLoMetric", "mmPixel"}, "38", kDone},
      {{"convert-units", "38", "96", "0", "1"}, "101", kDone},
      {{"convert-units", "1", "96", "mmLoEnglish", "mmPixel"}, "10", kDone},
      {{"convert-units", "5", "0", "mmPixel", "mmPixel"}, "5", kDone},
      {{"convert-units", "5", "0", "mmPixel", "mmTWIPS"}, "-1", kDone},
      {{"convert-units", "-5", "96", "mmTWIPS", "mmPixel"}, "0", kDone},
      {{"dbcs", "1", utf8(u8"中A")}, "true", kDone},
      {{"dbcs", "2", utf8(u8"中A")}, "false", kDone},
      {{"dbcs", "3", utf8(u8"中A")}, "false", kDone},
      {{"dbcs", "0", utf8(u8"中A")}, "false", kDone},
      {{"dbcs", "--encoding", "gbk", "1", "\xD6\xD0"}, "true", kDone},
      {{"convert-units", "1", "96", "mmInch", "mmPixel"}, "", kUsage},
      {{"convert-units", "1", "96", "6", "mmPixel"}, "", kUsage},
      {{"convert-units", "x", "96", "0", "0"}, "", kUsage},
      {{"dbcs", "1"}, "", kUsage},
  };
  for (const Case& c : cases) {
    tooltest::ToolRun run = runTool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << " " << c.args[1];
    // The empty output in the kUsage cases is a filler and is not compared.
    if (c.exitCode == kDone) {
      EXPECT_EQ(run.out, c.out) << c.args[0] << " " << c.args[1];
    }
  }
}

TEST(RptframeLayoutTool, PageReadGivesEveryElementAndThePicturesSize) {
  std::string dir = tooltest::scratchDirectory();
  jpegFile(dir, "logo.jpg", 120, 60, zp::clRed);
  // The third line, a CELL with nothing after its four coordinates, does not become an element: it
  // is expected as a continuation of the TEXT line's formula, line break included, so CellCount is
  // 2. The TEXT line names no font and takes the one given with --font.
  writeFile(dir + "/page.txt", utf8(u8"CELL:(0010,0020,0110,0040,fName=宋体,fSize=10.5,Options=0000000004,"
                                    u8"Formula=123.45\r\n"
                                    u8"TEXT:(0000,0000,0100,0060,fRows=002,Formula=甲\r\n"
                                    u8"CELL:(0001,0001,0002,0002\r\n"
                                    u8"LINE:(0000,0100,0500,0100,0,1.5,0000000255\r\n"
                                    u8"RECT:(0001,0002,0003,0004,2,2.0,4294967295\r\n"
                                    u8"BMP:(0020,0020,0140,0080,000007,0000001024\r\n"));
  tooltest::ToolRun run = runTool({"page-read", "--index", "1", "--data", "7=" + dir + "/logo.jpg", "--font",
                                   utf8(u8"黑体,12"), dir + "/page.txt"});
  EXPECT_EQ(run.exitCode, kDone) << run.err;
  // The whole output is compared, so member order and number form count: 2.0 is printed as 2, and
  // the pen colour 4294967295 stays unsigned. The last number of the BMP line appears twice, as
  // Text with its leading zeros and as Options without them.
  EXPECT_EQ(run.out,
            utf8(u8R"({"CellCount":2,"PicCount":1,"LineCount":1,"RectCount":1,"Cells":[)"
                 u8R"({"Left":10,"Top":20,"Right":110,"Bottom":40,"Kind":0,"FontName":"宋体","Charset":1,)"
                 u8R"("FontColor":2147483656,"FontSize":10.5,"FontStyle":0,"Text":"123.45","CellType":4,)"
                 u8R"("ValueKind":1,"LinkName":"","Options":4},)"
                 u8R"({"Left":0,"Top":0,"Right":100,"Bottom":60,"Kind":1,"FontName":"黑体","Charset":1,)"
                 u8R"("FontColor":2147483656,"FontSize":12,"FontStyle":0,"Text":"甲\r\nCELL:(0001,0001,0002,0002",)"
                 u8R"("CellType":4,"ValueKind":1,"LinkName":"","Options":0}],)"
                 u8R"("Lines":[{"Left":0,"Top":100,"Right":500,"Bottom":100,"PenStyle":0,"PenWidth":1.5,"PenColor":255}],)"
                 u8R"("Rects":[{"Left":1,"Top":2,"Right":3,"Bottom":4,"PenStyle":2,"PenWidth":2,"PenColor":4294967295}],)"
                 u8R"("Pics":[{"Left":20,"Top":20,"Right":140,"Bottom":80,"Text":"0000001024","Options":1024,)"
                 u8R"("Width":120,"Height":60}]})"));
}

TEST(RptframeLayoutTool, PageReadFailurePrintsWhatWasRead) {
  std::string dir = tooltest::scratchDirectory();
  // The second line asks for data entry 9, which no --data option supplies; the cell from the
  // first line must still be printed.
  writeFile(dir + "/page.txt",
            "CELL:(0000,0000,0010,0010,rCellLTN=031N\nBMP:(0000,0000,0010,0010,000009,0000000000\n");
  tooltest::ToolRun run = runTool({"page-read", "--link-names", dir + "/page.txt"});
  EXPECT_EQ(run.exitCode, kFailed);
  EXPECT_NE(run.out.find(R"("CellCount":1,"PicCount":0,)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("CellType":1,"ValueKind":0,"LinkName":"N","Options":147456})"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"("Pics":[],"error":"line 2: picture \"000009\" names a data entry)"), std::string::npos)
      << run.out;
  EXPECT_NE(run.err.find("rptframe: line 2: picture"), std::string::npos) << run.err;

  // These are usage errors because the options themselves cannot be used. The page occupies a data
  // entry of its own: 2 without --index and 5 under --index 3, which fits index + 2, so a --data
  // option for that entry clashes with it.
  for (const std::vector<std::string>& usage : std::vector<std::vector<std::string>>{
           {"page-read", "--data", "x=y", dir + "/page.txt"},
           {"page-read", "--data", "-1=" + dir + "/page.txt", dir + "/page.txt"},
           {"page-read", "--data", "3=/nonexistent", dir + "/page.txt"},
           {"page-read", "--font", "12", dir + "/page.txt"},
           {"page-read", "--index", "z", dir + "/page.txt"},
           {"page-read", "--index", "2000000000", dir + "/page.txt"},  // no entry a picture line reaches
           {"page-read", "--data", "2=" + dir + "/page.txt", dir + "/page.txt"},  // entry 2 holds the page
           {"page-read", "--index", "3", "--data", "5=" + dir + "/page.txt", dir + "/page.txt"}}) {
    EXPECT_EQ(runTool(usage).exitCode, kUsage) << usage[1] << " " << usage[2];
  }
}

// A card-layout format: a repeating text at 100-120, a plain field, a
// picture below the footer line.
const char8_t* const kCardFormat = u8R"({
  "PageWidth": 400, "PageHeight": 600, "LayoutKind": 1, "HeaderHeight": 50, "FooterHeight": 40,
  "EditType": "etDraText", "SelText": 0, "ValidRect": [1, 2, 3, 4],
  "DefaultFont": {"name": "宋体", "size": 9},
  "Texts": [{"Left": 10, "Top": 100, "Right": 90, "Bottom": 120, "Options": 64, "Text": "明细"}],
  "Fields": [{"Left": 10, "Top": 200, "Right": 90, "Bottom": 220, "FontColor": "#FF0000"}],
  "Pics": [{"Left": 5, "Top": 570, "Right": 60, "Bottom": 590}],
  "PicStream1": "one.jpg", "Unknown": "ignored"
})";

// The move-val numbers are distances in centimetres at 96 pixels per inch. Left is the picture's 5
// pixels, 0.13; right is 400 - 90 = 310 pixels, 8.2; up is 100 - 50 = 50 pixels to the header,
// 1.3; down is 600 - 40 - 220 = 340 pixels to the footer line, 9. The picture below that line
// counts for the left distance but not for the lower one.
TEST(RptframeLayoutTool, PlacementOnAFormatFile) {
  std::string dir = tooltest::scratchDirectory();
  jpegFile(dir, "one.jpg", 8, 8, zp::clGray);
  std::string format = dir + "/card.json";
  writeFile(format, utf8(kCardFormat));
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // The gap between the text ending at 120 and the field starting at 200 decides most answers. A
  // rectangle from 130 to 199 fits and becomes ValidRect; one whose left and top lie beyond its
  // right and bottom is refused and leaves the file's ValidRect as it was. For unit-much-line, 121
  // to 199 is free, but an end at 200 already touches the field.
  const Case cases[] = {
      {{"pos-valid", format, "10", "130", "90", "199"}, R"({"valid":true,"ValidRect":[10,130,90,199]})"},
      {{"pos-valid", format, "90", "200", "10", "130"}, R"({"valid":false,"ValidRect":[1,2,3,4]})"},
      {{"card-unit-valid", format, "110", "130"}, "false"},
      {{"card-unit-valid", format, "121", "300"}, "true"},
      {{"unit-much-line", format, "121", "199", "0", "0"}, "true"},
      {{"unit-much-line", format, "121", "200", "0", "0"}, "false"},
      {{"unit-much-line", format, "200", "220", "1", "0"}, "true"},
      {{"move-val", format}, R"({"MoveLeft":-0.1,"MoveRight":8.2,"MoveUp":-1.3,"MoveDown":9})"},
  };
  for (const Case& c : cases) {
    tooltest::ToolRun run = runTool(c.args);
    EXPECT_EQ(run.exitCode, kDone) << c.args[0] << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[0];
  }
}

TEST(RptframeLayoutTool, FormatFileErrorsNameTheMember) {
  std::string dir = tooltest::scratchDirectory();
  struct Case {
    std::string json;
    std::string message;
  };
  // A message names the member by its path, with array elements counted from 0, as in
  // Texts[0].Left. Incomplete JSON has no member to name, so its path is (document).
  const Case cases[] = {
      {R"({"Texts": [{"Left": "x"}]})", "Texts[0].Left: expected an integer"},
      {R"({"EditType": "etWhatever"})", "EditType: expected an editor state"},
      {R"({"BandRect": [1, 2, 3]})", "BandRect: expected [left, top, right, bottom]"},
      {R"({"Lines": [{"PenColor": "red"}]})", "Lines[0].PenColor: expected a number or \"#RRGGBB\""},
      {R"({"PicStream1": "missing.jpg"})", "PicStream1: cannot read the file"},
      {R"({"Pics": [{"image": "missing.jpg"}]})", "Pics[0].image: cannot read the file"},
      {R"([1, 2])", "expected a JSON object"},
      {R"({"PageWidth": 1)", "(document)"},
  };
  for (const Case& c : cases) {
    writeFile(dir + "/bad.json", c.json);
    tooltest::ToolRun run = runTool({"move-val", dir + "/bad.json"});
    EXPECT_EQ(run.exitCode, kUsage) << c.json;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.json << "\n" << run.err;
  }
  // This file loads as a format, so the command itself fails: exit code 1 and the error as JSON on
  // stdout, where the cases above give 2 and a message on stderr.
  writeFile(dir + "/table.json", R"({"LayoutKind": 0, "PageWidth": 100})");
  tooltest::ToolRun run = runTool({"move-val", dir + "/table.json"});
  EXPECT_EQ(run.exitCode, kFailed);
  EXPECT_NE(run.out.find(R"({"error":"the format's table has no row)"), std::string::npos) << run.out;
}

TEST(RptframeLayoutTool, PicPretreatWritesTheBrightenedPictures) {
  std::string dir = tooltest::scratchDirectory();
  jpegFile(dir, "one.jpg", 20, 10, zp::rgb(128, 128, 128));
  jpegFile(dir, "two.jpg", 6, 4, zp::rgb(128, 128, 128));
  // Element 1 brightens by 255, element 2 darkens by 255.
  writeFile(dir + "/pics.json", R"({"PicStream1": "one.jpg", "PicStream2": "two.jpg", "SelPic": 0,
    "Pics": [{"image": "two.jpg"}, {"Options": 510}, {"Options": 511}]})");
  tooltest::ToolRun run = runTool({"pic-pretreat", dir + "/pics.json", "-o1", dir + "/one.png", "-o2",
                                   dir + "/two.png"});
  EXPECT_EQ(run.exitCode, kDone) << run.err;
  // Elements 1 and 2 have no image of their own, so their holders stay empty; their options act on
  // the two stream pictures instead.
  EXPECT_EQ(run.out,
            R"({"PicImage1":{"Width":20,"Height":10,"empty":false},"PicImage2":{"Width":6,"Height":4,"empty":false},)"
            R"("PicImages":[{"Width":6,"Height":4,"empty":false},{"Width":0,"Height":0,"empty":true},)"
            R"({"Width":0,"Height":0,"empty":true}]})");
  // 128 + 255 is held at 255 and 128 - 255 at 0, so small losses of JPEG coding cannot show and
  // exact colours can be compared.
  EXPECT_EQ(zp::loadPng(dir + "/one.png").pixel(10, 5), zp::clWhite);
  EXPECT_EQ(zp::loadPng(dir + "/two.png").pixel(3, 2), zp::clBlack);

  // SelPic is 0, so the result goes to element 0. A width of 20 shows that it came from one.jpg
  // and not from the 6 pixel wide two.jpg the element names.
  run = runTool({"pic-pretreat", "--selected", dir + "/pics.json", "-o", dir + "/selected.png"});
  EXPECT_EQ(run.exitCode, kDone) << run.err;
  EXPECT_NE(run.out.find(R"("PicImage1":{"Width":0,"Height":0,"empty":true})"), std::string::npos) << run.out;
  EXPECT_EQ(zp::loadPng(dir + "/selected.png").width(), 20);  // the first stream, in the holder of picture 0

  run = runTool({"pic-pretreat", "--which", "2", dir + "/pics.json"});
  EXPECT_NE(run.out.find(R"({"PicImage1":{"Width":0,"Height":0,"empty":true},"PicImage2":{"Width":6,)"),
            std::string::npos)
      << run.out;

  // This file can be read but not decoded, which is failed work and not the usage error that an
  // unreadable picture file gives.
  writeFile(dir + "/broken.jpg", "\xFF\xD8 no picture");
  writeFile(dir + "/broken.json", R"({"PicStream1": "broken.jpg"})");
  run = runTool({"pic-pretreat", dir + "/broken.json"});
  EXPECT_EQ(run.exitCode, kFailed);
  EXPECT_NE(run.out.find(R"("error":)"), std::string::npos) << run.out;

  // Both options choose what to prepare, so they exclude each other.
  EXPECT_EQ(runTool({"pic-pretreat", "--which", "1", "--selected", dir + "/pics.json"}).exitCode, kUsage);

  // The counter, not the array, says how many picture elements there are.
  writeFile(dir + "/counted.json", R"({"PicCount": 1, "Pics": [{"image": "two.jpg"}, {"image": "one.jpg"}]})");
  run = runTool({"pic-pretreat", "--which", "0", dir + "/counted.json"});
  EXPECT_EQ(run.exitCode, kDone) << run.err;
  EXPECT_NE(run.out.find(R"("PicImages":[{"Width":6,"Height":4,"empty":false}]})"), std::string::npos) << run.out;
}

}  // namespace

namespace {

TEST(RptframeLayoutTool, GbkEncodingPassesPagesAndFormatsThrough) {
  std::string dir = tooltest::scratchDirectory();
  // 宋体 in GBK.
  writeFile(dir + "/page.txt", "TEXT:(0000,0000,0010,0010,fName=\xCB\xCE\xCC\xE5,Formula=\xD6\xD0\n");
  // The option covers both directions: the page is read as GBK and the JSON comes out in GBK, so
  // the same byte pairs are searched for in the output.
  tooltest::ToolRun run = runTool({"page-read", "--encoding", "gbk", dir + "/page.txt"});
  EXPECT_EQ(run.exitCode, kDone) << run.err;
  EXPECT_NE(run.out.find("\"FontName\":\"\xCB\xCE\xCC\xE5\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"Text\":\"\xD6\xD0\""), std::string::npos) << run.out;

  writeFile(dir + "/format.json",
            "{\"LayoutKind\": 1, \"PageWidth\": 100, \"PageHeight\": 100,"
            " \"DefaultFont\": {\"name\": \"\xCB\xCE\xCC\xE5\", \"size\": 9},"
            " \"Texts\": [{\"Left\": 10, \"Top\": 20, \"Right\": 30, \"Bottom\": 40, \"Text\": \"\xD6\xD0\"}]}");
  run = runTool({"move-val", "--encoding", "gbk", dir + "/format.json"});
  EXPECT_EQ(run.exitCode, kDone) << run.err;
  // Without header and footer heights the page edges are the limits: 10 pixels on the left are
  // 0.26 cm, printed as -0.3, and 100 - 40 = 60 pixels below are 1.59 cm, printed as 1.6.
  EXPECT_EQ(run.out, R"({"MoveLeft":-0.3,"MoveRight":1.8,"MoveUp":-0.5,"MoveDown":1.6})");
  EXPECT_EQ(runTool({"move-val", dir + "/format.json"}).exitCode, kUsage);  // GBK is no UTF-8
}

}  // namespace
