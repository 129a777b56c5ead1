// The definition subcommands of rptframe, run on fixture files and compared
// with the JSON expected of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rptframe_tool/tool_runner.h"

namespace {

using tooltest::fixture;
using tooltest::runTool;
using tooltest::utf8;

// The exit codes of the tool: 1 means the input was read but its content was refused, 2 that the
// command line or the file couldn't be used at all.
constexpr int kDone = 0;
constexpr int kParserFailed = 1;
constexpr int kUsage = 2;

// One run of a subcommand on a fixture file. When the parser fails, JSON is still printed, so the
// bad inputs have an expected file too.
struct FixtureCase {
  const char* command;
  const char* input;     // fixture file
  const char* expected;  // fixture file with the JSON
  int exitCode;
  const char* message;  // on stderr and as "error" when the parser fails
};

TEST(RptframeTool, FixtureFilesGiveTheirJson) {
  const FixtureCase cases[] = {
      {"ibook", "ibook.txt", "ibook.json", kDone, ""},
      {"ibook", "ibook_bad_item.txt", "ibook_bad_item.json", kParserFailed, "le: \"1O\" is not a valid integer value"},
      {"query", "query.txt", "query.json", kDone, ""},
      {"query", "query_bad.txt", "query_bad.json", kParserFailed,
       "paperWidthMm: \"21OO\" is not a valid integer value"},
      {"chart-params", "chart_params.txt", "chart_params.json", kDone, ""},
      {"chart-params", "chart_params_bad.txt", "chart_params_bad.json", kParserFailed,
       "cp_datatype: \"?\" is not a valid integer value"},
  };
  for (const FixtureCase& c : cases) {
    tooltest::ToolRun run = runTool({c.command, fixture(c.input)});
    std::string expected = tooltest::readFile(fixture(c.expected));
    // A fixture file may end with a line break, which the captured output doesn't have. Just one
    // is removed, so a further one would still count as a difference.
    if (!expected.empty() && expected.back() == '\n') expected.pop_back();
    EXPECT_EQ(run.out, expected) << c.input;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.input;
    if (c.exitCode == kParserFailed) {
      // The whole of stderr is compared, so a second message or a missing line break fails the
      // test.
      EXPECT_EQ(run.err, std::string("rptframe: ") + c.message + "\n") << c.input;
    } else {
      EXPECT_EQ(run.err, "") << c.input;
    }
  }
}

// args starts with the subcommand and needs at least one more entry, because the failure messages
// read args[1].
struct ArgsCase {
  std::vector<std::string> args;
  std::string json;
  int exitCode;
};

TEST(RptframeTool, TextArgumentsGiveTheirJson) {
  // --min doesn't count parts: a::b passes a minimum of 3 with two parts, while abc gives none at
  // 5. A bare -- ends the options, so --a,b is text. In chart-layout, missing entries take
  // defaults, 500 is raised to 1000, 12.9 is cut to 12 and -3 becomes 1. With --multi the seventh
  // entry drops from 6 to 5 and 400 stays; without it 6 stays and 400 drops to 360.
  const ArgsCase cases[] = {
      {{"split", "a,,b,", ","}, R"(["a","","b"])", kDone},
      {{"split", "--keep-empty-last", "a,,b,", ","}, R"(["a","","b",""])", kDone},
      {{"split", "--min", "5", "abc", ","}, "[]", kDone},
      {{"split", "--min=3", "a::b", "::"}, R"(["a","b"])", kDone},
      {{"split", "--", "--a,b", ","}, R"(["--a","b"])", kDone},
      {{"split", utf8(u8"甲|乙"), "|"}, utf8(u8R"(["甲","乙"])"), kDone},
      {{"parse-string", ",x", ","}, R"(["","x"])", kDone},
      {{"parse-string", "x,", ","}, R"(["x"])", kDone},
      {{"parse-string", "--trim", " a , ,b ", ","}, R"(["a","b"])", kDone},
      {{"parse-string", "a\r\nb\"\\", ";"}, R"(["ab\"\\"])", kDone},
      {{"chart-layout", ""}, "[2100,2970,2,1,25,60,0,0,0,0,0]", kDone},
      {{"chart-layout", "500"}, "[1000,2970,2,1,25,60,0,0,0,0,0]", kDone},
      {{"chart-layout", "2100,2970,12.9,-3"}, "[2100,2970,12,1,25,60,0,0,0,0,0]", kDone},
      {{"chart-layout", "--multi", "2100,2970,2,1,25,60,6,400"}, "[2100,2970,2,1,25,60,5,400,0,0,0]", kDone},
      {{"chart-layout", "2100,2970,2,1,25,60,6,400"}, "[2100,2970,2,1,25,60,6,360,0,0,0]", kDone},
      {{"chart-layout", " , ,"},
       R"json({"result":[0,0,0,0,0,0,0,0,0,0,0],"error":"chart layout \" , ,\": list index 0 out of bounds (0 entries)"})json",
       kParserFailed},
  };
  for (const ArgsCase& c : cases) {
    tooltest::ToolRun run = runTool(c.args);
    EXPECT_EQ(run.out, c.json) << c.args.front() << " " << c.args[1];
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.front() << " " << c.args[1];
  }
}

