/*
 * Keeps a position in a vector of records and a separate buffer for the record being edited or
 * inserted. Field access goes to the buffer in Edit and Insert and to the stored record otherwise.
 * Moving and appending first settle a pending edit through finishEditing, and only then demand the
 * Browse state. Listeners are told of each change before the calculated fields are worked out.
 */
#include "platform/data/buffered_dataset.h"

namespace zp {

namespace {

// Lets currentValue return a reference even when there is no current record.
const Variant kNoValue = Variant::null();

bool editingState(DatasetState state) { return state == DatasetState::Edit || state == DatasetState::Insert; }

}  // namespace

void BufferedDataset::open() {
  if (state_ == DatasetState::Inactive) activate();
}

// The records must be in place before this runs, since the position is derived from them. With no
// records, current_ is -1 and both bof_ and eof_ are true.
void BufferedDataset::activate() {
  state_ = DatasetState::Browse;
  current_ = records_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = records_.empty();
  buffer_.clear();
  modified_ = false;
  notify(DataEvent::ActiveChanged);
  calculateFields();
}

// A pending edit is dropped without being posted. The records themselves stay in memory.
void BufferedDataset::close() {
  if (state_ == DatasetState::Inactive) return;
  state_ = DatasetState::Inactive;
  current_ = -1;
  buffer_.clear();
  modified_ = false;
  notify(DataEvent::ActiveChanged);
}

void BufferedDataset::edit() {
  requireActive();
  if (editingState(state_)) return;
  requireBrowse("edit");
  if (!canModify()) fail(readOnlyReason());
  if (current_ < 0) fail("there is no current record to edit");
  startBuffer(records_[static_cast<size_t>(current_)]);
  setState(DatasetState::Edit);
}

void BufferedDataset::append() {
  requireActive();
  if (!canModify()) fail(readOnlyReason());
  // Settles the earlier edit first, because startBuffer overwrites the buffer. If posting throws,
  // the append does not begin.
  finishEditing();
  requireBrowse("append");
  startBuffer(Record(static_cast<size_t>(fieldCount()), Variant::null()));
  setState(DatasetState::Insert);
}

void BufferedDataset::post() {
  requireActive();
  if (!editingState(state_)) fail("cannot post: the dataset is not in edit or insert mode");
  // Linked controls write their pending input into the buffer here, so this must come before the
  // buffer is persisted.
  notify(DataEvent::UpdateRecord);
  if (state_ == DatasetState::Edit) {
    Record& stored = records_[static_cast<size_t>(current_)];
    // Persisting comes before the move: if it throws, the stored record, the buffer and the state
    // are all as they were.
    persistEdit(current_, stored, buffer_, changed_);
    stored = std::move(buffer_);
  } else {
    // The store may fill in values, so the buffer is added to the records only afterwards. The new
    // record goes to the end and becomes current: after three records it has index 3.
    persistInsert(buffer_, changed_);
    records_.push_back(std::move(buffer_));
    current_ = static_cast<int>(records_.size()) - 1;
    eof_ = false;
    bof_ = current_ == 0;
  }
  buffer_.clear();
  modified_ = false;
  setState(DatasetState::Browse);
  recordMoved();
}

// Appending does not move current_, so cancelling an insert returns to the record that was current
// before it.
void BufferedDataset::cancel() {
  if (!editingState(state_)) return;
  buffer_.clear();
  modified_ = false;
  setState(DatasetState::Browse);
  recordMoved();
}

void BufferedDataset::first() {
  requireActive();
  finishEditing();
  requireBrowse("move");
  current_ = records_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = records_.empty();
  recordMoved();
}

void BufferedDataset::next() {
  requireActive();
  finishEditing();
  requireBrowse("move");
  if (current_ + 1 < static_cast<int>(records_.size())) {
    ++current_;
    bof_ = false;
    eof_ = false;
    recordMoved();
  } else {
    // The position stays on the last record: with three records, current_ remains 2 and only eof_
    // changes, without a RecordChanged event.
    eof_ = true;
  }
}

std::string BufferedDataset::readOnlyReason() const {
  return canModify() ? std::string() : "the dataset is read-only";
}

int BufferedDataset::recordCount() const {
  requireActive();
  return static_cast<int>(records_.size());
}

int BufferedDataset::recNo() const { return state_ == DatasetState::Inactive ? -1 : current_; }

void BufferedDataset::persistEdit(int, const Record&, const Record&, const std::vector<bool>&) {}

void BufferedDataset::persistInsert(Record&, const std::vector<bool>&) {}

const Variant& BufferedDataset::currentValue(int fieldIndex) const {
  requireActive();
  size_t i = static_cast<size_t>(fieldIndex);
  if (editingState(state_)) return buffer_[i];
  if (current_ < 0) return kNoValue;
  return records_[static_cast<size_t>(current_)][i];
}

void BufferedDataset::storeCurrentValue(int fieldIndex, Variant value) {
  size_t i = static_cast<size_t>(fieldIndex);
  if (editingState(state_)) {
    buffer_[i] = std::move(value);
    changed_[i] = true;
    modified_ = true;
  } else if (isWriteState(state_) && current_ >= 0) {
    // This write leaves changed_ and modified_ alone, so a calculated value never causes a post.
    records_[static_cast<size_t>(current_)][i] = std::move(value);
  } else {
    fail("cannot write a field: the dataset is not in edit or insert mode");
  }
}

void BufferedDataset::requireActive() const {
  if (state_ == DatasetState::Inactive) fail("the dataset is closed");
}

void BufferedDataset::requireBrowse(const char* operation) const {
  if (state_ != DatasetState::Browse) {
    fail(std::string("cannot ") + operation + " in " + datasetStateName(state_) + " state");
  }
}

void BufferedDataset::finishEditing() {
  if (!editingState(state_)) return;
  // Must precede the test of modified_: a control may hold input that has not reached the buffer,
  // and writing it sets the flag. Without this the input would be dropped by cancel.
  notify(DataEvent::UpdateRecord);
  if (modified_) {
    post();
  } else {
    cancel();
  }
}

void BufferedDataset::setState(DatasetState state) {
  state_ = state;
  notify(DataEvent::StateChanged);
}

void BufferedDataset::recordMoved() {
  notify(DataEvent::RecordChanged);
  calculateFields();
}

// The state is set directly, not through setState, so listeners get no StateChanged event for the
// detour. It is put back even when the handler throws; otherwise the dataset would stay in
// CalcFields and refuse to move.
void BufferedDataset::calculateFields() {
  if (!calcFields_ || current_ < 0) return;
  DatasetState before = state_;
  state_ = DatasetState::CalcFields;
  try {
    calcFields_(*this);
  } catch (...) {
    state_ = before;
    throw;
  }
  state_ = before;
}

// Starts with no field marked as changed, so a new record that nobody writes to is dropped by
// finishEditing, not posted.
void BufferedDataset::startBuffer(Record record) {
  buffer_ = std::move(record);
  changed_.assign(static_cast<size_t>(fieldCount()), false);
  modified_ = false;
}

}  // namespace zp
