/*
 * Looks for likely mistakes in a script without running it. The text is first cut into tokens, and
 * a checker then walks them once, stacking the lines of open blocks and collecting the names
 * assigned and used. Blocks left open and unknown names can be judged only after that walk, when
 * the whole script has been seen. An unknown name is compared with the reserved words of the mode
 * to suggest a spelling. Findings from both stages leave in line order.
 */
#include "tools/zel/script_check.h"

#include <algorithm>
#include <map>

#include "platform/sys/gbk.h"
#include "zelrun/parser/scan.h"
#include "zelrun/parser/words.h"

namespace zeltool {

namespace {

namespace scan = zel::scan;

// Words keep their text. A literal is stored as one double quote and a number as 0, so nothing
// inside them can pass for a name or an operator.
enum class TokenKind : uint8_t { Word, Other, LineEnd };

struct Token {
  TokenKind kind;
  std::string text;  // an upper-cased word, or the character
  int32_t line;
};

struct Tokens {
  std::vector<Token> list;
  std::vector<CheckFinding> problems;  // unterminated remarks and literals
};

// The position after a remark opened at pos (1-based), counting its line feeds;
// 0 when the text ends inside it.
int32_t remarkEnd(std::string_view text, int32_t pos, int32_t& lines) {
  const auto n = static_cast<int32_t>(text.size());
  const unsigned char opener = scan::at(text, pos);
  // This form ends before the line feed, which is left for the tokenizer to count and to turn into
  // a LineEnd.
  if (scan::at(text, pos + 1) == '/') {
    int32_t p = pos + 2;
    while (p <= n && scan::at(text, p) != '\n') ++p;
    return p;
  }
  const unsigned char closer = opener == '(' ? ')' : '/';
  for (int32_t p = pos + 2; p <= n; ++p) {
    const unsigned char c = scan::at(text, p);
    if (c == '\n') ++lines;
    if (c == '*' && p < n && scan::at(text, p + 1) == closer) return p + 2;
  }
  return 0;
}

Tokens tokenize(std::string_view text) {
  Tokens out;
  const auto n = static_cast<int32_t>(text.size());
  int32_t line = 1;
  int32_t pos = 1;
  while (pos <= n) {
    const unsigned char c = scan::at(text, pos);
    const unsigned char next = pos < n ? scan::at(text, pos + 1) : 0;
    if (scan::isBlank(c)) {
      ++pos;
    } else if (c == '\n' || c == ';') {
      // Stored before the count goes up, so the token carries the line it ends. A semicolon ends a
      // statement but not a line.
      out.list.push_back({TokenKind::LineEnd, std::string(1, static_cast<char>(c)), line});
      if (c == '\n') ++line;
      ++pos;
    } else if (scan::isRemarkOpener(c, next)) {
      int32_t lines = 0;
      const int32_t end = remarkEnd(text, pos, lines);
      // The rest of the text lies inside the remark, so scanning stops. The finding names the line
      // where the remark opened, and the tokens read so far are still checked.
      if (end == 0) {
        out.problems.push_back({line, "注释没有结束（缺少 */ 或 *)）"});
        break;
      }
      line += lines;
      pos = end;
    } else if (c == '"' || c == '\'') {
      const int32_t end = scan::literalEnd(text, pos);
      if (end == 0) {
        // The rest of the line cannot be read as the writer meant it.
        out.problems.push_back({line, "字符串没有结束引号"});
        while (pos <= n && scan::at(text, pos) != '\n') ++pos;
      } else {
        out.list.push_back({TokenKind::Other, "\"", line});
        pos = end + 1;
      }
    } else if (scan::isNumberStart(c) && scan::numberEnd(text, pos) >= pos) {
      out.list.push_back({TokenKind::Other, "0", line});
      pos = scan::numberEnd(text, pos) + 1;
    } else if (scan::isWordStart(c)) {
      const int32_t end = scan::wordEnd(text, pos);
      std::string word(text.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(end - pos + 1)));
      // Keywords and names are compared in upper case from here on.
      for (char& ch : word) ch = static_cast<char>(scan::upper(static_cast<unsigned char>(ch)));
      out.list.push_back({TokenKind::Word, std::move(word), line});
      pos = end + 1;
    } else {
      out.list.push_back({TokenKind::Other, std::string(1, static_cast<char>(c)), line});
      ++pos;
    }
  }
  return out;
}

// Whether a table row is a reserved word in this mode. Trade-total and ledger
// words count as reserved: a script that uses them means them.
bool reservedIn(const zel::WordEntry& entry, int32_t mode) {
  using zel::WordCondition;
  // Context words depend on the mode alone; their condition is not looked at.
  if (entry.wordClass == zel::WordClass::Context) return mode == 2;
  switch (entry.condition) {
    case WordCondition::ModeNot2: return mode != 2;
    case WordCondition::Mode3: return mode == 3;
    case WordCondition::ModeAbove1: return mode > 1;
    case WordCondition::ModeAbove0: return mode > 0;
    case WordCondition::Always: return true;
  }
  return true;
}

bool isReserved(const std::string& word, int32_t mode) {
  const zel::WordEntry* entry = zel::findWord(word);
  return entry != nullptr && reservedIn(*entry, mode);
}

// GBK characters of a word: a lead byte and its trail byte are one.
std::vector<std::string_view> characters(std::string_view word) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < word.size();) {
    // A lead byte at the very end has no partner and counts as one character, which keeps substr
    // and the index within the word.
    const size_t len = (zp::isGbkLeadByte(static_cast<unsigned char>(word[i])) && i + 1 < word.size()) ? 2 : 1;
    out.push_back(word.substr(i, len));
    i += len;
  }
  return out;
}

