/*
 * Keeps a combo box owner-drawn with one row height, whatever its style. Window creation and font
 * changes both pass through ResetItemHeight, which asks the virtual MinItemHeight, so a picker
 * with taller content only overrides that.
 */
#include "rptframe/controls/owner_draw_combo_box.h"

#include <algorithm>

namespace rpt {
namespace {

constexpr int minimumItemHeight = 9;
// Indexed by the number of FStyle in createParams, so the order must follow TOwnerDrawComboStyle.
constexpr zp::ComboWindowStyle typeOf[] = {zp::cbsDropDown, zp::cbsSimple, zp::cbsDropDownList};  // ORDER STYLE

zp::ComboBoxStyle toolkitStyle(TOwnerDrawComboStyle s) {
  switch (s) {
    case TOwnerDrawComboStyle::csDropDown: return zp::ComboBoxStyle::DropDown;
    case TOwnerDrawComboStyle::csSimple: return zp::ComboBoxStyle::Simple;
    case TOwnerDrawComboStyle::csDropDownList: break;
  }
  return zp::ComboBoxStyle::DropDownList;
}

}  // namespace

TOwnerDrawComboBox::TOwnerDrawComboBox(zp::WinControl* owner) : zp::ComboBox(owner) {
  // Matches the initial FStyle; SetComboStyle would skip this value as unchanged.
  setStyle(zp::ComboBoxStyle::DropDownList);
}

void TOwnerDrawComboBox::SetComboStyle(TOwnerDrawComboStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  setStyle(toolkitStyle(value));
}

void TOwnerDrawComboBox::createParams(zp::ComboCreateParams& params) {
  zp::ComboBox::createParams(params);
  // The kind chosen by the base class is cleared first, or its bits would mix with the ones added
  // next.
  params.style &= ~(zp::cbsTypeMask | zp::cbsOwnerDrawVariable);
  params.style |= typeOf[size_t(FStyle)] | zp::cbsOwnerDrawFixed;
}

int TOwnerDrawComboBox::MinItemHeight() const {
  return std::max(fontMetrics().height + 1, minimumItemHeight);
}

void TOwnerDrawComboBox::ResetItemHeight() {
  int h = MinItemHeight();
  // Blocks recreateWnd while the height is set, and is lowered on the exception path too, or later
  // recreations would be ignored.
  FItemHeightChanging = true;
  try {
    setItemHeight(h);
  } catch (...) {
    FItemHeightChanging = false;
    throw;
  }
  FItemHeightChanging = false;
  if (handleAllocated()) setListItemHeight(h);
}

void TOwnerDrawComboBox::createWnd() {
  zp::ComboBox::createWnd();
  ResetItemHeight();
}

void TOwnerDrawComboBox::fontChanged() {
  zp::ComboBox::fontChanged();
  ResetItemHeight();
  // Must follow ResetItemHeight, whose guard would otherwise swallow the recreation.
  recreateWnd();
}

void TOwnerDrawComboBox::click() {
  // The value is taken before the base click, so click handlers already see the new one.
  if (itemIndex() >= 0) TakeClickedEntry(items().object(itemIndex()));
  zp::ComboBox::click();
}

void TOwnerDrawComboBox::DoChange() {
  if (OnChange && !Reading()) OnChange(*this);
}

bool TOwnerDrawComboBox::SelectEntryOf(intptr_t object) {
  int found = items().indexOfObject(object);
  if (found < 0) return false;
  if (itemIndex() != found) setItemIndex(found);
  return true;
}

void TOwnerDrawComboBox::recreateWnd() {
  if (FItemHeightChanging) return;
  zp::ComboBox::recreateWnd();
}

}  // namespace rpt
