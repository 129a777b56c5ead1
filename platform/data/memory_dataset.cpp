/*
 * Lets the host define fields and fill records directly, without going through edits. Each record
 * must hold one variant per field, in field order: addField widens the existing records and
 * appendRecord pads short rows to keep this true. Adding fields and clearing records require a
 * closed dataset, while appending a record or replacing a value does not check the state.
 */
#include "platform/data/memory_dataset.h"

namespace zp {

MemoryDataset::MemoryDataset(std::string name) { setName(std::move(name)); }

Field& MemoryDataset::addField(std::string name, FieldType type) {
  FieldDef def;
  def.name = std::move(name);
  def.type = type;
  return addField(std::move(def));
}

Field& MemoryDataset::addField(FieldDef def) {
  if (state() != DatasetState::Inactive) fail("fields can only be added while the dataset is closed");
  Field& field = defineField(std::move(def));
  for (Record& record : records()) record.push_back(Variant::null());
  return field;
}

void MemoryDataset::appendRecord(const std::vector<Variant>& values) {
  if (values.size() > static_cast<size_t>(fieldCount())) {
    fail(std::to_string(values.size()) + " values for " + std::to_string(fieldCount()) + " fields");
  }
  Record record(static_cast<size_t>(fieldCount()), Variant::null());
  for (size_t i = 0; i < values.size(); ++i) {
    const Field& f = field(static_cast<int>(i));
    // Values are converted into a local record, so one that is refused leaves no partial row
    // behind.
    record[i] = variantToFieldValue({f.type(), f.name()}, values[i]);
  }
  records().push_back(std::move(record));
}

void MemoryDataset::setRecordValue(int record, std::string_view fieldName, const Variant& value) {
  if (record < 0 || record >= static_cast<int>(records().size())) {
    fail("record " + std::to_string(record) + " out of bounds");
  }
  const Field& f = fieldByName(fieldName);
  // If the conversion throws, the old value stays in place.
  records()[static_cast<size_t>(record)][static_cast<size_t>(f.index())] =
      variantToFieldValue({f.type(), f.name()}, value);
}

void MemoryDataset::clearRecords() {
  if (state() != DatasetState::Inactive) fail("records can only be cleared while the dataset is closed");
  records().clear();
}

}  // namespace zp
