/*
 * Maps the editor states and row band values to their texts, and state names back to numbers, by
 * searching fixed tables. The returned views refer to string literals, so they stay valid for the
 * program's whole run.
 */
#include "rptframe/layout/report_types.h"

#include <array>

namespace rpt {

namespace {

// ORDER EDIT TYPES
constexpr std::array<std::string_view, kEditTypeCount> kEditTypeNames = {
    "etNone",     "etColDef",  "etRowDef",   "etTopDef",   "etColSel",   "etRowSel",   "etCellSel",
    "etRptSel",   "etDrawLine", "etDefText", "etDefField", "etDefRect",  "etDefLine",  "etDefMap",
    "etDefPic",   "etSelText", "etSelField", "etSelRect",  "etSelLine",  "etSelMap",   "etSelPic",
    "etDraText",  "etDraField", "etDraRect", "etDraLine",  "etDraMap",   "etDraPic"};

// Labels of the body bands 1 to 11.
constexpr std::array<std::string_view, kBodyBandCount> kBodyBandLabels = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ",
                                                                           "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ", "Ⅺ"};

}  // namespace

std::string_view editTypeName(int value) {
  return value >= 0 && value < kEditTypeCount ? kEditTypeNames[size_t(value)] : std::string_view();
}

// Compares whole names, case included; an empty name matches no entry and gives -1.
int editTypeOf(std::string_view name) {
  for (size_t i = 0; i < kEditTypeNames.size(); ++i) {
    if (kEditTypeNames[i] == name) return int(i);
  }
  return -1;
}

std::string_view bandLabel(int32_t bandValue) {
  if (bandValue == kBandTitle) return "标题";
  if (bandValue == kBandHeadings) return "栏目";
  if (bandValue == kBandFoot) return "表尾";
  // Each body band is a single bit, so value 16 equals 4 << 2 and gets the third label. Callers
  // must mask the row flags with bandValueOf first, because a value with further bits set matches
  // nothing.
  for (int32_t k = 0; k < kBodyBandCount; ++k) {
    if (bandValue == (kBandFirstBody << k)) return kBodyBandLabels[size_t(k)];
  }
  return {};
}

}  // namespace rpt
