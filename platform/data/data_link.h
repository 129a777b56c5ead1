// Data sources and data links: how a control follows a dataset. A control
// owns a link; the link is attached to a data source; the source designates
// the dataset and passes on everything the dataset tells it. Destroying any
// of the three detaches it from the others.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/sys/export.h"

namespace zp {

class DataLink;

class ZEL_EXPORT DataSource {
 public:
  explicit DataSource(Dataset* dataset = nullptr);
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;
  ~DataSource();

  Dataset* dataset() const { return dataset_; }
  void setDataset(Dataset* dataset);
  // Whether a link may put a browsing dataset into edit state (default true).
  bool autoEdit() const { return autoEdit_; }
  void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
  // Edits the dataset's current record when it is browsing and autoEdit allows.
  void edit();

 private:
  friend class Dataset;
  friend class DataLink;

  void datasetEvent(DataEvent event, Field* field);
  void datasetDestroyed();
  void attach(DataLink* link) { links_.push_back(link); }
  void detach(DataLink* link);
  void tellLinks(DataEvent event, Field* field);

  Dataset* dataset_ = nullptr;
  bool autoEdit_ = true;
  std::vector<DataLink*> links_;
};

class ZEL_EXPORT DataLink {
 public:
  DataLink() = default;
  DataLink(const DataLink&) = delete;
  DataLink& operator=(const DataLink&) = delete;
  virtual ~DataLink();

  DataSource* dataSource() const { return source_; }
  void setDataSource(DataSource* source);
  Dataset* dataset() const { return source_ ? source_->dataset() : nullptr; }
  // A source whose dataset is open.
  bool active() const;
  // The dataset is editing or inserting.
  bool editing() const;
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Asks the dataset to edit its current record (through the source); true
  // when the record is being edited afterwards. Never for a read-only link.
  virtual bool edit();
  // Writes the control's pending value into the record (updateData).
  void updateRecord() { updateData(); }

 protected:
  virtual void activeChanged() {}
  // field: the field that was written; nullptr when the whole record changed.
  virtual void recordChanged(Field* field) { (void)field; }
  virtual void editingChanged() {}
  // The record is about to be posted, or the control is being left.
  virtual void updateData() {}
  // The source went away; the link has none now.
  virtual void dataSourceDestroyed() {}

 private:
  friend class DataSource;
  void dataEvent(DataEvent event, Field* field);

  DataSource* source_ = nullptr;
  bool readOnly_ = false;
};

// A link to one field of the current record, for a control that shows and
// edits that field. onDataChange: show the field anew (the record, the
// field's value or the field itself changed); onUpdateData: write the
// control's value into field().
class ZEL_EXPORT FieldDataLink : public DataLink {
 public:
  std::function<void()> onDataChange;
  std::function<void()> onUpdateData;

  const std::string& fieldName() const { return fieldName_; }
  void setFieldName(std::string name);
  // The field of that name; nullptr without a source, a name or such a field.
  Field* field() const { return field_; }
  // Whether a data source fixed by the owner may not be replaced.
  bool dataSourceFixed() const { return dataSourceFixed_; }
  void setDataSourceFixed(bool fixed) { dataSourceFixed_ = fixed; }

  // The field can be written: link not read-only, field present, not
  // calculated, not read-only, dataset modifiable.
  bool canModify() const;
  bool edit() override;
  // The control changed its value; updateData will write it.
  void modified() { modified_ = true; }
  bool isModified() const { return modified_; }
  // Drops the control's change and shows the field again.
  void reset();

 protected:
  void activeChanged() override;
  void recordChanged(Field* field) override;
  void updateData() override;
  void dataSourceDestroyed() override;

 private:
  void resolveField();
  void dataChange();

  std::string fieldName_;
  Field* field_ = nullptr;
  bool modified_ = false;
  bool updating_ = false;
  bool dataSourceFixed_ = false;
};

}  // namespace zp
