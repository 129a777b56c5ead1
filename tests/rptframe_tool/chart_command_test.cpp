// rptframe chart: a record from a JSON file or a query, drawn to a JPEG,
// with the configured chart shown by --model.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/data/sqlite_connection.h"
#include "tests/rptframe_tool/tool_runner.h"

namespace {

using tooltest::runTool;
using tooltest::utf8;

// A JPEG starts with the bytes FF D8. The casts matter where char is signed: there 0xFF would
// compare as -1.
bool isJpeg(const std::string& bytes) {
  return bytes.size() > 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8;
}

// The value of "file" in the tool's output.
std::string fileMember(const std::string& out) {
  // Finds the first "file" member by plain text search; 8 is the length of the searched key with
  // its opening quote. The value ends at the next quote, so a path with an escaped quote would be
  // cut short. Without the member the result is empty.
  size_t at = out.find("\"file\":\"");
  if (at == std::string::npos) return {};
  at += 8;
  return out.substr(at, out.find('"', at) - at);
}

// Runs the tool and removes the pictures it made. The tool picks the picture's path itself and
// reports it in its output, so the fixture has to read it from there.
class ChartCommand : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = tooltest::scratchDirectory(); }
  // A second call overwrites the same chart.json, so run the tool on one chart before writing the
  // next.
  std::string chartFile(const std::string& json) {
    std::string path = dir_ + "/chart.json";
    tooltest::writeFile(path, json);
    return path;
  }
  void TearDown() override {
    for (const std::string& f : made_) std::filesystem::remove(f);
  }
  // Tests call this instead of runTool, so that the reported picture is noted and TearDown can
  // delete it, even if an assertion ends the test early.
  tooltest::ToolRun run(const std::vector<std::string>& args) {
    tooltest::ToolRun r = runTool(args);
    if (std::string f = fileMember(r.out); !f.empty()) made_.push_back(f);
    return r;
  }
  std::string dir_;
  std::vector<std::string> made_;
};

// Three series with two labels need 3 * 2 = 6 values. The first label has four characters and is
// longer than the wrap of 2, so it has to be broken.
const std::string kThreeBars = utf8(
    u8R"({"ChartType":0,"StyleParam":0,"LegendPos":2,"MarksMode":0,"LabelWrap":2,"Width":320,"Height":200,)"
    u8R"("Title":"销售","SeriesCount":3,"LabelCount":2,"SeriesNames":["甲","乙","丙"],)"
    u8R"("Labels":["一二三四","北京"],"Values":[1,2,3,4,5,6]})");

TEST_F(ChartCommand, ModelShowsTheConfiguredChart) {
  tooltest::ToolRun r = run({"chart", "--model", chartFile(kThreeBars)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string file = fileMember(r.out);
  EXPECT_TRUE(isJpeg(tooltest::readFile(file)));
  // Only the start of the output is compared, with the picture's path put in as reported. The
  // label 一二三四 is broken after two characters; the raw string holds a backslash and an r, since
  // JSON escapes the carriage return.
  std::string expectedStart = R"({"failed":false,"file":")" + file + R"(","chart":{"title":{"visible":true,"text":")" +
                              utf8(u8"销售") + R"(","fontName":")" + utf8(u8"宋体") +
                              R"(","fontSize":13,"color":0},"footer":{"visible":true,"text":" ","fontSize":18},)"
                              R"("legend":{"visible":true,"alignment":"top","topPos":9,"symbolWidth":30,"textStyle":"label"},)"
                              R"("view3d":{"on":true,"orthogonal":true,"depth":15,"walls":true},"series":[)"
                              R"({"kind":"bar","title":")" + utf8(u8"甲") +
                              R"(","color":32768,"hatch":"solid","lineStyle":"solid","penWidth":1,"pointShape":"rectangle",)"
                              R"("pointSize":4,"marks":{"visible":true,"style":"value","background":65535,"outlineStyle":"solid"},)"
                              R"("points":[{"label":")" + utf8(u8"一二") + R"(\r)" + utf8(u8"三四") +
                              R"(","value":1,"color":32768},)";
  EXPECT_EQ(r.out.substr(0, expectedStart.size()), expectedStart);
  // The palette is handed out backwards: of three series the second takes entry 1 and the third
  // entry 0.
  EXPECT_NE(r.out.find(R"("color":16776960)"), std::string::npos) << "the second series takes palette entry 1";
  EXPECT_NE(r.out.find(R"("color":255,"hatch")"), std::string::npos) << "the third series takes palette entry 0";
}

