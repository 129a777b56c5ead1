// TErpDBCheckBox: a check box bound to one field of a data source's current
// record. Boolean fields show checked for true; other fields show checked
// when their text is one of ValueChecked's pieces (";" between them),
// unchecked for one of ValueUnchecked's, grayed otherwise; a null field shows
// grayed only with PaintNull. The user's choice goes back into the field when
// the record is written: the first piece of the matching list, or null for
// grayed. The box changes only while the dataset can be put into edit mode.
//
// PaintNull is false from the constructor but declared with the stored
// default true: a stored form leaves true out, so it reads back as false.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/data/data_link.h"
#include "platform/gui/check_box.h"
#include "platform/sys/export.h"
#include "rptframe/controls/stored_properties.h"

namespace rpt {

// An action a data-aware control may pass to its field link (moving,
// posting or cancelling the dataset of the link's data source).
class ZEL_EXPORT TDataLinkAction {
 public:
  virtual ~TDataLinkAction() = default;
  virtual bool HandlesTarget(zp::DataSource* target) const = 0;
  virtual void ExecuteTarget(zp::DataSource* target) = 0;
  virtual void UpdateTarget(zp::DataSource* target) { (void)target; }
};

class ZEL_EXPORT TErpDBCheckBox : public zp::CheckBox {
 public:
  explicit TErpDBCheckBox(zp::WinControl* owner);
  ~TErpDBCheckBox() override;
  const char* className() const override { return "TErpDBCheckBox"; }

  zp::DataSource* GetDataSource() const { return FDataLink->dataSource(); }
  zp::DataSource* DataSource() const { return GetDataSource(); }
  void SetDataSource(zp::DataSource* value);
  std::string GetDataField() const { return FDataLink->fieldName(); }
  std::string DataField() const { return GetDataField(); }
  void SetDataField(const std::string& value) { FDataLink->setFieldName(value); }
  bool GetReadOnly() const { return FDataLink->readOnly(); }
  bool ReadOnly() const { return GetReadOnly(); }
  void SetReadOnly(bool value) { FDataLink->setReadOnly(value); }
  zp::Field* GetField() const { return FDataLink->field(); }
  zp::Field* Field() const { return GetField(); }

  const std::string& ValueChecked() const { return FValueCheck; }
  void SetValueCheck(const std::string& value);
  const std::string& ValueUnchecked() const { return FValueUncheck; }
  void SetValueUncheck(const std::string& value);
  bool PaintNull() const { return FPaintNull; }
  void SetPaintNull(bool value);

  zp::CheckState GetFieldState() const;
  static bool ValueMatch(std::string_view valueList, std::string_view value);
  void DataChange();
  void UpdateData();

  // The get-data-link query: the control's field link.
  zp::FieldDataLink& CMGetDataLink() { return *FDataLink; }
  // A component is going away: the current data source leaves the control.
  void Notification(zp::DataSource* removed);
  bool ExecuteAction(TDataLinkAction& action);
  bool UpdateAction(TDataLinkAction& action);
  // Right-to-left reading is not in this toolkit: captions stay left to right.
  bool UseRightToLeftAlignment() const { return false; }

  // Painting as one copy for another record of a replicating grid.
  bool PaintCopy() const { return FPaintCopy; }
  void SetPaintCopy(bool on) { FPaintCopy = on; }
  // The paint message with a device context of its own (`dc`): replicated
  // copies paint through the paint control; then the client rectangle is
  // drawn on `dc` with its current pen and brush.
  void WMPaint(zp::Canvas& dc);
  // The hidden button that paints replicated copies, made when first needed.
  bool PaintControlAllocated() const { return FPaintControl != nullptr; }

  StoredProperties Store() const;
  void Load(const StoredProperties& stored);
  bool Loading() const { return FLoading; }

  void toggle() override;
  void keyPress(char& key) override;
  void exit() override;
  void paint(zp::Canvas& canvas) override;

 protected:
  void boundsChanged() override { FPaintControl.reset(); }
  void textChanged() override { FPaintControl.reset(); }
  void fontChanged() override { FPaintControl.reset(); }

 private:
  zp::CheckBox& PaintControl();

  std::unique_ptr<zp::FieldDataLink> FDataLink;
  std::unique_ptr<zp::CheckBox> FPaintControl;
  std::string FValueCheck;
  std::string FValueUncheck;
  bool FPaintNull = false;
  bool FPaintCopy = false;
  bool FLoading = false;
};

}  // namespace rpt
