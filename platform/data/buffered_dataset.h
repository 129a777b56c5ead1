// BufferedDataset: a Dataset over records held in memory, with the state
// machine of dataset.h. An edit works on a copy of the current record that
// post writes back and cancel drops; derived classes store posted records
// where they come from (persistEdit, persistInsert) and fill the records.
//
// Calculated fields: a handler set by the owner runs, in the CalcFields
// state, whenever another record becomes current or a record is posted or
// cancelled; in that state only calculated fields accept writes, and they
// go straight into the current record.
#pragma once

#include <functional>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/sys/export.h"

namespace zp {

class ZEL_EXPORT BufferedDataset : public Dataset {
 public:
  using Record = std::vector<Variant>;

  DatasetState state() const override { return state_; }
  void open() override;
  void close() override;
  void edit() override;
  void append() override;
  void post() override;
  void cancel() override;
  bool canModify() const override { return true; }
  // Why edit and append are refused; empty when they are not.
  virtual std::string readOnlyReason() const;
  bool modified() const override { return modified_; }
  void first() override;
  void next() override;
  bool eof() const override { return eof_; }
  bool bof() const override { return bof_; }
  int recordCount() const override;
  int recNo() const override;

  void setCalcFieldsHandler(std::function<void(Dataset&)> handler) { calcFields_ = std::move(handler); }

 protected:
  BufferedDataset() = default;

  // The records as stored, one value per field in field order.
  std::vector<Record>& records() { return records_; }
  const std::vector<Record>& records() const { return records_; }
  // Browse from the first record.
  void activate();

  // Stores an edited record where the records come from; before is the
  // record as it was, changed marks the fields written. Throwing keeps the
  // dataset in edit state with the changes.
  virtual void persistEdit(int recordIndex, const Record& before, const Record& after,
                           const std::vector<bool>& changed);
  // Stores a new record; it may fill in values the store assigned (a key).
  virtual void persistInsert(Record& record, const std::vector<bool>& assigned);

  const Variant& currentValue(int fieldIndex) const override;
  void storeCurrentValue(int fieldIndex, Variant value) override;

 private:
  void requireActive() const;
  void requireBrowse(const char* operation) const;
  // Posts a modified record being edited or inserted; drops an unmodified one.
  void finishEditing();
  void setState(DatasetState state);
  void recordMoved();
  void calculateFields();
  void startBuffer(Record record);

  std::vector<Record> records_;
  int current_ = -1;
  bool eof_ = true;
  bool bof_ = true;
  DatasetState state_ = DatasetState::Inactive;
  Record buffer_;
  std::vector<bool> changed_;
  bool modified_ = false;
  std::function<void(Dataset&)> calcFields_;
};

}  // namespace zp
