// Runs every example of the language reference (docs/zel-language.md) and
// compares its result, so the reference says what the interpreter does.
//
// An example is `SCRIPT` → `RESULT` in the text, a table row whose last two
// cells are `SCRIPT` and `RESULT`, or a ```zel block followed by a line
// "Result: `RESULT`". In table cells "\|" stands for "|".
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/gbk.h"
#include "zelrun/host/yacc.h"

namespace {

struct Example {
  int line;  // in the document
  std::string script;
  std::string result;
};

std::string unescapePipes(std::string text) {
  for (size_t at = text.find("\\|"); at != std::string::npos; at = text.find("\\|", at + 1)) {
    text.erase(at, 1);
  }
  return text;
}

// The cells of a table row, split at pipes that are not escaped.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::string cell;
  for (size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '|' && row[i - 1] != '\\') {
      out.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return out;
}

bool codeSpan(const std::string& cell, std::string& inside) {
  static const std::regex span(R"(^\s*`([^`]+)`\s*$)");
  std::smatch m;
  if (!std::regex_match(cell, m, span)) return false;
  inside = unescapePipes(m[1]);
  return true;
}

std::vector<Example> examplesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  static const std::regex arrow("`([^`]+)` \xE2\x86\x92 `([^`]*)`");  // → in UTF-8
  static const std::regex resultLine("^Result: `([^`]*)`$");
  std::vector<Example> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int number = static_cast<int>(i) + 1;
    if (line == "```zel") {
      std::string script;
      while (++i < lines.size() && lines[i] != "```") script += lines[i] + "\n";
      size_t next = i + 1;
      while (next < lines.size() && lines[next].empty()) ++next;
      std::smatch m;
      if (next < lines.size() && std::regex_match(lines[next], m, resultLine)) {
        out.push_back({number, script, m[1]});
      }
      continue;
    }
    for (auto it = std::sregex_iterator(line.begin(), line.end(), arrow); it != std::sregex_iterator(); ++it) {
      out.push_back({number, unescapePipes((*it)[1]), unescapePipes((*it)[2])});
    }
    if (line.rfind("|", 0) == 0) {
      const std::vector<std::string> row = cells(line);
      std::string script, result;
      if (row.size() >= 2 && codeSpan(row[row.size() - 2], script) && codeSpan(row.back(), result)) {
        out.push_back({number, script, result});
      }
    }
  }
  return out;
}

TEST(LanguageReference, EveryExampleGivesItsResult) {
  const std::vector<Example> examples = examplesOf(std::string(ZEL_SOURCE_DIR) + "/docs/zel-language.md");
  ASSERT_GT(examples.size(), 50u) << "the reference's examples were not found";
  for (const Example& e : examples) {
    zel::TYacc yacc(zel::kModeBase);
    std::string text = zp::utf8ToGbk(e.script);
    int32_t kind = 0;
    zp::Variant value;
    yacc.parse(text, kind, value);
    EXPECT_EQ(zp::gbkToUtf8(text), e.result) << "docs/zel-language.md:" << e.line << ": " << e.script;
  }
}

}  // namespace
