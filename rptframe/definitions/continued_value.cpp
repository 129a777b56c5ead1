/*
 * Reads values that may run over several definition lines. Both entry points first work out from
 * the key line how many lines the value takes, then step through the rest with nextLine, which
 * checks the bounds. One collects the text into a target, the other just moves the index. Either
 * way the index ends on the last line of the value, so a caller's loop has to add one itself.
 */
#include "rptframe/definitions/continued_value.h"

#include "rptframe/definitions/definition_error.h"
#include "rptframe/definitions/definition_text.h"

namespace rpt {

namespace {

constexpr std::string_view kRowsMarker = "fRows=";
constexpr std::string_view kFormulaMarker = "Formula=";
constexpr size_t kRowsDigits = 3;
constexpr std::string_view kLineBreak = "\r\n";

// The lines a value occupies, its key line included.
struct Extent {
  int count = 1;
  std::string_view countText;  // the characters after the marker
};

// "fRows=003" gives count 3 and countText "003". A count of 0 or below acts like 1, since the
// loops over the extent start at 1.
Extent extentOf(std::string_view text, std::string_view marker, std::string_view key) {
  size_t at = findText(text, marker);
  if (at == std::string_view::npos) return {};
  std::string_view digits = text.substr(at + marker.size(), kRowsDigits);
  return {toInteger(digits, key), digits};
}

// Moves index to the next line of the value, which must exist.
const std::string& nextLine(const zp::StringList& lines, int& index, const Extent& extent, std::string_view key) {
  // Checked before the index moves, so after a throw it still names an existing line.
  if (index + 1 >= lines.count()) throw ListIndexError(key, extent.countText, index + 1, lines.count());
  return lines[++index];
}

void fit(std::string& target, TextCapacity capacity) {
  if (capacity == TextCapacity::Short) cutShort(target);
}

}  // namespace

void readContinuedValue(const zp::StringList& lines, int& index, std::string_view key, std::string& target,
                        TextCapacity capacity) {
  // Taken before the index moves, so the view keeps showing the key line.
  std::string_view keyLine = lines[index];
  Extent extent = extentOf(keyLine, kRowsMarker, key);
  size_t formula = findText(keyLine, kFormulaMarker);
  if (formula != std::string_view::npos) {
    target.assign(keyLine.substr(formula + kFormulaMarker.size()));
    fit(target, capacity);
  }
  for (int k = 1; k < extent.count; ++k) {
    const std::string& line = nextLine(lines, index, extent, key);
    // Without "Formula=" in the key line, this adds to the text the target held on entry.
    target.append(kLineBreak).append(line);
    fit(target, capacity);
  }
}

void skipContinuedValue(const zp::StringList& lines, int& index, std::string_view text, std::string_view marker,
                        std::string_view key) {
  Extent extent = extentOf(text, marker, key);
  for (int k = 1; k < extent.count; ++k) nextLine(lines, index, extent, key);
}

}  // namespace rpt
