/*
 * Passes dataset events through a DataSource to its links, and lets a FieldDataLink bring a
 * control's input back when UpdateRecord arrives. The pointers between dataset, source and link do
 * not own anything; each side detaches or is cleared when the other goes. FieldDataLink looks its
 * field up again on each ActiveChanged, and its modified_ flag marks input not yet written.
 */
#include "platform/data/data_link.h"

#include <algorithm>

namespace zp {

DataSource::DataSource(Dataset* dataset) { setDataset(dataset); }

DataSource::~DataSource() {
  if (dataset_) dataset_->detach(this);
  for (DataLink* link : std::vector<DataLink*>(links_)) {
    // Cleared before the call, so that the link no longer reaches this source while it reacts.
    link->source_ = nullptr;
    link->dataSourceDestroyed();
  }
}

void DataSource::setDataset(Dataset* dataset) {
  if (dataset == dataset_) return;
  if (dataset_) dataset_->detach(this);
  dataset_ = dataset;
  if (dataset_) dataset_->attach(this);
  tellLinks(DataEvent::ActiveChanged, nullptr);
}

void DataSource::edit() {
  if (autoEdit_ && dataset_ && dataset_->state() == DatasetState::Browse) dataset_->edit();
}

void DataSource::datasetEvent(DataEvent event, Field* field) { tellLinks(event, field); }

void DataSource::datasetDestroyed() {
  // Cleared first, so that links looking up their field find no dataset.
  dataset_ = nullptr;
  tellLinks(DataEvent::ActiveChanged, nullptr);
}

void DataSource::detach(DataLink* link) { std::erase(links_, link); }

void DataSource::tellLinks(DataEvent event, Field* field) {
  // A handler may detach or destroy links, so the loop runs over a copy and skips links that have
  // since left links_.
  for (DataLink* link : std::vector<DataLink*>(links_)) {
    if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->dataEvent(event, field);
  }
}

DataLink::~DataLink() {
  if (source_) source_->detach(this);
}

void DataLink::setDataSource(DataSource* source) {
  if (source == source_) return;
  if (source_) source_->detach(this);
  source_ = source;
  if (source_) source_->attach(this);
  activeChanged();
}

bool DataLink::active() const {
  Dataset* set = dataset();
  return set && set->active();
}

bool DataLink::editing() const {
  Dataset* set = dataset();
  return set && (set->state() == DatasetState::Edit || set->state() == DatasetState::Insert);
}

bool DataLink::edit() {
  if (readOnly_ || !active()) return false;
  source_->edit();
  // The source does nothing when autoEdit_ is off, so the result is read from the dataset's state.
  // It is also true when an edit was already under way.
  return editing();
}

void DataLink::dataEvent(DataEvent event, Field* field) {
  switch (event) {
    case DataEvent::ActiveChanged: activeChanged(); break;
    case DataEvent::RecordChanged: recordChanged(nullptr); break;
    case DataEvent::FieldChanged: recordChanged(field); break;
    case DataEvent::StateChanged: editingChanged(); break;
    case DataEvent::UpdateRecord: updateData(); break;
  }
}

void FieldDataLink::setFieldName(std::string name) {
  fieldName_ = std::move(name);
  activeChanged();
}

bool FieldDataLink::canModify() const {
  Dataset* set = dataset();
  return !readOnly() && field_ && !field_->isCalculated() && !field_->readOnly() && set && set->canModify();
}

bool FieldDataLink::edit() { return canModify() && DataLink::edit(); }

void FieldDataLink::reset() {
  modified_ = false;
  dataChange();
}

// The field is looked up before the control is told, since the old pointer may belong to a dataset
// that is closed or gone. Unwritten input is dropped.
void FieldDataLink::activeChanged() {
  resolveField();
  modified_ = false;
  dataChange();
}

// A null field means the whole record changed. A change to another field is ignored, so input
// pending here survives it.
void FieldDataLink::recordChanged(Field* field) {
  // The control's own write during updateData is no change to show.
  if (updating_ || (field && field != field_)) return;
  modified_ = false;
  dataChange();
}

void FieldDataLink::updateData() {
  if (!modified_) return;
  // Writing the field can send FieldChanged back to this link; the flag makes recordChanged ignore
  // it.
  updating_ = true;
  try {
    if (field_ && onUpdateData) onUpdateData();
  } catch (...) {
    // modified_ stays set when the handler throws, so the input is still pending and the next
    // UpdateRecord tries it again.
    updating_ = false;
    throw;
  }
  updating_ = false;
  modified_ = false;
}

// source_ is already null here, so this clears field_ and has the control refresh without a field.
void FieldDataLink::dataSourceDestroyed() { activeChanged(); }

void FieldDataLink::resolveField() {
  Dataset* set = dataset();
  field_ = set && set->active() && !fieldName_.empty() ? set->findField(fieldName_) : nullptr;
}

void FieldDataLink::dataChange() {
  if (onDataChange) onDataChange();
}

}  // namespace zp
