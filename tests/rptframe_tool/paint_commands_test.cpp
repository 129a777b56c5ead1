// The painting subcommands: reference pictures of the example format and
// page, the JSON lines of --ops, and their usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "platform/gui/png.h"
#include "tests/rptframe_tool/tool_runner.h"
#include "tests/support/reference_picture.h"

namespace {

using tooltest::runTool;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The strings below build on this one, so the order matters: within one source file such objects
// are initialised in the order of their definitions.
const std::string kExamples = std::string(ZEL_SOURCE_DIR) + "/examples";
const std::string kFormat = kExamples + "/formats/ledger.format.json";
const std::string kPage = kExamples + "/pages/ledger.page";
// The form --data takes: entry number, equals sign, file path.
const std::string kLogo = "3=" + kExamples + "/formats/logo.jpg";
const std::string kReferenceDir = std::string(ZEL_SOURCE_DIR) + "/tests/rptframe_tool/ref";

// For a picture of 794 by 1123 pixels, a share of 0.005 is about 4458 pixels.
constexpr reftest::Tolerance kTolerance{.channel = 48, .differingShare = 0.005};

void expectLikeReference(const std::string& png, const std::string& name) {
  const std::string reference = kReferenceDir + "/" + name;
  // In updating mode the new picture first replaces the reference in the source tree, so the
  // comparison below then sees two equal files.
  if (reftest::updatingReferences())
    std::filesystem::copy_file(png, reference, std::filesystem::copy_options::overwrite_existing);
  reftest::expectLikeReferenceFile(zp::loadPng(png), reference, name, kTolerance);
}

// A final line break adds no empty line, so the size of the result can be compared with the number
// of operations.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every line is one operation with its fixed names; answers the ops by name.
std::multiset<std::string> checkOps(const std::string& path) {
  static const std::set<std::string> names = {"line",    "polyline", "rect", "fillrect", "framerect",
                                              "ellipse", "polygon",  "text", "picture"};
  // A multiset, because the callers check how often an operation occurs.
  std::multiset<std::string> seen;
  for (const std::string& line : linesOf(tooltest::readFile(path))) {
    // rfind at position 0 tests the prefix alone. The prefix has 7 characters, so the name starts
    // at index 7: for the operation text the closing quote is at 11, and the length is 11 - 7 = 4.
    EXPECT_EQ(line.rfind("{\"op\":\"", 0), 0u) << line;
    std::string op = line.substr(7, line.find('"', 7) - 7);
    EXPECT_TRUE(names.count(op)) << line;
    EXPECT_NE(line.find("\"pen\":{\"color\":"), std::string::npos) << line;
    EXPECT_NE(line.find("\"brush\":{\"color\":"), std::string::npos) << line;
    if (op == "text") {
      for (const char* key : {"\"text\":", "\"rect\":[", "\"flags\":", "\"font\":{\"name\":"})
        EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
    }
    seen.insert(op);
  }
  return seen;
}

class PaintCommands : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the paths are set up anew. This
  // member must stay first, since the two below are built from it.
  std::string dir = tooltest::scratchDirectory();
  std::string png = dir + "/out.png";
  std::string ops = dir + "/ops.jsonl";
};

TEST_F(PaintCommands, TheExampleFormatLooksLikeItsReference) {
  tooltest::ToolRun run = runTool({"paint-format", "-o", png, "--ops", ops, kFormat});
  ASSERT_EQ(run.exitCode, kDone) << run.err;
  EXPECT_EQ(run.out.rfind("{\"png\":", 0), 0u);
  EXPECT_NE(run.out.find("\"width\":794,\"height\":1123"), std::string::npos);
  expectLikeReference(png, "ledger_format.png");
  std::multiset<std::string> seen = checkOps(ops);
  EXPECT_EQ(seen.count("picture"), 1u);
  EXPECT_GT(seen.count("text"), 20u);
  EXPECT_GT(seen.count("line"), 100u);
  // The number of operations in the printed summary must agree with the lines in the file.
  EXPECT_NE(run.out.find("\"ops\":" + std::to_string(linesOf(tooltest::readFile(ops)).size())), std::string::npos);
}

TEST_F(PaintCommands, BothRulersLookLikeTheirReferences) {
  // The top ruler is 834 wide, 40 more than the page's 794, and 40 is also the width of the left
  // ruler. Both passes write the same two files, so the checks belong inside the loop.
  for (const auto& [align, size, name] : {std::tuple{"top", "834,26", "ruler_top.png"},
                                          std::tuple{"left", "40,1123", "ruler_left.png"}}) {
    tooltest::ToolRun run = runTool({"paint-ruler", "--align", align, "--size", size, "-o", png, "--ops", ops, kFormat});
    ASSERT_EQ(run.exitCode, kDone) << run.err;
    expectLikeReference(png, name);
    EXPECT_GT(checkOps(ops).count("text"), 3u);
  }
}

TEST_F(PaintCommands, TheExamplePageLooksLikeItsReference) {
  tooltest::ToolRun run =
      runTool({"paint-page", "--data", kLogo, "--size", "794,620", "--select", "9", "-o", png, "--ops", ops, kPage});
  ASSERT_EQ(run.exitCode, kDone) << run.err;
  expectLikeReference(png, "ledger_page.png");
  std::string all = tooltest::readFile(ops);
  EXPECT_NE(all.find("\"text\":\"15,230.50\""), std::string::npos);
  EXPECT_NE(all.find("\"text\":\"1,200.00\""), std::string::npos);
  EXPECT_NE(all.find("\"mode\":\"notxor\""), std::string::npos);  // the selection
  EXPECT_EQ(checkOps(ops).count("picture"), 1u);
}

TEST_F(PaintCommands, UsageErrorsAndAFaultyPage) {
  // In turn: no output file, an unsupported side, no size, a zero width, a size of one number, and
  // a format file that does not exist.
  const std::vector<std::vector<std::string>> usage = {
      {"paint-format", kFormat},
      {"paint-ruler", "--align", "bottom", "--size", "10,10", "-o", png, kFormat},
      {"paint-ruler", "--align", "top", "-o", png, kFormat},
      {"paint-page", "--size", "0,10", "-o", png, kPage},
      {"paint-page", "--size", "10", "-o", png, kPage},
      {"paint-format", "-o", png, dir + "/missing.json"},
  };
  for (const auto& args : usage) EXPECT_EQ(runTool(args).exitCode, kUsage) << args[0] << " " << args[1];

  std::string faulty = dir + "/faulty.page";
  // The x in 00x0 spoils the second cell's left coordinate. The command reports the error and
  // exits with 1, yet the first cell must still be painted.
  tooltest::writeFile(faulty, "CELL:(0010,0010,0100,0030,Formula=one\r\nCELL:(00x0,0010,0100,0030,Formula=two\r\n");
  tooltest::ToolRun run = runTool({"paint-page", "--size", "200,50", "-o", png, "--ops", ops, faulty});
  EXPECT_EQ(run.exitCode, kFailed);
  EXPECT_NE(run.out.find("\"error\""), std::string::npos);
  EXPECT_NE(tooltest::readFile(ops).find("\"text\":\"one\""), std::string::npos);  // what was read is painted
}

}  // namespace
