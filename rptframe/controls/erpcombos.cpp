/*
 * Puts five controls on the designer's palette, giving RegisterComponent a page, a class name and
 * a factory that can build the control later on whatever parent it is handed.
 */
#include "rptframe/controls/erpcombos.h"

#include <memory>

#include "rptframe/controls/color_combo_box.h"
#include "rptframe/controls/drag_check_list_box.h"
#include "rptframe/controls/erp_db_check_box.h"
#include "rptframe/controls/font_combo_box.h"
#include "rptframe/controls/lines_combo_box.h"
#include "rptframe/layout/palette.h"

namespace rpt::erpcombos {
namespace {

// The lambda captures nothing, so it stays valid after Register returns. The caller owns the
// control it makes; T needs a constructor taking a zp::WinControl*.
template <class T>
ControlFactory factory() {
  return [](zp::WinControl* parent) -> std::unique_ptr<zp::Control> { return std::make_unique<T>(parent); };
}

}  // namespace

void Register() {
  RegisterComponent("Additional", "TColorComboBox", factory<TColorComboBox>());
  RegisterComponent("Additional", "TFontComboBox", factory<TFontComboBox>());
  RegisterComponent("Additional", "TLinesComboBox", factory<TLinesComboBox>());
  RegisterComponent("Zed Controls", "TErpDBCheckBox", factory<TErpDBCheckBox>());
  RegisterComponent("Zed Dialogs", "TDragCheckListBox", factory<TDragCheckListBox>());
}

}  // namespace rpt::erpcombos