// Counts the insertions, deletions and replacements that turn a into b, in whole characters, so
// one wrong Chinese character costs 1 and not 2. A single row is enough: before step i it holds
// the distances for the first i-1 characters of a, and diagonal saves the old value that is about
// to be overwritten. "WHLE" to "WHILE" gives 1, while the swapped "ENDFI" to "ENDIF" gives 2.
size_t editDistance(std::string_view a, std::string_view b) {
  const auto x = characters(a);
  const auto y = characters(b);
  std::vector<size_t> row(y.size() + 1);
  for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= x.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= y.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

struct NameUse {
  int32_t firstLine = 0;
  bool called = false;  // written with "(" after it, as a function is
};

// Holds references to the token list and the settings, so both must outlive the checker.
class ScriptChecker {
 public:
  ScriptChecker(const Tokens& tokens, const CheckSettings& settings)
      : t_(tokens.list), settings_(settings), findings_(tokens.problems) {}

  // Call once, because the findings are moved out. The stable sort keeps findings on the same line
  // in the order they were added.
  std::vector<CheckFinding> run() {
    for (size_t i = 0; i < t_.size(); ++i) visit(i);
    reportOpenBlocks();
    reportNames();
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
    return std::move(findings_);
  }

 private:
  // Answers false past the end, so callers may look one or two tokens ahead without a check.
  bool isOther(size_t i, char c) const {
    return i < t_.size() && t_[i].kind == TokenKind::Other && t_[i].text[0] == c;
  }
  bool atStatementStart(size_t i) const {
    if (i == 0 || t_[i - 1].kind == TokenKind::LineEnd || isOther(i - 1, '$')) return true;
    const std::string& before = t_[i - 1].text;
    return t_[i - 1].kind == TokenKind::Word && (before == "THEN" || before == "ELSE");
  }
  // The tokenizer yields "==" as two tokens, hence the second look: "X = 1" assigns, "X == 1" does
  // not. In "IF A = 1" the A follows IF, not a statement start, so it counts as a use.
  bool isAssignment(size_t i) const {
    return atStatementStart(i) && isOther(i + 1, '=') && !isOther(i + 2, '=');
  }

  void visit(size_t i) {
    const Token& token = t_[i];
    if (token.kind != TokenKind::Word) return;
    if (isReserved(token.text, settings_.mode)) {
      keyword(token);
      if (isArrayDeclaration(token.text) && i + 1 < t_.size() && t_[i + 1].kind == TokenKind::Word) {
        // The declared name is visited next and recorded as used; this entry keeps it from being
        // reported.
        assigned_.insert(t_[i + 1].text);
      }
      return;
    }
    if (isAssignment(i)) {
      assigned_.insert(token.text);
      return;
    }
    NameUse& use = used_[token.text];
    if (use.firstLine == 0) use.firstLine = token.line;
    use.called = use.called || isOther(i + 1, '(');
  }

  static bool isArrayDeclaration(const std::string& w) {
    return w == "RARRAY" || w == "RARR" || w == "SARRAY" || w == "SARR" || w == "LARRAY" ||
           w == "LARR" || w == "DARRAY" || w == "DARR";
  }

  void keyword(const Token& token) {
    const std::string& w = token.text;
    if (w == "IF") {
      // IF and WHILE have separate stacks, and each end word closes the innermost open block of
      // its own kind.
      ifs_.push_back(token.line);
    } else if (w == "ELSE" && ifs_.empty()) {
      add(token.line, "ELSE 前没有对应的 IF");
    } else if (w == "ENDIF" || w == "ENDI") {
      closeBlock(ifs_, token.line, "ENDIF 前没有对应的 IF");
    } else if (w == "WHILE" || w == "WHIL") {
      whiles_.push_back(token.line);
    } else if (w == "ENDWHILE" || w == "ENDW") {
      closeBlock(whiles_, token.line, "ENDWHILE 前没有对应的 WHILE");
    } else if (settings_.thread && isModalDialog(w)) {
      add(token.line, w + " 会打开对话框，线程方式下不允许（错误 163）");
    }
  }

  static bool isModalDialog(const std::string& w) {
    static const char* const kWords[] = {"MBOX", "KMBO", "KMBOX", "YMBO", "YMBOX", "CMBO", "CMBOX", "IBOX"};
    return std::find(std::begin(kWords), std::end(kWords), w) != std::end(kWords);
  }

  void closeBlock(std::vector<int32_t>& open, int32_t line, const char* unmatched) {
    if (open.empty()) {
      add(line, unmatched);
    } else {
      open.pop_back();
    }
  }

  void reportOpenBlocks() {
    for (int32_t line : ifs_) add(line, "IF 没有对应的 ENDIF");
    for (int32_t line : whiles_) add(line, "WHILE 没有对应的 ENDWHILE");
  }

  void reportNames() {
    for (const auto& [name, use] : used_) {
      // An assignment on a later line counts too, as the walk is over. Registered names must be in
      // upper case to match.
      if (assigned_.count(name) != 0 || settings_.registeredNames.count(name) != 0) continue;
      std::string message = use.called ? "未知的函数 " + name : name + " 使用前没有赋值，也没有登记";
      const std::string guess = nearestWord(name, settings_.mode);
      if (!guess.empty()) message += "（是否应为 " + guess + "？）";
      add(use.firstLine, std::move(message));
    }
  }

  void add(int32_t line, std::string message) { findings_.push_back({line, std::move(message)}); }

  const std::vector<Token>& t_;
  const CheckSettings& settings_;
  std::vector<CheckFinding> findings_;
  std::vector<int32_t> ifs_, whiles_;  // lines of the blocks still open
  std::set<std::string> assigned_;
  std::map<std::string, NameUse> used_;
};

}  // namespace

std::string nearestWord(std::string_view upperWord, int32_t mode) {
  // One slip in a short word, or one in three characters of a longer one.
  const size_t length = characters(upperWord).size();
  // 4 characters allow 1 edit, 9 allow 3.
  const size_t allowed = std::max<size_t>(1, length / 3);
  std::string best;
  // One above the limit, so a word must be within it to be taken; if none is, the result stays
  // empty.
  size_t bestDistance = allowed + 1;
  zel::forEachWord([&](std::string_view word, const zel::WordEntry& entry) {
    if (!reservedIn(entry, mode)) return;
    const size_t d = editDistance(upperWord, word);
    // A longer spelling wins a tie: it is the one the manual shows.
    if (d < bestDistance || (d == bestDistance && !best.empty() && word.size() > best.size())) {
      bestDistance = d;
      best = std::string(word);
    }
  });
  return best;
}

std::vector<CheckFinding> checkScript(std::string_view script, const CheckSettings& settings) {
  // The temporary token list lives until this whole expression ends, which covers run().
  return ScriptChecker(tokenize(script), settings).run();
}

}  // namespace zeltool
