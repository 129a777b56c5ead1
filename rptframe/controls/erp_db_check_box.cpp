/*
 * Ties a check box to a database field through FDataLink, which calls DataChange to show the field
 * and UpdateData to store the box's state. User input goes through toggle, which needs edit mode
 * before it changes anything, and leaving the control writes the pending change. GetFieldState
 * turns the field into a check state for both the live box and the copies painted for other
 * records.
 */
#include "rptframe/controls/erp_db_check_box.h"

#include "platform/data/field_value.h"
#include "platform/gui/item_list.h"

namespace rpt {
namespace {

constexpr char valueSeparator = ';';

std::string_view firstPiece(std::string_view list) { return list.substr(0, list.find(valueSeparator)); }

}  // namespace

TErpDBCheckBox::TErpDBCheckBox(zp::WinControl* owner)
    : zp::CheckBox(owner),
      FDataLink(std::make_unique<zp::FieldDataLink>()),
      FValueCheck(zp::kBooleanTrueText),
      FValueUncheck(zp::kBooleanFalseText) {
  setState(zp::CheckState::Unchecked);
  FDataLink->onDataChange = [this] { DataChange(); };
  FDataLink->onUpdateData = [this] { UpdateData(); };
}

TErpDBCheckBox::~TErpDBCheckBox() {
  FPaintControl.reset();
  FDataLink.reset();
}

void TErpDBCheckBox::SetDataSource(zp::DataSource* value) {
  // While Load runs, a link whose data source is fixed keeps it and the new one is ignored.
  if (FDataLink->dataSourceFixed() && FLoading) return;
  FDataLink->setDataSource(value);
}

void TErpDBCheckBox::Notification(zp::DataSource* removed) {
  if (removed && removed == GetDataSource()) SetDataSource(nullptr);
}

void TErpDBCheckBox::SetValueCheck(const std::string& value) {
  // The same field text may now match differently, so the state is worked out again.
  FValueCheck = value;
  DataChange();
}

void TErpDBCheckBox::SetValueUncheck(const std::string& value) {
  FValueUncheck = value;
  DataChange();
}

void TErpDBCheckBox::SetPaintNull(bool value) {
  FPaintNull = value;
  DataChange();
}

// Compares piece by piece: "Y;1" matches Y or 1. An empty list matches nothing, and a trailing
// separator adds no empty piece, although a leading one does.
bool TErpDBCheckBox::ValueMatch(std::string_view valueList, std::string_view value) {
  while (!valueList.empty()) {
    size_t cut = valueList.find(valueSeparator);
    if (zp::sameItemText(valueList.substr(0, cut), value)) return true;
    if (cut == std::string_view::npos) break;
    valueList.remove_prefix(cut + 1);
  }
  return false;
}

zp::CheckState TErpDBCheckBox::GetFieldState() const {
  zp::Field* field = GetField();
  if (!field) return zp::CheckState::Unchecked;
  // Null is settled before the type is looked at, so a null Boolean field also follows PaintNull.
  if (field->isNull()) return FPaintNull ? zp::CheckState::Grayed : zp::CheckState::Unchecked;
  if (field->type() == zp::FieldType::Boolean)
    return field->asBoolean() ? zp::CheckState::Checked : zp::CheckState::Unchecked;
  std::string text = field->displayText();
  // The checked list is tried first, so a text found in both lists shows as checked.
  if (ValueMatch(FValueCheck, text)) return zp::CheckState::Checked;
  if (ValueMatch(FValueUncheck, text)) return zp::CheckState::Unchecked;
  return zp::CheckState::Grayed;
}

void TErpDBCheckBox::DataChange() { setState(GetFieldState()); }

void TErpDBCheckBox::UpdateData() {
  zp::Field* field = GetField();
  if (!field) return;
  if (state() == zp::CheckState::Grayed) {
    field->setNull();
  } else if (field->type() == zp::FieldType::Boolean) {
    field->setBoolean(checked());
  } else {
    // With "Y;1" as the checked list, a checked box stores Y, even if the field held 1 before.
    field->setString(firstPiece(checked() ? FValueCheck : FValueUncheck));
  }
}

void TErpDBCheckBox::toggle() {
  // When edit mode is refused, the box keeps its state and the link is not marked as modified.
  if (!FDataLink->edit()) return;
  zp::CheckBox::toggle();
  FDataLink->modified();
}

void TErpDBCheckBox::keyPress(char& key) {
  zp::CheckBox::keyPress(key);
  switch (key) {
    case char(zp::vkBack):
    case ' ': FDataLink->edit(); break;
    case char(zp::vkEscape): FDataLink->reset(); break;
    default: break;
  }
}

void TErpDBCheckBox::exit() {
  try {
    FDataLink->updateRecord();
  } catch (...) {
    // A failed write keeps the user in the control: focus returns, the error goes on to the caller
    // and the base exit does not run.
    setFocus();
    throw;
  }
  zp::CheckBox::exit();
}

bool TErpDBCheckBox::ExecuteAction(TDataLinkAction& action) {
  // The toolkit's own check box takes no action; the field link is offered it.
  if (!action.HandlesTarget(GetDataSource())) return false;
  // The data source is passed on as it is, so it can be null if the action accepts that.
  action.ExecuteTarget(GetDataSource());
  return true;
}

bool TErpDBCheckBox::UpdateAction(TDataLinkAction& action) {
  if (!action.HandlesTarget(GetDataSource())) return false;
  action.UpdateTarget(GetDataSource());
  return true;
}

// The size, caption and font are copied only on creation, which is why boundsChanged, textChanged
// and fontChanged discard the control. Grayed is allowed so that it can show every result of
// GetFieldState.
zp::CheckBox& TErpDBCheckBox::PaintControl() {
  if (!FPaintControl) {
    FPaintControl = std::make_unique<zp::CheckBox>(nullptr);
    FPaintControl->setBounds(0, 0, width(), height());
    FPaintControl->setCaption(caption());
    FPaintControl->setFont(font());
    FPaintControl->setColor(color());
    FPaintControl->setAllowGrayed(true);
  }
  return *FPaintControl;
}

void TErpDBCheckBox::paint(zp::Canvas& canvas) { zp::CheckBox::paint(canvas); }

void TErpDBCheckBox::WMPaint(zp::Canvas& dc) {
  if (FPaintCopy) {
    zp::CheckBox& copy = PaintControl();
    // Taken from the field on each paint, because this box's own state may belong to another
    // record than the one being painted.
    copy.setState(GetFieldState());
    // The guard's scope ends before the closing rectangle, so that is drawn with the pen and brush
    // dc came with.
    zp::CanvasStateGuard guard(dc);
    copy.paintTo(dc, dc.origin());
  } else {
    zp::CanvasStateGuard guard(dc);
    zp::CheckBox::paint(dc);
  }
  dc.rectangle(clientRect());
}

StoredProperties TErpDBCheckBox::Store() const {
  StoredProperties out;
  if (!GetDataField().empty()) out.Write("DataField", GetDataField());
  if (GetReadOnly()) out.Write("ReadOnly", StoredBool(true));
  // Both value lists are written even when unchanged or empty, so an emptied list survives storing
  // and loading.
  out.Write("ValueChecked", FValueCheck);
  out.Write("ValueUnchecked", FValueUncheck);
  if (!FPaintNull) out.Write("PaintNull", StoredBool(false));
  return out;
}

// Properties absent from the stored form keep their present values. FLoading is set around the
// setters because SetDataSource behaves differently during loading.
void TErpDBCheckBox::Load(const StoredProperties& stored) {
  FLoading = true;
  if (const std::string* v = stored.Find("DataField")) SetDataField(*v);
  if (const std::string* v = stored.Find("ReadOnly")) SetReadOnly(*v == StoredBool(true));
  if (const std::string* v = stored.Find("ValueChecked")) SetValueCheck(*v);
  if (const std::string* v = stored.Find("ValueUnchecked")) SetValueUncheck(*v);
  if (const std::string* v = stored.Find("PaintNull")) SetPaintNull(*v == StoredBool(true));
  FLoading = false;
}

}  // namespace rpt