TEST_F(ChartCommand, MonochromeAndACopyOfThePicture) {
  std::string copy = dir_ + "/out.jpg";
  tooltest::ToolRun r = run({"chart", "--mono", "-o", copy, "--model", chartFile(kThreeBars)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(isJpeg(tooltest::readFile(copy)));
  // The copy is byte for byte the picture at the tool's own path, so -o adds a file and replaces
  // none.
  EXPECT_EQ(tooltest::readFile(copy), tooltest::readFile(fileMember(r.out)));
  // 12632256 is 0xC0C0C0, a light grey. Monochrome also widens the legend symbol from 30 to 45.
  EXPECT_NE(r.out.find(R"("color":12632256,"hatch":"solid")"), std::string::npos);
  EXPECT_NE(r.out.find(R"("symbolWidth":45)"), std::string::npos);
}

TEST_F(ChartCommand, FailuresAndUsage) {
  // Type 9 can be read but not drawn, so the call itself fails with exit code 1.
  tooltest::ToolRun badType = run({"chart", "--model", chartFile(R"({"ChartType":9,"Width":10,"Height":10})")});
  EXPECT_EQ(badType.exitCode, 1);
  EXPECT_NE(badType.out.find(R"({"failed":true,"file":")"), std::string::npos) << badType.out;
  EXPECT_NE(badType.out.find(R"("chart":null)"), std::string::npos);
  EXPECT_FALSE(fileMember(badType.out).empty()) << "the file name is set even when the call fails";

  // Three labels are announced and one is given. The call reports no failure but leaves no
  // picture, which the tool also answers with 1.
  tooltest::ToolRun tooFew = run({"chart", chartFile(R"({"Width":100,"Height":80,"LabelCount":3,"Labels":["a"]})")});
  EXPECT_EQ(tooFew.exitCode, 1);
  EXPECT_NE(tooFew.out.find(R"("failed":false)"), std::string::npos);
  EXPECT_NE(tooFew.err.find("no picture"), std::string::npos);

  // Input that can't be read as a chart is a usage error with exit code 2: cut off JSON, a type as
  // large as 300, or no file at all.
  EXPECT_EQ(run({"chart", chartFile("{\"Width\":")}).exitCode, 2);
  EXPECT_EQ(run({"chart", chartFile(R"({"ChartType":300})")}).exitCode, 2);
  EXPECT_EQ(run({"chart"}).exitCode, 2);
}

TEST_F(ChartCommand, DrawsTheRowsOfAQuery) {
  std::string db = dir_ + "/shop.db";
  auto connection = zp::SqliteConnection::open(db, zp::SqliteConnection::OpenMode::CreateIfMissing);
  connection->execute(
      "CREATE TABLE sales(month VARCHAR(10), north REAL, south REAL);"
      "INSERT INTO sales VALUES('一月', 120, 60), ('二月', 135, NULL), ('三月', 98, 85);");
  // Closes the database before the tool opens it in its turn.
  connection.reset();
  // --db gives the connection the name shop, which the query then uses. The first column supplies
  // the labels, and each further column is a series titled with its alias.
  tooltest::ToolRun two = run({"chart", "--sql", "--db", "shop=sqlite:" + db, "shop",
                               utf8(u8"SELECT month, north AS 北方, south AS 南方 FROM sales"), "--title", utf8(u8"月度"), "--model"});
  ASSERT_EQ(two.exitCode, 0) << two.err;
  EXPECT_NE(two.out.find(R"("title":")" + utf8(u8"北方") + R"(")"), std::string::npos) << two.out;
  EXPECT_NE(two.out.find(R"("label":")" + utf8(u8"三月") + R"(","value":98)"), std::string::npos);
  // The NULL of 二月 in the second series loses its label as well as its value.
  EXPECT_NE(two.out.find(R"("label":"","value":0,)"), std::string::npos) << "a null value counts as 0";

  tooltest::ToolRun pie = run({"chart", "--sql", "--type", "6", "--db", "shop=sqlite:" + db, "shop",
                               "SELECT month, north FROM sales", "--model"});
  ASSERT_EQ(pie.exitCode, 0) << pie.err;
  EXPECT_NE(pie.out.find(R"("kind":"pie")"), std::string::npos);
  // Searches again from one character past the first match, so only a second pie series would be
  // found.
  EXPECT_EQ(pie.out.find(R"("kind":"pie","title")", pie.out.find(R"("kind":"pie")") + 1), std::string::npos)
      << "one value column: a single series";

  // One column gives labels but no values to draw. The connection is named directly here, without
  // --db.
  tooltest::ToolRun bad = run({"chart", "--sql", "sqlite:" + db, "SELECT month FROM sales"});
  EXPECT_EQ(bad.exitCode, 1);
}

}  // namespace
