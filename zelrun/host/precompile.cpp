// doCompile: one scan of the working text before the parser runs. It records
// where every IF, ELSE, ENDIF, WHILE, ENDWHILE and remark stands, so that the
// control-flow actions can jump by setting the cursor and the lexer can skip
// a remark in one step; it finds unbalanced blocks and unterminated remarks
// before any statement has run; in thread mode it rejects the statements
// that open modal dialogs.
#include <algorithm>
#include <array>
#include <string_view>

#include "zelrun/host/errors.h"
#include "zelrun/host/yacc.h"
#include "zelrun/parser/scan.h"

namespace zel {

namespace {

using scan::at;

// Dialog words a worker thread must not run (the short forms included).
bool isThreadForbiddenWord(std::string_view w) {
  static constexpr std::string_view kWords[] = {"MBOX", "KMBO", "KMBOX", "YMBO",
                                                "YMBOX", "CMBO", "CMBOX", "IBOX"};
  for (auto k : kWords) {
    if (w == k) return true;
  }
  return false;
}

class PrePass {
 public:
  explicit PrePass(TYacc& y) : y_(y), text_(y.run().Text), length_(static_cast<int32_t>(y.run().Text.size())) {}

  void run() {
    if (scanText()) endChecks();
    ControlTables& t = y_.run().Control;
    t.ifsUsed = std::max(t.ifsUsed, ifCount_);
    t.whilesUsed = std::max(t.whilesUsed, whileCount_);
    t.remarksUsed = std::max(t.remarksUsed, remarkCount_);
    t.loopFirst = firstWhile_;
    t.loopLast = lastEndWhile_ == 0 ? -1 : lineEndAfter(lastEndWhile_);
  }

 private:
  // False when the scan stopped on an error.
  bool scanText() {
    y_.run().Cursor = 0;
    y_.run().Line = 1;
    const char* text = text_.data();
    while (++y_.run().Cursor <= length_) {
      // Most characters (blanks above all: the working text ends in 256 of
      // them) start nothing the pre-pass records.
      y_.run().Cursor = scan::skipBlanks(text_, y_.run().Cursor);
      while (y_.run().Cursor <= length_ && !startsSomething(static_cast<unsigned char>(text[y_.run().Cursor - 1]))) {
        ++y_.run().Cursor;
      }
      if (y_.run().Cursor > length_) return true;
      if (!step()) return false;
    }
    return true;
  }

  // The position of the first line feed after pos, or the text's end.
  int32_t lineEndAfter(int32_t pos) const {
    const size_t lineFeed = text_.find('\n', static_cast<size_t>(pos));
    return lineFeed == std::string_view::npos ? length_ : static_cast<int32_t>(lineFeed) + 1;
  }

  static bool startsSomething(unsigned char c) {
    static const auto table = [] {
      std::array<bool, 256> t{};
      for (int i = 0; i < 256; ++i) {
        auto u = static_cast<unsigned char>(i);
        t[i] = scan::isNumberStart(u) || scan::isWordStart(u) || u == '"' || u == '\'' || u == '(' ||
               u == '/' || u == '\n';
      }
      return t;
    }();
    return table[c];
  }

  // One character at the cursor; false when the scan stops on an error.
  // Blanks, tabs, CR and every other character no case names are passed over.
  bool step() {
    const unsigned char c = at(text_, y_.run().Cursor);
    if (scan::isNumberStart(c)) {
      int32_t end = scan::numberEnd(text_, y_.run().Cursor);
      if (end >= y_.run().Cursor) y_.run().Cursor = end;
      return true;
    }
    if (scan::isWordStart(c)) return word();
    if (c == '"' || c == '\'') {
      if (int32_t end = scan::literalEnd(text_, y_.run().Cursor)) y_.run().Cursor = end;
      return true;
    }
    if (y_.run().Cursor < length_ && scan::isRemarkOpener(c, at(text_, y_.run().Cursor + 1))) return remark(c);
    if (c == '\n') ++y_.run().Line;
    return true;
  }

  bool fail(int32_t number) {
    y_.run().ErrorNumber = number;
    return false;
  }

  bool word() {
    const int32_t start = y_.run().Cursor;
    char buffer[scan::kWordMax];
    uint64_t hash = 0;
    const int32_t end = scan::scanWord(text_, start, buffer, hash);
    const int32_t length = end - start + 1;
    std::string_view w(buffer, static_cast<size_t>(length));
    y_.run().Cursor = end;
    if (w == "IF") return openIf();
    if (w == "ELSE") return elseWord();
    if (w == "ENDIF" || w == "ENDI") return endIf(length);
    if (w == "WHILE" || w == "WHIL") return openWhile(length);
    if (w == "ENDWHILE" || w == "ENDW") return endWhile(length);
    if (y_.run().ThreadMode == 1 && isThreadForbiddenWord(w)) return fail(kErrThreadStatement);
    return true;
  }

  bool openIf() {
    if (ifOpen_ == kNestingMax) return fail(kErrIfNesting);
    if (ifCount_ == kIfTableMax) return fail(kErrIfTable);
    IfRec& e = ControlTables::slot(y_.run().Control.ifs, ++ifCount_);
    e.IfPos = y_.run().Cursor - 2;
    ifStack_[static_cast<size_t>(ifOpen_++)] = ifCount_;
    return true;
  }