TEST(RptframeTool, QueryPresetsStartTheKeptMembers) {
  std::string dir = tooltest::scratchDirectory();
  // The file names none of the four preset members, so their values in the output can only come
  // from the command line. Both spellings are used, --preset X and --preset=X, and -4 must pass as
  // a value and not as an option.
  tooltest::writeFile(dir + "/q.txt", "Detailed:1\nOutOrder:1\n");
  tooltest::ToolRun run = runTool({"query", "--preset", "IBookQueryType=1", "--preset=IBookName=" + utf8(u8"应收"),
                                   "--preset", "IBookId=-4", "--preset", "IBookNo=N1", dir + "/q.txt"});
  EXPECT_EQ(run.exitCode, kDone);
  EXPECT_NE(run.out.find(utf8(u8R"({"IBookQueryType":1,"IBookId":-4,"IBookNo":"N1","IBookName":"应收","OutputFlags":3,)")),
            std::string::npos)
      << run.out;
}

// GBK byte 8080 (counted from 1) after `ascii` single-byte characters and ten 中.
std::string memoFile(const std::string& dir, size_t ascii) {
  std::string text(ascii, 'a');
  for (int i = 0; i < 10; ++i) text += utf8(u8"中");  // UTF-8 in the file, two bytes in GBK
  std::string path = dir + "/memo" + std::to_string(ascii) + ".txt";
  tooltest::writeFile(path, text);
  return path;
}

TEST(RptframeTool, MemoCountsTheGbkBytes) {
  std::string dir = tooltest::scratchDirectory();
  // With 8079 letters the first 中 takes GBK bytes 8080 and 8081, so it straddles the boundary and
  // one byte is added: 8079 + 20 + 1 = 8100. With 8078 letters it ends exactly at byte 8080, and
  // the 8098 bytes stay as they are.
  EXPECT_EQ(runTool({"memo", memoFile(dir, 8079)}).out, R"({"changed":true,"length":8100})");
  EXPECT_EQ(runTool({"memo", memoFile(dir, 8078)}).out, R"({"changed":false,"length":8098})");
  // A dash reads the text from standard input, given as the second argument.
  EXPECT_EQ(runTool({"memo", "-"}, "short").out, R"({"changed":false,"length":5})");
}

TEST(RptframeTool, GbkEncodingPassesBytesThrough) {
  std::string dir = tooltest::scratchDirectory();
  // 年 in GBK, then a byte that is no GBK character at all.
  tooltest::writeFile(dir + "/params.txt", "cp_caption:Formula=\xC4\xEA\xFF\n");
  tooltest::ToolRun run = runTool({"chart-params", "--encoding", "gbk", dir + "/params.txt"});
  EXPECT_EQ(run.exitCode, kDone);
  // With gbk the bytes aren't converted on the way in or out, so even the stray FF comes back
  // unchanged.
  EXPECT_NE(run.out.find("\"caption\":\"\xC4\xEA\xFF\""), std::string::npos) << run.out;
  // The same holds for text given as an argument: two GBK characters of two bytes each, split at
  // the bar.
  EXPECT_EQ(runTool({"split", "--encoding=gbk", "\xD6\xD0|\xCE\xC4", "|"}).out, "[\"\xD6\xD0\",\"\xCE\xC4\"]");
}

TEST(RptframeTool, ControlCharactersAreEscaped) {
  EXPECT_EQ(runTool({"split", "a\tb\x01;c", ";"}).out, R"(["a\tb\u0001","c"])");
}

TEST(RptframeTool, UsageErrorsExitWithTwo) {
  // Covers an unknown subcommand, a wrong number of arguments, files that are missing or are
  // directories, and options that are unknown, lack a value or have a bad one. The presets fail
  // for a value that is no number, a member that can't be preset and a missing equals sign.
  const std::vector<std::string> cases[] = {
      {},
      {"nonsense"},
      {"ibook"},
      {"ibook", "a", "b"},
      {"ibook", "/nonexistent/definition.txt"},
      {"ibook", "/tmp"},
      {"memo", "/tmp"},
      {"split", "--min", "x", "a", ","},
      {"split", "--min"},
      {"split", "--bogus", "a", ","},
      {"chart-layout", "--multi=1", "1"},
      {"query", "--preset", "IBookId=x", "-"},
      {"query", "--preset", "fontName=x", "-"},
      {"query", "--preset", "IBookId", "-"},
      {"memo", "--encoding", "latin1", "-"},
  };
  for (const std::vector<std::string>& args : cases) {
    tooltest::ToolRun run = runTool(args);
    // front() on an empty vector is undefined, and the first case has no arguments.
    std::string shown = args.empty() ? "(none)" : args.front();
    EXPECT_EQ(run.exitCode, kUsage) << shown;
    // Nothing may reach stdout on a usage error, so a caller that reads JSON from it gets no
    // partial document.
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_TRUE(run.err.starts_with("rptframe: ")) << shown << ": " << run.err;
  }
}

TEST(RptframeTool, HelpDocumentsEverySubcommand) {
  tooltest::ToolRun general = runTool({"--help"});
  EXPECT_EQ(general.exitCode, kDone);
  for (const char* command : {"ibook", "query", "chart-layout", "chart-params", "split", "parse-string", "memo", "sql"}) {
    // The two spaces before and the one after match an entry of the command list, not the word
    // somewhere in the text or the start of a longer name.
    EXPECT_NE(general.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    tooltest::ToolRun help = runTool({command, "--help"});
    EXPECT_EQ(help.exitCode, kDone) << command;
    EXPECT_TRUE(help.out.starts_with(std::string("usage: rptframe ") + command + " ")) << command;
  }
}

}  // namespace
