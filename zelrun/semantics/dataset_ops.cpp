// The numbered-dataset and SQL operations of the interpreter. They are a
// reserved interface: the statements above them are complete, and here each
// one checks its arguments and answers without touching any dataset.
#include <cmath>

#include "zelrun/host/yacc.h"
#include "zelrun/semantics/function_support.h"
#include "zelrun/semantics/like_match.h"

namespace zel {

namespace {

constexpr int32_t kDataSetNumberMax = 9;

// A dataset number is n + 0.49999999 rounded to the nearest integer, an exact
// half going to the even neighbour; valid from 0 to 9 when n is not null.
bool validDataSetNumber(double n, bool isNull) {
  if (isNull || std::isnan(n)) return false;
  const double number = std::nearbyint(n + 0.49999999);
  return number >= 0 && number <= kDataSetNumberMax;
}

int32_t checkNumber(double n, bool isNull) { return validDataSetNumber(n, isNull) ? 0 : -1; }

}  // namespace

int32_t TYacc::SetDbFieldVal2(int32_t, double number, std::string_view, double, const std::string&, bool,
                              double, bool) {
  return checkNumber(number, false);
}

int32_t TYacc::DataSetOpen(std::string_view) { return 0; }
int32_t TYacc::ExecuteSQL(std::string_view) { return 0; }

int32_t TYacc::SelectInto(std::string_view, std::string_view variableNames) {
  if (trimmedText(variableNames).empty()) return -4;
  ResultArray.clear();
  return 0;
}

int32_t TYacc::DataSetClose(double number, bool isNull) { return checkNumber(number, isNull); }
int32_t TYacc::DataSetBEOF(double number, int32_t, bool isNull) { return checkNumber(number, isNull); }
int32_t TYacc::GetRecordFCount(double number, int32_t, bool isNull) { return checkNumber(number, isNull); }

int32_t TYacc::GotoRecord(double number, int32_t operation, bool isNull, double step) {
  if (operation == 4 && step == 0) return 0;
  return checkNumber(number, isNull);
}

int32_t TYacc::SetFilter(double number, int32_t, bool isNull, std::string_view) {
  return checkNumber(number, isNull);
}
int32_t TYacc::FindRecord(double number, int32_t, bool isNull) { return checkNumber(number, isNull); }
int32_t TYacc::GetBookMark(double number, bool isNull) { return checkNumber(number, isNull); }
int32_t TYacc::GoToBookMark(double number, double, int32_t, bool isNull) { return checkNumber(number, isNull); }
int32_t TYacc::WriteData(double number, int32_t, bool isNull) { return checkNumber(number, isNull); }

int32_t TYacc::LocateRecord(double number, std::string_view, std::string_view, bool, bool isNull) {
  return checkNumber(number, isNull);
}

// The first item must be a string (the field list); the length list gives
// each item's start and length within the joined texts.
int32_t TYacc::LocateRecord2(double, int32_t count, std::string_view texts, std::string_view kinds,
                             std::string_view lengths) {
  if (kinds.substr(0, kinds.find(',')) != "1") return -9;
  std::vector<std::string_view> items;
  size_t start = 0;
  for (size_t from = 0; from <= lengths.size() && static_cast<int32_t>(items.size()) < count;) {
    size_t comma = lengths.find(',', from);
    std::string_view number = lengths.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
    size_t length = 0;
    for (char c : number) length = length * 10 + static_cast<size_t>(c - '0');
    items.push_back(texts.substr(std::min(start, texts.size()), length));
    start += length;
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return 0;
}

std::string TYacc::replaceChar(std::string_view text, char c, std::string_view replacement) {
  return zel::replaceChar(text, c, replacement);
}

std::string TYacc::replaceChar(std::string_view text, std::string_view sub, std::string_view replacement) {
  return zel::replaceChar(text, sub, replacement);
}

}  // namespace zel