  bool elseWord() {
    if (ifOpen_ == 0) {
      y_.run().ErrorNumber = kErrElseWithoutIf;  // reported, and the scan goes on
      return true;
    }
    IfRec& e = ControlTables::slot(y_.run().Control.ifs, ifStack_[static_cast<size_t>(ifOpen_ - 1)]);
    if (e.ElsePos > 0) return fail(kErrSecondElse);
    e.ElsePos = y_.run().Cursor - 4;
    e.ElseLine = y_.run().Line;
    return true;
  }

  bool endIf(int32_t length) {
    if (ifOpen_ == 0) return fail(kErrEndIfWithoutIf);
    IfRec& e = ControlTables::slot(y_.run().Control.ifs, ifStack_[static_cast<size_t>(--ifOpen_)]);
    e.EndIfPos = y_.run().Cursor - length;
    e.EndIfLine = y_.run().Line;
    return true;
  }

  bool openWhile(int32_t length) {
    if (whileOpen_ == kNestingMax) return fail(kErrWhileNesting);
    if (whileCount_ == kWhileTableMax) return fail(kErrWhileTable);
    WhileRec& e = ControlTables::slot(y_.run().Control.whiles, ++whileCount_);
    e = WhileRec{};
    e.WhilePos = y_.run().Cursor - length;
    e.WhileLine = y_.run().Line;
    if (firstWhile_ == 0) firstWhile_ = e.WhilePos + 1;
    whileStack_[static_cast<size_t>(whileOpen_++)] = whileCount_;
    return true;
  }

  bool endWhile(int32_t length) {
    if (whileOpen_ == 0) return fail(kErrEndWhileWithoutWhile);
    WhileRec& e = ControlTables::slot(y_.run().Control.whiles, whileStack_[static_cast<size_t>(--whileOpen_)]);
    e.EndWhilePos = y_.run().Cursor - length;
    e.EndWhileLine = y_.run().Line;
    lastEndWhile_ = y_.run().Cursor;
    return true;
  }

  // The cursor is on the opener's first character.
  bool remark(unsigned char first) {
    const int32_t start = y_.run().Cursor - 1;
    const bool block = at(text_, y_.run().Cursor + 1) == '*';
    const unsigned char closer = first == '(' ? ')' : '/';
    int32_t lines = 0;
    int32_t end = 0;
    for (int32_t i = y_.run().Cursor + 2; i <= length_ && end == 0; ++i) {
      unsigned char c = at(text_, i);
      if (!block) {
        if (c == '\n') end = i - 1;
      } else if (c == '\n') {
        ++lines;
        ++y_.run().Line;
      } else if (c == '*' && i < length_ && at(text_, i + 1) == closer) {
        end = i + 1;
      }
    }
    if (end == 0) return fail(kErrOpenRemark);
    if (remarkCount_ == kRemarkTableMax) return fail(kErrRemarkTable);
    ControlTables::slot(y_.run().Control.remarks, ++remarkCount_) = RemarkRec{start, lines, end};
    y_.run().Cursor = end;
    return true;
  }

  void endChecks() {
    if (ifOpen_ > 0 && whileOpen_ == 0) y_.run().ErrorNumber = kErrMissingEndIf;
    if (whileOpen_ > 0 && ifOpen_ == 0) y_.run().ErrorNumber = kErrMissingEndWhile;
    if (whileOpen_ > 0 && ifOpen_ > 0) y_.run().ErrorNumber = kErrMissingBoth;
  }

  TYacc& y_;
  std::string_view text_;
  int32_t length_;
  int32_t ifCount_ = 0, whileCount_ = 0, remarkCount_ = 0;
  int32_t ifOpen_ = 0, whileOpen_ = 0;
  int32_t firstWhile_ = 0, lastEndWhile_ = 0;  // the loops' text
  // Written before read (the open counts say how far): left uninitialised,
  // as clearing their 512 bytes was a tenth of a short formula's pre-pass.
  std::array<int32_t, kNestingMax> ifStack_;
  std::array<int32_t, kNestingMax> whileStack_;
};

}  // namespace

void TYacc::doCompile() {
  if (Text.empty()) return;
  PrePass(*this).run();
}

int32_t TYacc::GetIf(int32_t position) const {
  // Cleared entries hold position 0 too, so scan every entry the text may use.
  const int32_t last = position == 0 ? kIfTableMax : Control.ifsUsed;
  for (int32_t i = 1; i <= last; ++i) {
    if (ControlTables::entry(Control.ifs, i).IfPos == position) return i;
  }
  return 0;
}

int32_t TYacc::GetWhile(int32_t position) const {
  const int32_t last = position == 0 ? kWhileTableMax : Control.whilesUsed;
  for (int32_t i = 1; i <= last; ++i) {
    if (ControlTables::entry(Control.whiles, i).WhilePos == position) return i;
  }
  return 0;
}

int32_t TYacc::GetRemark(int32_t cursor) const {
  const int32_t last = cursor == 1 ? kRemarkTableMax : Control.remarksUsed;
  for (int32_t i = 1; i <= last; ++i) {
    if (ControlTables::entry(Control.remarks, i).RemStart + 1 == cursor) return i;
  }
  return 0;
}

}  // namespace zel
